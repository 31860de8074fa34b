#include "scene_window.h"

#include <stdexcept>
#include <string>

#include "error_box.h"
#include "gl_renderer.h"
#include "scene.h"

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraScene";

void RegisterClassOnce(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (::GetClassInfoExW(instance, kClassName, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Its own device context, which the GL context keeps for the window's life.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.lpszClassName = kClassName;
  if (!::RegisterClassExW(&wc)) throw std::runtime_error("Cannot register the scene window class");
}

}  // namespace

SceneWindow::SceneWindow(Scene& scene, const Camera& camera, const Placement& placement, MessageHook hook)
    : scene_(scene), camera_(camera), hook_(std::move(hook)) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, &SceneWindow::WindowProc);
  const RECT& r = placement.rect;
  ::CreateWindowExW(placement.exStyle, kClassName, ProgramTitle().c_str(),
                    placement.style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, placement.parent, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create the scene window (error " + std::to_string(::GetLastError()) + ")");
  try {
    context_ = std::make_unique<WglContext>(hwnd_);
    renderer_ = std::make_unique<GlRenderer>(&WglContext::ProcAddress);
  } catch (...) {
    ReleaseGl();
    ::DestroyWindow(hwnd_);
    throw;
  }
  // Invalidating only marks the window: many changes in one tick give one paint.
  listener_id_ = scene_.AddListener([this] {
    if (hwnd_ && !nothing_) ::InvalidateRect(hwnd_, nullptr, FALSE);
  });
}

SceneWindow::~SceneWindow() {
  if (listener_id_ >= 0) scene_.RemoveListener(listener_id_);
  if (hwnd_) ::DestroyWindow(hwnd_);
  ReleaseGl();
}

void SceneWindow::HideScene() {
  if (!nothing_) nothing_ = std::make_unique<Scene>();
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void SceneWindow::ShowScene() {
  nothing_.reset();
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void SceneWindow::ReleaseGl() {
  if (context_) {
    context_->MakeCurrent();
    renderer_.reset();
    context_.reset();
  }
}

LRESULT CALLBACK SceneWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<SceneWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<SceneWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT SceneWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = hwnd_;
  // The GL objects go while the window still exists, whatever the owner does.
  if (message == WM_DESTROY) ReleaseGl();
  if (hook_) {
    if (const std::optional<LRESULT> handled = hook_(hwnd, message, wParam, lParam)) return *handled;
  }
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the scene covers every pixel; erasing would only flicker
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void SceneWindow::Paint() {
  PAINTSTRUCT ps;
  ::BeginPaint(hwnd_, &ps);
  if (renderer_) {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    context_->MakeCurrent();
    renderer_->Render(nothing_ ? *nothing_ : scene_, camera_, client.right - client.left, client.bottom - client.top);
    context_->SwapBuffers();
  }
  ::EndPaint(hwnd_, &ps);
}

}  // namespace velmora
