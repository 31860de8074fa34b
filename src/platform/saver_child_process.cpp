#include "saver_child_process.h"

#include <QProcess>
#include <QStringList>

namespace velmora {

SaverChildProcess::SaverChildProcess(std::function<void(bool bySignal, int code)> ended)
    : process_(std::make_unique<QProcess>()), ended_(std::move(ended)) {
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  QObject::connect(process_.get(), &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
    ended_(status == QProcess::CrashExit, code);
  });
}

SaverChildProcess::~SaverChildProcess() {
  // A child still running when the watcher goes is not left behind.
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(1000);
  }
}

bool SaverChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                              std::string& error) {
  QStringList args;
  for (const std::string& arg : arguments) args << QString::fromStdString(arg);
  process_->start(QString::fromStdString(program), args);
  if (!process_->waitForStarted()) {
    error = process_->errorString().toStdString();
    return false;
  }
  return true;
}

void SaverChildProcess::Terminate() { process_->terminate(); }

void SaverChildProcess::Kill() { process_->kill(); }

}  // namespace velmora
