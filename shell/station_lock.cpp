/*
 * Holds a flock on a file of the data folder for as long as the object lives, failing at once
 * instead of waiting.
 */
#include "shell/station_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

StationLock::StationLock(const std::string& dataFolder, Mode mode) {
  const std::string file = FileOf(dataFolder).string();
  // Not handed to the programs this one starts, which would keep the lock
  // after it ended.
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor_ < 0)
    throw std::runtime_error("The station lock " + file + " cannot be opened: " + std::strerror(errno));
  const int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
  int result = 0;
  // A signal can interrupt the call before it decides, so only that case is tried again.
  do {
    result = ::flock(descriptor_, operation | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return;
  // Kept before closing, which may change errno.
  const int error = errno;
  ::close(descriptor_);
  if (error == EWOULDBLOCK) throw StationLockBusy(file);
  throw std::runtime_error("The station lock " + file + " cannot be taken: " + std::strerror(error));
}

// Closing the descriptor releases the lock; the file stays for the next taker.
StationLock::~StationLock() { ::close(descriptor_); }

}  // namespace shell
