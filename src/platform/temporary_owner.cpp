#include "settings_folder.h"

namespace velmora {

std::optional<std::uint64_t> TemporaryOwner(const std::filesystem::path& target, const std::filesystem::path& file) {
  using String = std::filesystem::path::string_type;
  const String name = file.filename().native();
  const String stem = target.filename().native() + std::filesystem::path(".new-").native();
  if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return std::nullopt;
  // 19 digits: every process id of a 64-bit system, and no overflow.
  const auto digits = [&name](std::size_t& at) {
    const std::size_t from = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
    return at > from && at - from <= 19;
  };
  std::size_t at = stem.size();
  if (!digits(at)) return std::nullopt;
  const std::size_t pidEnd = at;
  if (at == name.size() || name[at] != '-') return std::nullopt;
  ++at;
  if (!digits(at) || at != name.size()) return std::nullopt;
  std::uint64_t pid = 0;
  for (std::size_t i = stem.size(); i < pidEnd; ++i) pid = pid * 10 + static_cast<std::uint64_t>(name[i] - '0');
  return pid;
}

}  // namespace velmora
