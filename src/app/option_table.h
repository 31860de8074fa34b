#pragma once
// The table of every option of every program, for the parser and the --help
// text: which program takes it, what it sets and how --help lists it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace velmora {

enum class OptionKind {
  Root, WindowId, Window, Fps, Help, Version,          // host runs, and every program's --help and --version
  Layer,                                               // Wayland's layer shell
  AddToXScreenSaver,                                   // a command of its own
  IdleWatch,                                           // the idle watcher's, read by its own parser
  Number, SwitchOn, SwitchOff, Choice, Colour, Style,  // settings of the run
  File, Size, Whole, Seed, Flag,                       // display-free runs and the benchmark
};

// --help lists the options section by section, in this order.
enum class OptionSection { Target, Settings, Snapshot, Bench, IdleWatch, General };

constexpr int kLargestSide = 16384;  // pixels of a snapshot or benchmark window

struct Option {
  std::string name{};
  OptionKind kind = OptionKind::Help;
  unsigned programs = 0;  // one bit per Program, see TakenBy
  OptionSection section = OptionSection::General;
  std::string value{};  // what follows the name in --help; empty for switches
  std::string text{};
  Field field = Field::MoleculeCount;          // Number, SwitchOn, SwitchOff, Choice, Colour
  std::string DrawingOptions::*file = nullptr;  // File
  std::int64_t DrawingOptions::*steps = nullptr;  // Whole, for the display-free runs
  std::int64_t BenchOptions::*count = nullptr;    // Whole, for the benchmark
  bool BenchOptions::*flag = nullptr;             // Flag
  std::int64_t min = 0, max = 0;               // Whole

  bool TakenBy(Program program) const { return (programs >> static_cast<unsigned>(program)) & 1u; }
};

// Every option, in --help order.
const std::vector<Option>& Options();
const Option* FindOption(Program program, std::string_view name);
bool TakesValue(OptionKind kind);

// What choosing a list entry on the command line does beside the field: a
// built-in picture is only seen while the custom picture is off, and a named
// motion only while "Disable background movement" is clear. The record has
// no "still" motion; "none" ticks that box instead.
struct ChoiceCompanion {
  Field field;
  Field companion;        // set to 0 with every entry
  std::string_view none;  // a value that sets the companion to 1 alone; "" for none
};
const ChoiceCompanion* CompanionOf(Field field);

// A list entry as the command line writes it: "Type 1" is "type1".
std::string ChoiceName(std::string_view item);
// Every name a list option takes, "none" included where it has one.
std::vector<std::string> ChoiceNames(Field field);

std::string Joined(const std::vector<std::string>& names, std::string_view between);

}  // namespace velmora
