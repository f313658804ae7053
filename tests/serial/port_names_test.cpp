/*
 * Checks how a COM port name becomes a device path: by default through its number, or through an
 * environment variable when that is set and not empty, with malformed names raising an error.
 */
#include "platform/serial/port_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/serial/serial_error.h"
#include "tests/support/pseudo_terminal.h"

namespace {

struct DefaultDevice {
  const char* port;
  const char* device;
};

class DefaultDevices : public testing::TestWithParam<DefaultDevice> {};

TEST_P(DefaultDevices, ComPortsOpenTheMotherboardLines) {
  EXPECT_EQ(serial::DevicePathOf(GetParam().port), GetParam().device);
}

// Device numbers start at 0 and COM numbers at 1, so COM4 gives ttyS3. COM12 shows that two digits
// are read as one number.
INSTANTIATE_TEST_SUITE_P(Serial, DefaultDevices,
                         testing::Values(DefaultDevice{"COM1", "/dev/ttyS0"},
                                         DefaultDevice{"COM4", "/dev/ttyS3"},
                                         DefaultDevice{"COM8", "/dev/ttyS7"},
                                         DefaultDevice{"COM12", "/dev/ttyS11"}));

TEST(PortNames, EnvironmentSettingMapsOnePortElsewhere) {
  testsupport::ScopedEnvironment usb("VELTORENT_COM3", "/dev/ttyUSB0");
  EXPECT_EQ(serial::DevicePathOf("COM3"), "/dev/ttyUSB0");
  // COM2 has no setting of its own and keeps its default.
  EXPECT_EQ(serial::DevicePathOf("COM2"), "/dev/ttyS1");
}

TEST(PortNames, EmptyEnvironmentSettingKeepsTheDefault) {
  testsupport::ScopedEnvironment empty("VELTORENT_COM3", "");
  EXPECT_EQ(serial::DevicePathOf("COM3"), "/dev/ttyS2");
}

class InvalidPortNames : public testing::TestWithParam<const char*> {};

TEST_P(InvalidPortNames, AreRefused) {
  EXPECT_THROW(serial::DevicePathOf(GetParam()), serial::ESerialError);
}

// Near misses of a valid name: no number, zero, a leading zero, a trailing space, lower case. A
// device path is refused too, so paths come in only through the environment.
INSTANTIATE_TEST_SUITE_P(Serial, InvalidPortNames,
                         testing::Values("", "COM", "COM0", "COM01", "COM-1", "COMx", "COM3 ",
                                         "com3", "LPT1", "/dev/ttyS0"));

}  // namespace
