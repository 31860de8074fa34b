#pragma once
// Requests from outside to end the program: SIGTERM from a screen-saver host
// that unblanks, SIGINT from a terminal. A signal handler may do next to
// nothing, so each request only makes a descriptor readable, and the event
// loop that watches it ends the program in good order.

namespace velmora {

// Installs the handlers on the first call; every call returns the same
// descriptor. -1 where the system sends no such requests or the descriptor
// cannot be made.
int EndRequestDescriptor();

// While on, a request ends the process at once, as the signal's own default
// does: meant for the start, which decodes pictures and reads files before any
// event loop watches the descriptor, so that a host that unblanks is obeyed
// without waiting for it. Off again, requests go to the descriptor.
void EndAtOnceOnRequest(bool atOnce);

// Meant for the very end, after the program's cleanup: ends the process by the
// signal of the first request that came, with that signal's default action, so
// that whoever sent it sees the process killed by it. Returns when no request
// came, and on systems without such requests.
void EndByRequestSignal();

}  // namespace velmora
