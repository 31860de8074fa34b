#include "headless_front_end.h"

#include "headless.h"

namespace velmora {

int HeadlessFrontEnd::Show(const CommandLine& line) { return RunHeadless(line); }

}  // namespace velmora
