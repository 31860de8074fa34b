#pragma once
// A styles store over a fresh folder (VELMORA_CONFIG_DIR) with the in-memory dialog
// wired to it as the real dialog's handlers are.

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "fake_options_dialog.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace velmora::test {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// A named style whose molecule count tells it apart; padding and reserved bytes carry
// marks so that any copy that drops them shows.
inline StyleRecord Style(const std::string& name, std::int32_t molecules) {
  StyleRecord r;
  for (const FieldInfo& f : kFields) {
    if (f.hasDefault && f.encoding != Encoding::Text256) r.Set(f.field, f.defaultValue);
  }
  r.Set(Field::MoleculeCount, molecules);
  r.SetText(Field::StyleName, name);
  r.SetByte(12, static_cast<std::uint8_t>(molecules));
  r.SetByte(655, 0xA5);
  return r;
}

inline std::vector<std::uint8_t> FileOf(const std::vector<StyleRecord>& records, std::size_t tail = 0) {
  std::vector<std::uint8_t> bytes;
  for (const StyleRecord& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
  bytes.insert(bytes.end(), tail, 0x5A);
  return bytes;
}

constexpr uid_t kNobody = 65534;

inline void DropPrivileges() {
  if (::geteuid() != 0) return;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    std::fputs("cannot drop privileges\n", stderr);
    std::_Exit(2);
  }
}

// Runs check in a child process, as an unprivileged user when the tests run as root
// (permissions do not bind root); check returns what went wrong, empty when nothing did.
inline void ExpectAsUnprivilegedUser(const std::function<std::string()>& check) {
  EXPECT_EXIT(
      {
        DropPrivileges();
        const std::string why = check();
        std::fputs(why.c_str(), stderr);
        std::_Exit(why.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class StylesFixture : public ::testing::Test {
 protected:
  StylesFixture()
      : configDir_("VELMORA_CONFIG_DIR", dir.path().string()),
        engine(SolidPictures(), [] { return 777u; }),
        dialog(engine),
        store(engine, dialog) {
    Wire(store);
  }

  // The dialog's handlers: every settings control marks "Custom", the style list
  // selects, the preview box writes through.
  void Wire(StylesStore& s) {
    dialog.onSettingsChange = [&s] { s.MarkCustom(); };
    dialog.list.onChange = [&s] { s.SelectStyle(); };
    dialog.onPreviewBox = [&s](bool ticked) { s.PreviewOnStyleChangeToggled(ticked); };
  }

  std::filesystem::path file() const { return dir / "QuvaneStyles.dat"; }
  EngineState& state() { return engine.state(); }
  const StyleRecord& element(int i) { return state().StyleTable[static_cast<std::size_t>(i)]; }

  // Starts the engine on a styles file holding these records.
  void StartWith(const std::vector<StyleRecord>& records) {
    WriteBytes(file(), FileOf(records));
    store.InitEngine();
  }

  std::size_t MoleculeGroupsInScene() const { return engine.scene().GLScene1.root().children().size() - 8; }

  TempDir dir;

 private:
  ScopedEnv configDir_;

 protected:
  Engine engine;
  FakeOptionsDialog dialog;
  StylesStore store;
};

}  // namespace velmora::test
