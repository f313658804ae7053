/*
 * Works on a memory copy of the whole field value. The constructor loads it when the mode calls
 * for that, reads, writes and seeks touch only the copy, and the destructor hands it back to the
 * field if something changed. The field must therefore outlive the stream, and the new value is
 * not in the field until the stream is freed.
 */
#include "dbengine/components/ldb_blob_stream.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/data/field.h"

namespace ldb {

TLDBBLOBStream::TLDBBLOBStream(TLDBDataSet& dataSet, data::TField& field, TBlobStreamMode mode)
    : field_(field) {
  // Every mode but bmRead counts as writing and needs an editable dataset.
  const bool writing = mode != TBlobStreamMode::bmRead;
  if (writing && dataSet.ReadOnly())
    throw ELDBException(EngineError::ReadOnlyDatasetCannotWriteBlob, "Dataset is in read only mode");
  if (writing && dataSet.State() != data::dsEdit && dataSet.State() != data::dsInsert) {
    throw ELDBException(EngineError::DatasetNotInEditOrInsertMode, "Dataset not in edit or insert mode");
  }
  // The old value is not loaded for bmWrite. If nothing is then written, the destructor leaves the
  // field as it was.
  if (mode == TBlobStreamMode::bmWrite) return;
  const data::TBytes bytes = field.AsBlob();
  contents_.assign(bytes.begin(), bytes.end());
}

TLDBBLOBStream::~TLDBBLOBStream() {
  if (!Modified()) return;
  try {
    if (data::IsMemoFieldType(field_.DataType())) {
      field_.SetAsString(contents_);
    } else {
      field_.SetAsBlob(data::TBytes(contents_.begin(), contents_.end()));
    }
  } catch (const std::exception&) {
    // A destructor must not raise; the field keeps the value it had.
  }
}

void TLDBBLOBStream::SetSize(std::int64_t newSize) {
  // A negative size counts as 0; growing fills the new part with zero bytes.
  const auto size = static_cast<std::size_t>(std::max<std::int64_t>(newSize, 0));
  if (size == contents_.size()) return;
  contents_.resize(size);
  // Shrinking pulls the position back, so it does not point past the end.
  position_ = std::min<std::int64_t>(position_, static_cast<std::int64_t>(size));
  SetModified(true);
}

std::int32_t TLDBBLOBStream::Read(void* buffer, std::int32_t count) {
  const std::int64_t available = static_cast<std::int64_t>(contents_.size()) - position_;
  // With 10 bytes, position 8 and a count of 5, 2 bytes are read; a negative count or a position
  // at the end reads 0.
  const auto moved = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(available, 0)));
  if (moved > 0) std::memcpy(buffer, contents_.data() + position_, static_cast<std::size_t>(moved));
  position_ += moved;
  return moved;
}

std::int32_t TLDBBLOBStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  const auto end = static_cast<std::size_t>(position_) + static_cast<std::size_t>(count);
  // Grows only when the write passes the end: 5 bytes at position 8 of 10 make the size 13, while
  // a write inside replaces bytes and keeps the size.
  if (end > contents_.size()) contents_.resize(end);
  std::memcpy(contents_.data() + position_, buffer, static_cast<std::size_t>(count));
  position_ = static_cast<std::int64_t>(end);
  SetModified(true);
  return count;
}

std::int64_t TLDBBLOBStream::Seek(std::int64_t offset, SeekOrigin origin) {
  const std::int64_t base = origin == SeekOrigin::Beginning ? 0
                            : origin == SeekOrigin::Current ? position_
                                                            : static_cast<std::int64_t>(contents_.size());
  // Keeps the position from 0 to the size, which the pointer arithmetic in Read and Write relies
  // on.
  position_ = std::clamp<std::int64_t>(base + offset, 0, static_cast<std::int64_t>(contents_.size()));
  return position_;
}

}  // namespace ldb
