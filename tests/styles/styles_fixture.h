#pragma once
// The session fixture, and running a check as a user whom permissions bind.

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace velmora::test {

constexpr uid_t kNobody = 65534;

inline void DropPrivileges() {
  if (::geteuid() != 0) return;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    std::fputs("cannot drop privileges\n", stderr);
    std::_Exit(2);
  }
}

// Runs check in a child process, as an unprivileged user when the tests run as root
// (permissions do not bind root); check returns what went wrong, empty when nothing did.
inline void ExpectAsUnprivilegedUser(const std::function<std::string()>& check) {
  EXPECT_EXIT(
      {
        DropPrivileges();
        const std::string why = check();
        std::fputs(why.c_str(), stderr);
        std::_Exit(why.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

using StylesFixture = SessionFixture;

}  // namespace velmora::test
