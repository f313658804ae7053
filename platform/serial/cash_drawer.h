#pragma once
// The cash drawer hangs on a serial port and opens when it receives one byte.

#include <string_view>

namespace serial {

// Opens the drawer named by the settings' port digit: "0" (or any text that is
// not a number above 0) means no drawer and sends nothing; "1" to "8" pulse
// the drawer on COM1 to COM8; a larger number keeps the port's default, COM1.
// The pulse opens the port at 9600 baud, 8 data bits, no parity, one stop bit
// with XON/XOFF, writes the character "0" and closes the port at once.
// Returns whether a pulse was sent; raises ESerialError when the port cannot be
// opened or written, so that the window can say so and carry on.
bool PulseCashDrawer(std::string_view portDigit);

}  // namespace serial
