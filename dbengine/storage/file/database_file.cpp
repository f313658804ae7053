/*
 * Opens or creates one database file and does all its work through a single system handle: reads
 * and writes at given positions, size changes, syncs and byte-range locks. An opener is let in
 * only after its share mode has been checked against the markers of the others, and until then the
 * object counts as closed. Failures are first remembered as a code and a text and then thrown with
 * both, so nothing in between may overwrite them. The ranges this handle has locked are listed
 * beside the system's locks, because the system does not report a handle's own locks to it.
 */
#include "dbengine/storage/file/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dbengine/storage/errors_memory/data_type_sizes.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/file_write_observer.h"

namespace ldb {
namespace {

// Share modes are kept by locks on marker bytes far beyond any database's end: every opener
// holds a shared lock on the markers of what it does (reads, writes) and of what it denies
// others (reading, writing), and checks the others' markers under an exclusive gate.
constexpr std::int64_t kShareGate = 0x7FFFFFFFFFFF0000;
// An opener that reads and denies others only writing holds the first and the fourth of these
// markers. A second one like it finds neither in its way, while an opener that writes is stopped
// by the fourth.
constexpr std::int64_t kOpenedForReading = kShareGate + 1;
constexpr std::int64_t kOpenedForWriting = kShareGate + 2;
constexpr std::int64_t kDenyingReading = kShareGate + 3;
constexpr std::int64_t kDenyingWriting = kShareGate + 4;

constexpr std::int32_t kHeaderSearchWindow = 10000;
// The last offset tested in a full window is 10000 less the signature's length, which is also
// where the next window starts. So a signature that lies across a window's end is found whole in
// the next one.
constexpr std::int32_t kHeaderSearchStep = kHeaderSearchWindow - DatabaseFileHeader::kSignatureSize;

// An empty name counts as blank too, as all_of is true where there is nothing to test.
bool IsBlankName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The probe asks about an exclusive lock, which any lock on the marker conflicts with, shared ones
// included. It takes nothing, and it passes over locks held through `handle` itself.
bool IsHeldByAnother(int handle, std::int64_t marker) {
  struct flock probe = ByteRangeLock(F_WRLCK, marker, 1);
  // A probe that fails counts as a held marker, so that an opener is refused rather than let in
  // unchecked.
  if (::fcntl(handle, F_OFD_GETLK, &probe) != 0) return true;
  return probe.l_type != F_UNLCK;
}

}  // namespace

// A close that fails goes unreported here; CloseFile is the way to learn of it. CloseFile leaves
// -1 behind, so the handle is not closed twice.
TLDBDatabaseFile::~TLDBDatabaseFile() {
  if (handle_ >= 0) ::close(handle_);
}

void TLDBDatabaseFile::RequireOpened(const char* operation) const {
  if (!opened_) {
    throw ELDBException::CreateFmt(EngineError::FileClosed, "Cannot perform this operation (%s) on a closed file",
                                   operation);
  }
}

void TLDBDatabaseFile::RequireClosed(const char* operation) const {
  if (opened_) {
    throw ELDBException::CreateFmt(EngineError::FileOpen, "Cannot perform this operation (%s) on a opened file",
                                   operation);
  }
}

// The code is passed in because errno may change with the next system call. The text is fetched at
// once, as strerror may reuse its buffer.
void TLDBDatabaseFile::RememberError(int code) {
  lastErrorCode_ = code;
  lastErrorText_ = std::strerror(code);
}

// A file that ends too early is no system error, hence the code 0. With 1000 bytes left of 4096
// wanted, the text reads "The file ends after 1000 of the 4096 bytes asked for".
void TLDBDatabaseFile::RememberShortRead(std::int64_t done, std::int64_t wanted) {
  lastErrorCode_ = 0;
  lastErrorText_ = "The file ends after " + std::to_string(done) + " of the " + std::to_string(wanted) +
                   " bytes asked for";
}

// Checks the others' markers and sets its own in one stretch under the gate. Without the gate, two
// openers could each find the other's markers still missing and both go in. A refusal part way may
// leave some markers locked; the callers close the handle then, which lets go of them.
bool TLDBDatabaseFile::TakeShareMode(std::uint8_t accessMode, std::uint8_t shareMode) {
  // A handle open for reading only cannot hold an exclusive lock; its gate is shared, which
  // still keeps it apart from every opener that may write.
  struct flock gate = ByteRangeLock(handleWritable_ ? F_WRLCK : F_RDLCK, kShareGate, 1);
  // This lock call waits, unlike the marker locks below: an opener keeps the gate just for its few
  // checks and marks, so a busy gate is no reason to refuse.
  if (::fcntl(handle_, F_OFD_SETLKW, &gate) != 0) {
    RememberError(errno);
    return false;
  }
  const bool writes = accessMode == kAccessReadWrite;
  const bool deniesReading = shareMode == kShareExclusive;
  // Each mode but full sharing denies writing, so an exclusive opener denies both reading and
  // writing, and a read-sharing one denies writing alone.
  const bool deniesWriting = shareMode != kShareReadWrite;
  // Two tests set what this opener does against what others deny, and two set what it denies
  // against what others do. The first has no condition because every opener reads.
  bool admitted = !IsHeldByAnother(handle_, kDenyingReading) &&
                  !(writes && IsHeldByAnother(handle_, kDenyingWriting)) &&
                  !(deniesReading && IsHeldByAnother(handle_, kOpenedForReading)) &&
                  !(deniesWriting && IsHeldByAnother(handle_, kOpenedForWriting));
  // The markers are locked shared, so that many openers can hold the same one and a handle open
  // for reading only can hold them too.
  for (const auto& [taken, marker] : {std::pair{true, kOpenedForReading}, std::pair{writes, kOpenedForWriting},
                                      std::pair{deniesReading, kDenyingReading},
                                      std::pair{deniesWriting, kDenyingWriting}}) {
    if (!admitted || !taken) continue;
    struct flock mark = ByteRangeLock(F_RDLCK, marker, 1);
    if (::fcntl(handle_, F_OFD_SETLK, &mark) != 0) admitted = false;
  }
  // The gate is let go whether the opener was admitted or not; kept, it would hold up later
  // openers for as long as this handle stays open.
  struct flock open = ByteRangeLock(F_UNLCK, kShareGate, 1);
  ::fcntl(handle_, F_OFD_SETLK, &open);
  if (!admitted) {
    // RememberError sets the text as well, so the plainer wording has to come after it.
    RememberError(EBUSY);
    lastErrorText_ = "The file is in use by another opener";
  }
  return admitted;
}

// The error kind and the message format come from the caller, so that opening and creating report
// in their own words. The format must take the name, the code and the text in that order.
void TLDBDatabaseFile::OpenHandle(const std::string& fileName, std::uint8_t accessMode, std::uint8_t shareMode,
                                  EngineError failure, const char* format) {
  // The handle is opened for writing whenever the system allows it, so that it can hold
  // exclusive locks; the access mode decides what this object lets its callers do.
  int handle = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
  // Set from the first open alone, so it stays false for a handle the read-only open below
  // supplies. TakeShareMode and LockTypeFor choose between shared and exclusive locks by it.
  handleWritable_ = handle >= 0;
  // Only a refusal for want of write permission is worth a second try, and only for a caller that
  // just reads. A missing file fails at once, with errno still that of the first open.
  if (handle < 0 && accessMode == kAccessRead && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    handle = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (handle < 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(failure, format, fileName, lastErrorCode_, lastErrorText_);
  }
  struct stat info{};
  // Devices, pipes and directories are turned away, since sizes, positions and truncation as used
  // here need a regular file.
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(handle);
    RememberError(EISDIR);
    throw ELDBException::CreateFmt(failure, format, fileName, lastErrorCode_, lastErrorText_);
  }
  handle_ = handle;
  // Zero stands for not asked yet, so that the block size of a file opened earlier through this
  // object is not taken for this one's.
  writeBackBlockSize_ = 0;
  KeepSizeHeld(false);
  if (!TakeShareMode(accessMode, shareMode)) {
    ::close(handle_);
    // Without this the destructor would close the same number again, which the system may by then
    // have given to another open file.
    handle_ = -1;
    throw ELDBException::CreateFmt(failure, format, fileName, lastErrorCode_, lastErrorText_);
  }
  fileName_ = fileName;
  accessMode_ = accessMode;
  shareMode_ = shareMode;
  opened_ = true;
  // The share markers are locks of this handle too but are not entered here; the list is for
  // ranges taken through LockByte and LockByteWhenFree.
  held_.Clear();
}

// An existing file is first opened for exclusive use, which fails while another opener is in, and
// only then removed. The new file is made under the free name and stays open for reading and
// writing, shared with nobody.
void TLDBDatabaseFile::CreateFile(const std::string& fileName) {
  RequireClosed("CreateFile");
  if (IsBlankName(fileName)) throw ELDBException(EngineError::BlankFileName, "Cannot create file with blank FileName");
  constexpr const char* kFormat = "Cannot create file: '%s' Error code: %d. ErrorMessage: %s";
  struct stat info{};
  if (::stat(fileName.c_str(), &info) == 0) {
    // Replacing a file that another opener holds would pull it from under that opener.
    ::chmod(fileName.c_str(), info.st_mode | S_IWUSR);
    // Throws before the unlink when the file is in use, so the old file then keeps its name and
    // its contents.
    OpenHandle(fileName, kAccessReadWrite, kShareExclusive, EngineError::CannotCreateFile, kFormat);
    ::unlink(fileName.c_str());
    ::close(handle_);
    handle_ = -1;
    // OpenHandle marked the object as opened; taken back here, so that a failure further down
    // leaves it closed.
    opened_ = false;
  }
  // With O_EXCL, a file that someone else made under this name since the unlink is an error and is
  // not opened as if it were the new one.
  const int handle = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (handle < 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(EngineError::CannotCreateFile, kFormat, fileName, lastErrorCode_, lastErrorText_);
  }
  handle_ = handle;
  handleWritable_ = true;
  writeBackBlockSize_ = 0;
  KeepSizeHeld(false);
  // Another process can open the new file as soon as it has a name, so the share mode has to be
  // won here as for any other file.
  if (!TakeShareMode(kAccessReadWrite, kShareExclusive)) {
    ::close(handle_);
    handle_ = -1;
    throw ELDBException::CreateFmt(EngineError::CannotCreateFile, kFormat, fileName, lastErrorCode_, lastErrorText_);
  }
  fileName_ = fileName;
  accessMode_ = kAccessReadWrite;
  shareMode_ = kShareExclusive;
  opened_ = true;
  held_.Clear();
}

void TLDBDatabaseFile::OpenFile(const std::string& fileName, std::uint8_t accessMode, std::uint8_t shareMode) {
  RequireClosed("OpenFile");
  if (accessMode > kAccessReadWrite) {
    throw ELDBException::CreateFmt(EngineError::UnknownAccessMode, "Unknown Access mode: '%d'",
                                   static_cast<int>(accessMode));
  }
  // The modes are compared as numbers: anything above the highest known one is refused before the
  // file is touched.
  if (shareMode > kShareRead) {
    throw ELDBException::CreateFmt(EngineError::UnknownShareMode, "Unknown Share mode: '%d'",
                                   static_cast<int>(shareMode));
  }
  OpenHandle(fileName, accessMode, shareMode, EngineError::CannotOpenFile,
             "Cannot open file:'%s' Error code: %d. ErrorMessage: %s");
}

void TLDBDatabaseFile::CloseFile() {
  RequireOpened("CloseFile");
  // The system releases every lock of the handle with it.
  const int result = ::close(handle_);
  // Saved before the calls below can change it. The object is marked closed before the result is
  // looked at, so it is closed even when this method throws, and a second CloseFile is refused.
  const int error = errno;
  handle_ = -1;
  opened_ = false;
  held_.Clear();
  // An interrupted close counts as done: on Linux the handle is gone by then, and closing it again
  // could hit another file.
  if (result != 0 && error != EINTR) {
    RememberError(error);
    throw ELDBException::CreateFmt(EngineError::CannotCloseFile,
                                   "Cannot close file:'%s' Error code: %d. ErrorMessage: %s", fileName_, lastErrorCode_,
                                   lastErrorText_);
  }
}

// Moves the position that ReadHere reads from and that the failure messages report. ReadAt and the
// writes carry their own positions and do not depend on it.
bool TLDBDatabaseFile::Seek(std::int64_t position) {
  RequireOpened("Seek");
  const off_t reached = ::lseek(handle_, position, SEEK_SET);
  if (reached < 0) RememberError(errno);
  return reached == position;
}

// Leaves the remembered error alone, since it is called while the message about that error is put
// together. It asks the system rather than the held size, and gives -1 where there is no answer.
std::int64_t TLDBDatabaseFile::SizeForMessage() {
  struct stat info{};
  return ::fstat(handle_, &info) == 0 ? info.st_size : -1;
}

std::int64_t TLDBDatabaseFile::PositionForMessage() { return ::lseek(handle_, 0, SEEK_CUR); }

void TLDBDatabaseFile::SetPosition(std::int64_t position) {
  if (!Seek(position)) {
    throw ELDBException::CreateFmt(EngineError::CannotSetFilePosition,
                                   "Cannot Set File Position to %d. FileName='%s'. FilePosition = %d, FileSize = %d",
                                   position, fileName_, PositionForMessage(), SizeForMessage());
  }
}

std::int64_t TLDBDatabaseFile::GetPosition() {
  RequireOpened("GetPosition");
  const off_t position = ::lseek(handle_, 0, SEEK_CUR);
  if (position < 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(EngineError::CannotGetFilePosition,
                                   "Cannot Get File Position. FileName='%s' ErrorCode:%d. ErrorMessage: %s", fileName_,
                                   lastErrorCode_, lastErrorText_);
  }
  return position;
}

std::int32_t TLDBDatabaseFile::WriteBackBlockSize() {
  constexpr std::int32_t kSmallestBlock = 512;
  if (handle_ < 0) return kSmallestBlock;
  // The file system's block does not change while the file is open: asked once per handle.
  if (writeBackBlockSize_ == 0) {
    struct stat info{};
    // A failed query or a block below 512 bytes gives 512, while a reported 4096 is used as it is.
    // The floor also keeps 0 out of the field, where it would mean not asked yet.
    writeBackBlockSize_ = ::fstat(handle_, &info) != 0 || info.st_blksize < kSmallestBlock
                              ? kSmallestBlock
                              : static_cast<std::int32_t>(info.st_blksize);
  }
  return writeBackBlockSize_;
}

// A held size of 0 or more is returned without asking the system; -1 means it is not known.
std::int64_t TLDBDatabaseFile::GetSize() {
  RequireOpened("GetSize");
  if (heldSize_ >= 0) return heldSize_;
  struct stat info{};
  if (::fstat(handle_, &info) != 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(EngineError::CannotGetFileSize,
                                   "Cannot Get File Size for file: '%s'. ErrorCode:%d. ErrorMessage: %s", fileName_,
                                   lastErrorCode_, lastErrorText_);
  }
  // Kept only while the size is held. Otherwise each call asks the system again, as another opener
  // may have changed the length.
  if (sizeHeld_) heldSize_ = info.st_size;
  return info.st_size;
}

// Keeps a known size right after a write that ended at `end`. With 8192 held, a whole write up to
// 12288 makes it 12288 and one up to 4096 changes nothing; an unknown size stays unknown until
// GetSize asks.
void TLDBDatabaseFile::FollowWrite(std::int64_t end, bool whole) {
  if (!whole) heldSize_ = -1;  // how far a failed write reached is asked of the system again
  else if (heldSize_ >= 0 && end > heldSize_) heldSize_ = end;
}

void TLDBDatabaseFile::SetSize(std::int64_t size) {
  RequireOpened("SetSize");
  int error = 0;
  // The three ways to fail are brought down to one code, so that one throw below serves them all.
  // A file opened for reading is refused even where its handle could write.
  if (accessMode_ != kAccessReadWrite) error = EBADF;
  else if (size < 0 || ::ftruncate(handle_, size) != 0) error = size < 0 ? EINVAL : errno;
  if (error != 0) {
    heldSize_ = -1;
    RememberError(error);
    throw ELDBException::CreateFmt(EngineError::CannotTruncateFileToBytes,
                                   "Cannot Truncate File '%s' to %d bytes. ErrorCode:%d. ErrorMessage: %s", fileName_,
                                   size, lastErrorCode_, lastErrorText_);
  }
  ::lseek(handle_, size, SEEK_SET);
  if (sizeHeld_) heldSize_ = size;
  // Stays set until FlushFileBuffers or SyncData has succeeded.
  lengthUnsynced_ = true;
  NotifyFileWrite({FileWrite::Kind::Resize, fileName_, size});
}

// Reads on from the current position, so a caller seeks first. Gives the number of bytes read,
// fewer than `count` only at the file's end, or -1 with the error remembered.
std::int64_t TLDBDatabaseFile::ReadHere(void* buffer, std::int64_t count) {
  auto* at = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle_, at + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      RememberError(errno);
      return -1;
    }
    // Only a read of nothing means the end of the file. A short one does not: if 1000 of 4096
    // bytes come, the loop asks for the other 3096.
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Like ReadHere, but from a given position and without moving the handle's own.
std::int64_t TLDBDatabaseFile::ReadAt(void* buffer, std::int64_t position, std::int64_t count) {
  auto* at = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(handle_, at + done, static_cast<std::size_t>(count - done),
                              static_cast<off_t>(position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      RememberError(errno);
      return -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

bool TLDBDatabaseFile::TryReadBuffer(void* buffer, std::int64_t position, std::int32_t count) {
  if (!opened_) RequireOpened("ReadBuffer");
  if (count < 0) return false;
  if (position < 0) return Seek(position);  // refused, with the system's reason remembered
  const std::int64_t done = ReadAt(buffer, position, count);
  // Observers are told of the read before its result is judged, so they hear of failed and short
  // ones too.
  NotifyFileWrite({FileWrite::Kind::Read, fileName_, position, nullptr, count});
  if (done == count) return true;
  // The failure message reports the position the read reached.
  Seek(position + std::max<std::int64_t>(done, 0));
  // After a system error ReadAt gave -1 and has already remembered the reason, which must not be
  // replaced by the text for a short read.
  if (done >= 0) RememberShortRead(done, count);
  return false;
}

// Throws only when a second read fails as well. That one starts over at `position` and fills the
// whole buffer anew.
void TLDBDatabaseFile::ReadBuffer(void* buffer, EngineError failure, std::int64_t position, std::int32_t count) {
  if (TryReadBuffer(buffer, position, count)) return;
  // Another holder's lock on the region may have been in the way of the first read.
  if (count > 0) IsRegionLocked({.Position = position, .Count = count});
  if (TryReadBuffer(buffer, position, count)) return;
  throw ELDBException::CreateFmt(failure,
                                 "Cannot Read from file: '%s' Position = %d, Count = %d, FilePosition = %d, FileSize = %d, "
                                 "ErrorCode:%d. ErrorMessage: %s",
                                 fileName_, position, count, PositionForMessage(), SizeForMessage(), lastErrorCode_,
                                 lastErrorText_);
}

void TLDBDatabaseFile::WriteBuffer(const void* buffer, EngineError failure, std::int64_t position,
                                   std::int32_t count) {
  // Written in place without moving the file position first: a commit writes page after page.
  if (!opened_) RequireOpened("Seek");
  // A negative position goes to Seek just to be refused, so that the system's reason is there to
  // report. Other positions skip the call.
  if (position < 0 && !Seek(position)) {
    throw ELDBException::CreateFmt(failure, "Cannot Set File Position to %d. FileName='%s'. FilePosition = %d, FileSize = %d",
                                   position, fileName_, PositionForMessage(), SizeForMessage());
  }
  bool written = false;
  std::int64_t done = 0;
  if (accessMode_ != kAccessReadWrite) {
    // Nothing was written in this case, so the held size still stands and FollowWrite is not
    // called.
    RememberError(EBADF);
  } else {
    const auto* at = static_cast<const std::uint8_t*>(buffer);
    while (done < count) {
      const ssize_t n = ::pwrite(handle_, at + done, static_cast<std::size_t>(count - done),
                                 static_cast<off_t>(position + done));
      if (n < 0 && errno == EINTR) continue;
      // A write that takes nothing is treated as a full disk: going on would loop without end, and
      // errno says nothing when the result is 0.
      if (n <= 0) {
        RememberError(n < 0 ? errno : ENOSPC);
        break;
      }
      done += n;
    }
    written = done == count;
    FollowWrite(position + done, written);
  }
  if (!written) {
    Seek(position + done);  // the failure message reports the position the write reached
    throw ELDBException::CreateFmt(failure,
                                   "Cannot Write to file: '%s' Position = %d, Count = %d, FilePosition = %d, FileSize = %d, "
                                   "ErrorCode:%d. ErrorMessage: %s",
                                   fileName_, position, count, PositionForMessage(), SizeForMessage(), lastErrorCode_,
                                   lastErrorText_);
  }
  NotifyFileWrite({FileWrite::Kind::Write, fileName_, position, static_cast<const std::uint8_t*>(buffer), count});
}

// Tries to write all parts with one call. Say parts of 100 and 200 bytes go to position 1000 and
// the call takes 150: observers hear of 100 bytes at 1000 and 50 at 1100, and WriteBuffer writes
// the last 150 at 1150.
void TLDBDatabaseFile::WriteBuffers(const std::vector<iovec>& parts, EngineError failure, std::int64_t position) {
  if (!opened_) RequireOpened("Seek");
  std::int64_t total = 0;
  for (const iovec& part : parts) total += static_cast<std::int64_t>(part.iov_len);
  ssize_t done = -1;
  // A file not open for writing, or a negative position, leaves `done` at -1. The first part that
  // has bytes then goes to WriteBuffer, which throws with the right reason.
  if (accessMode_ == kAccessReadWrite && position >= 0) {
    do {
      done = ::pwritev(handle_, parts.data(), static_cast<int>(parts.size()), static_cast<off_t>(position));
    } while (done < 0 && errno == EINTR);
  }
  // What the call did not take goes part by part, failing as a single write does.
  const std::int64_t written = std::max<std::int64_t>(done, 0);
  // After a short call the held size becomes unknown and remains so while the rest is written,
  // until GetSize asks the system.
  FollowWrite(position + written, written == total);
  std::int64_t at = 0;
  for (const iovec& part : parts) {
    const auto length = static_cast<std::int64_t>(part.iov_len);
    if (at < written)
      NotifyFileWrite({FileWrite::Kind::Write, fileName_, position + at, static_cast<const std::uint8_t*>(part.iov_base),
                       std::min(length, written - at)});
    if (at + length > written) {
      // How much of this part the call already took: 0 for a part it did not reach.
      const std::int64_t skip = std::max<std::int64_t>(written - at, 0);
      WriteBuffer(static_cast<const std::uint8_t*>(part.iov_base) + skip, failure, position + at + skip,
                  static_cast<std::int32_t>(length - skip));
    }
    at += length;
  }
}

void TLDBDatabaseFile::FlushFileBuffers() {
  RequireOpened("FlushFileBuffers");
  if (::fsync(handle_) != 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(EngineError::CannotFlushFile,
                                   "Cannot flush file buffers for file: '%s'. ErrorCode:%d. ErrorMessage: %s",
                                   fileName_, lastErrorCode_, lastErrorText_);
  }
  lengthUnsynced_ = false;
  NotifyFileWrite({FileWrite::Kind::Sync, fileName_});
}

void TLDBDatabaseFile::SyncData() {
  RequireOpened("SyncData");
  if (::fdatasync(handle_) != 0) {
    RememberError(errno);
    throw ELDBException::CreateFmt(EngineError::CannotFlushFile,
                                   "Cannot flush file buffers for file: '%s'. ErrorCode:%d. ErrorMessage: %s",
                                   fileName_, lastErrorCode_, lastErrorText_);
  }
  // Cleared here as after a full fsync: fdatasync may leave out things like time stamps, but it
  // does write a changed length.
  lengthUnsynced_ = false;
  NotifyFileWrite({FileWrite::Kind::Sync, fileName_});
}

// Does not wait: false at once when another holder is in the way. These locks belong to the open
// handle and not to the process, so two handles within one process keep each other out as well.
bool TLDBDatabaseFile::SetLock(short type, std::int64_t position, std::int64_t count) {
  struct flock lock = ByteRangeLock(type, position, count);
  return RunLockCommand(F_OFD_SETLK, lock);
}

// True when the system carried out the command, false when the lock was refused or the command
// failed for this once. It throws where the file system cannot keep locks at all.
bool TLDBDatabaseFile::RunLockCommand(int command, struct flock& lock) {
  if (!locksUnsupported_) {
    if (::fcntl(handle_, command, &lock) == 0) return true;
    const int error = errno;
    if (error == EAGAIN || error == EACCES) return false;  // another holder has a byte of it
    RememberError(error);
    // Put back because strerror, called in RememberError, may have changed it.
    errno = error;
    // While this is set, further lock commands throw without asking the system.
    locksUnsupported_ = IsNetworkFileError() || error == EINVAL || error == ENOSYS;
    if (!locksUnsupported_) return false;
  }
  // Going on without mutual exclusion would let two processes change the file at once.
  throw ELDBException::CreateFmt(EngineError::FileLocksUnavailable,
                                 "Cannot lock file '%s': the file system keeps no locks for it, so it cannot be "
                                 "shared safely. ErrorCode:%d. ErrorMessage: %s",
                                 fileName_, lastErrorCode_, lastErrorText_);
}

short TLDBDatabaseFile::LockTypeFor(bool shared) const { return handleWritable_ && !shared ? F_WRLCK : F_RDLCK; }

bool TLDBDatabaseFile::LockByte(TLDBFileRange range, bool shared) {
  RequireOpened("LockByte");
  const auto [position, count] = range;
  // To the system a count of 0 means every byte from the position on, so an empty range must not
  // reach it.
  if (count < 1 || position < 0) return false;
  // A handle that may only read can hold only shared locks; its file cannot be written by
  // anyone who lacks write permission, so it is kept apart only from writers.
  return held_.AddIfTaken(position, count, [&] { return SetLock(LockTypeFor(shared), position, count); });
}

bool TLDBDatabaseFile::LockByteWhenFree(TLDBFileRange range, TLDBLockDeadline deadline, bool shared) {
  if (LockByte(range, shared)) return true;
  const auto [position, count] = range;
  // A range that overlaps one this handle holds is refused without a wait. The system does not set
  // a handle's own locks against it, so it would grant the lock at once, and two users of this
  // object would both believe they had the range.
  if (count < 1 || position < 0 || locksUnsupported_ || held_.Overlaps(position, count)) return false;
  // The deadline is asked for only after a refused try, which suits one that counts from the first
  // refusal.
  if (!LockRangeWhenFree(handle_, LockTypeFor(shared), position, count, deadline.At())) return false;
  // LockRangeWhenFree has the system's lock but knows nothing of this list. Without the entry,
  // HoldsAnyOf would call the range free.
  held_.Add(position, count);
  return true;
}

bool TLDBDatabaseFile::UnlockByte(TLDBFileRange range) {
  RequireOpened("UnlockByte");
  const auto [position, count] = range;
  return held_.RemoveIfReleased(position, count, [&] { return SetLock(F_UNLCK, position, count); });
}

bool TLDBDatabaseFile::UnlockTwoBytes(std::int64_t first, std::int64_t second) {
  RequireOpened("UnlockTwoBytes");
  // One call in place of two: for bytes 100 and 107 it releases 8 bytes from 100 on. That is right
  // only while this handle holds nothing between them.
  if (first < second && held_.NextToEachOther({first, 1}, {second, 1})) {
    // The release of the range from one to the other lets go of these two alone.
    if (!SetLock(F_UNLCK, first, second - first + 1)) return false;
    held_.Remove(second);
    held_.Remove(first);
    return true;
  }
  const bool firstHeld = UnlockByte(TLDBFileRange::Byte(first));
  // The second release comes before the `&&`, so it is tried even when the first one failed.
  return UnlockByte(TLDBFileRange::Byte(second)) && firstHeld;
}

bool TLDBDatabaseFile::IsRegionLocked(TLDBFileRange range) {
  RequireOpened("IsRegionLocked");
  // Both questions are needed, as the system's answer leaves out what this handle itself holds.
  return HoldsAnyOf(range) || IsRegionLockedByOthers(range);
}

bool TLDBDatabaseFile::HoldsAnyOf(TLDBFileRange range) const {
  // An empty or negative range counts as held, so that no caller takes it for a free one.
  return range.Count < 1 || range.Position < 0 || held_.Overlaps(range.Position, range.Count);
}

bool TLDBDatabaseFile::IsRegionLockedByOthers(TLDBFileRange range, bool onlyExclusiveHolders) {
  RequireOpened("IsRegionLocked");
  const auto [position, count] = range;
  if (count < 1 || position < 0) return true;
  // The test asks with the kind of lock LockByte would take; a shared one is kept only from
  // exclusive holders.
  struct flock probe = ByteRangeLock(LockTypeFor(onlyExclusiveHolders), position, count);
  // The system overwrites `probe` with a lock that stands in the way, or sets its type to F_UNLCK
  // where there is none. A probe that fails counts as locked.
  if (!RunLockCommand(F_OFD_GETLK, probe)) return true;
  return probe.l_type != F_UNLCK;
}

// True says only that the range was free at some moment; nothing is locked for the caller, who
// still has to take it.
bool TLDBDatabaseFile::WaitWhileRegionLocked(TLDBFileRange range, std::chrono::steady_clock::time_point deadline,
                                             bool onlyExclusiveHolders) {
  RequireOpened("WaitWhileRegionLocked");
  const auto [position, count] = range;
  if (count < 1 || position < 0 || locksUnsupported_) return false;
  if (std::chrono::steady_clock::now() >= deadline) return false;
  // A range this handle holds none of is looked at through it, in one call: the wait's own
  // handle, opened and closed again each time, costs more than the look where the range is free.
  if (!HoldsAnyOf(range) && !IsRegionLockedByOthers(range, onlyExclusiveHolders)) return true;
  // Passing false for `writable` makes the wait look with a shared lock, which only exclusive
  // holders stand in the way of.
  return WaitWhileRangeLocked(handle_, handleWritable_ && !onlyExclusiveHolders, position, count, deadline);
}

bool TLDBDatabaseFile::IsByteLocked(std::int64_t position) { return IsRegionLocked(TLDBFileRange::Byte(position)); }

// Tries the start of the file first and then goes through the rest window by window, as the header
// may come after other data. Gives the header's offset in the file, or false and 0, and puts the
// file position back.
std::pair<bool, std::int64_t> TLDBDatabaseFile::FindDatabaseHeader() {
  const std::int64_t remembered = GetPosition();
  const std::int64_t fileSize = GetSize();
  // Each window is read with the header's length beyond it, so that the size field of a
  // candidate near the window's end lies inside the bytes read.
  std::vector<std::uint8_t> window(kHeaderSearchWindow + DatabaseFileHeader::kSize, 0);
  const auto holdsHeader = [&](std::int64_t offset, std::int64_t available) {
    constexpr std::int64_t kNeeded = DatabaseFileHeader::kHeaderSizeOffset + 2;
    // Keeps the test within the bytes really read. A failed read gives -1 for `available`, which
    // makes this true for every offset, so nothing is found in that window.
    if (offset + kNeeded > available) return false;
    if (!std::equal(DatabaseFileHeader::kSignature.begin(), DatabaseFileHeader::kSignature.end(),
                    window.begin() + offset)) {
      return false;
    }
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234. Comparing the size as well
    // rejects data that merely happens to contain the signature.
    const auto size = static_cast<std::int16_t>(window[offset + 16] | (window[offset + 17] << 8));
    return size == DatabaseFileHeader::kSize;
  };
  std::pair<bool, std::int64_t> result{false, 0};
  Seek(0);
  std::int64_t available = ReadHere(window.data(), DatabaseFileHeader::kSignatureSize + DatabaseFileHeader::kSize);
  if (holdsHeader(0, available)) {
    result = {true, 0};
  } else {
    for (std::int64_t start = 0; start < fileSize && !result.first; start += kHeaderSearchStep) {
      std::fill(window.begin(), window.end(), 0);
      if (!Seek(start)) break;
      available = ReadHere(window.data(), static_cast<std::int64_t>(window.size()));
      // With fewer bytes than a signature this is negative, and the loop below does not run.
      const std::int64_t lastOffset = std::min<std::int64_t>(kHeaderSearchWindow, available) - DatabaseFileHeader::kSignatureSize;
      for (std::int64_t offset = 0; offset <= lastOffset; ++offset) {
        if (holdsHeader(offset, available)) {
          result = {true, start + offset};
          // Leaves the inner loop only; the outer one stops because `result.first` is now true.
          // The first match in the file is therefore the one returned.
          break;
        }
      }
    }
  }
  Seek(remembered);
  return result;
}

}  // namespace ldb
