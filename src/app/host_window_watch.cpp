#include "host_window_watch.h"

namespace velmora {

HostWindowWatch::HostWindowWatch(HostWindowView& view) : view_(view) {}

void HostWindowWatch::Start() { view_.StartHostWatch(kWatchMs); }

void HostWindowWatch::Tick() {
  if (ended_) return;
  const std::optional<WindowSize> size = view_.HostWindowSize();
  if (size) {
    view_.FitToHostWindow(*size);
    return;
  }
  ended_ = true;
  view_.StopHostWatch();
  view_.EndWithHostWindow();
}

}  // namespace velmora
