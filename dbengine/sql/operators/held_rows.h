#pragma once
// TLDBHeldRows: rows of an operator kept in memory with only the columns the query reads,
// for an operator that needs its child's rows in an order of its own (the build side of a
// join, the rows of a grouping, a result to be sorted). A value of up to eight bytes (a
// number, a date) is kept in its cell; a longer one goes into blocks of bytes. Cells and
// bytes fill blocks that never move, so that holding a row costs no allocation of its own and
// no earlier row is ever copied again as the rows grow; a value read back refers to the held
// bytes, which stay while the rows do. The blocks may start small and double up to a whole
// block, for sets that are many and mostly hold a few rows (the values a DISTINCT aggregate
// met in each group).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBHeldRows {
public:
  // Rows of `columnCount` values each, the first block of cells taking `firstBlockCells` (a
  // power of two, at most a whole block) and the first block of bytes as many bytes as those
  // cells.
  explicit TLDBHeldRows(std::size_t columnCount, std::size_t firstBlockCells = kCellsPerBlock);

  // Copies one row of values, `ColumnCount()` of them.
  void Append(const TLDBVariant* values) {
    for (std::size_t i = 0; i < columnCount_; ++i) AddValue(values[i]);
    EndRow();
  }
  // A row copied value by value instead: one Add per column in column order, then EndRow.
  // Copying a row runs for every row a result holds, so inline.
  void AddValue(const TLDBVariant& value) {
    if (value.IsNull())
      AddNull(value.DataType());
    else
      AddBytes(value.Data(), value.DataSize(), value.DataType());
  }
  void AddNull(std::uint8_t type) {
    THeldCell& cell = NewCell();
    cell.Type = type;
    cell.Null = true;
    cell.Size = 0;
  }
  void AddBytes(const std::uint8_t* data, std::int32_t size, std::uint8_t type) {
    THeldCell& cell = NewCell();
    cell.Type = type;
    cell.Null = false;
    cell.Size = size;
    // An integer of four or eight bytes, the usual value, is copied without a call.
    const auto length = static_cast<std::size_t>(size);
    if (length == sizeof(std::uint64_t))
      std::memcpy(cell.Value, data, sizeof(std::uint64_t));
    else if (length == sizeof(std::uint32_t))
      std::memcpy(cell.Value, data, sizeof(std::uint32_t));
    else
      CopyBytes(cell, data, length);
  }
  void EndRow() { ++rowCount_; }
  // Forgets every row but keeps the first block of cells and the open block of bytes, for
  // rows held anew: a statement run again for a row or two allocates nothing.
  void Clear();

  std::size_t ColumnCount() const { return columnCount_; }
  std::size_t RowCount() const { return rowCount_; }
  // The memory the rows take, in bytes.
  std::size_t HeldBytes() const { return heldBytes_; }
  // Whether the rows fill a whole block of cells, or a megabyte where their values are long:
  // the least a batch holds before it is written as a sorted run, so that a small working
  // memory does not make a run of every row whose long text opens a block of bytes.
  bool FillRunFloor() const { return cellCount_ >= kCellsPerBlock || heldBytes_ >= kRunFloorBytes; }
  bool IsNull(std::size_t row, std::size_t column) const { return Cell(row, column).Null; }
  std::uint8_t DataType(std::size_t row, std::size_t column) const { return Cell(row, column).Type; }
  // Asks the processor to fetch the row's cells ahead of reading them: rows read in an order
  // of their own (a sort's) jump about the held cells, each row a wait on memory otherwise.
  // Inlined before the compiler judges what calls do, which would find this one without effect.
  [[gnu::always_inline]] void Prefetch(std::size_t row) const {
    if (columnCount_ == 0) return;
    __builtin_prefetch(&Cell(row, 0));
    __builtin_prefetch(&Cell(row, columnCount_ - 1));
  }
  // The held value, referring to the held bytes, or with `copy` a value of its own. Read for
  // every value of a result, so inline.
  void GetValue(std::size_t row, std::size_t column, TLDBVariant& value, bool copy = false) const {
    const THeldCell& cell = Cell(row, column);
    if (cell.Null) {
      value.Clear(cell.Type);
      return;
    }
    const std::uint8_t* bytes = cell.Value;
    if (static_cast<std::size_t>(cell.Size) > kInlineSize) std::memcpy(&bytes, cell.Value, sizeof bytes);
    value.SetData(bytes, cell.Size, cell.Type, copy);
  }

private:
  static constexpr std::size_t kInlineSize = 8;
  // Left uninitialised when its block is made: Append writes every cell it counts.
  struct THeldCell {
    // The value itself, or where its bytes are when it is longer than kInlineSize; on an
    // 8-byte boundary, so that a number is read from its own alignment.
    alignas(8) std::uint8_t Value[kInlineSize];
    std::int32_t Size;
    std::uint8_t Type;
    bool Null;
  };
  static constexpr std::size_t kCellsPerBlock = 4096;
  static constexpr std::size_t kBytesPerBlock = 65536;
  static constexpr std::size_t kRunFloorBytes = std::size_t{1} << 20;

  THeldCell& NewCell() {
    if (freeCellCount_ == 0) OpenCellBlock();
    --freeCellCount_;
    ++cellCount_;
    return *freeCells_++;
  }
  // A value of any other size into its cell, or into held bytes the cell points to.
  void CopyBytes(THeldCell& cell, const std::uint8_t* data, std::size_t size);
  const THeldCell& Cell(std::size_t row, std::size_t column) const {
    const std::size_t place = row * columnCount_ + column + firstCells_;
    const std::size_t block = CellBlockOf(place);
    return cellBlocks_[block][place >= kCellsPerBlock ? place % kCellsPerBlock : place - (firstCells_ << block)];
  }
  // Counted from firstCells_ (its "place"), the cells of the growing blocks run block by block
  // from one power of two to the next, so that a cell's highest bit tells its block; the whole
  // blocks follow, one to each multiple of kCellsPerBlock.
  std::size_t CellBlockOf(std::size_t place) const {
    if (place >= kCellsPerBlock) [[likely]]
      return place / kCellsPerBlock - 1 + growingBlocks_;
    return static_cast<std::size_t>(std::bit_width(place) - std::bit_width(firstCells_));
  }
  std::size_t CellBlockSize(std::size_t block) const {
    return block < growingBlocks_ ? firstCells_ << block : kCellsPerBlock;
  }
  // Room for `size` bytes on an 8-byte boundary.
  std::uint8_t* NewBytes(std::size_t size);
  // Opens a new block of cells, made or kept from before, for the next cells.
  void OpenCellBlock();

  std::size_t columnCount_;
  std::size_t firstCells_;      // in the first block of cells
  std::size_t growingBlocks_;   // blocks of cells smaller than a whole one, before the whole ones
  std::size_t rowCount_ = 0;
  std::size_t cellCount_ = 0;
  std::size_t heldBytes_ = 0;
  // The engine's memory manager counts the blocks, as the memory of the query holding them.
  std::vector<EngineArray<THeldCell>> cellBlocks_;
  std::vector<EngineArray<std::uint8_t>> byteBlocks_;
  THeldCell* freeCells_ = nullptr;  // the rest of the open block of cells
  std::size_t freeCellCount_ = 0;
  std::uint8_t* freeBytes_ = nullptr;  // the rest of the last block of bytes
  std::size_t freeByteCount_ = 0;
  std::size_t openByteBlockSize_ = 0;  // of the block freeBytes_ is in
};

}  // namespace ldb
