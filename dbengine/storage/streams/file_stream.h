#pragma once
// A stream over an operating-system file, optionally removed when it closes.

#include <string>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

class TLDBFileStream : public TLDBStream {
public:
  // Mode that creates the file, replacing any file of that name, for reading and writing.
  static constexpr std::uint16_t kCreateMode = 0xFFFF;
  // Other modes open an existing file: the low two bits choose read (0), write (1) or
  // read-write (2) access.
  static constexpr std::uint16_t kOpenRead = 0;
  static constexpr std::uint16_t kOpenWrite = 1;
  static constexpr std::uint16_t kOpenReadWrite = 2;

  TLDBFileStream(const std::string& fileName, bool deleteOnClose, std::uint16_t mode);
  // A new unique file in the temporary folder (TMPDIR, else /tmp) named with the prefix "ZOR",
  // made and opened in one step and removed from the folder at once, so that it lives only as
  // long as the stream and no moment leaves it behind. A folder that cannot take it (missing,
  // not a folder, refused, full) fails with 10104 naming the folder and the system's error.
  struct TNewTemporaryFile {};
  static constexpr TNewTemporaryFile kNewTemporaryFile{};
  explicit TLDBFileStream(TNewTemporaryFile);
  ~TLDBFileStream() override;

  std::int64_t GetSize() override;
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  const std::string& FileName() const { return fileName_; }
  // The system's error of the last write that wrote less than asked (ENOSPC where the system
  // took no more bytes without naming one); 0 after a whole write.
  int LastWriteError() const { return lastWriteError_; }

private:
  int handle_ = -1;
  std::string fileName_;
  std::int64_t position_ = 0;
  int lastWriteError_ = 0;
};

// The error of a temporary file of the engine that could not be made or written, so that the
// user learns where and why: "Cannot <doing> the temporary folder <folder>: <why> (<system's
// error>). <details>", the folder being full where it is.
[[noreturn]] void ThrowTemporaryFolderError(EngineError code, const char* doing, const std::string& folder,
                                            int error, const std::string& details);

}  // namespace ldb
