#include "command_line.h"

#include <algorithm>
#include <cstdlib>

#include "dialog_controls.h"
#include "mode_choice.h"
#include "option_table.h"
#include "option_values.h"

namespace velmora {

namespace {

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

std::optional<SurfaceLayer> LayerNamed(std::string_view name) {
  if (name == "overlay") return SurfaceLayer::Overlay;
  if (name == "background") return SurfaceLayer::Background;
  return std::nullopt;
}

class Parser {
 public:
  Parser(Program program, const std::vector<std::string>& args, std::optional<std::string_view> variable)
      : program_(program), args_(args), variable_(variable) {}

  CommandLine Run() {
    if (const std::optional<CommandLine> watch = IdleWatchLine()) return *watch;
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
      } else if (option->kind == OptionKind::Layer) {
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args_.size() && LayerNamed(args_[i + 1])) value = args_[++i];
      } else if (inlineValue) {
        return Fail(shown + " takes no value");
      }
      if (option->kind == OptionKind::Help || option->kind == OptionKind::Version) {
        line_.mode = RunMode::Help;
        line_.message = option->kind == OptionKind::Help ? Usage(program_) : std::string(VELMORA_VERSION) + "\n";
        line_.exitStatus = 0;
        return line_;
      }
      if (auto error = Take(*option, shown, value)) return Fail(*error);
      if (option->kind != OptionKind::AddToXScreenSaver && option->kind != OptionKind::Window) otherThanWindow_ = true;
      if (option->section == OptionSection::Target && !firstTarget_) firstTarget_ = option;
      if (option->section == OptionSection::Snapshot && option->kind != OptionKind::File && !firstDrawing_)
        firstDrawing_ = option;
    }
    return Finish();
  }

 private:
  // Puts one option's value into the command line; the message when it is bad.
  std::optional<std::string> Take(const Option& o, const std::string& shown, std::string_view value) {
    CommandLine& l = line_;
    switch (o.kind) {
      case OptionKind::Root:
        root_ = true;
        break;
      case OptionKind::Window:
        window_ = true;
        break;
      case OptionKind::WindowId: {
        const auto id = ParseWindowId(value);
        if (!id) return Bad(o, shown, value, "a window id");
        windowIdGiven_ = true;
        l.host.windowId = *id;
        break;
      }
      case OptionKind::Fps:
        l.host.showFps = true;
        break;
      case OptionKind::Number:
      case OptionKind::Whole:
      case OptionKind::Seed:
        return TakeNumber(o, shown, value);
      case OptionKind::SwitchOn:
      case OptionKind::SwitchOff:
        l.overrides.fields.push_back({o.field, o.kind == OptionKind::SwitchOn ? 1 : 0});
        break;
      case OptionKind::Choice:
        return TakeChoice(o, shown, value);
      case OptionKind::Colour: {
        const auto rgb = ParseHexColour(value);
        if (!rgb) return Bad(o, shown, value, "a colour");
        // RRGGBB to the record's 0x00BBGGRR.
        const std::uint32_t r = (*rgb >> 16) & 0xFF, g = (*rgb >> 8) & 0xFF, b = *rgb & 0xFF;
        l.overrides.fields.push_back({o.field, static_cast<std::int64_t>(b << 16 | g << 8 | r)});
        break;
      }
      case OptionKind::Style:
        if (value.empty()) return shown + " needs a value: " + Allowed(o);
        l.overrides.style = std::string(value);
        break;
      case OptionKind::File:
        if (value.empty()) return shown + " needs a value: " + Allowed(o);
        l.drawing.*o.file = std::string(value);
        break;
      case OptionKind::Size: {
        const auto size = ParseSize(value);
        if (!size) return Bad(o, shown, value, "a size");
        (program_ == Program::Bench ? l.bench.size : l.drawing.size) = *size;
        break;
      }
      case OptionKind::Flag:
        l.bench.*o.flag = true;
        break;
      case OptionKind::AddToXScreenSaver:
        addToXScreenSaver_ = true;
        break;
      case OptionKind::Layer:
        if (!value.empty() && !LayerNamed(value))
          return shown + ": unknown layer " + Quoted(value) + "; allowed: overlay, background";
        l.host.layer = LayerNamed(value).value_or(SurfaceLayer::Overlay);
        break;
      case OptionKind::Help:
      case OptionKind::Version:
      case OptionKind::IdleWatch:
        break;
    }
    return std::nullopt;
  }

  // The idle watcher's options go with none of the others: its own parser
  // reads the line where one of them stands, unless help is asked for.
  std::optional<CommandLine> IdleWatchLine() const {
    const auto kind = [this](std::string_view arg) {
      const auto name = OptionName(arg);
      const Option* option = name ? FindOption(program_, *name) : nullptr;
      return option ? std::optional(option->kind) : std::nullopt;
    };
    bool watch = false;
    for (const std::string& arg : args_) {
      const auto k = kind(arg);
      if (k == OptionKind::Help || k == OptionKind::Version) return std::nullopt;
      watch = watch || k == OptionKind::IdleWatch;
    }
    if (!watch) return std::nullopt;
    CommandLine line;
    line.idleWatch = ParseIdleWatchOptions(args_);
    if (!line.idleWatch.error.empty()) {
      line.mode = RunMode::Error;
      line.message = line.idleWatch.error;
      line.exitStatus = kUsageExitStatus;
      return line;
    }
    line.mode = RunMode::IdleWatch;
    return line;
  }

  static std::string Bad(const Option& o, const std::string& shown, std::string_view value, std::string_view what) {
    return shown + ": " + Quoted(value) + " is not " + std::string(what) + "; allowed: " + Allowed(o);
  }

  std::optional<std::string> TakeNumber(const Option& o, const std::string& shown, std::string_view value) {
    bool tooLarge = false;
    const auto n = ParseWhole(value, tooLarge);
    if (!n && !tooLarge) return shown + ": " + Quoted(value) + " is not a whole number; allowed: " + Range(o);
    if (tooLarge || *n < Least(o) || *n > Most(o))
      return shown + ": " + std::string(value) + " is out of range; allowed: " + Range(o);
    if (o.kind == OptionKind::Number) line_.overrides.fields.push_back({o.field, *n});
    else if (o.kind == OptionKind::Seed)
      (program_ == Program::Bench ? line_.bench.seed : line_.drawing.seed) = static_cast<std::uint32_t>(*n);
    else if (o.steps) line_.drawing.*o.steps = *n;
    else line_.bench.*o.count = *n;
    return std::nullopt;
  }

  std::optional<std::string> TakeChoice(const Option& o, const std::string& shown, std::string_view value) {
    std::vector<FieldOverride>& fields = line_.overrides.fields;
    const std::string key = LowerAscii(value);
    const ChoiceCompanion* companion = CompanionOf(o.field);
    if (companion && !companion->none.empty() && key == companion->none) {
      fields.push_back({companion->companion, 1});
      return std::nullopt;
    }
    const auto items = ListItems(o.field);
    const auto it =
        std::find_if(items.begin(), items.end(), [&](std::string_view item) { return ChoiceName(item) == key; });
    if (it == items.end())
      return shown + ": unknown value " + Quoted(value) + "; allowed: " + Joined(ChoiceNames(o.field), ", ");
    fields.push_back({o.field, static_cast<std::int64_t>(it - items.begin()) + 1});
    if (companion) fields.push_back({companion->companion, 0});
    return std::nullopt;
  }

  CommandLine Finish() {
    CommandLine& l = line_;
    switch (program_) {
      case Program::Bench:
        l.mode = RunMode::Bench;
        return l;
      case Program::Headless:
        if (l.drawing.snapshot.empty() && l.drawing.dump.empty())
          return Fail("nothing to do: give --snapshot FILE and/or --dump-scene FILE");
        l.mode = RunMode::Headless;
        return l;
      case Program::Velmora:
      case Program::WindowsSaver:
        break;
    }
    if (addToXScreenSaver_) {
      if (otherThanWindow_) return Fail("--add-to-xscreensaver takes no other option than --window");
      l.mode = RunMode::AddToXScreenSaver;
      l.host.target = window_ ? HostTarget::OwnWindow : HostTarget::None;
      return l;
    }
    if (!l.drawing.snapshot.empty() || !l.drawing.dump.empty()) {
      if (firstTarget_) return Fail("--" + firstTarget_->name + " cannot be combined with --snapshot or --dump-scene");
      l.mode = RunMode::Headless;
      return l;
    }
    if (firstDrawing_) return Fail("--" + firstDrawing_->name + " works only with --snapshot or --dump-scene");
    if (l.host.layer != SurfaceLayer::None) {
      if (root_ || windowIdGiven_ || window_ || l.host.showFps)
        return Fail("--layer cannot be combined with --root, --window-id, --window or --fps");
      l.mode = RunMode::Layer;
      return l;
    }
    return FinishHostRun();
  }

  CommandLine FinishHostRun() {
    CommandLine& l = line_;
    if (window_ && (root_ || windowIdGiven_)) return Fail("--window cannot be combined with --root or --window-id");
    if (windowIdGiven_) {
      l.host.target = HostTarget::WindowId;
    } else if (root_ && variable_) {
      const auto id = ParseWindowId(*variable_);
      if (!id)
        return Fail("XSCREENSAVER_WINDOW: " + Quoted(*variable_) + " is not a window id; allowed: " +
                    "a window id from 1 to 4294967295, decimal or 0x hex");
      l.host.target = HostTarget::WindowId;
      l.host.windowId = *id;
    } else if (root_) {
      l.host.target = HostTarget::Root;
    } else if (window_) {
      l.host.target = HostTarget::OwnWindow;
    }
    l.mode = RunMode::Host;
    // A host shows its crash box for a saver that will not draw, while the
    // styles file is the user's to change: a style it lacks is only a warning.
    l.overrides.missingStyle = MissingStyle::Warn;
    return l;
  }

  static std::string HelpHint() { return " (--help lists the options)"; }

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

// Is this one of our options' command lines? For velmora the Windows switches
// are one letter after a slash or a single dash ("/s", "-c:1234"), so a known
// option name or a double dash cannot be one of them. The Windows saver takes
// the switches alone, the other programs no switch.
bool TakesOptions(Program program, const std::vector<std::string>& args) {
  switch (program) {
    case Program::WindowsSaver:
      return false;
    case Program::Headless:
    case Program::Bench:
      return true;
    case Program::Velmora:
      break;
  }
  if (args.empty()) return false;
  const std::string_view first = args.front();
  if (first.starts_with("--")) return true;
  const auto name = OptionName(first);
  return name && FindOption(program, *name) != nullptr;
}

}  // namespace

CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args,
                             std::optional<std::string_view> xscreensaverWindow) {
  if (TakesOptions(program, args)) return Parser(program, args, xscreensaverWindow).Run();
  const ModeChoice choice = ChooseMode(args);
  CommandLine line;
  line.mode = choice.mode;
  line.window = choice.window;
  return line;
}

CommandLine ParseCommandLine(Program program, const std::vector<std::string>& args) {
  const char* variable = std::getenv("XSCREENSAVER_WINDOW");
  return ParseCommandLine(program, args, variable ? std::optional<std::string_view>(variable) : std::nullopt);
}

}  // namespace velmora
