// velmora.scr: the Windows saver. The run is put together in the application
// layer (program.h); Windows has one front end.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "debug_output.h"
#include "error_box.h"
#include "program.h"
#include "win32_front_end.h"

namespace {

// The arguments after the program's own name, split as the C runtime would.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(velmora::Narrow(wide[i]));
  ::LocalFree(wide);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  velmora::Win32FrontEnd frontEnd;
  velmora::FrontEnd* const frontEnds[] = {&frontEnd};
  velmora::DebugOutput output;
  // Windows always has its desktop to draw on.
  const velmora::DisplayEnvironment desktop{.otherPlatform = true};
  return velmora::RunProgram({velmora::Program::WindowsSaver, desktop, output, output}, Arguments(), frontEnds);
}
