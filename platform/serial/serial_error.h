#pragma once
// The one error of the serial layer: a port that cannot be named, opened, set
// up or written within its time-out. The message names the port and the cause.

#include <stdexcept>
#include <string>

namespace serial {

class ESerialError : public std::runtime_error {
 public:
  explicit ESerialError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace serial
