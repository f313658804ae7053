/*
 * Forwards each stream call to whichever of two backing streams is present, memory first. A write
 * that would take the memory stream past the limit first moves everything to a temporary file,
 * after which the calls go there.
 */
#include "dbengine/storage/streams/temporary_stream.h"

namespace ldb {

TLDBTemporaryStream::TLDBTemporaryStream(bool memoryOnly)
    : memoryOnly_(memoryOnly), memoryStream_(std::make_unique<TLDBMemoryStream>()) {}

TLDBStream& TLDBTemporaryStream::Current() {
  if (memoryStream_) return *memoryStream_;
  return *fileStream_;
}

std::int64_t TLDBTemporaryStream::GetSize() { return Current().GetSize(); }
void TLDBTemporaryStream::SetSize(std::int64_t newSize) { Current().SetSize(newSize); }
std::int32_t TLDBTemporaryStream::Read(void* buffer, std::int32_t count) {
  return Current().Read(buffer, count);
}
std::int64_t TLDBTemporaryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  return Current().Seek(offset, origin);
}

std::int32_t TLDBTemporaryStream::Write(const void* buffer, std::int32_t count) {
  // The test adds count to the whole size, not to the position, so overwriting old bytes near the
  // limit can also cause the move.
  if (memoryStream_ && !memoryOnly_ && memoryStream_->GetSize() + count > kMemoryLimit) MoveToFile();
  return Current().Write(buffer, count);
}

void TLDBTemporaryStream::MoveToFile() {
  auto file = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
  file->LoadFromStream(*memoryStream_);
  file->SetPosition(memoryStream_->GetPosition());
  fileName_ = file->FileName();
  // The members change only once the copy is complete, so a failed copy leaves memory as the
  // current stream.
  fileStream_ = std::move(file);
  memoryStream_.reset();
}

}  // namespace ldb
