/*
 * Reads a port number from a settings text and, unless it comes out as 0, runs one open, write and
 * close on that port, keeping nothing between calls.
 */
#include "platform/serial/cash_drawer.h"

#include <charconv>
#include <string>
#include <utility>

#include "platform/serial/serial_port.h"

namespace serial {

namespace {

constexpr int kHighestDrawerPort = 8;
constexpr std::string_view kPulse = "0";

// The port number the digit names, or 0 for no drawer.
int DrawerPortOf(std::string_view portDigit) {
  int number = 0;
  const auto [end, error] =
      std::from_chars(portDigit.data(), portDigit.data() + portDigit.size(), number);
  // from_chars stops at the first character it cannot use, so the end test refuses "3x"; empty or
  // overflowing text sets the error, and "-2" fails the last test.
  if (error != std::errc{} || end != portDigit.data() + portDigit.size() || number < 1) return 0;
  return number;
}

}  // namespace

bool PulseCashDrawer(std::string_view portDigit) {
  const int number = DrawerPortOf(portDigit);
  if (number == 0) return false;
  PortSettings settings;  // COM1, 9600 8N1, XON/XOFF, 100 ms
  if (number <= kHighestDrawerPort) settings.port = "COM" + std::to_string(number);
  SerialPort port(std::move(settings));
  port.Open();
  // Write waits for the queue to empty before Close follows; if it throws, the port's destructor
  // closes the device.
  port.Write(kPulse);
  port.Close();
  return true;
}

}  // namespace serial
