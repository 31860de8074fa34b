#include "idle_time_x11.h"

// Qt first: Xlib's macros (Bool, Status, None) would break its headers.
#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace velmora {

namespace {

XSyncValue Value(std::int64_t v) {
  XSyncValue value;
  XSyncIntsToValue(&value, static_cast<unsigned int>(v & 0xffffffff), static_cast<int>(v >> 32));
  return value;
}

// A server that is busy accepting (a login's many clients at once) may turn a
// connection away for a moment (EAGAIN): asked again a few times before it counts as none.
Display* OpenDisplay() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    if (std::getenv("DISPLAY") == nullptr) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

bool HasProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

}  // namespace

struct X11IdleTime::State {
  Display* display = nullptr;
  int eventBase = 0;
  XSyncCounter counter = None;
  XSyncAlarm idleAlarm = None;
  XSyncAlarm resetAlarm = None;
  std::int64_t idleMs = 0;
  bool idle = false;  // as last told
  std::function<void()> onIdle;
  std::function<void()> onActive;
  std::unique_ptr<QSocketNotifier> notifier;

  // One-shot (no delta): after it fires, the alarm rests until set again.
  void Set(XSyncAlarm& alarm, XSyncTestType test, XSyncValue value) {
    XSyncAlarmAttributes attributes{};
    attributes.trigger.counter = counter;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.test_type = test;
    attributes.trigger.wait_value = value;
    XSyncIntToValue(&attributes.delta, 0);
    attributes.events = True;
    const unsigned long mask =
        XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue | XSyncCADelta | XSyncCAEvents;
    if (alarm == None) {
      alarm = XSyncCreateAlarm(display, mask, &attributes);
    } else {
      XSyncChangeAlarm(display, alarm, mask, &attributes);
    }
  }

  // The server tests a new trigger against the counter's last computed value,
  // which for IDLETIME may be long stale: an idle time already past is asked
  // for and told here, after the alarm is set.
  void ArmIdle() {
    Set(idleAlarm, XSyncPositiveComparison, Value(idleMs));
    XSyncValue now;
    if (XSyncQueryCounter(display, counter, &now) && !XSyncValueLessThan(now, Value(idleMs))) BecameIdle(now);
  }

  void BecameIdle(XSyncValue counterValue) {
    if (idle) return;
    idle = true;
    // A comparison, not a transition: input that came meanwhile fires it at once.
    XSyncValue below;
    Bool overflow = False;
    XSyncValueSubtract(&below, counterValue, Value(1), &overflow);
    Set(resetAlarm, XSyncNegativeComparison, below);
    onIdle();
  }

  void Read() {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XSyncAlarmNotify) continue;
      const auto& alarm = reinterpret_cast<const XSyncAlarmNotifyEvent&>(event);
      if (alarm.state == XSyncAlarmDestroyed) continue;
      if (alarm.alarm == idleAlarm) {
        BecameIdle(alarm.counter_value);
      } else if (alarm.alarm == resetAlarm && idle) {
        idle = false;
        onActive();
        ArmIdle();
      }
    }
    XFlush(display);
  }

  ~State() {
    notifier.reset();
    if (!display) return;
    if (idleAlarm != None) XSyncDestroyAlarm(display, idleAlarm);
    if (resetAlarm != None) XSyncDestroyAlarm(display, resetAlarm);
    XCloseDisplay(display);
  }
};

std::unique_ptr<X11IdleTime> X11IdleTime::Open(std::chrono::milliseconds idle, std::function<void()> onIdle,
                                               std::function<void()> onActive) {
  auto state = std::make_unique<State>();
  state->display = OpenDisplay();
  if (!state->display) return nullptr;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!XSyncQueryExtension(state->display, &state->eventBase, &errorBase) ||
      !XSyncInitialize(state->display, &major, &minor))
    return nullptr;
  int count = 0;
  XSyncSystemCounter* counters = XSyncListSystemCounters(state->display, &count);
  for (int i = 0; i < count; ++i) {
    if (std::string(counters[i].name) == "IDLETIME") state->counter = counters[i].counter;
  }
  if (counters) XSyncFreeSystemCounterList(counters);
  if (state->counter == None) return nullptr;

  state->idleMs = idle.count();
  state->onIdle = std::move(onIdle);
  state->onActive = std::move(onActive);
  State* reader = state.get();
  state->notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(state->display), QSocketNotifier::Read);
  QObject::connect(state->notifier.get(), &QSocketNotifier::activated, [reader] { reader->Read(); });
  // From the event loop, once the caller is ready to hear of an idle time already past.
  QTimer::singleShot(0, state->notifier.get(), [reader] {
    reader->ArmIdle();
    reader->Read();
  });
  return std::unique_ptr<X11IdleTime>(new X11IdleTime(std::move(state)));
}

X11IdleTime::X11IdleTime(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11IdleTime::~X11IdleTime() = default;

std::string X11SaverDaemon() {
  Display* display = OpenDisplay();
  if (!display) return {};
  std::string daemon;
  // Another client's window may go while it is looked at: that error is no reason to end.
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window root = DefaultRootWindow(display);
  // XScreenSaver marks a window of its own, a child of the root, with its version.
  const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", False);
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && daemon.empty(); ++i) {
      if (HasProperty(display, children[i], version)) daemon = "XScreenSaver";
    }
    if (children) XFree(children);
  }
  // A daemon that registered as the server's external screen saver.
  if (daemon.empty() && HasProperty(display, root, XInternAtom(display, "_MIT_SCREEN_SAVER_ID", False)))
    daemon = "A screen-saver daemon (MIT-SCREEN-SAVER)";
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return daemon;
}

}  // namespace velmora
