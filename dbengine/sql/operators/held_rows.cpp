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
  for (std::size_t i = 0; i < columnCount_; ++i) {
    const TLDBVariant& value = values[i];
    THeldCell& cell = cells_.emplace_back();
    cell.Type = value.DataType();
    cell.Null = value.IsNull();
    if (cell.Null) continue;
    cell.Size = value.DataSize();
    cell.Offset = bytesUsed_;
    const std::size_t room = AlignedSize(cell.Size);
    // The block grows by doubling, its bytes past `bytesUsed_` being room for the values to
    // come, so that holding a value seldom moves the block.
    if (bytesUsed_ + room > bytes_.size()) bytes_.resize(std::max(bytesUsed_ + room, bytes_.size() * 2));
    std::memcpy(bytes_.data() + bytesUsed_, value.Data(), static_cast<std::size_t>(cell.Size));
    bytesUsed_ += room;
  }
}

void TLDBHeldRows::Reserve(std::size_t rows) {
  const std::size_t held = RowCount();
  if (rows <= held || columnCount_ == 0) return;
  cells_.reserve(rows * columnCount_);
  if (held > 0) bytes_.resize(std::max(bytes_.size(), bytesUsed_ / held * rows));
}

}  // namespace ldb
