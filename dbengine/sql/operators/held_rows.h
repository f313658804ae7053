#pragma once
// TLDBHeldRows: rows of an operator kept in memory with only the columns the query reads,
// for an operator that needs its child's rows in an order of its own (the build side of a
// join, the rows of a grouping, a result to be sorted). The values are packed into one
// growing block, so that holding a row costs no allocation of its own; a value read back
// refers to the held bytes, which stay while the rows do.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBHeldRows {
public:
  // Rows of `columnCount` values each.
  explicit TLDBHeldRows(std::size_t columnCount) : columnCount_(columnCount) {}

  // Copies one row of values, `ColumnCount()` of them.
  void Append(const TLDBVariant* values);
  // Makes room for `rows` rows in all, each taken to need the bytes the rows held so far need
  // on average, so that rows whose number is known are held without the block growing.
  void Reserve(std::size_t rows);

  std::size_t ColumnCount() const { return columnCount_; }
  std::size_t RowCount() const { return rowCount_; }
  bool IsNull(std::size_t row, std::size_t column) const { return Cell(row, column).Null; }
  std::uint8_t DataType(std::size_t row, std::size_t column) const { return Cell(row, column).Type; }
  // The held value, referring to the held bytes, or with `copy` a value of its own. Read for
  // every value of a result, so inline.
  void GetValue(std::size_t row, std::size_t column, TLDBVariant& value, bool copy = false) const {
    const THeldCell& cell = Cell(row, column);
    if (cell.Null)
      value.Clear(cell.Type);
    else
      value.SetData(bytes_.data() + cell.Offset, cell.Size, cell.Type, copy);
  }

private:
  struct THeldCell {
    std::size_t Offset = 0;
    std::int32_t Size = 0;
    std::uint8_t Type = 0;
    bool Null = true;
  };

  // A value's room: its size rounded up to the alignment of every value.
  static std::size_t AlignedSize(std::int32_t size);
  const THeldCell& Cell(std::size_t row, std::size_t column) const { return cells_[row * columnCount_ + column]; }

  std::size_t columnCount_;
  std::size_t rowCount_ = 0;
  std::vector<THeldCell> cells_;
  std::vector<std::uint8_t> bytes_;
  std::size_t bytesUsed_ = 0;  // the held values' bytes, at the start of `bytes_`
};

}  // namespace ldb
