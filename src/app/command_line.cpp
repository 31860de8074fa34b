#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "dialog_controls.h"

namespace velmora {

namespace {

enum class Kind {
  Root, WindowId, Window, Fps, Help, Version,         // host runs, and every program's --help and --version
  Layer,                                              // Wayland's layer shell
  AddToXScreenSaver,                                  // a command of its own
  Number, SwitchOn, SwitchOff, Choice, Colour, Style,  // settings of the run
  File, Size, Whole, Seed, Flag,                       // display-free runs and the benchmark
};

// Which programs take an option: one bit per Program.
constexpr unsigned Bit(Program p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned kVelmora = Bit(Program::Velmora);
constexpr unsigned kHeadless = Bit(Program::Headless);
constexpr unsigned kBench = Bit(Program::Bench);
constexpr unsigned kEvery = kVelmora | kHeadless | kBench;

// --help lists the options section by section, in this order.
enum class Section { Target, Settings, Snapshot, Bench, General };

constexpr int kLargestSide = 16384;  // pixels

struct Option {
  std::string name{};
  Kind kind = Kind::Help;
  unsigned programs = 0;
  Section section = Section::General;
  std::string value{};  // what follows the name in --help; empty for switches
  std::string text{};
  Field field = Field::MoleculeCount;          // Number, SwitchOn, SwitchOff, Choice, Colour
  std::string CommandLine::*file = nullptr;    // File
  std::int64_t CommandLine::*whole = nullptr;  // Whole
  bool CommandLine::*flag = nullptr;           // Flag
  std::int64_t min = 0, max = 0;               // Whole
};

// What choosing a list entry on the command line does beside the field: a
// built-in picture is only seen while the custom picture is off, and a named
// motion only while "Disable background movement" is clear. The record has
// no "still" motion; "none" ticks that box instead.
struct ChoiceCompanion {
  Field field;
  Field companion;        // set to 0 with every entry
  std::string_view none;  // a value that sets the companion to 1 alone; "" for none
};
constexpr ChoiceCompanion kCompanions[] = {
    {Field::BackgroundIndex, Field::UseCustomImage, ""},
    {Field::BackgroundMotion, Field::BackgroundFixed, "none"},
};

const ChoiceCompanion* CompanionOf(Field field) {
  for (const ChoiceCompanion& c : kCompanions)
    if (c.field == field) return &c;
  return nullptr;
}

// A list entry as the command line writes it: "Type 1" is "type1".
std::string ChoiceName(std::string_view item) {
  std::string name;
  for (const char c : LowerAscii(item))
    if (c != ' ') name += c;
  return name;
}

std::vector<std::string> ChoiceNames(Field field) {
  std::vector<std::string> names;
  for (const std::string_view item : ListItems(field)) names.push_back(ChoiceName(item));
  if (const ChoiceCompanion* c = CompanionOf(field); c && !c->none.empty()) names.emplace_back(c->none);
  return names;
}

std::string Joined(const std::vector<std::string>& names, std::string_view between) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : std::string(between)) + n;
  return out;
}

// The settings options, from the field table: a number's range and default,
// a list's entries and a flag's pair of switches come from there.
void AddSettings(std::vector<Option>& options) {
  for (const FieldInfo& f : kFields) {
    if (f.option.empty()) continue;
    const std::string name(f.option), text(f.optionText);
    Option o{.name = name, .kind = Kind::Number, .programs = kEvery, .section = Section::Settings,
             .value = "N", .text = text, .field = f.field};
    if (!ListItems(f.field).empty()) {
      o.kind = Kind::Choice;
      o.value = Joined(ChoiceNames(f.field), "|");
    } else if (f.encoding == Encoding::Flag) {
      o.kind = Kind::SwitchOn;
      o.value.clear();
      options.push_back(o);
      o.kind = Kind::SwitchOff;
      o.name = "no-" + name;
      o.text = "turn --" + name + " off";
    } else if (f.encoding == Encoding::Colour) {
      o.kind = Kind::Colour;
      o.value = "RRGGBB";
      o.text += ", six hex digits, with or without #";
    }
    options.push_back(o);
  }
}

const std::vector<Option>& Options() {
  static const std::vector<Option> options = [] {
    using S = Section;
    std::vector<Option> o{
        {.name = "root", .kind = Kind::Root, .programs = kVelmora, .section = S::Target,
         .text = "draw into the window in $XSCREENSAVER_WINDOW, or into the root window"},
        {.name = "window-id", .kind = Kind::WindowId, .programs = kVelmora, .section = S::Target, .value = "ID",
         .text = "draw into window ID (decimal or 0x hex)"},
        {.name = "window", .kind = Kind::Window, .programs = kVelmora, .section = S::Target,
         .text = "draw in a window of our own"},
        {.name = "fps", .kind = Kind::Fps, .programs = kVelmora, .section = S::Target, .text = "show the frame rate"},
        {.name = "layer", .kind = Kind::Layer, .programs = kVelmora, .section = S::Target, .value = "[background]",
         .text = "cover every Wayland output from its layer shell"},
    };
    AddSettings(o);
    o.push_back({.name = "style", .kind = Kind::Style, .programs = kEvery, .section = S::Settings, .value = "NAME",
                 .text = "start from the named style of the options dialog"});
    o.push_back({.name = "snapshot", .kind = Kind::File, .programs = kVelmora | kHeadless, .section = S::Snapshot,
                 .value = "FILE", .text = "draw what the saver shows into FILE: PNG, or JPEG for .jpg and .jpeg",
                 .file = &CommandLine::snapshot});
    o.push_back({.name = "dump-scene", .kind = Kind::File, .programs = kVelmora | kHeadless, .section = S::Snapshot,
                 .value = "FILE", .text = "write settings, styles and scene as JSON to FILE (- for standard output)",
                 .file = &CommandLine::dump});
    o.push_back({.name = "size", .kind = Kind::Size, .programs = kVelmora | kHeadless, .section = S::Snapshot,
                 .value = "WxH", .text = "size of the snapshot in pixels (default 1024x768)"});
    o.push_back({.name = "steps", .kind = Kind::Whole, .programs = kVelmora | kHeadless, .section = S::Snapshot,
                 .value = "N", .text = "animation steps before drawing (default 0)", .whole = &CommandLine::steps,
                 .min = 0, .max = 100'000'000});
    o.push_back({.name = "seed", .kind = Kind::Seed, .programs = kVelmora | kHeadless, .section = S::Snapshot,
                 .value = "N", .text = "fix the seed of every molecule build, so that runs repeat"});
    o.push_back({.name = "size", .kind = Kind::Size, .programs = kBench, .section = S::Bench, .value = "WxH",
                 .text = "size of the window in pixels (default 1920x1080)"});
    o.push_back({.name = "frames", .kind = Kind::Whole, .programs = kBench, .section = S::Bench, .value = "N",
                 .text = "frames measured (default 60)", .whole = &CommandLine::frames, .min = 1, .max = 1'000'000});
    o.push_back({.name = "warmup", .kind = Kind::Whole, .programs = kBench, .section = S::Bench, .value = "N",
                 .text = "frames drawn before measuring (default 10)", .whole = &CommandLine::warmup, .min = 0,
                 .max = 1'000'000});
    o.push_back({.name = "seed", .kind = Kind::Seed, .programs = kBench, .section = S::Bench, .value = "N",
                 .text = "seed of every molecule build (default 1)"});
    o.push_back({.name = "background-only", .kind = Kind::Flag, .programs = kBench, .section = S::Bench,
                 .text = "draw the background alone, without molecules", .flag = &CommandLine::backgroundOnly});
    o.push_back({.name = "plain", .kind = Kind::Flag, .programs = kBench, .section = S::Bench,
                 .text = "draw every sphere's full mesh, nothing skipped (the baseline)", .flag = &CommandLine::plain});
    o.push_back({.name = "default-heap", .kind = Kind::Flag, .programs = kBench, .section = S::Bench,
                 .text = "leave glibc's heap thresholds as they are, for comparison",
                 .flag = &CommandLine::defaultHeap});
    o.push_back({.name = "add-to-xscreensaver", .kind = Kind::AddToXScreenSaver, .programs = kVelmora,
                 .section = S::General,
                 .text = "add Velmora to ~/.xscreensaver's display modes (with --window: report in a window too)"});
    o.push_back({.name = "help", .kind = Kind::Help, .programs = kEvery, .section = S::General,
                 .text = "list the options (also -h, -? or help)"});
    o.push_back({.name = "version", .kind = Kind::Version, .programs = kEvery, .section = S::General,
                 .text = "print the version (also -v)"});
    std::stable_sort(o.begin(), o.end(), [](const Option& a, const Option& b) { return a.section < b.section; });
    return o;
  }();
  return options;
}

const Option* FindOption(Program program, std::string_view name) {
  for (const Option& o : Options())
    if (o.name == name && (o.programs & Bit(program))) return &o;
  return nullptr;
}

bool TakesValue(Kind kind) {
  switch (kind) {
    case Kind::WindowId:
    case Kind::Number:
    case Kind::Choice:
    case Kind::Colour:
    case Kind::Style:
    case Kind::File:
    case Kind::Size:
    case Kind::Whole:
    case Kind::Seed:
      return true;
    default:
      return false;
  }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Range(std::int64_t min, std::int64_t max) { return std::to_string(min) + " to " + std::to_string(max); }

std::string Range(const Option& o) {
  if (o.kind == Kind::Number) return Range(Info(o.field).min, Info(o.field).max);
  if (o.kind == Kind::Seed) return Range(0, std::numeric_limits<std::uint32_t>::max());
  return Range(o.min, o.max);
}

// What the option accepts, for the messages.
std::string Allowed(const Option& o) {
  switch (o.kind) {
    case Kind::Number:
    case Kind::Whole:
    case Kind::Seed:
      return "a whole number from " + Range(o);
    case Kind::Choice:
      return "one of " + Joined(ChoiceNames(o.field), ", ");
    case Kind::Colour:
      return "a colour #RRGGBB (six hex digits)";
    case Kind::WindowId:
      return "a window id from 1 to 4294967295, decimal or 0x hex";
    case Kind::Style:
      return "the name of a style from the options dialog";
    case Kind::File:
      return "a file name";
    case Kind::Size:
      return "WIDTHxHEIGHT, each " + Range(1, kLargestSide);
    default:
      return "no value";
  }
}

std::optional<std::uint32_t> ParseHexColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return rgb;
}

// A decimal whole number with an optional "+"; nothing when the text is no
// number, out_of_range set when it is one too large for 64 bits.
std::optional<std::int64_t> ParseWhole(std::string_view text, bool& outOfRange) {
  if (text.starts_with("+")) text.remove_prefix(1);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  outOfRange = ec == std::errc::result_out_of_range;
  if (text.empty() || end != text.data() + text.size() || (ec != std::errc() && !outOfRange)) return std::nullopt;
  return n;
}

std::optional<PixelSize> ParseSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  bool tooLarge = false;
  const auto w = ParseWhole(text.substr(0, x), tooLarge);
  const auto h = ParseWhole(text.substr(x + 1), tooLarge);
  if (!w || !h || *w < 1 || *h < 1 || *w > kLargestSide || *h > kLargestSide) return std::nullopt;
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

// The short forms people type for help and the version. None is one of the
// host's switches (/s, /c, /p, /a), which keep their meaning.
struct ShortForm {
  std::string_view typed;
  std::string_view name;
};
constexpr ShortForm kShortForms[] = {{"-h", "help"}, {"-?", "help"}, {"help", "help"}, {"-v", "version"}};

// "-x" and "--x" name the same option; returns the bare name, or nothing
// when the argument is not dashed.
std::optional<std::string_view> OptionName(std::string_view arg) {
  for (const ShortForm& s : kShortForms)
    if (arg == s.typed) return s.name;
  if (arg.starts_with("--")) arg.remove_prefix(2);
  else if (arg.starts_with("-")) arg.remove_prefix(1);
  else return std::nullopt;
  return arg;
}

std::string ProgramName(Program program) {
  switch (program) {
    case Program::Velmora:
      return "velmora";
    case Program::Headless:
      return "velmora-headless";
    case Program::Bench:
      return "velmora-bench";
  }
  return "velmora";
}

class Parser {
 public:
  Parser(Program program, const std::vector<std::string>& args, std::optional<std::string_view> variable)
      : program_(program), args_(args), variable_(variable) {}

