#pragma once
// The "don't blank now" requests that programs make of the screen saver
// (org.freedesktop.ScreenSaver's Inhibit and UnInhibit): each has a cookie to
// end it by, and ends with the connection of the program that made it.

#include <cstdint>
#include <map>
#include <string>

namespace velmora {

class InhibitionTable {
 public:
  // The new request's cookie: never 0, never one in use.
  std::uint32_t Add(const std::string& owner, const std::string& application, const std::string& reason);
  // Ends the request of that cookie when owner made it; false otherwise (another
  // program's cookie is not ours to end).
  bool Remove(const std::string& owner, std::uint32_t cookie);
  // The owner's connection is gone: every request it made ends.
  void OwnerGone(const std::string& owner);
  // Whether owner still holds any request (its connection need no longer be watched).
  bool Holds(const std::string& owner) const;
  bool Any() const { return !entries_.empty(); }

 private:
  struct Entry {
    std::string owner;
    std::string application;
    std::string reason;
  };
  std::map<std::uint32_t, Entry> entries_;
  std::uint32_t last_ = 0;
};

}  // namespace velmora
