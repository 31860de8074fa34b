#pragma once
// The whole run of a Velmora program, from its arguments to its exit status:
// read the command line once, answer --help and mistakes, check that the
// display the run needs is there, prepare the process, take the saver's turn,
// and hand the run to the first front end that shows it. Each main() is this
// one call with the program's list of front ends.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "display_check.h"
#include "front_end.h"

namespace velmora {

struct ProgramSetting {
  Program program = Program::Velmora;
  DisplayEnvironment display;  // where the toolkit would look for a display
  std::ostream& out;           // --help, --version, reports
  std::ostream& errors;        // every message of a failed or refused run
};

// args are the arguments after the program's own name.
int RunProgram(const ProgramSetting& setting, const std::vector<std::string>& args,
               std::span<FrontEnd* const> frontEnds);

}  // namespace velmora
