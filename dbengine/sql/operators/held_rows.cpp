#include "dbengine/sql/operators/held_rows.h"

#include <algorithm>
#include <cstring>

namespace ldb {

namespace {

// Every value starts on an 8-byte boundary, so that a number is read from its own alignment.
constexpr std::size_t kHeldValueAlignment = 8;

}  // namespace

std::size_t TLDBHeldRows::AlignedSize(std::int32_t size) {
  return (static_cast<std::size_t>(size) + kHeldValueAlignment - 1) / kHeldValueAlignment * kHeldValueAlignment;
}

void TLDBHeldRows::Append(const TLDBVariant* values) {
  ++rowCount_;
  // The row's bytes are added at once, so that a row grows the block once at most; the block
  // grows by doubling, its bytes past `bytesUsed_` being room for the rows to come.
  std::size_t rowBytes = 0;
  for (std::size_t i = 0; i < columnCount_; ++i)
    if (!values[i].IsNull()) rowBytes += AlignedSize(values[i].DataSize());
  std::size_t offset = bytesUsed_;
  bytesUsed_ += rowBytes;
  if (bytesUsed_ > bytes_.size()) bytes_.resize(std::max(bytesUsed_, bytes_.size() * 2));
  for (std::size_t i = 0; i < columnCount_; ++i) {
    const TLDBVariant& value = values[i];
    THeldCell& cell = cells_.emplace_back();
    cell.Type = value.DataType();
    cell.Null = value.IsNull();
    if (cell.Null) continue;
    cell.Size = value.DataSize();
    cell.Offset = offset;
    std::memcpy(bytes_.data() + offset, value.Data(), static_cast<std::size_t>(cell.Size));
    offset += AlignedSize(cell.Size);
  }
}

void TLDBHeldRows::Reserve(std::size_t rows) {
  const std::size_t held = RowCount();
  if (rows <= held || columnCount_ == 0) return;
  cells_.reserve(rows * columnCount_);
  if (held > 0) bytes_.resize(std::max(bytes_.size(), bytesUsed_ / held * rows));
}

}  // namespace ldb
