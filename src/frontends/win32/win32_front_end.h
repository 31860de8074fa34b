#pragma once
// The Win32 front end: the Windows-style modes of velmora.scr.

#include "front_end.h"

namespace velmora {

class Win32FrontEnd : public FrontEnd {
 public:
  bool Shows(RunMode mode) const override;
  int Show(const CommandLine& line) override;
};

}  // namespace velmora
