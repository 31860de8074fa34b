"""desktop_stand_in.py session|system LOG: stands in for the desktop's services
that the idle watcher asks, on the bus of DBUS_SESSION_BUS_ADDRESS, and writes
each call it gets to LOG, one a line.

session: org.gnome.Mutter.IdleMonitor (its watches fire when the test calls
BecomeIdle or BecomeActive on org.velmora.StandIn), org.gnome.SessionManager
(IsInhibited answers what SetInhibited set), and the name
org.freedesktop.ScreenSaver, which GNOME's shell owns.
system: org.freedesktop.login1, whose session "auto" takes Lock."""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

role, log_path = sys.argv[1], sys.argv[2]


def log(line):
    with open(log_path, "a") as log_file:
        log_file.write(line + "\n")


class IdleMonitor(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/Mutter/IdleMonitor/Core")
        self.next_id = 1
        self.idle_watches = set()
        self.active_watches = set()

    def new_id(self):
        self.next_id += 1
        return dbus.UInt32(self.next_id)

    @dbus.service.method("org.gnome.Mutter.IdleMonitor", in_signature="t", out_signature="u")
    def AddIdleWatch(self, interval):
        watch = self.new_id()
        self.idle_watches.add(watch)
        log(f"AddIdleWatch {interval}")
        return watch

    @dbus.service.method("org.gnome.Mutter.IdleMonitor", in_signature="", out_signature="u")
    def AddUserActiveWatch(self):
        watch = self.new_id()
        self.active_watches.add(watch)
        log("AddUserActiveWatch")
        return watch

    @dbus.service.method("org.gnome.Mutter.IdleMonitor", in_signature="u", out_signature="")
    def RemoveWatch(self, watch):
        self.idle_watches.discard(watch)
        self.active_watches.discard(watch)

    @dbus.service.signal("org.gnome.Mutter.IdleMonitor", signature="u")
    def WatchFired(self, watch):
        pass

    @dbus.service.method("org.velmora.StandIn", in_signature="", out_signature="")
    def BecomeIdle(self):
        for watch in sorted(self.idle_watches):
            self.WatchFired(watch)

    @dbus.service.method("org.velmora.StandIn", in_signature="", out_signature="")
    def BecomeActive(self):
        # A user-active watch fires once, then is gone.
        watches, self.active_watches = self.active_watches, set()
        for watch in sorted(watches):
            self.WatchFired(watch)


class SessionManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/SessionManager")
        self.inhibited = False

    @dbus.service.method("org.gnome.SessionManager", in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        log(f"IsInhibited {flags}")
        return bool(self.inhibited and flags & 8)

    @dbus.service.method("org.velmora.StandIn", in_signature="b", out_signature="")
    def SetInhibited(self, inhibited):
        self.inhibited = bool(inhibited)


class LoginSession(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/freedesktop/login1/session/auto")

    @dbus.service.method("org.freedesktop.login1.Session", in_signature="", out_signature="")
    def Lock(self):
        log("Lock")


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
if role == "session":
    names = [dbus.service.BusName(name, bus) for name in ("org.gnome.Mutter.IdleMonitor", "org.gnome.SessionManager")]
    # Yielded to whoever asks to replace it: only a watcher that leaves it be keeps off it.
    names.append(dbus.service.BusName("org.freedesktop.ScreenSaver", bus, allow_replacement=True))
    objects = [IdleMonitor(bus), SessionManager(bus)]
else:
    names = [dbus.service.BusName("org.freedesktop.login1", bus)]
    objects = [LoginSession(bus)]
log("ready")
GLib.MainLoop().run()
