#include "host_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <span>

namespace velmora {

namespace {

enum class Kind { Root, WindowId, Window, Fps, Help, AddToXScreenSaver, Number, SwitchOn, SwitchOff, Choice, Colour, Style };

struct ChoiceItem {
  std::string_view name;
  std::array<FieldOverride, 2> sets;
  std::size_t count;
};

// A built-in picture is only seen while the custom picture is off, so
// choosing one switches the custom picture off for the run.
constexpr ChoiceItem kBackgrounds[] = {
    {"computing", {{{Field::BackgroundIndex, 1}, {Field::UseCustomImage, 0}}}, 2},
    {"inferno", {{{Field::BackgroundIndex, 2}, {Field::UseCustomImage, 0}}}, 2},
    {"chemistry", {{{Field::BackgroundIndex, 3}, {Field::UseCustomImage, 0}}}, 2},
    {"space", {{{Field::BackgroundIndex, 4}, {Field::UseCustomImage, 0}}}, 2},
    {"matrix", {{{Field::BackgroundIndex, 5}, {Field::UseCustomImage, 0}}}, 2},
};

constexpr ChoiceItem kBehaviors[] = {
    {"type1", {{{Field::Behavior, 1}, {}}}, 1},
    {"type2", {{{Field::Behavior, 2}, {}}}, 1},
    {"random", {{{Field::Behavior, 3}, {}}}, 1},
};

// The record has no "still" motion; "none" is the dialog's "Background fixed"
// box, and naming a motion unticks it so that the motion is seen.
constexpr ChoiceItem kMotions[] = {
    {"turn", {{{Field::BackgroundMotion, 1}, {Field::BackgroundFixed, 0}}}, 2},
    {"roll", {{{Field::BackgroundMotion, 2}, {Field::BackgroundFixed, 0}}}, 2},
    {"pitch", {{{Field::BackgroundMotion, 3}, {Field::BackgroundFixed, 0}}}, 2},
    {"none", {{{Field::BackgroundFixed, 1}, {}}}, 1},
};

struct Spec {
  std::string_view name;
  Kind kind;
  Field field;  // Number, SwitchOn, SwitchOff, Colour
  std::span<const ChoiceItem> choices;
  std::string_view value;
  std::string_view text;
};

const std::vector<Spec>& Specs() {
  static const std::vector<Spec> specs{
      {"root", Kind::Root, Field::MoleculeCount, {}, "",
       "draw into the window in $XSCREENSAVER_WINDOW, or into the root window"},
      {"window-id", Kind::WindowId, Field::MoleculeCount, {}, "ID", "draw into window ID (decimal or 0x hex)"},
      {"window", Kind::Window, Field::MoleculeCount, {}, "", "draw in a window of our own"},
      {"fps", Kind::Fps, Field::MoleculeCount, {}, "", "show the frame rate"},
      {"molecules", Kind::Number, Field::MoleculeCount, {}, "N", "number of molecules"},
      {"atoms", Kind::Number, Field::AtomsPerMolecule, {}, "N", "atoms per molecule"},
      {"radius", Kind::Number, Field::AtomRadius, {}, "N", "atom radius"},
      {"random-color", Kind::SwitchOn, Field::RandomColor, {}, "", "give every atom a random colour"},
      {"no-random-color", Kind::SwitchOff, Field::RandomColor, {}, "", "give every atom the atom colour"},
      {"speed", Kind::Number, Field::MovingSpeed, {}, "N", "moving speed of the molecules"},
      {"behavior", Kind::Choice, Field::Behavior, kBehaviors, "type1|type2|random", "molecule motion"},
      {"background", Kind::Choice, Field::BackgroundIndex, kBackgrounds,
       "computing|inferno|chemistry|space|matrix", "built-in background picture"},
      {"background-motion", Kind::Choice, Field::BackgroundMotion, kMotions, "turn|roll|pitch|none",
       "background rotation; none keeps the background still"},
      {"background-speed", Kind::Number, Field::BackgroundSpeed, {}, "N", "rotation speed of the background"},
      {"light-color", Kind::Colour, Field::LightColor, {}, "#RRGGBB", "colour of the light"},
      {"light-intensity", Kind::Number, Field::LightIntensity, {}, "N", "light intensity; 5 is the colour as chosen"},
      {"tracking", Kind::SwitchOn, Field::CameraTracking, {}, "", "let the camera follow a molecule"},
      {"no-tracking", Kind::SwitchOff, Field::CameraTracking, {}, "", "keep the camera still"},
      {"style", Kind::Style, Field::StyleName, {}, "NAME", "start from the named style of the options dialog"},
      {"help", Kind::Help, Field::MoleculeCount, {}, "", "list the options"},
      {"add-to-xscreensaver", Kind::AddToXScreenSaver, Field::MoleculeCount, {}, "",
       "add Velmora to the display modes in ~/.xscreensaver (with --window: report in a window too)"},
  };
  return specs;
}

const Spec* FindSpec(std::string_view name) {
  for (const Spec& s : Specs())
    if (s.name == name) return &s;
  return nullptr;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Range(const Spec& s) {
  const FieldInfo& info = Info(s.field);
  return std::to_string(info.min) + " to " + std::to_string(info.max);
}

std::string ChoiceNames(const Spec& s) {
  std::string names;
  for (const ChoiceItem& c : s.choices) {
    if (!names.empty()) names += ", ";
    names += c.name;
  }
  return names;
}

// What the option accepts, for the messages.
std::string Allowed(const Spec& s) {
  switch (s.kind) {
    case Kind::Number:
      return "a whole number from " + Range(s);
    case Kind::Choice:
      return "one of " + ChoiceNames(s);
    case Kind::Colour:
      return "a colour #RRGGBB (six hex digits)";
    case Kind::WindowId:
      return "a window id from 1 to 4294967295, decimal or 0x hex";
    case Kind::Style:
      return "the name of a style from the options dialog";
    default:
      return "no value";
  }
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<std::uint32_t> ParseHexColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return rgb;
}

// "-x" and "--x" name the same option; returns the bare name, or nothing
// when the argument is not dashed.
std::optional<std::string_view> OptionName(std::string_view arg) {
  if (arg.starts_with("--")) arg.remove_prefix(2);
  else if (arg.starts_with("-")) arg.remove_prefix(1);
  else return std::nullopt;
  return arg;
}

class Parser {
 public:
  Parser(const std::vector<std::string>& args, std::optional<std::string_view> variable)
      : args_(args), variable_(variable) {}

  HostParseResult Run() {
    HostParseResult result;
    result.outcome = HostParseOutcome::Run;
    bool root = false, window = false, windowId = false, addToXScreenSaver = false;
    for (std::size_t i = 0; i < args_.size(); ++i) {
      std::string_view arg = args_[i];
      const auto dashed = OptionName(arg);
      if (!dashed) return Fail("unexpected argument " + Quoted(arg) + HelpHint());
      std::string_view name = *dashed;
      std::optional<std::string_view> inlineValue;
      if (const auto eq = name.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      const Spec* spec = FindSpec(name);
      if (!spec) return Fail("unknown option " + Quoted(arg) + HelpHint());
      const std::string shown = "--" + std::string(spec->name);

      const bool takesValue = spec->kind == Kind::WindowId || spec->kind == Kind::Number ||
                              spec->kind == Kind::Choice || spec->kind == Kind::Colour ||
                              spec->kind == Kind::Style;
      std::string_view value;
      if (takesValue) {
        if (inlineValue) {
          value = *inlineValue;
        } else if (i + 1 < args_.size()) {
          value = args_[++i];
        } else {
          return Fail(shown + " needs a value: " + Allowed(*spec));
        }
      } else if (inlineValue) {
        return Fail(shown + " takes no value");
      }

      HostOptions& o = result.options;
      switch (spec->kind) {
        case Kind::Root:
          root = true;
          break;
        case Kind::Window:
          window = true;
          break;
        case Kind::WindowId: {
          const auto id = ParseWindowId(value);
          if (!id) return Fail(shown + ": " + Quoted(value) + " is not a window id; allowed: " + Allowed(*spec));
          windowId = true;
          o.windowId = *id;
          break;
        }
        case Kind::Fps:
          o.showFps = true;
          break;
        case Kind::Help:
          result.outcome = HostParseOutcome::Help;
          result.message = HostUsage();
          result.exitStatus = 0;
          return result;
        case Kind::AddToXScreenSaver:
          addToXScreenSaver = true;
          break;
        case Kind::Number: {
          const FieldInfo& info = Info(spec->field);
          std::int64_t n = 0;
          std::string_view digits = value;
          if (digits.starts_with("+")) digits.remove_prefix(1);
          const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
          if (digits.empty() || end != digits.data() + digits.size() ||
              (ec != std::errc() && ec != std::errc::result_out_of_range))
            return Fail(shown + ": " + Quoted(value) + " is not a whole number; allowed: " + Range(*spec));
          if (ec == std::errc::result_out_of_range || n < info.min || n > info.max)
            return Fail(shown + ": " + std::string(value) + " is out of range; allowed: " + Range(*spec));
          o.overrides.fields.push_back({spec->field, n});
          break;
        }
        case Kind::SwitchOn:
        case Kind::SwitchOff:
          o.overrides.fields.push_back({spec->field, spec->kind == Kind::SwitchOn ? 1 : 0});
          break;
        case Kind::Choice: {
          const std::string key = Lower(value);
          const auto it = std::find_if(spec->choices.begin(), spec->choices.end(),
                                       [&](const ChoiceItem& c) { return c.name == key; });
          if (it == spec->choices.end())
            return Fail(shown + ": unknown value " + Quoted(value) + "; allowed: " + ChoiceNames(*spec));
          for (std::size_t k = 0; k < it->count; ++k) o.overrides.fields.push_back(it->sets[k]);
          break;
        }
        case Kind::Colour: {
          const auto rgb = ParseHexColour(value);
          if (!rgb) return Fail(shown + ": " + Quoted(value) + " is not a colour; allowed: " + Allowed(*spec));
          // #RRGGBB to the record's 0x00BBGGRR.
          const std::uint32_t r = (*rgb >> 16) & 0xFF, g = (*rgb >> 8) & 0xFF, b = *rgb & 0xFF;
          o.overrides.fields.push_back({spec->field, static_cast<std::int64_t>(b << 16 | g << 8 | r)});
          break;
        }
        case Kind::Style:
          if (value.empty()) return Fail(shown + " needs a value: " + Allowed(*spec));
          o.overrides.style = std::string(value);
          break;
      }
    }

    if (window && (root || windowId)) return Fail("--window cannot be combined with --root or --window-id");
    HostOptions& o = result.options;
    if (addToXScreenSaver) {
      if (root || windowId || o.showFps || !o.overrides.fields.empty() || o.overrides.style)
        return Fail("--add-to-xscreensaver takes no other option than --window");
      result.outcome = HostParseOutcome::AddToXScreenSaver;
      o.target = window ? HostTarget::OwnWindow : HostTarget::None;
      return result;
    }
    if (windowId) {
      o.target = HostTarget::WindowId;
    } else if (root && variable_) {
      const auto id = ParseWindowId(*variable_);
      if (!id)
        return Fail("XSCREENSAVER_WINDOW: " + Quoted(*variable_) + " is not a window id; allowed: " +
                    "a window id from 1 to 4294967295, decimal or 0x hex");
      o.target = HostTarget::WindowId;
      o.windowId = *id;
    } else if (root) {
      o.target = HostTarget::Root;
    } else if (window) {
      o.target = HostTarget::OwnWindow;
    }
    return result;
  }

 private:
  static std::string HelpHint() { return " (velmora --help lists the options)"; }

  static HostParseResult Fail(const std::string& text) {
    HostParseResult r;
    r.outcome = HostParseOutcome::Error;
    r.message = "velmora: " + text;
    r.exitStatus = kHostUsageExitStatus;
    return r;
  }

  const std::vector<std::string>& args_;
  std::optional<std::string_view> variable_;
};

// Is this the start of a host command line? The Windows switches are one
// letter after a slash or a single dash ("/s", "-c:1234"), so a known option
// name or a double dash cannot be one of them.
bool IsHostCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string_view first = args.front();
  if (first.starts_with("--")) return true;
  if (!first.starts_with("-")) return false;
  return FindSpec(first.substr(1)) != nullptr;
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

HostParseResult ParseHostCommandLine(const std::vector<std::string>& args,
                                     std::optional<std::string_view> xscreensaverWindow) {
  if (!IsHostCommandLine(args)) return {};
  return Parser(args, xscreensaverWindow).Run();
}

HostParseResult ParseHostCommandLine(const std::vector<std::string>& args) {
  const char* variable = std::getenv("XSCREENSAVER_WINDOW");
  return ParseHostCommandLine(args, variable ? std::optional<std::string_view>(variable) : std::nullopt);
}

void ApplyOverrides(const Overrides& overrides, StyleRecord& record) {
  for (const FieldOverride& o : overrides.fields) record.Set(o.field, o.value);
}

StyleLookup ResolveStyle(const EngineState& state, std::string_view name) {
  const int count = std::clamp(state.StyleCount, 1, kStyleTableSize);
  auto found = [](int index) { return StyleLookup{index, {}, 0}; };
  for (int k = 1; k < count; ++k)
    if (state.StyleTable[static_cast<std::size_t>(k)].Text(Field::StyleName) == name) return found(k);
  if (name == "Custom") return found(0);
  const std::string wanted = Lower(name);
  for (int k = 1; k < count; ++k)
    if (Lower(state.StyleTable[static_cast<std::size_t>(k)].Text(Field::StyleName)) == wanted) return found(k);
  if (wanted == "custom") return found(0);

  std::string known = "Custom";
  for (int k = 1; k < count; ++k) known += ", " + state.StyleTable[static_cast<std::size_t>(k)].Text(Field::StyleName);
  return StyleLookup{-1, "velmora: --style: no style named " + Quoted(name) + "; allowed: " + known,
                     kHostUsageExitStatus};
}

std::optional<StyleLookup> ApplyHostSettings(const Overrides& overrides, EngineState& state) {
  if (overrides.style) {
    const StyleLookup lookup = ResolveStyle(state, *overrides.style);
    if (lookup.index < 0) return lookup;
    state.CurrentSettings = state.StyleTable[static_cast<std::size_t>(lookup.index)];
  }
  ApplyOverrides(overrides, state.CurrentSettings);
  return std::nullopt;
}

const std::vector<HostOptionHelp>& HostOptionList() {
  static const std::vector<HostOptionHelp> list = [] {
    std::vector<HostOptionHelp> out;
    for (const Spec& s : Specs()) out.push_back({s.name, s.value, s.text});
    return out;
  }();
  return list;
}

std::string HostUsage() {
  std::string text =
      "Usage: velmora [OPTION]...\n"
      "Under an X screen-saver host. Options take one or two dashes; settings\n"
      "given here hold for this run only and are not saved.\n\n";
  for (const Spec& s : Specs()) {
    std::string left = "  --" + std::string(s.name);
    if (!s.value.empty()) left += " " + std::string(s.value);
    if (left.size() < 28) left.resize(28, ' ');
    else left += "\n" + std::string(28, ' ');
    text += left + std::string(s.text);
    if (s.kind == Kind::Number) text += " (" + Range(s) + ", default " + std::to_string(Info(s.field).defaultValue) + ")";
    text += "\n";
  }
  text += "\nWithout options: the options dialog; /s, /c and /p ID work as on Windows.\n";
  return text;
}

}  // namespace velmora
