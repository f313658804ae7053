#pragma once
// Serial port names as the settings store them ("COM1" .. "COM8") and the
// device each one opens.
//
// COMn opens /dev/ttyS(n-1) unless the environment setting VELTORENT_COMn holds
// another device path, for a USB serial adapter or a test's pseudo-terminal:
//
//     VELTORENT_COM3=/dev/ttyUSB0
//
// An empty setting counts as unset.

#include <string>
#include <string_view>

namespace serial {

// The device path of `portName` ("COM" followed by a number from 1). Raises
// ESerialError for any other name.
std::string DevicePathOf(std::string_view portName);

}  // namespace serial
