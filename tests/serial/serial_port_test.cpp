/*
 * Drives a serial port against a pseudo-terminal, which stands in for the device: the test opens
 * the port by name, and reads the bytes and line settings from the terminal's side. The fixture
 * maps the name through an environment variable before the port is opened. Other tests cover
 * refused settings, a blocked write, calls in the wrong state and devices that cannot be used. A
 * refused opening must raise an error and leave the port closed.
 */
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "platform/serial/serial_error.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using serial::FlowControl;
using serial::Parity;
using serial::PortSettings;
using serial::StopBits;

// A port whose name is mapped to a fresh pseudo-terminal.
class SerialPortOnPty : public testing::Test {
 protected:
  // Has to match the number in the variable name that mapping_ sets; otherwise the tests would
  // open a real device.
  static constexpr const char* kPort = "COM6";

  PortSettings Settings() const {
    PortSettings settings;
    settings.port = kPort;
    return settings;
  }

  // Must stay declared before mapping_, whose initialiser asks it for the path; members are
  // initialised in the order of declaration.
  testsupport::PseudoTerminal pty_;
  testsupport::ScopedEnvironment mapping_{"VELTORENT_COM6", pty_.SlavePath()};
};

TEST_F(SerialPortOnPty, WritesTheBytesUnchanged) {
  serial::SerialPort port(Settings());
  port.Open();
  EXPECT_TRUE(port.IsOpen());
  // Line ends and control characters pass through without output processing.
  port.Write(std::string("0\n\r\x07", 4));
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(pty_.ReadArrived(), std::string("0\n\r\x07", 4));
}

// Each setting in the program's terms beside the termios value expected for it, such as 19200 with
// B19200.
struct LineCase {
  const char* name;
  int baudRate;
  speed_t speed;
  int dataBits;
  tcflag_t characterSize;
  Parity parity;
  StopBits stopBits;
  FlowControl flow;
};

class LineSettings : public SerialPortOnPty, public testing::WithParamInterface<LineCase> {};

TEST_P(LineSettings, ReachTheDevice) {
  const LineCase& c = GetParam();
  PortSettings settings = Settings();
  settings.baudRate = c.baudRate;
  settings.dataBits = c.dataBits;
  settings.parity = c.parity;
  settings.stopBits = c.stopBits;
  settings.flowControl = c.flow;
  serial::SerialPort port(settings);
  port.Open();

  // Read while the port is still open, so these are the settings in force during a write.
  const termios line = pty_.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&line), c.speed);
  EXPECT_EQ(cfgetispeed(&line), c.speed);
  // The character size is a field of several bits, so it is masked and compared whole, while the
  // single flags below are tested for being set or not.
  EXPECT_EQ(line.c_cflag & CSIZE, c.characterSize);
  EXPECT_EQ((line.c_cflag & PARENB) != 0, c.parity != Parity::None);
  EXPECT_EQ((line.c_cflag & PARODD) != 0, c.parity == Parity::Odd);
  EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.stopBits == StopBits::Two);
  EXPECT_EQ((line.c_iflag & IXON) != 0, c.flow == FlowControl::XonXoff);
  EXPECT_EQ((line.c_iflag & IXOFF) != 0, c.flow == FlowControl::XonXoff);
  EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, c.flow == FlowControl::RtsCts);
  EXPECT_NE(line.c_cflag & CLOCAL, 0u) << "the port must not wait for a modem carrier";
  EXPECT_EQ(line.c_lflag & (ECHO | ICANON | ISIG), 0u) << "no terminal behaviour";
  EXPECT_EQ(line.c_oflag & OPOST, 0u) << "no output processing";
}

