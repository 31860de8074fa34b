// The --help text and the option list it is made from.

#include <algorithm>

#include "command_line.h"
#include "option_table.h"
#include "option_values.h"

namespace velmora {

namespace {

std::string UsageLines(Program program) {
  switch (program) {
    case Program::Velmora:
    case Program::WindowsSaver:
      return "Usage: velmora [OPTION]...\n"
             "  or:  velmora --snapshot FILE [--dump-scene FILE] [OPTION]...\n"
             "Under an X screen-saver host, in a window of its own, or without a display.\n";
    case Program::Headless:
      return "Usage: velmora-headless --snapshot FILE [--dump-scene FILE] [OPTION]...\n"
             "Draws what the saver shows, or writes its scene, without a display.\n";
    case Program::Bench:
      return "Usage: velmora-bench [OPTION]...\n"
             "Milliseconds per saver frame in a window; the last line is frame_ms=<number>.\n"
             "Settings start from the defaults (from the styles file with --style).\n";
  }
  return {};
}

std::string SectionTitle(OptionSection section) {
  switch (section) {
    case OptionSection::Target:
      return "Where to draw:";
    case OptionSection::Settings:
      return "Settings for this run (never saved):";
    case OptionSection::Snapshot:
      return "Without a display:";
    case OptionSection::Bench:
      return "Measuring:";
    case OptionSection::IdleWatch:
      return "Starting by itself (Linux):";
    case OptionSection::General:
      return "Other:";
  }
  return {};
}

// text broken into lines of at most width - indent characters between words,
// every line after the first indented; a word longer than that stands alone.
// A part in parentheses that fits on one line is kept on one.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t width) {
  const std::size_t room = width - indent;
  std::string out;
  std::size_t lineLength = 0;
  while (!text.empty()) {
    std::size_t end = std::min(text.find(' '), text.size());
    if (text.front() == '(') {
      const std::size_t close = text.find(')');
      if (close != std::string_view::npos && close < room) end = std::min(text.find(' ', close), text.size());
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (lineLength > 0 && lineLength + 1 + word.size() > room) {
      out += "\n" + std::string(indent, ' ');
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
  }
  return out;
}

}  // namespace

std::string ProgramName(Program program) {
  switch (program) {
    case Program::Velmora:
    case Program::WindowsSaver:
      return "velmora";
    case Program::Headless:
      return "velmora-headless";
    case Program::Bench:
      return "velmora-bench";
  }
  return "velmora";
}

std::vector<OptionHelp> OptionList(Program program) {
  std::vector<OptionHelp> list;
  for (const Option& o : Options()) {
    if (!o.TakenBy(program)) continue;
    std::string text = o.text;
    if (o.kind == OptionKind::Number)
      text += " (" + Range(o) + ", default " + std::to_string(Info(o.field).defaultValue) + ")";
    list.push_back({o.name, o.value, text});
  }
  return list;
}

std::string Usage(Program program) {
  constexpr std::size_t kTextColumn = 30;
  constexpr std::size_t kLineWidth = 80;  // a terminal's columns
  std::string text = UsageLines(program) +
                     "Options take one or two dashes (-molecules 40, --molecules=40).\n";
  std::optional<OptionSection> section;
  const std::vector<OptionHelp> list = OptionList(program);
  std::size_t k = 0;
  for (const Option& o : Options()) {
    if (!o.TakenBy(program)) continue;
    if (section != o.section) {
      section = o.section;
      text += '\n';
      text += SectionTitle(o.section);
      text += '\n';
    }
    const OptionHelp& help = list[k++];
    std::string left = "  --" + help.name;
    if (!help.value.empty()) left += " " + help.value;
    if (left.size() + 2 <= kTextColumn) left.resize(kTextColumn, ' ');
    else left += "\n" + std::string(kTextColumn, ' ');
    text += left + Wrapped(help.text, kTextColumn, kLineWidth) + "\n";
  }
  if (program == Program::Velmora)
    text += "\nWithout options: the options dialog; /s, /c and /p ID work as on Windows.\n";
  return text;
}

}  // namespace velmora
