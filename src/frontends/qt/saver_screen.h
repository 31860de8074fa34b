#pragma once
// The saver screen: the program's main window. It shows the scene that the
// engine owns; its timer, the start and the close are the session's.

#include <functional>

#include "animation_timer.h"
#include "close_save.h"
#include "scene_screen.h"
#include "screen_saver.h"

namespace velmora {

class Engine;
class OptionsDialog;
class Session;

class SaverScreen : public SceneScreen {
  Q_OBJECT

 public:
  // The options dialog is made when first wanted: most runs never show it.
  using DialogMaker = std::function<OptionsDialog&()>;

  SaverScreen(Engine& engine, Session& session, SaverHost& host, DialogMaker optionsDialog);
  ~SaverScreen() override;

  // Once the event loop has ended: a save that failed as the screen closed is
  // shown now that the saver's windows are gone. Returns the program's status.
  int ReportCloseSave(int runStatus) const;

  SceneViewer* sceneViewer;
  AnimationTimer animationTimer;  // the saver animation
  ScreenSaver screenSaver;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The saver shown: the session starts the engine and runs the timer.
  void StartSaver();
  // The options dialog over a still, black screen, and the scene again once it closed.
  void OpenOptions();
  void OptionsClosed();

  Session& session_;
  DialogMaker options_dialog_;
  CloseSave close_save_;
};

}  // namespace velmora
