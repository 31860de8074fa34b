#pragma once
// The saver screen TForm1: the program's main window. It shows the scene that
// the engine owns, animates it with its timer and, when it closes, writes what
// the run changed in the styles.

#include "animation_timer.h"
#include "close_save.h"
#include "scene_screen.h"
#include "screen_saver.h"

namespace velmora {

class Engine;
class TForm2;

class TForm1 : public SceneScreen {
  Q_OBJECT

 public:
  TForm1(Engine& engine, TForm2& form2, SaverHost& host);
  ~TForm1() override;

  // The configuration path: the engine started under the options dialog, which is
  // then shown modally, also when the start failed (after its message). False
  // when the engine could not start; the program ends once the dialog closes.
  bool ScreenSaver1PropertiesRequested();

  // Once the event loop has ended: a save that failed as the screen closed is
  // shown now that the saver's windows are gone. Returns the program's status.
  int ReportCloseSave(int runStatus) const;

  SceneViewer* GLSceneViewer1;
  AnimationTimer Timer1;  // the saver animation
  ScreenSaver ScreenSaver1;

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
  TForm2& form2_;
  CloseSave close_save_;
};

}  // namespace velmora
