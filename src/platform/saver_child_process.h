#pragma once
// The saver as a child process of the idle watcher: started, asked to end
// (SIGTERM), killed (SIGKILL), and reaped by the Qt event loop, which then
// tells how it ended. It writes to the watcher's own standard output and error.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace velmora {

class SaverChildProcess {
 public:
  // ended(bySignal, code): the exit status, or the number of the signal that ended it.
  explicit SaverChildProcess(std::function<void(bool bySignal, int code)> ended);
  ~SaverChildProcess();
  SaverChildProcess(const SaverChildProcess&) = delete;
  SaverChildProcess& operator=(const SaverChildProcess&) = delete;

  // False, with the system's reason in error, when it did not start.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
  void Terminate();
  void Kill();

 private:
  std::unique_ptr<QProcess> process_;
  std::function<void(bool, int)> ended_;
};

}  // namespace velmora
