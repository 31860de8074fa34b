#include "idle_watch_options.h"

#include <algorithm>
#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view kIdle = "--idle";
constexpr std::string_view kLockAfter = "--lock-after";
constexpr std::string_view kAdd = "--add-to-autostart";
constexpr std::string_view kRemove = "--remove-from-autostart";

bool Ours(std::string_view arg) { return arg == kIdle || arg == kLockAfter || arg == kAdd || arg == kRemove; }

// Whole seconds from 1 to kLongestIdle, digits only (no sign, no unit).
std::optional<std::chrono::seconds> Seconds(std::string_view text) {
  if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long value = std::stol(std::string(text));
  if (value < 1 || value > kLongestIdle.count()) return std::nullopt;
  return std::chrono::seconds(value);
}

std::string BadSeconds(std::string_view option, std::string_view text) {
  return "velmora: " + std::string(option) + " takes a whole number of seconds from 1 to " +
         std::to_string(kLongestIdle.count()) + " (a day), not \"" + std::string(text) + "\"";
}

IdleWatchOptions Failure(std::string text) {
  IdleWatchOptions options;
  options.error = std::move(text);
  return options;
}

}  // namespace

IdleWatchOptions ParseIdleWatchOptions(const std::vector<std::string>& args) {
  if (std::none_of(args.begin(), args.end(), [](const std::string& a) { return Ours(a); })) return {};
  IdleWatchOptions options;
  bool idleGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasNext = i + 1 < args.size();
    if (arg == kIdle || arg == kLockAfter) {
      if (!hasNext) return Failure("velmora: " + arg + " needs a number of seconds");
      const std::optional<std::chrono::seconds> value = Seconds(args[++i]);
      if (!value) return Failure(BadSeconds(arg, args[i]));
      if (arg == kIdle) {
        if (idleGiven) return Failure("velmora: --idle is given twice");
        idleGiven = true;
        options.idle = *value;
        if (options.command == IdleWatchCommand::None) options.command = IdleWatchCommand::Watch;
      } else {
        if (options.lockAfter) return Failure("velmora: --lock-after is given twice");
        options.lockAfter = *value;
      }
    } else if (arg == kAdd || arg == kRemove) {
      if (options.command != IdleWatchCommand::None || idleGiven)
        return Failure("velmora: " + arg + " goes with no other of --idle, --add-to-autostart, --remove-from-autostart");
      options.command = arg == kAdd ? IdleWatchCommand::AddToAutostart : IdleWatchCommand::RemoveFromAutostart;
      // The entry's idle time, when the next argument is not another of these options.
      if (arg == kAdd && hasNext && !Ours(args[i + 1])) {
        const std::optional<std::chrono::seconds> value = Seconds(args[++i]);
        if (!value) return Failure(BadSeconds(kAdd, args[i]));
        options.idle = *value;
      }
    } else {
      return Failure("velmora: \"" + arg + "\" does not go with --idle, --lock-after, --add-to-autostart or --remove-from-autostart");
    }
  }
  if (options.command == IdleWatchCommand::None)
    return Failure("velmora: --lock-after goes with --idle or --add-to-autostart");
  if (options.command == IdleWatchCommand::RemoveFromAutostart && options.lockAfter)
    return Failure("velmora: --lock-after does not go with --remove-from-autostart");
  return options;
}

std::vector<std::string> IdleWatchArguments(const IdleWatchOptions& options) {
  std::vector<std::string> args{std::string(kIdle), std::to_string(options.idle.count())};
  if (options.lockAfter) {
    args.emplace_back(kLockAfter);
    args.push_back(std::to_string(options.lockAfter->count()));
  }
  return args;
}

}  // namespace velmora
