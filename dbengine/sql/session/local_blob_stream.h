#pragma once
// TLDBLocalBLOBStream: the stream through which a cursor's owner reads and writes the content
// of one BLOB field of the current record. It wraps the stream that the table's storage made
// for the field (its compressed blocks) and owns it; the cursor keeps it among its open
// streams until it writes the content back into the record or drops it. A stream opened for
// reading refuses every change.

#include <cstdint>
#include <memory>

#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

class TLDBCursor;

enum BlobOpenMode : std::int32_t { bomWrite = 0, bomRead = 1, bomReadWrite = 2 };

class TLDBLocalBLOBStream : public TLDBStream {
public:
  TLDBLocalBLOBStream(std::unique_ptr<TLDBStream> blobData, std::int32_t tableFieldNo,
                      std::int32_t openMode, TLDBCursor* cursor);

  std::int32_t OpenMode() const { return openMode_; }
  bool IsWritable() const { return openMode_ != bomRead; }
  std::int32_t TableFieldNo() const { return tableFieldNo_; }
  TLDBCursor* Cursor() const { return cursor_; }
  // The storage's stream that holds the content.
  TLDBStream& BlobData() const { return *blobData_; }

  std::int64_t GetSize() override { return blobData_->GetSize(); }
  // 10116 "Cannot write to read only stream" in read mode.
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  // 10115 "Cannot write to read only stream" in read mode.
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

private:
  std::unique_ptr<TLDBStream> blobData_;
  std::int32_t tableFieldNo_;
  std::int32_t openMode_;
  TLDBCursor* cursor_;  // not owned
};

}  // namespace ldb
