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
#include "style_files.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace velmora::test {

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

  std::size_t MoleculeGroupsInScene() const { return engine.scene().graph.root().children().size() - 8; }

  TempDir dir;

 private:
  ScopedEnv configDir_;

 protected:
  Engine engine;
  FakeOptionsDialog dialog;
  StylesStore store;
};

}  // namespace velmora::test
