#include "dbengine/sql/operators/held_rows.h"

#include <cstring>

namespace ldb {

namespace {

// Every value starts on an 8-byte boundary, so that a number is read from its own alignment.
constexpr std::size_t kHeldValueAlignment = 8;

}  // namespace

void TLDBHeldRows::Append(const TLDBVariant* values) {
  ++rowCount_;
  for (std::size_t i = 0; i < columnCount_; ++i) {
    const TLDBVariant& value = values[i];
    THeldCell& cell = cells_.emplace_back();
    cell.Type = value.DataType();
    cell.Null = value.IsNull();
    if (cell.Null) continue;
    cell.Size = value.DataSize();
    cell.Offset = bytes_.size();
    const std::size_t size = static_cast<std::size_t>(cell.Size);
    bytes_.resize(cell.Offset + (size + kHeldValueAlignment - 1) / kHeldValueAlignment * kHeldValueAlignment);
    std::memcpy(bytes_.data() + cell.Offset, value.Data(), size);
  }
}

void TLDBHeldRows::GetValue(std::size_t row, std::size_t column, TLDBVariant& value) const {
  const THeldCell& cell = Cell(row, column);
  if (cell.Null) {
    value.Clear(cell.Type);
    return;
  }
  value.SetData(bytes_.data() + cell.Offset, cell.Size, cell.Type, false);
}

}  // namespace ldb
