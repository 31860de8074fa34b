// velmora on Linux: the saver under X screen-saver hosts, the Windows-style
// modes, the Wayland layer shell, the idle watcher and the display-free
// commands. The run is put together in the application layer (program.h);
// this names the front ends, first choice first.

#include <iostream>

#include "display_environment.h"
#include "headless_front_end.h"
#include "idle_watch_run.h"
#include "layer_front_end.h"
#include "program.h"
#include "qt_front_end.h"

int main(int argc, char** argv) {
  velmora::HeadlessFrontEnd headless;
  velmora::IdleFrontEnd idleWatcher;
  velmora::LayerFrontEnd layer;
  velmora::QtFrontEnd windows(argv[0]);
  velmora::FrontEnd* const frontEnds[] = {&headless, &idleWatcher, &layer, &windows};
  return velmora::RunProgram({velmora::Program::Velmora, velmora::ToolkitDisplayEnvironment(), std::cout, std::cerr},
                             std::vector<std::string>(argv + 1, argv + argc), frontEnds);
}
