#include "debug_output.h"

#include <windows.h>

#include "error_box.h"

namespace velmora {

int DebugOutputBuffer::sync() {
  if (!str().empty()) ::OutputDebugStringW(Widen(str()).c_str());
  str({});
  return 0;
}

}  // namespace velmora
