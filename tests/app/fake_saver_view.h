#pragma once
// A saver screen that writes down what the saver policy asked of it.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "saver_policy.h"

namespace velmora::test {

using Log = std::vector<std::string>;

class FakeSaverView : public SaverView {
 public:
  void StartCursorPoll(int intervalMs) override { log.push_back("start poll " + std::to_string(intervalMs)); }
  void StopCursorPoll() override { log.push_back("stop poll"); }
  std::optional<CursorPoint> CursorPosition() override {
    ++cursorReads;
    return cursor;
  }
  void SetCursorHidden(bool hidden) override { log.push_back(hidden ? "hide cursor" : "show cursor"); }
  bool AskPassword() override {
    log.push_back("ask");
    // The prompt's own event loop: whatever happens while it is open.
    if (whilePromptOpen) whilePromptOpen();
    return allow;
  }
  void CloseSaver() override { log.push_back("close"); }

  // Calls since the last look.
  Log Take() { return std::exchange(log, {}); }

  Log log;
  std::optional<CursorPoint> cursor = CursorPoint{300, 200};
  bool allow = true;
  int cursorReads = 0;
  std::function<void()> whilePromptOpen;
};

}  // namespace velmora::test
