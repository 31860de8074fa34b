#include "xscreensaver_list.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace velmora {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Text together with the offset in the file that each of its characters came
// from, so that a place found in the joined, unescaped text can be changed
// in the file itself.
struct Traced {
  std::string text;
  std::vector<std::size_t> from;

  void Add(char c, std::size_t at) {
    text += c;
    from.push_back(at);
  }
  Traced Slice(std::size_t begin, std::size_t end) const {
    Traced out;
    out.text = text.substr(begin, end - begin);
    out.from.assign(from.begin() + static_cast<std::ptrdiff_t>(begin), from.begin() + static_cast<std::ptrdiff_t>(end));
    return out;
  }
  Traced Stripped() const {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return Slice(begin, end);
  }
};

// One setting: physical lines joined where a line ends in a backslash (the
// backslash and the line break dropped). A line break is "\n" or "\r\n": a
// file saved with Windows line endings reads as the same file with "\n".
struct LogicalLine {
  Traced text;
  std::size_t begin = 0;  // file offset of its first character
  std::size_t end = 0;    // file offset just after its last physical line, before that line's break
};

std::vector<LogicalLine> LogicalLines(std::string_view file) {
  std::vector<LogicalLine> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    LogicalLine line;
    line.begin = pos;
    for (;;) {
      const std::size_t newline = file.find('\n', pos);
      std::size_t stop = newline == std::string_view::npos ? file.size() : newline;
      if (newline != std::string_view::npos && stop > pos && file[stop - 1] == '\r') --stop;
      const bool goesOn = newline != std::string_view::npos && stop > pos && file[stop - 1] == '\\';
      for (std::size_t i = pos; i < (goesOn ? stop - 1 : stop); ++i) line.text.Add(file[i], i);
      line.end = stop;
      pos = newline == std::string_view::npos ? file.size() : newline + 1;
      if (!goesOn || pos >= file.size()) break;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// XScreenSaver's escapes: \n, \r and \t, and a backslash before any other
// character stands for that character. A character made from an escape is
// traced to its backslash.
Traced Unescape(const Traced& in) {
  Traced out;
  for (std::size_t i = 0; i < in.text.size(); ++i) {
    const char c = in.text[i];
    if (c != '\\') {
      out.Add(c, in.from[i]);
      continue;
    }
    if (i + 1 == in.text.size()) break;
    const char next = in.text[++i];
    out.Add(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next, in.from[i - 1]);
  }
  return out;
}

struct Setting {
  std::string key;
  Traced value;  // unescaped, stripped
  const LogicalLine* line = nullptr;
};

// "key: value" settings of a file, comments and lines without a colon left out.
std::vector<Setting> Settings(const std::vector<LogicalLine>& lines, std::string_view commentStarts) {
  std::vector<Setting> settings;
  for (const LogicalLine& line : lines) {
    const Traced text = Unescape(line.text).Stripped();
    if (text.text.empty() || commentStarts.find(text.text.front()) != std::string_view::npos) continue;
    const std::size_t colon = text.text.find(':');
    if (colon == std::string::npos) continue;
    settings.push_back({Lower(text.Slice(0, colon).Stripped().text),
                        text.Slice(colon + 1, text.text.size()).Stripped(), &line});
  }
  return settings;
}

// XScreenSaver's ~/.xscreensaver comments start with #, ! or ;.
constexpr std::string_view kInitFileComments = "#!;";
// X resource files: ! starts a comment, # a directive such as #include.
constexpr std::string_view kResourceFileComments = "!#";

bool IsProgramsSetting(const Setting& s) { return s.key == "programs"; }

// A resource name ends in its last component: "*programs", "XScreenSaver.programs".
bool IsProgramsResource(const Setting& s) {
  const std::size_t cut = s.key.find_last_of(".*");
  return (cut == std::string::npos ? s.key : s.key.substr(cut + 1)) == "programs";
}

struct TracedHack {
  ScreenHack hack;
  std::size_t dashAt = 0;  // file offset of the "-" of a switched-off entry
};

std::vector<TracedHack> TracedHacks(const Traced& list) {
  std::vector<TracedHack> hacks;
  std::size_t start = 0;
  while (start <= list.text.size()) {
    std::size_t stop = list.text.find('\n', start);
    if (stop == std::string::npos) stop = list.text.size();
    const Traced entry = list.Slice(start, stop).Stripped();
    start = stop + 1;
    if (entry.text.empty()) continue;

    TracedHack traced;
    ScreenHack& h = traced.hack;
    std::string_view rest = entry.text;
    if (rest.front() == '-') {
      h.enabled = false;
      traced.dashAt = entry.from.front();
      rest.remove_prefix(1);
    }
    auto skipSpace = [&rest] {
      while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    };
    skipSpace();
    // A first word that ends in a colon names the visual.
    const std::size_t word = std::min(rest.find_first_of(": \t\r\f\v\""), rest.size());
    if (word < rest.size() && rest[word] == ':') {
      h.visual = std::string(rest.substr(0, word));
      rest.remove_prefix(word + 1);
      skipSpace();
    }
    if (!rest.empty() && rest.front() == '"') {
      const std::size_t close = std::min(rest.find('"', 1), rest.size());
      h.name = std::string(rest.substr(1, close - 1));
      rest.remove_prefix(std::min(close + 1, rest.size()));
      skipSpace();
    }
    h.command = std::string(rest);
    hacks.push_back(std::move(traced));
  }
  return hacks;
}

Traced Untraced(std::string_view text) {
  Traced out;
  for (char c : text) out.Add(c, 0);
  return out;
}

// A backslash in a command is written doubled, so that reading gives it back.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// An entry laid out as XScreenSaver lays out its own: the command in column 32.
std::string FormatHack(const ScreenHack& h) {
  std::string line = h.enabled ? "" : "-";
  if (!h.visual.empty()) line += (h.enabled ? "  " : " ") + h.visual + ": ";
  if (!h.name.empty()) line += "\"" + h.name + "\" ";
  line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
  return line + Escaped(h.command);
}

// The line break a file is written with: that of its first line, "\n" when it has none.
std::string_view LineBreakOf(std::string_view file) {
  const std::size_t newline = file.find('\n');
  return newline != std::string_view::npos && newline > 0 && file[newline - 1] == '\r' ? "\r\n" : "\n";
}

// Offset just after the line break at `at`, or `at` when there is none there.
std::size_t AfterLineBreak(std::string_view file, std::size_t at) {
  if (file.substr(at).starts_with("\r\n")) return at + 2;
  if (file.substr(at).starts_with("\n")) return at + 1;
  return at;
}

// What ends one entry of the list and goes on in the next line.
std::string EntryEnd(std::string_view lineBreak) { return " \\n\\" + std::string(lineBreak); }

std::string FormatProgramsSetting(const std::vector<ScreenHack>& hacks, std::string_view lineBreak) {
  std::string text = "programs:";
  text.resize(76, ' ');
  text += "\\" + std::string(lineBreak);
  for (std::size_t i = 0; i < hacks.size(); ++i) {
    if (i) text += EntryEnd(lineBreak);
    text += FormatHack(hacks[i]);
  }
  return text + std::string(lineBreak);
}

constexpr std::string_view kNewFileHeader =
    "# XScreenSaver Preferences File\n"
    "# Written by velmora --add-to-xscreensaver: the host's list of display modes\n"
    "# with Velmora added. Every other setting keeps the host's default.\n"
    "\n";

std::optional<std::size_t> FindVelmora(const std::vector<ScreenHack>& hacks) {
  for (std::size_t i = 0; i < hacks.size(); ++i)
    if (HackProgram(hacks[i].command) == kVelmoraProgram) return i;
  return std::nullopt;
}

int Number(std::size_t index) { return static_cast<int>(index) + 1; }

}  // namespace

std::vector<ScreenHack> ParseScreenHacks(std::string_view list) {
  std::vector<ScreenHack> hacks;
  for (TracedHack& t : TracedHacks(Untraced(list))) hacks.push_back(std::move(t.hack));
  return hacks;
}

std::string HackProgram(std::string_view command) {
  while (!command.empty() && IsSpace(command.front())) command.remove_prefix(1);
  command = command.substr(0, std::min(command.find_first_of(" \t\r\n\f\v"), command.size()));
  const std::size_t slash = command.rfind('/');
  return std::string(slash == std::string_view::npos ? command : command.substr(slash + 1));
}

std::optional<std::string> ResourceFilePrograms(std::string_view file) {
  const std::vector<LogicalLine> lines = LogicalLines(file);
  std::optional<std::string> list;
  for (const Setting& s : Settings(lines, kResourceFileComments))
    if (IsProgramsResource(s)) list = s.value.text;
  return list;
}

std::optional<std::string> InitFilePrograms(std::string_view file) {
  const std::vector<LogicalLine> lines = LogicalLines(file);
  std::optional<std::string> list;
  for (const Setting& s : Settings(lines, kInitFileComments))
    if (IsProgramsSetting(s)) list = s.value.text;
  return list;
}

ScreenHack VelmoraHack() { return {true, "GL", "", std::string(kVelmoraProgram) + " --root"}; }

InitFileEdit AddVelmoraToInitFile(std::optional<std::string_view> initFile,
                                  const std::optional<std::string>& hostDefaults) {
  const std::vector<LogicalLine> lines = initFile ? LogicalLines(*initFile) : std::vector<LogicalLine>();
  std::optional<Setting> programs;
  for (const Setting& s : Settings(lines, kInitFileComments))
    if (IsProgramsSetting(s)) programs = s;

  InitFileEdit edit;
  const std::vector<TracedHack> own = programs ? TracedHacks(programs->value) : std::vector<TracedHack>();
  if (!own.empty()) {
    std::vector<ScreenHack> hacks;
    for (const TracedHack& t : own) hacks.push_back(t.hack);
    edit.file = std::string(*initFile);
    if (const auto at = FindVelmora(hacks)) {
      edit.entry = Number(*at);
      if (hacks[*at].enabled) return edit;
      // Blank the "-" (with its backslash, were it written "\-").
      const std::size_t dash = own[*at].dashAt;
      edit.file.replace(dash, edit.file[dash] == '\\' ? 2 : 1, edit.file[dash] == '\\' ? 2 : 1, ' ');
      edit.change = ListChange::SwitchedOn;
      return edit;
    }
    edit.file.insert(programs->line->end, EntryEnd(LineBreakOf(edit.file)) + FormatHack(VelmoraHack()));
    edit.change = ListChange::Added;
    edit.entry = Number(hacks.size());
    return edit;
  }

  if (!hostDefaults) {
    edit.error = "there is no list of display modes to add Velmora to: ";
    edit.error += initFile ? "~/.xscreensaver has no programs setting" : "there is no ~/.xscreensaver";
    edit.error += ", and the host's defaults give none";
    return edit;
  }
  std::vector<ScreenHack> hacks = ParseScreenHacks(*hostDefaults);
  if (const auto at = FindVelmora(hacks); at && hacks[*at].enabled) {
    // The host's defaults hold, and they run Velmora already.
    edit.file = std::string(initFile.value_or(""));
    edit.entry = Number(*at);
    return edit;
  } else if (at) {
    hacks[*at].enabled = true;
    edit.entry = Number(*at);
  } else {
    hacks.push_back(VelmoraHack());
    edit.entry = Number(hacks.size() - 1);
  }
  edit.change = ListChange::ListFromDefaults;
  const std::string_view lineBreak = LineBreakOf(initFile.value_or(""));
  const std::string setting = FormatProgramsSetting(hacks, lineBreak);
  if (!initFile) {
    edit.file = std::string(kNewFileHeader) + setting;
  } else if (programs) {
    // An empty programs setting is replaced where it stands.
    edit.file = std::string(*initFile);
    const std::size_t end = AfterLineBreak(edit.file, programs->line->end);
    edit.file.replace(programs->line->begin, end - programs->line->begin, setting);
  } else {
    edit.file = std::string(*initFile);
    if (!edit.file.empty() && edit.file.back() != '\n') edit.file += lineBreak;
    edit.file += setting;
  }
  return edit;
}

}  // namespace velmora
