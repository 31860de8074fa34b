#include "login_session_locker.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace velmora {

namespace {

// Long enough for a busy logind, short enough that the watcher is never stuck.
constexpr int kAnswerTimeout = 3000;  // ms

}  // namespace

bool LockLoginSession(std::string& error) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    error = "no system bus: " + bus.lastError().message().toStdString();
    return false;
  }
  // "auto": the caller's own session, or the user's graphical one when the
  // caller belongs to none (a watcher started outside the login's process tree).
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"));
  const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeout);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    error = reply.errorMessage().toStdString();
    if (error.empty()) error = reply.errorName().toStdString();
    return false;
  }
  return true;
}

}  // namespace velmora
