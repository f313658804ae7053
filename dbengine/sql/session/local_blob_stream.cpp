/*
 * Passes stream calls on to the wrapped BLOB stream, after checking the open mode for those that
 * change it.
 */
#include "dbengine/sql/session/local_blob_stream.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBLocalBLOBStream::TLDBLocalBLOBStream(std::unique_ptr<TLDBStream> blobData,
                                         std::int32_t tableFieldNo, std::int32_t openMode,
                                         TLDBCursor* cursor)
    : blobData_(std::move(blobData)),
      tableFieldNo_(tableFieldNo),
      openMode_(openMode),
      cursor_(cursor) {
  // The other methods use blobData_ without a test, so a null stream must not get past
  // construction.
  if (!blobData_) throw ELDBException(EngineError::BlobDataMissing, "Nil pointer occured");
}

void TLDBLocalBLOBStream::SetSize(std::int64_t newSize) {
  // The mode is checked first, so a refused call leaves the content untouched.
  if (!IsWritable()) throw ELDBException(EngineError::BlobNotResizable, "Cannot write to read only stream");
  blobData_->SetSize(newSize);
}

// Reading has no mode check, so it is passed on for a stream opened with bomWrite too.
std::int32_t TLDBLocalBLOBStream::Read(void* buffer, std::int32_t count) {
  return blobData_->Read(buffer, count);
}

std::int32_t TLDBLocalBLOBStream::Write(const void* buffer, std::int32_t count) {
  if (!IsWritable()) throw ELDBException(EngineError::BlobNotWritable, "Cannot write to read only stream");
  return blobData_->Write(buffer, count);
}

std::int64_t TLDBLocalBLOBStream::Seek(std::int64_t offset, SeekOrigin origin) {
  return blobData_->Seek(offset, origin);
}

}  // namespace ldb
