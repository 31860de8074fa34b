#include "saver_policy.h"

#include <algorithm>

namespace velmora {

std::vector<ScreenArea> SaverMonitorOrder(const std::vector<Monitor>& monitors) {
  std::vector<Monitor> ordered = monitors;
  std::stable_partition(ordered.begin(), ordered.end(), [](const Monitor& m) { return m.primary; });
  std::vector<ScreenArea> areas;
  for (const Monitor& m : ordered) areas.push_back(m.area);
  return areas;
}

SaverPolicy::SaverPolicy(SaverView& view, PasswordRule password) : view_(view), password_(password) {}

void SaverPolicy::EnterSaverMode() {
  saver_mode_ = true;
  view_.SetCursorHidden(true);
  polled_ = view_.CursorPosition();
  if (polled_) view_.StartCursorPoll(kCursorPollMs);
}

KeyOutcome SaverPolicy::KeyPressed(std::string_view typed) {
  if (!saver_mode_) return typed == " " ? KeyOutcome::OpenOptions : KeyOutcome::Nothing;
  if (!typed.empty()) CloseRequest();
  return KeyOutcome::Nothing;
}

void SaverPolicy::PointerMoved(CursorPoint where) {
  const std::optional<CursorPoint> before = moved_;
  moved_ = where;
  if (saver_mode_ && before && *before != where) CloseRequest();
}

void SaverPolicy::CursorPollTick() {
  if (closing_) return;
  const std::optional<CursorPoint> now = view_.CursorPosition();
  if (!now) return;  // not readable this time: the last sample stands
  const bool moved = polled_ && *polled_ != *now;
  polled_ = now;
  if (moved) CloseRequest();
}

void SaverPolicy::SaverClosing() {
  if (closing_) return;
  closing_ = true;
  StopAndShowCursor();
}

bool SaverPolicy::CloseRequest() {
  if (closing_) return true;
  if (asking_) return false;
  asking_ = true;
  const bool allowed = password_ == PasswordRule::Never || view_.AskPassword();
  asking_ = false;
  // The prompt's own event loop may have closed the saver meanwhile.
  if (closing_) return true;
  if (!allowed) return false;
  closing_ = true;
  StopAndShowCursor();
  view_.CloseSaver();
  return true;
}

void SaverPolicy::StopAndShowCursor() {
  if (!saver_mode_) return;
  view_.StopCursorPoll();
  view_.SetCursorHidden(false);
}

}  // namespace velmora
