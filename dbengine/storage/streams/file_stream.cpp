/*
 * Reads and writes a file through one handle, at a position kept in the object: pread and pwrite
 * are given the offset, so a seek only changes a number and the kernel's own file offset plays no
 * part. The constructors open the handle or throw, and the destructor closes it. Reads and writes
 * report trouble by a short count instead, and a write also keeps the system's error for the
 * caller to ask for.
 */
#include "dbengine/storage/streams/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// Only the low two bits count, and 3 falls to read-only together with 0.
int OpenFlagsForMode(std::uint16_t mode) {
  switch (mode & 3) {
    case TLDBFileStream::kOpenWrite: return O_WRONLY;
    case TLDBFileStream::kOpenReadWrite: return O_RDWR;
    default: return O_RDONLY;
  }
}

// A new unique file in the temporary folder, open for reading and writing: its handle and
// full name.
std::pair<int, std::string> MakeEngineTempFile() {
  const char* set = std::getenv("TMPDIR");
  const std::string folder = (set && *set) ? set : "/tmp";
  std::string pattern = folder;
  if (pattern.back() != '/') pattern += '/';
  pattern += "ZORXXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable copy ending in a null
  // byte; the pattern itself stays intact for the error message.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int handle = ::mkostemp(name.data(), O_CLOEXEC);
  if (handle < 0)
    ThrowTemporaryFolderError(EngineError::CannotCreateStreamFile, "create a file in", folder, errno,
                              "FileName = " + pattern);
  return {handle, name.data()};
}

}  // namespace

TLDBFileStream::TLDBFileStream(const std::string& fileName, bool deleteOnClose, std::uint16_t mode)
    : fileName_(fileName) {
  // Tested before the access bits are looked at: 0xFFFF & 3 is 3, which would open the file
  // read-only.
  if (mode == kCreateMode) {
    handle_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
                     deleteOnClose ? 0600 : 0666);
    if (handle_ < 0)
      throw ELDBException::CreateFmt(EngineError::CannotCreateStreamFile, "Cannot create file. FileName = %s",
                                     fileName);
    // Unlinked at once, the file lives only as long as its handle, also when the program
    // ends abnormally.
    if (deleteOnClose) ::unlink(fileName.c_str());
  } else {
    handle_ = ::open(fileName.c_str(), OpenFlagsForMode(mode) | O_CLOEXEC);
    if (handle_ < 0)
      throw ELDBException::CreateFmt(EngineError::CannotOpenStreamFile, "Cannot open file. FileName = %s, Mode = %d",
                                     fileName, mode);
  }
}

TLDBFileStream::TLDBFileStream(TNewTemporaryFile) {
  // The name is kept after the unlink because error messages still use it.
  std::tie(handle_, fileName_) = MakeEngineTempFile();
  ::unlink(fileName_.c_str());
}

TLDBFileStream::~TLDBFileStream() {
  if (handle_ >= 0) ::close(handle_);
}

std::int64_t TLDBFileStream::GetSize() {
  struct stat info{};
  if (::fstat(handle_, &info) != 0) return 0;
  return info.st_size;
}

void TLDBFileStream::SetSize(std::int64_t newSize) {
  if (::ftruncate(handle_, newSize) != 0)
    throw std::system_error(errno, std::generic_category(), "Cannot set the size of " + fileName_);
  // Shrinking pulls the position back to the new end: at 500, a new size of 200 leaves it at 200.
  // Growing does not move it.
  position_ = std::min(position_, newSize);
}

std::int32_t TLDBFileStream::Read(void* buffer, std::int32_t count) {
  if (count < 1 || position_ < 0) return 0;
  auto* at = static_cast<char*>(buffer);
  std::int32_t done = 0;
  // One pread may return less than asked, so the loop goes on until the count is met, the file
  // ends or an error occurs. With 60 bytes left and 100 asked, the first call gives 60, the next
  // 0, and 60 is returned.
  while (done < count) {
    const ssize_t n = ::pread(handle_, at + done, count - done, position_ + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::int32_t>(n);
  }
  position_ += done;
  return done;
}

std::int32_t TLDBFileStream::Write(const void* buffer, std::int32_t count) {
  if (count < 1 || position_ < 0) return 0;
  const auto* at = static_cast<const char*>(buffer);
  std::int32_t done = 0;
  lastWriteError_ = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(handle_, at + done, count - done, position_ + done);
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so a fixed code is stored in place of a stale one; without the
    // break the loop would retry the same bytes forever.
    if (n <= 0) {
      lastWriteError_ = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::int32_t>(n);
  }
  // Bytes written before an error still count, so the position stands just after the last byte
  // that was taken.
  position_ += done;
  return done;
}

// With a size of 1000, an offset of -100 from the end gives 900. A target past the end is accepted
// and leaves the file's size alone until something is written there.
std::int64_t TLDBFileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t target = offset;
  if (origin == SeekOrigin::Current) target += position_;
  if (origin == SeekOrigin::End) target += GetSize();
  // A file has no position before its start: the move fails and the position stays.
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void ThrowTemporaryFolderError(EngineError code, const char* doing, const std::string& folder, int error,
                               const std::string& details) {
  // An exhausted disk quota is reported as a full folder too. The system's own text follows in the
  // message, so the cause stays visible in the catch-all case.
  const char* why = error == ENOSPC || error == EDQUOT    ? "the folder is full"
                    : error == ENOENT || error == ENOTDIR ? "there is no such folder"
                                                          : "the system refused it";
  throw ELDBException::CreateFmt(code, "Cannot %s the temporary folder %s: %s (%s). %s", doing, folder, why,
                                 std::strerror(error), details);
}

}  // namespace ldb
