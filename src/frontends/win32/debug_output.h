#pragma once
// A stream whose lines go to the debugger's output (OutputDebugString): a
// Windows saver has no console, and a box would block the screen it covers.

#include <ostream>
#include <sstream>

namespace velmora {

class DebugOutputBuffer : public std::stringbuf {
 protected:
  int sync() override;
};

class DebugOutput : public std::ostream {
 public:
  // Every output goes at once: a line is never held back by a crash.
  DebugOutput() : std::ostream(&buffer_) { setf(std::ios::unitbuf); }
  ~DebugOutput() override { flush(); }

 private:
  DebugOutputBuffer buffer_;
};

}  // namespace velmora
