// velmora-headless: the display-free commands alone, for tests and scripts.

#include <iostream>

#include "headless_front_end.h"
#include "program.h"

int main(int argc, char** argv) {
  velmora::HeadlessFrontEnd headless;
  velmora::FrontEnd* const frontEnds[] = {&headless};
  return velmora::RunProgram({velmora::Program::Headless, {}, std::cout, std::cerr},
                             std::vector<std::string>(argv + 1, argv + argc), frontEnds);
}
