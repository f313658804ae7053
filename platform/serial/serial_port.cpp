/*
 * Drives a serial line through a non-blocking descriptor, with every wait bounded by a deadline.
 * Open resolves the name, opens the device and applies the settings; Write queues the bytes and
 * then watches the queue empty; Close ends the session. The descriptor is the shared state: -1
 * means closed, and both Open and Write check it first. Failures are raised as ESerialError.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/serial/port_names.h"
#include "platform/serial/serial_error.h"

namespace serial {

namespace {

using Clock = std::chrono::steady_clock;

// termios takes speed constants, not plain numbers, so only a rate listed here can be set; 9601 is
// refused, not rounded.
speed_t SpeedOf(int baudRate) {
  static constexpr std::array<std::pair<int, speed_t>, 13> kSpeeds{{
      {110, B110},
      {300, B300},
      {600, B600},
      {1200, B1200},
      {2400, B2400},
      {4800, B4800},
      {9600, B9600},
      {19200, B19200},
      {38400, B38400},
      {57600, B57600},
      {115200, B115200},
      {230400, B230400},
      {460800, B460800},
  }};
  for (const auto& [rate, speed] : kSpeeds) {
    if (rate == baudRate) return speed;
  }
  throw ESerialError("Baud rate " + std::to_string(baudRate) + " is not supported");
}

tcflag_t CharacterSizeOf(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: throw ESerialError(std::to_string(dataBits) + " data bits are not supported");
  }
}

std::string SystemError(int error) { return std::strerror(error); }

int MillisecondsUntil(Clock::time_point deadline) {
  // Rounding up turns a remaining 0.4 ms into 1, since a 0 would make poll return at once and end
  // the wait early. A passed deadline gives 0, because poll treats a negative time as no limit.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

std::string SerialPort::Describe() const {
  return "serial port " + settings_.port + " (" + devicePath_ + ")";
}

void SerialPort::Open() {
  if (IsOpen()) throw ESerialError("Serial port " + settings_.port + " is already open");
  // Set before opening, so that Describe can name the path in the error below.
  devicePath_ = DevicePathOf(settings_.port);
  // Non-blocking, so that neither a missing carrier nor a full queue can hold
  // the caller; Write waits with its own time-out instead.
  fd_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw ESerialError("Cannot open " + Describe() + ": " + SystemError(errno));
  try {
    ApplySettings();
  } catch (...) {
    // A line that refuses its settings is closed again, so IsOpen stays false and Open may be
    // retried.
    Close();
    throw;
  }
}

void SerialPort::ApplySettings() {
  termios line{};
  if (::tcgetattr(fd_, &line) != 0) {
    const int error = errno;
    if (error == ENOTTY) throw ESerialError(Describe() + " is not a serial line");
    throw ESerialError("Cannot read the settings of " + Describe() + ": " + SystemError(error));
  }
  const speed_t speed = SpeedOf(settings_.baudRate);
  ::cfmakeraw(&line);
  // The old bits are cleared before the new ones are added: character sizes share one field, so
  // adding CS7 to a leftover CS8 would still read as CS8.
  line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  // CREAD enables the receiver; CLOCAL ignores the modem control lines, so a device without a
  // carrier signal can be used.
  line.c_cflag |= CharacterSizeOf(settings_.dataBits) | CREAD | CLOCAL;
  // Even parity is PARENB alone; odd needs PARODD as well.
  if (settings_.parity != Parity::None) line.c_cflag |= PARENB;
  if (settings_.parity == Parity::Odd) line.c_cflag |= PARODD;
  if (settings_.stopBits == StopBits::Two) line.c_cflag |= CSTOPB;
  line.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (settings_.flowControl == FlowControl::XonXoff) line.c_iflag |= IXON | IXOFF;
  if (settings_.flowControl == FlowControl::RtsCts) line.c_cflag |= CRTSCTS;
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  ::cfsetispeed(&line, speed);
  ::cfsetospeed(&line, speed);
  // TCSANOW applies the settings without waiting for output already queued, which could otherwise
  // hold up Open.
  if (::tcsetattr(fd_, TCSANOW, &line) != 0) {
    throw ESerialError("Cannot set up " + Describe() + ": " + SystemError(errno));
  }
  // tcsetattr succeeds when the driver takes any part of the request, so the
  // line is read back: a device that cannot frame the characters as asked would
  // otherwise send garbage while every call reports success.
  termios taken{};
  // Only the framing, the flow control and the output speed are compared, so a driver may alter
  // other flags without failing the open.
  constexpr tcflag_t kFraming = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS;
  constexpr tcflag_t kSoftwareFlow = IXON | IXOFF;
  if (::tcgetattr(fd_, &taken) != 0 || (taken.c_cflag & kFraming) != (line.c_cflag & kFraming) ||
      (taken.c_iflag & kSoftwareFlow) != (line.c_iflag & kSoftwareFlow) ||
      ::cfgetospeed(&taken) != speed) {
    throw ESerialError(Describe() + " does not take the line settings asked for");
  }
}

void SerialPort::Write(std::string_view bytes) {
  if (!IsOpen()) throw ESerialError("Serial port " + settings_.port + " is not open");
  // One deadline covers the whole call: with 100 ms, 60 spent waiting for room leave 40 for the
  // queue to drain.
  const auto deadline = Clock::now() + settings_.writeTimeout;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      // The driver may take part of the bytes; if it accepts 4 of 10, the loop goes on with the
      // other 6.
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      throw ESerialError("Cannot write to " + Describe() + ": " + SystemError(errno));
    }
    // Reached when the queue is full. An interrupted poll goes round the loop again with only the
    // time that is left.
    pollfd ready{fd_, POLLOUT, 0};
    const int waited = ::poll(&ready, 1, MillisecondsUntil(deadline));
    if (waited < 0 && errno != EINTR) {
      throw ESerialError("Cannot write to " + Describe() + ": " + SystemError(errno));
    }
    // The queue is discarded first, so that its bytes do not go out after the caller has been told
    // the write failed.
    if (waited == 0) {
      ::tcflush(fd_, TCOFLUSH);
      throw ESerialError("Write time-out on " + Describe());
    }
  }
  WaitUntilSent(deadline);
}

void SerialPort::WaitUntilSent(Clock::time_point deadline) {
  // tcdrain has no time-out, so the output queue is watched instead.
  for (;;) {
    int queued = 0;
    // The queue is looked at before the clock, so output that has just drained at the deadline
    // counts as sent. A failing query ends the wait without an error.
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0) return;
    if (Clock::now() >= deadline) {
      ::tcflush(fd_, TCOFLUSH);
      throw ESerialError("Write time-out on " + Describe());
    }
    // The pause keeps the loop from spinning; at 9600 baud 8N1 a byte is 10 bits and takes about
    // 1.04 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SerialPort::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Resetting the descriptor makes a second Close, or the destructor after it, do nothing, and
  // allows a new Open.
  fd_ = -1;
}

}  // namespace serial