  CommandLine Run() {
    for (std::size_t i = 0; i < args_.size(); ++i) {
      const std::string_view arg = args_[i];
      const auto dashed = OptionName(arg);
      if (!dashed) return Fail("unexpected argument " + Quoted(arg) + HelpHint());
      std::string_view name = *dashed;
      std::optional<std::string_view> inlineValue;
      if (const auto eq = name.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      const Option* option = FindOption(program_, name);
      if (!option) return Fail("unknown option " + Quoted(arg) + HelpHint());
      const std::string shown = "--" + option->name;

      std::string_view value;
      if (TakesValue(option->kind)) {
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args_.size()) value = args_[++i];
        else return Fail(shown + " needs a value: " + Allowed(*option));
      } else if (option->kind == Kind::Layer) {
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args_.size() && LayerNamed(args_[i + 1])) value = args_[++i];
      } else if (inlineValue) {
        return Fail(shown + " takes no value");
      }
      if (option->kind == Kind::Help || option->kind == Kind::Version) {
        line_.mode = RunMode::Help;
        line_.message = option->kind == Kind::Help ? Usage(program_) : std::string(VELMORA_VERSION) + "\n";
        line_.exitStatus = 0;
        return line_;
      }
      if (auto error = Take(*option, shown, value)) return Fail(*error);
      if (option->kind != Kind::AddToXScreenSaver && option->kind != Kind::Window) otherThanWindow_ = true;
      if (option->section == Section::Target && !firstTarget_) firstTarget_ = option;
      if (option->section == Section::Snapshot && option->kind != Kind::File && !firstDrawing_) firstDrawing_ = option;
    }
    return Finish();
  }

