/*
 * Opens a pseudo-terminal pair and lets a test read what reaches its master side or query the
 * slave's line settings; a second class swaps an environment variable for a scope.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

PseudoTerminal::PseudoTerminal() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  // The slave side can be opened only after the grant and the unlock, so both precede the open
  // below.
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("cannot create a pseudo-terminal");
  }
  slavePath_ = ::ptsname(master_);
  // Holding a slave handle keeps the line settings alive between the opens
  // and closes of the code under test.
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("cannot open " + slavePath_);
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminal::ReadArrived(int waitMs) {
  std::string arrived;
  pollfd ready{master_, POLLIN, 0};
  // The wait starts afresh after each read, so waitMs bounds the silence between chunks, not the
  // total time.
  while (::poll(&ready, 1, waitMs) > 0 && (ready.revents & POLLIN) != 0) {
    char buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    arrived.append(buffer, static_cast<std::size_t>(n));
  }
  return arrived;
}

termios PseudoTerminal::SlaveSettings() const {
  termios line{};
  if (::tcgetattr(slave_, &line) != 0) throw std::runtime_error("cannot read the line settings");
  return line;
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
  // Copied before setenv can invalidate the pointer. An unset variable leaves previous_ empty,
  // which the destructor tells apart from one set to an empty text.
  if (const char* old = ::getenv(name_.c_str())) previous_ = old;
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (previous_) {
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace testsupport
