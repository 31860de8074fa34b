#include "message_timer.h"

#include <stdexcept>

namespace velmora {

namespace {

constexpr const wchar_t* kClassName = L"VelmoraTimer";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

MessageTimer::MessageTimer(UINT intervalMs, std::function<void()> tick)
    : interval_ms_(intervalMs), tick_(std::move(tick)) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (!::GetClassInfoExW(instance, kClassName, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &MessageTimer::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
  }
  hwnd_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  if (!hwnd_) throw std::runtime_error("Cannot create a timer window");
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageTimer::~MessageTimer() { ::DestroyWindow(hwnd_); }

void MessageTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    ::SetTimer(hwnd_, kTimerId, interval_ms_, nullptr);
  else
    ::KillTimer(hwnd_, kTimerId);
}

void MessageTimer::Start(UINT intervalMs) {
  SetEnabled(false);
  interval_ms_ = intervalMs;
  SetEnabled(true);
}

LRESULT CALLBACK MessageTimer::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    auto* self = reinterpret_cast<MessageTimer*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // A tick already queued when the timer was switched off is dropped.
    if (self && self->enabled_) self->tick_();
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace velmora