 private:
  // Puts one option's value into the command line; the message when it is bad.
  std::optional<std::string> Take(const Option& o, const std::string& shown, std::string_view value) {
    const auto bad = [&](std::string_view what) {
      return shown + ": " + Quoted(value) + " is not " + std::string(what) + "; allowed: " + Allowed(o);
    };
    CommandLine& l = line_;
    switch (o.kind) {
      case Kind::Root:
        root_ = true;
        break;
      case Kind::Window:
        window_ = true;
        break;
      case Kind::WindowId: {
        const auto id = ParseWindowId(value);
        if (!id) return bad("a window id");
        windowIdGiven_ = true;
        l.windowId = *id;
        break;
      }
      case Kind::Fps:
        l.showFps = true;
        break;
      case Kind::Number:
      case Kind::Whole:
      case Kind::Seed: {
        bool tooLarge = false;
        const auto n = ParseWhole(value, tooLarge);
        if (!n && !tooLarge) return shown + ": " + Quoted(value) + " is not a whole number; allowed: " + Range(o);
        const std::int64_t min = o.kind == Kind::Number ? Info(o.field).min : o.kind == Kind::Seed ? 0 : o.min;
        const std::int64_t max = o.kind == Kind::Number  ? Info(o.field).max
                                 : o.kind == Kind::Seed ? std::numeric_limits<std::uint32_t>::max()
                                                        : o.max;
        if (tooLarge || *n < min || *n > max)
          return shown + ": " + std::string(value) + " is out of range; allowed: " + Range(o);
        if (o.kind == Kind::Number) l.overrides.fields.push_back({o.field, *n});
        else if (o.kind == Kind::Seed) l.seed = static_cast<std::uint32_t>(*n);
        else l.*o.whole = *n;
        break;
      }
      case Kind::SwitchOn:
      case Kind::SwitchOff:
        l.overrides.fields.push_back({o.field, o.kind == Kind::SwitchOn ? 1 : 0});
        break;
      case Kind::Choice: {
        const std::string key = LowerAscii(value);
        const ChoiceCompanion* companion = CompanionOf(o.field);
        if (companion && !companion->none.empty() && key == companion->none) {
          l.overrides.fields.push_back({companion->companion, 1});
          break;
        }
        const auto items = ListItems(o.field);
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](std::string_view item) { return ChoiceName(item) == key; });
        if (it == items.end())
          return shown + ": unknown value " + Quoted(value) + "; allowed: " + Joined(ChoiceNames(o.field), ", ");
        l.overrides.fields.push_back({o.field, static_cast<std::int64_t>(it - items.begin()) + 1});
        if (companion) l.overrides.fields.push_back({companion->companion, 0});
        break;
      }
      case Kind::Colour: {
        const auto rgb = ParseHexColour(value);
        if (!rgb) return bad("a colour");
        // RRGGBB to the record's 0x00BBGGRR.
        const std::uint32_t r = (*rgb >> 16) & 0xFF, g = (*rgb >> 8) & 0xFF, b = *rgb & 0xFF;
        l.overrides.fields.push_back({o.field, static_cast<std::int64_t>(b << 16 | g << 8 | r)});
        break;
      }
      case Kind::Style:
        if (value.empty()) return shown + " needs a value: " + Allowed(o);
        l.overrides.style = std::string(value);
        break;
      case Kind::File:
        if (value.empty()) return shown + " needs a value: " + Allowed(o);
        l.*o.file = std::string(value);
        break;
      case Kind::Size: {
        const auto size = ParseSize(value);
        if (!size) return bad("a size");
        l.size = *size;
        break;
      }
      case Kind::Flag:
        l.*o.flag = true;
        break;
      case Kind::AddToXScreenSaver:
        addToXScreenSaver_ = true;
        break;
      case Kind::Layer:
        if (!value.empty() && !LayerNamed(value))
          return shown + ": unknown layer " + Quoted(value) + "; allowed: overlay, background";
        l.layer = LayerNamed(value).value_or(SurfaceLayer::Overlay);
        break;
      case Kind::Help:
      case Kind::Version:
        break;
    }
    return std::nullopt;
  }

  CommandLine Finish() {
    CommandLine& l = line_;
    switch (program_) {
      case Program::Bench:
        l.mode = RunMode::Bench;
        return l;
      case Program::Headless:
        if (l.snapshot.empty() && l.dump.empty())
          return Fail("nothing to do: give --snapshot FILE and/or --dump-scene FILE");
        l.mode = RunMode::Headless;
        return l;
      case Program::Velmora:
        break;
    }
    if (addToXScreenSaver_) {
      if (otherThanWindow_) return Fail("--add-to-xscreensaver takes no other option than --window");
      l.mode = RunMode::AddToXScreenSaver;
      l.target = window_ ? HostTarget::OwnWindow : HostTarget::None;
      return l;
    }
    if (!l.snapshot.empty() || !l.dump.empty()) {
      if (firstTarget_) return Fail("--" + firstTarget_->name + " cannot be combined with --snapshot or --dump-scene");
      l.mode = RunMode::Headless;
      return l;
    }
    if (firstDrawing_) return Fail("--" + firstDrawing_->name + " works only with --snapshot or --dump-scene");
    if (l.layer != SurfaceLayer::None) {
      if (root_ || windowIdGiven_ || window_ || l.showFps)
        return Fail("--layer cannot be combined with --root, --window-id, --window or --fps");
      l.mode = RunMode::Layer;
      return l;
    }
    if (window_ && (root_ || windowIdGiven_)) return Fail("--window cannot be combined with --root or --window-id");
    if (windowIdGiven_) {
      l.target = HostTarget::WindowId;
    } else if (root_ && variable_) {
      const auto id = ParseWindowId(*variable_);
      if (!id)
        return Fail("XSCREENSAVER_WINDOW: " + Quoted(*variable_) + " is not a window id; allowed: " +
                    "a window id from 1 to 4294967295, decimal or 0x hex");
      l.target = HostTarget::WindowId;
      l.windowId = *id;
    } else if (root_) {
      l.target = HostTarget::Root;
    } else if (window_) {
      l.target = HostTarget::OwnWindow;
    }
    l.mode = RunMode::Host;
    // A host shows its crash box for a saver that will not draw, while the
    // styles file is the user's to change: a style it lacks is only a warning.
    l.overrides.missingStyle = MissingStyle::Warn;
    return l;
  }

  static std::string HelpHint() { return " (--help lists the options)"; }

  static std::optional<SurfaceLayer> LayerNamed(std::string_view name) {
    if (name == "overlay") return SurfaceLayer::Overlay;
    if (name == "background") return SurfaceLayer::Background;
    return std::nullopt;
  }

  CommandLine Fail(const std::string& text) const {
    CommandLine r;
    r.mode = RunMode::Error;
    r.message = ProgramName(program_) + ": " + text;
    r.exitStatus = kUsageExitStatus;
    return r;
  }

  Program program_;
  const std::vector<std::string>& args_;
  std::optional<std::string_view> variable_;
  CommandLine line_;
  bool root_ = false, window_ = false, windowIdGiven_ = false;
  bool addToXScreenSaver_ = false, otherThanWindow_ = false;
  const Option* firstTarget_ = nullptr;   // --root, --window-id, --window, --fps
  const Option* firstDrawing_ = nullptr;  // --size, --steps, --seed
};

