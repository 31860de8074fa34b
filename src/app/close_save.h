#pragma once
// What the saver screen's close does with the styles file, the same on every
// system: only what this run changed is written, and a save that fails is told
// once the saver's windows are gone and ends the program with a status that
// says so. The front end shows the message and returns the status.

#include <string>

#include "styles_store.h"

namespace velmora {

// The status of a run whose changes to the styles could not be saved.
inline constexpr int kStylesNotSavedStatus = 1;

struct CloseSave {
  // Empty when nothing failed; otherwise the error, naming the file, laid out
  // for a message box.
  std::string message;
  // The program's status: the run's own, or kStylesNotSavedStatus.
  int Status(int runStatus) const { return message.empty() ? runStatus : kStylesNotSavedStatus; }
};

// SaveChangedStyles: nothing is written, and nothing fails, when the run changed
// no style, selection or setting.
CloseSave SaveStylesAtClose(StylesStore& styles);

}  // namespace velmora
