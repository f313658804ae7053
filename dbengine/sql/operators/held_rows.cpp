#include "dbengine/sql/operators/held_rows.h"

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
  // The row's bytes are added at once, so that a row grows the block once.
  std::size_t rowBytes = 0;
  for (std::size_t i = 0; i < columnCount_; ++i)
    if (!values[i].IsNull()) rowBytes += AlignedSize(values[i].DataSize());
  std::size_t offset = bytes_.size();
  bytes_.resize(offset + rowBytes);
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
  bytes_.reserve(held == 0 ? 0 : bytes_.size() / held * rows);
}

void TLDBHeldRows::GetValue(std::size_t row, std::size_t column, TLDBVariant& value, bool copy) const {
  const THeldCell& cell = Cell(row, column);
  if (cell.Null) {
    value.Clear(cell.Type);
    return;
  }
  value.SetData(bytes_.data() + cell.Offset, cell.Size, cell.Type, copy);
}

}  // namespace ldb
