#pragma once
// The saver screen SaverScreen: the program's main window. It shows the scene that
// the engine owns, animates it with its timer and writes the styles file when it
// closes.

#include "animation_timer.h"
#include "scene_screen.h"
#include "screen_saver.h"

namespace velmora {

class Engine;
class OptionsDialog;

class SaverScreen : public SceneScreen {
  Q_OBJECT

 public:
  SaverScreen(Engine& engine, OptionsDialog& optionsDialog, SaverHost& host);
  ~SaverScreen() override;

  // The configuration path: the engine started under the options dialog, which is
  // then shown modally, also when the start failed (after its message). False
  // when the engine could not start; the program ends once the dialog closes.
  bool RunConfiguration();

  SceneViewer* sceneViewer;
  AnimationTimer animationTimer;  // the saver animation
  ScreenSaver screenSaver;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  // Space opens the options dialog over a still, black screen.
  void FormKeyPress(QChar key);
  void FormClose();

  Engine& engine_;
  OptionsDialog& options_dialog_;
};

}  // namespace velmora
