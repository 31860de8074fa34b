#pragma once
// The command lines the command-line tests read, and how a failing case names
// its arguments.

#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace velmora::test {

using Args = std::vector<std::string>;
using Variable = std::optional<std::string_view>;

inline CommandLine Parse(const Args& args, Variable variable = std::nullopt) {
  return ParseCommandLine(Program::Velmora, args, variable);
}

inline std::string Show(const Args& args) {
  return std::accumulate(args.begin(), args.end(), std::string(),
                         [](std::string a, const std::string& b) { return a + " [" + b + "]"; });
}

}  // namespace velmora::test
