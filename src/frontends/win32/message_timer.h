#pragma once
// A timer of the user-interface thread: its ticks come through the message loop,
// between other messages, like every other event. Disabled at creation.

#include <windows.h>

#include <functional>

namespace velmora {

class MessageTimer {
 public:
  MessageTimer(UINT intervalMs, std::function<void()> tick);
  ~MessageTimer();
  MessageTimer(const MessageTimer&) = delete;
  MessageTimer& operator=(const MessageTimer&) = delete;

  void SetEnabled(bool enabled);
  // Enabled, ticking every intervalMs from now on.
  void Start(UINT intervalMs);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  UINT interval_ms_;
  std::function<void()> tick_;
  HWND hwnd_ = nullptr;  // message-only window that receives WM_TIMER
  bool enabled_ = false;
};

}  // namespace velmora
