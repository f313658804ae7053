/*
 * Maps a COM name to a Linux device path: the name is checked first, then the environment setting
 * is tried, then the numbered default is built.
 */
#include "platform/serial/port_names.h"

#include <charconv>
#include <cstdlib>

#include "platform/serial/serial_error.h"

namespace serial {

namespace {

constexpr std::string_view kPrefix = "COM";

// The n of "COMn", or 0 when the name is not of that form.
int PortNumberOf(std::string_view portName) {
  if (!portName.starts_with(kPrefix)) return 0;
  const std::string_view digits = portName.substr(kPrefix.size());
  // Refusing a leading zero keeps one spelling per port: "COM01" would otherwise read as 1 but
  // look up a differently named setting.
  if (digits.empty() || digits.front() == '0') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  return number;
}

}  // namespace

std::string DevicePathOf(std::string_view portName) {
  const int number = PortNumberOf(portName);
  // This also catches "COM-1", which parses as a whole number but gives -1.
  if (number < 1) throw ESerialError("'" + std::string(portName) + "' is not a serial port name");
  const std::string setting = "VELTORENT_" + std::string(portName);
  if (const char* mapped = std::getenv(setting.c_str()); mapped != nullptr && *mapped != '\0') {
    return mapped;
  }
  return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace serial
