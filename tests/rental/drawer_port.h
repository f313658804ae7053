#pragma once
// The cash drawer's serial port for a window test: a pseudo-terminal stands
// in for COM1 while the object lives, and the test reads the bytes the drawer
// would have received.

#include <string>

namespace rental_test {

class DrawerPort {
 public:
  DrawerPort();
  ~DrawerPort();
  DrawerPort(const DrawerPort&) = delete;
  DrawerPort& operator=(const DrawerPort&) = delete;

  // Everything that has arrived so far.
  std::string Received();

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open so that nothing written is lost when the port closes
  std::string previousSetting_;
  bool hadSetting_ = false;
};

}  // namespace rental_test
