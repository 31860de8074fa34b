#pragma once
// A window that shows the saver screen's scene through a camera: it draws the
// whole scene when a scene object has changed and the window system asks it to
// paint, or stays black while the scene is not to be shown. Serves the saver screen, the preview and the options dialog alike.
// What the window does besides drawing (keys, timers, closing) belongs to its
// owner, which sees every message first.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "wgl_context.h"

namespace velmora {

class Camera;
class GlRenderer;
class Scene;

class SceneWindow {
 public:
  // The owner's handling of a message; nothing lets the window handle it.
  using MessageHook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  struct Placement {
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    RECT rect{};  // screen pixels, or the parent's client pixels for a child
  };

  // Throws std::runtime_error when the window or its GL context cannot be made.
  SceneWindow(Scene& scene, const Camera& camera, const Placement& placement, MessageHook hook = {});
  ~SceneWindow();
  SceneWindow(const SceneWindow&) = delete;
  SceneWindow& operator=(const SceneWindow&) = delete;

  // Nothing once the window has been destroyed.
  HWND hwnd() const { return hwnd_; }
  // From now on the window shows no scene: it stays black and still, until
  // ShowScene shows it again.
  void HideScene();
  void ShowScene();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void ReleaseGl();

  Scene& scene_;
  const Camera& camera_;
  MessageHook hook_;
  HWND hwnd_ = nullptr;
  int listener_id_ = -1;
  std::unique_ptr<WglContext> context_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<Scene> nothing_;  // drawn instead of the scene while it is not shown
};

}  // namespace velmora