// Is this one of our command lines? For velmora the Windows switches are one
// letter after a slash or a single dash ("/s", "-c:1234"), so a known option
// name or a double dash cannot be one of them. The other programs have no
// other command line.
bool IsOurs(Program program, const std::vector<std::string>& args) {
  if (program != Program::Velmora) return true;
  if (args.empty()) return false;
  const std::string_view first = args.front();
  if (first.starts_with("--")) return true;
  const auto name = OptionName(first);
  return name && FindOption(program, *name) != nullptr;
}

std::string UsageLines(Program program) {
  switch (program) {
    case Program::Velmora:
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

std::string SectionTitle(Section section) {
  switch (section) {
    case Section::Target:
      return "Where to draw:";
    case Section::Settings:
      return "Settings for this run (never saved):";
    case Section::Snapshot:
      return "Without a display:";
    case Section::Bench:
      return "Measuring:";
    case Section::General:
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

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (id == 0 || id > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(id);
}

CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args,
                             std::optional<std::string_view> xscreensaverWindow) {
  if (!IsOurs(program, args)) return {};
  return Parser(program, args, xscreensaverWindow).Run();
}

CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args) {
  const char* variable = std::getenv("XSCREENSAVER_WINDOW");
  return ParseCommandLine(program, args, variable ? std::optional<std::string_view>(variable) : std::nullopt);
}

std::vector<OptionHelp> OptionList(Program program) {
  std::vector<OptionHelp> list;
  for (const Option& o : Options()) {
    if (!(o.programs & Bit(program))) continue;
    std::string text = o.text;
    if (o.kind == Kind::Number)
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
  std::optional<Section> section;
  const std::vector<OptionHelp> list = OptionList(program);
  std::size_t k = 0;
  for (const Option& o : Options()) {
    if (!(o.programs & Bit(program))) continue;
    if (section != o.section) {
      section = o.section;
      text += "\n" + SectionTitle(o.section) + "\n";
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
