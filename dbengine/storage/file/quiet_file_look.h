#pragma once
// What a look at a file by its handle shows (which file it is, its length, when its bytes and
// its entry last changed), kept from a read that found the file holding nothing that matters,
// so that a later look showing the same spares the read: a reader that looks before each of
// its reads then pays one call while the file stays as it was.

#include <sys/stat.h>

#include <ctime>
#include <optional>

namespace ldb {

class TLDBQuietFileLook {
public:
  // The look at `info` stands for the bytes read after it, when the file's last change was old
  // enough that the system stamps any later write with a later time: a write between the look
  // and the read shows in what was read, and a write after it changes the look.
  void KeepIfSettled(const struct stat& info);
  // Whether `info` shows the file as it was when the kept look was taken.
  bool Shows(const struct stat& info) const;
  void Forget() { kept_.reset(); }

private:
  struct Look {
    dev_t Device;
    ino_t Inode;
    off_t Size;
    timespec Modified;
    timespec Changed;
  };
  static Look Of(const struct stat& info);

  std::optional<Look> kept_;
};

}  // namespace ldb
