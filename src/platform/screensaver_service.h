#pragma once
// org.freedesktop.ScreenSaver on the session bus, as browsers and players
// call it to keep the screen from blanking: Inhibit(application, reason) ->
// cookie and UnInhibit(cookie), at /org/freedesktop/ScreenSaver and at
// /ScreenSaver (older callers). Only where no one else owns the name: a
// desktop that serves it honours its own inhibitions. The bookkeeping is the
// caller's; this only carries the calls and tells when a caller's connection
// is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmora {

struct ScreenSaverCalls {
  // The new inhibition's cookie; owner is the caller's unique bus name.
  std::function<std::uint32_t(const std::string& owner, const std::string& application, const std::string& reason)>
      inhibit;
  // False when owner holds no inhibition of that cookie.
  std::function<bool(const std::string& owner, std::uint32_t cookie)> uninhibit;
  // The owner's connection to the bus is gone.
  std::function<void(const std::string& owner)> ownerGone;
};

class ScreenSaverService {
 public:
  enum class Outcome { Serving, NameTaken, NoBus };
  explicit ScreenSaverService(ScreenSaverCalls calls);
  ~ScreenSaverService();
  ScreenSaverService(const ScreenSaverService&) = delete;
  ScreenSaverService& operator=(const ScreenSaverService&) = delete;

  // Takes the name on the session bus; NameTaken leaves it to its owner.
  Outcome Serve();

  class Object;

 private:
  std::unique_ptr<Object> object_;
};

}  // namespace velmora
