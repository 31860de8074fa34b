#pragma once
// The session over a styles store in a fresh folder (VELMORA_CONFIG_DIR), with
// the in-memory dialog and timers wired as a front end wires its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_views.h"
#include "scene_counts.h"
#include "session.h"
#include "style_files.h"
#include "styles_store.h"
#include "test_pictures.h"

namespace velmora::test {

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture()
      : configDir_("VELMORA_CONFIG_DIR", dir.path().string()),
        engine(SolidPictures(), [] { return 777u; }),
        store(engine),
        session(engine, store) {
    session.SetOptionsTimer(&optionsTimer);
    session.AttachOptions(&dialog);
    Wire(session);
  }

  // The dialog's handlers: every settings control reports its change, the style
  // list selects, the preview box writes through.
  void Wire(Session& s) {
    dialog.onSettingsChange = [&s](Field f) { s.ControlChanged(f); };
    dialog.list.onChange = [&s] { s.SelectStyle(); };
    dialog.onPreviewBox = [&s](bool ticked) { s.PreviewOnStyleChangeToggled(ticked); };
  }

  std::filesystem::path file() const { return dir / "QuvaneStyles.dat"; }
  EngineState& state() { return engine.state(); }
  const StyleRecord& element(int i) { return state().StyleTable[static_cast<std::size_t>(i)]; }

  // Starts the engine on a styles file holding these records.
  void StartWith(const std::vector<StyleRecord>& records) {
    WriteBytes(file(), FileOf(records));
    session.StartEngine();
  }

  std::size_t MoleculeGroupsInScene() const { return test::MoleculeGroupsInScene(engine.scene()); }

  TempDir dir;

 private:
  ScopedEnv configDir_;

 protected:
  Engine engine;
  FakeOptionsDialog dialog;
  FakeTimer optionsTimer;
  StylesStore store;
  Session session;
};

}  // namespace velmora::test
