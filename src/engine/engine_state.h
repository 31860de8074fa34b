#pragma once
// The process-wide settings records: all zero, empty and false at start.

#include <array>
#include <cstdint>
#include <exception>

#include "style_record.h"

namespace velmora {

constexpr int kStyleTableSize = 256;

struct EngineState {
  StyleRecord CurrentSettings;  // the live settings the scene is built from
  // Element 0 is the built-in style "Custom"; 1..StyleCount-1 the named styles.
  std::array<StyleRecord, kStyleTableSize> StyleTable{};
  std::int32_t StyleCount = 0;     // 1..256 once the engine has started
  std::int32_t SelectedStyle = 0;  // 0 for "Custom"
  bool StylesReady = false;        // lets the dialog's change handlers act on the style list
};

// Holds StylesReady false while the program itself changes what the dialog
// shows, so that the change handlers do not take it for the user's doing.
// Leaving the scope normally puts back what the flag was, or what ResumeAs
// asked for; an error leaves it false until the engine starts again.
class StylesReadyPause {
 public:
  explicit StylesReadyPause(EngineState& state)
      : state_(state), after_(state.StylesReady), exceptions_(std::uncaught_exceptions()) {
    state_.StylesReady = false;
  }
  ~StylesReadyPause() {
    if (std::uncaught_exceptions() == exceptions_) state_.StylesReady = after_;
  }
  StylesReadyPause(const StylesReadyPause&) = delete;
  StylesReadyPause& operator=(const StylesReadyPause&) = delete;

  void ResumeAs(bool ready) { after_ = ready; }

 private:
  EngineState& state_;
  bool after_;
  int exceptions_;
};

}  // namespace velmora
