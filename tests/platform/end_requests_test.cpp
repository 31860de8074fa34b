// SIGTERM and SIGINT as requests to end: during the start they end the process
// at once, afterwards they wait on the descriptor for the event loop.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "end_requests.h"

namespace velmora {
namespace {

TEST(EndRequestsTest, DuringTheStartARequestEndsTheProcessAtOnce) {
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          EndRequestDescriptor();
          EndAtOnceOnRequest(true);
          std::raise(signal);
          // A start that would take long: the request must not wait for it.
          ::sleep(30);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
  }
}

TEST(EndRequestsTest, AfterTheStartARequestWaitsForTheEventLoop) {
  EXPECT_EXIT(
      {
        const int descriptor = EndRequestDescriptor();
        EndAtOnceOnRequest(true);
        EndAtOnceOnRequest(false);
        std::raise(SIGTERM);
        pollfd watch{};
        watch.fd = descriptor;
        watch.events = POLLIN;
        std::_Exit(::poll(&watch, 1, 1000) == 1 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// After the cleanup the process ends by the request's own signal, the first one
// if several came; without a request it goes on.
TEST(EndRequestsTest, AtTheEndTheProcessEndsByTheRequestsSignal) {
  struct Case {
    std::vector<int> sent;
    int ending;
  };
  const Case cases[] = {{{SIGTERM}, SIGTERM}, {{SIGINT}, SIGINT}, {{SIGTERM, SIGINT}, SIGTERM}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          EndRequestDescriptor();
          for (const int signal : c.sent) std::raise(signal);
          EndByRequestSignal();
          std::_Exit(3);
        },
        ::testing::KilledBySignal(c.ending), "");
  }
  EXPECT_EXIT(
      {
        EndRequestDescriptor();
        EndByRequestSignal();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora
