#include "inhibition_table.h"

#include <algorithm>
#include <iterator>

namespace velmora {

std::uint32_t InhibitionTable::Add(const std::string& owner, const std::string& application,
                                   const std::string& reason) {
  // Counting on past a wrap skips 0 and every cookie still held.
  do {
    ++last_;
  } while (last_ == 0 || entries_.count(last_));
  entries_[last_] = {owner, application, reason};
  return last_;
}

bool InhibitionTable::Remove(const std::string& owner, std::uint32_t cookie) {
  const auto it = entries_.find(cookie);
  if (it == entries_.end() || it->second.owner != owner) return false;
  entries_.erase(it);
  return true;
}

void InhibitionTable::OwnerGone(const std::string& owner) {
  std::erase_if(entries_, [&owner](const auto& entry) { return entry.second.owner == owner; });
}

bool InhibitionTable::Holds(const std::string& owner) const {
  return std::any_of(entries_.begin(), entries_.end(), [&owner](const auto& entry) { return entry.second.owner == owner; });
}

}  // namespace velmora
