#pragma once
// The desktop's message bus (D-Bus) as this process finds it.

namespace velmora {

// Where no session bus runs, keeps the libraries of this process from starting
// one: asked for the session bus without one (the toolkit's accessibility
// bridge asks), libdbus starts a dbus-daemon through the X display, which
// outlives the process. A session bus that runs is found as before. Before
// any library looks for the bus; nothing where the system has no such bus.
void KeepFromStartingSessionBus();

}  // namespace velmora
