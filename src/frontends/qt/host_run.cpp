#include "host_run.h"

#include <QApplication>
#include <QSocketNotifier>
#include <iostream>
#include <memory>

#include "end_requests.h"
#include "engine.h"
#include "host_run_start.h"
#include "host_screen.h"
#include "session.h"

namespace velmora {

namespace {

// Ends the event loop at the first request to end; nothing when the system
// sends none. exit(), not quit(): quit() asks every window to close, and the
// host's window, which is not ours, refuses.
std::unique_ptr<QSocketNotifier> ExitOnEndRequest() {
  const int descriptor = EndRequestDescriptor();
  if (descriptor < 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [watch = notifier.get()] {
    watch->setEnabled(false);
    QCoreApplication::exit(0);
  });
  return notifier;
}

}  // namespace

int RunForHost(const CommandLine& options, Engine& engine, Session& session, SaverHost& host) {
  // First, so that no request is lost; after the start a request ends the loop.
  const std::unique_ptr<QSocketNotifier> endRequests = ExitOnEndRequest();
  HostRun run(session, engine.state(), options.overrides);
  if (const std::optional<int> refused = run.Start(std::cerr)) return *refused;

  HostScreen screen(engine, session, host, options.host.showFps);
  if (options.host.target == HostTarget::Root || options.host.target == HostTarget::WindowId) {
    const NativeWindow window = options.host.target == HostTarget::Root ? host.DesktopWindow() : options.host.windowId;
    if (!screen.EnterHostWindow(window)) {
      std::cerr << "velmora: no window 0x" << std::hex << window << std::dec << " to draw into\n";
      return 1;
    }
    // A window inside another is never closed on its own; the host's window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&screen, &HostScreen::HostWindowGone, &screen, [] { QCoreApplication::exit(0); });
  } else {
    screen.EnterOwnWindow();
  }
  run.Animate(screen.animationTimer);
  screen.show();
  const int status = QApplication::exec();
  session.SetSaverTimer(nullptr);
  return status;
}

}  // namespace velmora
