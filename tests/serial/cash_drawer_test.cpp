/*
 * Pulses the cash drawer through a port name that an environment variable maps to a
 * pseudo-terminal, then reads at the other end what arrived. Each mapping has to exist before the
 * pulse, because the device is looked up from it. The refusal cases check both the returned value
 * and that the line stayed silent.
 */
#include "platform/serial/cash_drawer.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string>

#include "platform/serial/serial_error.h"
#include "tests/support/pseudo_terminal.h"

namespace {

class CashDrawer : public testing::Test {
 protected:
  testsupport::PseudoTerminal pty_;
};

TEST_F(CashDrawer, PulseSendsOneZeroAtTheDrawerLineSettings) {
  testsupport::ScopedEnvironment mapping("VELTORENT_COM3", pty_.SlavePath());
  EXPECT_TRUE(serial::PulseCashDrawer("3"));
  EXPECT_EQ(pty_.ReadArrived(), "0");

  // The settings are read after the pulse, since sending it is what configures the line.
  const termios line = pty_.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
}

TEST_F(CashDrawer, EachDigitPulsesItsOwnPort) {
  for (int n = 1; n <= 8; ++n) {
    const std::string digit = std::to_string(n);
    // The mapping lasts for one turn of the loop, so a pulse sent to the previous digit's port
    // would not arrive here.
    testsupport::ScopedEnvironment mapping("VELTORENT_COM" + digit, pty_.SlavePath());
    EXPECT_TRUE(serial::PulseCashDrawer(digit));
    EXPECT_EQ(pty_.ReadArrived(), "0") << "COM" << n;
  }
}

TEST_F(CashDrawer, NumberAboveEightKeepsThePortDefaultCom1) {
  testsupport::ScopedEnvironment mapping("VELTORENT_COM1", pty_.SlavePath());
  EXPECT_TRUE(serial::PulseCashDrawer("9"));
  EXPECT_EQ(pty_.ReadArrived(), "0");
}

class NoDrawer : public CashDrawer, public testing::WithParamInterface<const char*> {};

TEST_P(NoDrawer, SendsNothing) {
  // Every port that a wrong reading could pick leads to the pseudo-terminal.
  testsupport::ScopedEnvironment com1("VELTORENT_COM1", pty_.SlavePath());
  // Covers the input "0", which a plain joining of prefix and digit would turn into COM0.
  testsupport::ScopedEnvironment com0("VELTORENT_COM0", pty_.SlavePath());
  EXPECT_FALSE(serial::PulseCashDrawer(GetParam()));
  EXPECT_EQ(pty_.ReadArrived(), "");
}

// "1a" begins with a valid digit, so it shows that the whole text must be a number.
INSTANTIATE_TEST_SUITE_P(Serial, NoDrawer, testing::Values("0", "", "x", "-1", "1a", " "));

TEST(CashDrawerErrors, MissingDeviceRaisesSoTheWindowCanSaySo) {
  testsupport::ScopedEnvironment mapping("VELTORENT_COM2", "/nonexistent/ttyUSB0");
  EXPECT_THROW(serial::PulseCashDrawer("2"), serial::ESerialError);
}

}  // namespace
