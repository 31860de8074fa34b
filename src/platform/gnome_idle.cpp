#include "gnome_idle.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>

namespace velmora {

namespace {

constexpr const char* kMonitor = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kMonitorPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr int kAnswerTimeout = 1000;  // ms: the desktop's own services answer at once

bool Registered(const QDBusConnection& bus, const char* name) {
  return bus.isConnected() && bus.interface()->isServiceRegistered(QString::fromLatin1(name)).value();
}

QDBusMessage MonitorCall(const char* method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kMonitor), QString::fromLatin1(kMonitorPath),
                                        QString::fromLatin1(kMonitor), QString::fromLatin1(method));
}

// A watch's id, or 0 when the monitor refused it.
uint AddWatch(QDBusMessage call) {
  const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kAnswerTimeout);
  return reply.isValid() ? reply.value() : 0;
}

}  // namespace

class MutterIdleMonitor::Receiver : public QObject {
  Q_OBJECT

 public:
  Receiver(std::chrono::milliseconds idle, std::function<void()> onIdle, std::function<void()> onActive)
      : idle_(idle), onIdle_(std::move(onIdle)), onActive_(std::move(onActive)) {}

  bool Start() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.connect(QString::fromLatin1(kMonitor), QString::fromLatin1(kMonitorPath), QString::fromLatin1(kMonitor),
                     QStringLiteral("WatchFired"), this, SLOT(Fired(uint))))
      return false;
    QDBusMessage call = MonitorCall("AddIdleWatch");
    call << static_cast<qulonglong>(idle_.count());
    idleWatch_ = AddWatch(call);
    return idleWatch_ != 0;
  }

  ~Receiver() override {
    for (const uint watch : {idleWatch_, activeWatch_}) {
      if (watch == 0) continue;
      QDBusMessage call = MonitorCall("RemoveWatch");
      call << watch;
      QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
    }
  }

 public slots:
  void Fired(uint watch) {
    if (watch == 0) return;
    if (watch == idleWatch_) {
      // The idle watch fires at each idle time; a user-active watch fires once.
      activeWatch_ = AddWatch(MonitorCall("AddUserActiveWatch"));
      onIdle_();
    } else if (watch == activeWatch_) {
      activeWatch_ = 0;
      onActive_();
    }
  }

 private:
  std::chrono::milliseconds idle_;
  std::function<void()> onIdle_;
  std::function<void()> onActive_;
  uint idleWatch_ = 0;
  uint activeWatch_ = 0;
};

std::unique_ptr<MutterIdleMonitor> MutterIdleMonitor::Open(std::chrono::milliseconds idle,
                                                           std::function<void()> onIdle,
                                                           std::function<void()> onActive) {
  if (!Registered(QDBusConnection::sessionBus(), kMonitor)) return nullptr;
  auto receiver = std::make_unique<Receiver>(idle, std::move(onIdle), std::move(onActive));
  if (!receiver->Start()) return nullptr;
  return std::unique_ptr<MutterIdleMonitor>(new MutterIdleMonitor(std::move(receiver)));
}

MutterIdleMonitor::MutterIdleMonitor(std::unique_ptr<Receiver> receiver) : receiver_(std::move(receiver)) {}

MutterIdleMonitor::~MutterIdleMonitor() = default;

bool GnomeSessionInhibitsIdle() {
  constexpr const char* kManager = "org.gnome.SessionManager";
  constexpr uint kIdleFlag = 8;  // GSM_INHIBITOR_FLAG_IDLE
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!Registered(bus, kManager)) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kManager),
                                                     QStringLiteral("/org/gnome/SessionManager"),
                                                     QString::fromLatin1(kManager), QStringLiteral("IsInhibited"));
  call << kIdleFlag;
  const QDBusReply<bool> reply = bus.call(call, QDBus::Block, kAnswerTimeout);
  return reply.isValid() && reply.value();
}

}  // namespace velmora

#include "gnome_idle.moc"
