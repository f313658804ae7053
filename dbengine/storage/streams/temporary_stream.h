#pragma once
// A stream that keeps its data in memory up to a limit and then moves it, once and for
// good, to a temporary file that disappears when the stream closes.

#include <memory>
#include <string>

#include "dbengine/storage/streams/file_stream.h"
#include "dbengine/storage/streams/memory_stream.h"

namespace ldb {

class TLDBTemporaryStream : public TLDBStream {
public:
  static constexpr std::int32_t kMemoryLimit = 1048576;

  // A memory-only stream never moves to a file, whatever its size.
  explicit TLDBTemporaryStream(bool memoryOnly = false);

  std::int64_t GetSize() override;
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  bool InMemory() const { return memoryStream_ != nullptr; }
  // Name of the file once the data has moved there; empty while in memory.
  const std::string& FileName() const { return fileName_; }

private:
  TLDBStream& Current();
  void MoveToFile();

  bool memoryOnly_;
  std::unique_ptr<TLDBMemoryStream> memoryStream_;
  std::unique_ptr<TLDBFileStream> fileStream_;
  std::string fileName_;
};

}  // namespace ldb
