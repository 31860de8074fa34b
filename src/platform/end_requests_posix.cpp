// End requests on POSIX systems: SIGTERM and SIGINT write a byte into a pipe.

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "end_requests.h"

namespace velmora {

namespace {

// The handler can reach nothing but these.
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_end_at_once = 0;
volatile std::sig_atomic_t g_first_request = 0;  // its signal, 0 before any

extern "C" void NoteEndRequest(int signal) {
  if (g_first_request == 0) g_first_request = signal;
  if (g_end_at_once) {
    // Ends the process as if no handler were installed.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  const int saved = errno;
  const char byte = 1;
  // A full pipe already tells of a request: a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int EndRequestDescriptor() {
  if (g_pipe[0] >= 0) return g_pipe[0];
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  struct sigaction action {};
  action.sa_handler = NoteEndRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  return g_pipe[0];
}

void EndAtOnceOnRequest(bool atOnce) { g_end_at_once = atOnce ? 1 : 0; }

void EndByRequestSignal() {
  const int signal = g_first_request;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

}  // namespace velmora
