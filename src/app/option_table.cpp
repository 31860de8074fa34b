#include "option_table.h"

#include <algorithm>

#include "dialog_controls.h"

namespace velmora {

namespace {

constexpr unsigned Bit(Program p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned kVelmora = Bit(Program::Velmora);
constexpr unsigned kHeadless = Bit(Program::Headless);
constexpr unsigned kBench = Bit(Program::Bench);
constexpr unsigned kEvery = kVelmora | kHeadless | kBench;

constexpr ChoiceCompanion kCompanions[] = {
    {Field::BackgroundIndex, Field::UseCustomImage, ""},
    {Field::BackgroundMotion, Field::BackgroundFixed, "none"},
};

// The settings options, from the field table: a number's range and default,
// a list's entries and a flag's pair of switches come from there.
void AddSettings(std::vector<Option>& options) {
  for (const FieldInfo& f : kFields) {
    if (f.option.empty()) continue;
    const std::string name(f.option), text(f.optionText);
    Option o{.name = name, .kind = OptionKind::Number, .programs = kEvery, .section = OptionSection::Settings,
             .value = "N", .text = text, .field = f.field};
    if (!ListItems(f.field).empty()) {
      o.kind = OptionKind::Choice;
      o.value = Joined(ChoiceNames(f.field), "|");
    } else if (f.encoding == Encoding::Flag) {
      o.kind = OptionKind::SwitchOn;
      o.value.clear();
      options.push_back(o);
      o.kind = OptionKind::SwitchOff;
      o.name = "no-" + name;
      o.text = "turn --" + name + " off";
    } else if (f.encoding == Encoding::Colour) {
      o.kind = OptionKind::Colour;
      o.value = "RRGGBB";
      o.text += ", six hex digits, with or without #";
    }
    options.push_back(o);
  }
}

std::vector<Option> MakeOptions() {
  using S = OptionSection;
  using K = OptionKind;
  std::vector<Option> o{
      {.name = "root", .kind = K::Root, .programs = kVelmora, .section = S::Target,
       .text = "draw into the window in $XSCREENSAVER_WINDOW, or into the root window"},
      {.name = "window-id", .kind = K::WindowId, .programs = kVelmora, .section = S::Target, .value = "ID",
       .text = "draw into window ID (decimal or 0x hex)"},
      {.name = "window", .kind = K::Window, .programs = kVelmora, .section = S::Target,
       .text = "draw in a window of our own"},
      {.name = "fps", .kind = K::Fps, .programs = kVelmora, .section = S::Target, .text = "show the frame rate"},
      {.name = "layer", .kind = K::Layer, .programs = kVelmora, .section = S::Target, .value = "[background]",
       .text = "cover every Wayland output from its layer shell"},
  };
  AddSettings(o);
  o.push_back({.name = "style", .kind = K::Style, .programs = kEvery, .section = S::Settings, .value = "NAME",
               .text = "start from the named style of the options dialog"});
  o.push_back({.name = "snapshot", .kind = K::File, .programs = kVelmora | kHeadless, .section = S::Snapshot,
               .value = "FILE", .text = "draw what the saver shows into FILE: PNG, or JPEG for .jpg and .jpeg",
               .file = &DrawingOptions::snapshot});
  o.push_back({.name = "dump-scene", .kind = K::File, .programs = kVelmora | kHeadless, .section = S::Snapshot,
               .value = "FILE", .text = "write settings, styles and scene as JSON to FILE (- for standard output)",
               .file = &DrawingOptions::dump});
  o.push_back({.name = "size", .kind = K::Size, .programs = kVelmora | kHeadless, .section = S::Snapshot,
               .value = "WxH", .text = "size of the snapshot in pixels (default 1024x768)"});
  o.push_back({.name = "steps", .kind = K::Whole, .programs = kVelmora | kHeadless, .section = S::Snapshot,
               .value = "N", .text = "animation steps before drawing (default 0)", .steps = &DrawingOptions::steps,
               .min = 0, .max = 100'000'000});
  o.push_back({.name = "seed", .kind = K::Seed, .programs = kVelmora | kHeadless, .section = S::Snapshot,
               .value = "N", .text = "fix the seed of every molecule build, so that runs repeat"});
  o.push_back({.name = "size", .kind = K::Size, .programs = kBench, .section = S::Bench, .value = "WxH",
               .text = "size of the window in pixels (default 1920x1080)"});
  o.push_back({.name = "frames", .kind = K::Whole, .programs = kBench, .section = S::Bench, .value = "N",
               .text = "frames measured (default 60)", .count = &BenchOptions::frames, .min = 1, .max = 1'000'000});
  o.push_back({.name = "warmup", .kind = K::Whole, .programs = kBench, .section = S::Bench, .value = "N",
               .text = "frames drawn before measuring (default 10)", .count = &BenchOptions::warmup, .min = 0,
               .max = 1'000'000});
  o.push_back({.name = "seed", .kind = K::Seed, .programs = kBench, .section = S::Bench, .value = "N",
               .text = "seed of every molecule build (default 1)"});
  o.push_back({.name = "background-only", .kind = K::Flag, .programs = kBench, .section = S::Bench,
               .text = "draw the background alone, without molecules", .flag = &BenchOptions::backgroundOnly});
  o.push_back({.name = "plain", .kind = K::Flag, .programs = kBench, .section = S::Bench,
               .text = "draw every sphere's full mesh, nothing skipped (the baseline)", .flag = &BenchOptions::plain});
  o.push_back({.name = "default-heap", .kind = K::Flag, .programs = kBench, .section = S::Bench,
               .text = "leave glibc's heap thresholds as they are, for comparison", .flag = &BenchOptions::defaultHeap});
  o.push_back({.name = "idle", .kind = K::IdleWatch, .programs = kVelmora, .section = S::IdleWatch,
               .value = "SECONDS", .text = "show the saver after SECONDS without input, and again after each end"});
  o.push_back({.name = "lock-after", .kind = K::IdleWatch, .programs = kVelmora, .section = S::IdleWatch,
               .value = "SECONDS", .text = "with --idle: once the saver has run that long, lock the session"});
  o.push_back({.name = "add-to-autostart", .kind = K::IdleWatch, .programs = kVelmora, .section = S::IdleWatch,
               .value = "[SECONDS]", .text = "start the idle watcher with every desktop session (default 600)"});
  o.push_back({.name = "remove-from-autostart", .kind = K::IdleWatch, .programs = kVelmora,
               .section = S::IdleWatch, .text = "take the idle watcher out of the desktop's autostart"});
  o.push_back({.name = "add-to-xscreensaver", .kind = K::AddToXScreenSaver, .programs = kVelmora,
               .section = S::General,
               .text = "add Velmora to ~/.xscreensaver's display modes (with --window: report in a window too)"});
  o.push_back({.name = "help", .kind = K::Help, .programs = kEvery, .section = S::General,
               .text = "list the options (also -h, -? or help)"});
  o.push_back({.name = "version", .kind = K::Version, .programs = kEvery, .section = S::General,
               .text = "print the version (also -v)"});
  std::stable_sort(o.begin(), o.end(), [](const Option& a, const Option& b) { return a.section < b.section; });
  return o;
}

}  // namespace

const std::vector<Option>& Options() {
  static const std::vector<Option> options = MakeOptions();
  return options;
}

const Option* FindOption(Program program, std::string_view name) {
  for (const Option& o : Options())
    if (o.name == name && o.TakenBy(program)) return &o;
  return nullptr;
}

bool TakesValue(OptionKind kind) {
  switch (kind) {
    case OptionKind::WindowId:
    case OptionKind::Number:
    case OptionKind::Choice:
    case OptionKind::Colour:
    case OptionKind::Style:
    case OptionKind::File:
    case OptionKind::Size:
    case OptionKind::Whole:
    case OptionKind::Seed:
      return true;
    default:
      return false;
  }
}

const ChoiceCompanion* CompanionOf(Field field) {
  for (const ChoiceCompanion& c : kCompanions)
    if (c.field == field) return &c;
  return nullptr;
}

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

}  // namespace velmora
