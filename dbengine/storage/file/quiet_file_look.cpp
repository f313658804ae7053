#include "dbengine/storage/file/quiet_file_look.h"

#include <algorithm>
#include <chrono>

namespace ldb {
namespace {

// The system stamps a write with the time of its clock's last tick (at most 10 ms old); a change
// older than a few ticks lies before any time a later write can be stamped with.
constexpr std::chrono::nanoseconds kSettledAfter = std::chrono::milliseconds(40);

std::chrono::nanoseconds Since(const timespec& time) {
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

TLDBQuietFileLook::Look TLDBQuietFileLook::Of(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

void TLDBQuietFileLook::KeepIfSettled(const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const std::chrono::nanoseconds lastChange = std::max(Since(info.st_mtim), Since(info.st_ctim));
  if (Since(now) - lastChange >= kSettledAfter)
    kept_ = Of(info);
  else
    kept_.reset();
}

bool TLDBQuietFileLook::Shows(const struct stat& info) const {
  if (!kept_) return false;
  const Look look = Of(info);
  return look.Device == kept_->Device && look.Inode == kept_->Inode && look.Size == kept_->Size &&
         SameTime(look.Modified, kept_->Modified) && SameTime(look.Changed, kept_->Changed);
}

}  // namespace ldb
