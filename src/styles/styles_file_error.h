#pragma once
// A failed read or write of the styles file: the system's error, a message that
// names the file, and the file itself for those who lay the message out.

#include <string>
#include <system_error>
#include <utility>

namespace velmora {

class StylesFileError : public std::system_error {
 public:
  StylesFileError(std::error_code code, const std::string& message, std::string file)
      : std::system_error(code, message), file_(std::move(file)) {}
  // UTF-8.
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace velmora
