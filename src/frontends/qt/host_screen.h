#pragma once
// The screen of a run under an X screen-saver host: the scene, animated, in a
// window of the host's or in an ordinary window of its own. The host owns the
// keyboard, the mouse, the lock and the passwords, so no key or movement ends
// the run here and nothing is written when it ends.

#include "animation_timer.h"
#include "saver_host.h"
#include "scene_screen.h"
#include "window_embedding.h"

namespace velmora {

class Engine;
class Session;

class HostScreen : public SceneScreen {
  Q_OBJECT

 public:
  HostScreen(Engine& engine, Session& session, SaverHost& host, bool showFps);

  // Before the screen is shown: a frameless child of the window, at its size.
  // False when no such window exists.
  bool EnterHostWindow(NativeWindow window);
  // Before the screen is shown: an ordinary window that can be resized and closed.
  void EnterOwnWindow();

  AnimationTimer animationTimer;  // the saver animation

 signals:
  // The host's window no longer exists.
  void HostWindowGone();

 private:
  WindowEmbedding embedding_;
};

}  // namespace velmora
