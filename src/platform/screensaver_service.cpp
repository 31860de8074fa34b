#include "screensaver_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>

namespace velmora {

namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

constexpr const char* kIntrospection =
    "  <interface name=\"org.freedesktop.ScreenSaver\">\n"
    "    <method name=\"Inhibit\">\n"
    "      <arg name=\"application_name\" type=\"s\" direction=\"in\"/>\n"
    "      <arg name=\"reason_for_inhibit\" type=\"s\" direction=\"in\"/>\n"
    "      <arg name=\"cookie\" type=\"u\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <method name=\"UnInhibit\">\n"
    "      <arg name=\"cookie\" type=\"u\" direction=\"in\"/>\n"
    "    </method>\n"
    "  </interface>\n";

}  // namespace

class ScreenSaverService::Object : public QDBusVirtualObject {
 public:
  explicit Object(ScreenSaverCalls calls)
      : calls_(std::move(calls)), watcher_(QString(), QDBusConnection::sessionBus(),
                                           QDBusServiceWatcher::WatchForUnregistration) {
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, [this](const QString& owner) {
      watcher_.removeWatchedService(owner);
      calls_.ownerGone(owner.toStdString());
    });
  }

  QString introspect(const QString&) const override { return QString::fromLatin1(kIntrospection); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String(kInterface)) return false;
    const QString owner = message.service();
    const QList<QVariant> args = message.arguments();
    if (message.member() == QLatin1String("Inhibit") && message.signature() == QLatin1String("ss")) {
      const std::uint32_t cookie =
          calls_.inhibit(owner.toStdString(), args[0].toString().toStdString(), args[1].toString().toStdString());
      Watch(owner, connection);
      connection.send(message.createReply(QVariant::fromValue(static_cast<uint>(cookie))));
      return true;
    }
    if (message.member() == QLatin1String("UnInhibit") && message.signature() == QLatin1String("u")) {
      if (calls_.uninhibit(owner.toStdString(), args[0].toUInt())) {
        connection.send(message.createReply());
      } else {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                 QStringLiteral("No inhibition of this caller has that cookie")));
      }
      return true;
    }
    return false;
  }

 private:
  // A caller that left before the watch began is gone already: its inhibition ends now.
  void Watch(const QString& owner, const QDBusConnection& connection) {
    watcher_.addWatchedService(owner);
    if (!connection.interface()->isServiceRegistered(owner).value()) {
      watcher_.removeWatchedService(owner);
      calls_.ownerGone(owner.toStdString());
    }
  }

  ScreenSaverCalls calls_;
  QDBusServiceWatcher watcher_;
};

ScreenSaverService::ScreenSaverService(ScreenSaverCalls calls) : object_(std::make_unique<Object>(std::move(calls))) {}

ScreenSaverService::~ScreenSaverService() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  for (const char* path : kPaths) bus.unregisterObject(QString::fromLatin1(path));
}

ScreenSaverService::Outcome ScreenSaverService::Serve() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Outcome::NoBus;
  for (const char* path : kPaths) {
    if (!bus.registerVirtualObject(QString::fromLatin1(path), object_.get())) return Outcome::NoBus;
  }
  const auto reply = bus.interface()->registerService(QString::fromLatin1(kName),
                                                      QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    for (const char* path : kPaths) bus.unregisterObject(QString::fromLatin1(path));
    return Outcome::NameTaken;
  }
  return Outcome::Serving;
}

}  // namespace velmora