// All rows use 8 data bits without parity, because a pseudo-terminal holds no other framing; they
// vary speed, stop bits and flow control.
INSTANTIATE_TEST_SUITE_P(
    Serial, LineSettings,
    testing::Values(
        LineCase{"CashDrawerDefaults", 9600, B9600, 8, CS8, Parity::None, StopBits::One,
                 FlowControl::XonXoff},
        LineCase{"TwoStopBitsNoFlow", 19200, B19200, 8, CS8, Parity::None, StopBits::Two,
                 FlowControl::None},
        LineCase{"HardwareFlow", 115200, B115200, 8, CS8, Parity::None, StopBits::One,
                 FlowControl::RtsCts}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialPortOnPty, DefaultsAreThoseOfTheCashDrawer) {
  const PortSettings defaults;
  EXPECT_EQ(defaults.port, "COM1");
  EXPECT_EQ(defaults.baudRate, 9600);
  EXPECT_EQ(defaults.dataBits, 8);
  EXPECT_EQ(defaults.parity, Parity::None);
  EXPECT_EQ(defaults.stopBits, StopBits::One);
  EXPECT_EQ(defaults.flowControl, FlowControl::XonXoff);
  EXPECT_EQ(defaults.writeTimeout.count(), 100);
}

TEST_F(SerialPortOnPty, UnsupportedSettingsAreRefusedAndLeaveThePortClosed) {
  // Each pair has one bad value beside a good one, 12345 baud with 8 bits and 9600 baud with 9
  // bits, so each refusal has a single cause.
  for (const auto& [baud, bits] : {std::pair{12345, 8}, std::pair{9600, 9}}) {
    PortSettings settings = Settings();
    settings.baudRate = baud;
    settings.dataBits = bits;
    serial::SerialPort port(settings);
    EXPECT_THROW(port.Open(), serial::ESerialError) << baud << " " << bits;
    EXPECT_FALSE(port.IsOpen());
  }
}

// A pseudo-terminal always frames 8 data bits without parity, like a device
// that cannot do what is asked: the port must say so rather than run on the
// driver's framing.
TEST_F(SerialPortOnPty, FramingTheDeviceDoesNotTakeIsRefused) {
  // The second pair keeps 8 bits, so there the parity alone must cause the refusal. tcsetattr can
  // report success when only part of the request took effect, so a mismatch shows only when the
  // settings are read back.
  for (const auto& [bits, parity] : {std::pair{7, Parity::Even}, std::pair{8, Parity::Odd}}) {
    PortSettings settings = Settings();
    settings.dataBits = bits;
    settings.parity = parity;
    serial::SerialPort port(settings);
    EXPECT_THROW(port.Open(), serial::ESerialError) << bits;
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST_F(SerialPortOnPty, AWriteThatCannotLeaveTimesOutInsteadOfHanging) {
  serial::SerialPort port(Settings());
  port.Open();
  // Nobody reads the master: the line's queues fill and the rest cannot go.
  const std::string flood(1 << 20, 'x');
  try {
    port.Write(flood);
    FAIL() << "a megabyte went into an unread line";
  } catch (const serial::ESerialError& e) {
    // The text is checked because other write failures raise the same error type.
    EXPECT_NE(std::string(e.what()).find("time-out"), std::string::npos) << e.what();
  }
  port.Close();
}

TEST_F(SerialPortOnPty, WritingAClosedPortAndOpeningTwiceAreRefused) {
  serial::SerialPort port(Settings());
  EXPECT_THROW(port.Write("0"), serial::ESerialError);
  port.Open();
  EXPECT_THROW(port.Open(), serial::ESerialError);
  // The refused second opening must not close or replace the line that is already open.
  EXPECT_TRUE(port.IsOpen());
  port.Close();
  // Closing a port that is already closed is allowed and does nothing.
  port.Close();
  // The refused write must not have been kept and sent once the port opened.
  EXPECT_EQ(pty_.ReadArrived(), "");
}

struct BadDevice {
  const char* name;
  const char* path;
  const char* messagePart;
};

class UnusableDevices : public testing::TestWithParam<BadDevice> {};

TEST_P(UnusableDevices, RaiseAnErrorNamingThePort) {
  // Set before Open, and under another port than the fixture's, since these cases need no
  // pseudo-terminal.
  testsupport::ScopedEnvironment mapping("VELTORENT_COM7", GetParam().path);
  PortSettings settings;
  settings.port = "COM7";
  serial::SerialPort port(settings);
  try {
    port.Open();
    FAIL() << "opened " << GetParam().path;
  } catch (const serial::ESerialError& e) {
    const std::string message = e.what();
    // The message has to give the port name the user chose, not only the device path behind it.
    EXPECT_NE(message.find("COM7"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
  }
  EXPECT_FALSE(port.IsOpen());
}

// The two cases fail at different steps: the missing path cannot be opened at all, while /dev/null
// opens normally and is refused only by a check that it is a terminal line.
INSTANTIATE_TEST_SUITE_P(
    Serial, UnusableDevices,
    testing::Values(BadDevice{"Missing", "/nonexistent/ttyUSB9", "Cannot open"},
                    // A character device that is no serial line must not swallow the pulse.
                    BadDevice{"NotASerialLine", "/dev/null", "is not a serial line"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
