/*
 * Puts the name of a new pseudo-terminal into the VELTORENT_COM1 environment variable, keeps
 * whatever value was there before, and puts that back on destruction. Received drains what has
 * been written to the terminal's other end.
 */
#include "tests/rental/drawer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace rental_test {

namespace {

constexpr const char* kPortSetting = "VELTORENT_COM1";

}  // namespace

DrawerPort::DrawerPort() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal for the drawer port");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  // An unset variable and an empty one stay distinct, so the destructor knows whether to restore
  // or unset.
  if (const char* previous = getenv(kPortSetting)) {
    hadSetting_ = true;
    previousSetting_ = previous;
  }
  setenv(kPortSetting, ptsname(master_), 1);
}

DrawerPort::~DrawerPort() {
  if (hadSetting_) {
    setenv(kPortSetting, previousSetting_.c_str(), 1);
  } else {
    unsetenv(kPortSetting);
  }
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

std::string DrawerPort::Received() {
  std::string received;
  pollfd waiting{master_, POLLIN, 0};
  // Each wait lasts at most 50 ms, so a silent port ends the loop.
  while (poll(&waiting, 1, 50) > 0 && (waiting.revents & POLLIN) != 0) {
    char buffer[64];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  return received;
}

}  // namespace rental_test
