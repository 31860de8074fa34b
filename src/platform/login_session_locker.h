#pragma once
// The login manager's lock of this process's session: org.freedesktop.login1
// Session.Lock on the system bus, as `loginctl lock-session` asks it. The
// desktop's locker then covers the screen and asks for the password.

#include <string>

namespace velmora {

// False, with the reason in error, when the lock was not taken; waits a few
// seconds at most for the answer.
bool LockLoginSession(std::string& error);

}  // namespace velmora
