#include "dbengine/sql/operators/held_rows.h"

#include <algorithm>
#include <cstring>

namespace ldb {

namespace {

// Every value starts on an 8-byte boundary, so that a number is read from its own alignment.
constexpr std::size_t kHeldValueAlignment = 8;

std::size_t AlignedSize(std::size_t size) {
  return (size + kHeldValueAlignment - 1) / kHeldValueAlignment * kHeldValueAlignment;
}

}  // namespace

TLDBHeldRows::TLDBHeldRows(std::size_t columnCount, std::size_t firstBlockCells)
    : columnCount_(columnCount),
      firstCells_(firstBlockCells),
      growingBlocks_(static_cast<std::size_t>(std::countr_zero(kCellsPerBlock / firstBlockCells))) {}

std::uint8_t* TLDBHeldRows::NewBytes(std::size_t size) {
  size = AlignedSize(size);
  if (size > freeByteCount_) {
    // A value longer than half a block gets a block of its own; the open block keeps its room.
    if (size > kBytesPerBlock / 2) {
      heldBytes_ += size;
      return byteBlocks_.emplace_back(MakeEngineArray<std::uint8_t>(size)).get();
    }
    // Each block twice the one before up to a whole block, and at least as long as the value.
    std::size_t blockSize = openByteBlockSize_ == 0 ? std::min(firstCells_ * sizeof(THeldCell), kBytesPerBlock)
                                                    : std::min(openByteBlockSize_ * 2, kBytesPerBlock);
    while (blockSize < size) blockSize *= 2;
    heldBytes_ += blockSize;
    freeBytes_ = byteBlocks_.emplace_back(MakeEngineArray<std::uint8_t>(blockSize)).get();
    freeByteCount_ = blockSize;
    openByteBlockSize_ = blockSize;
  }
  std::uint8_t* bytes = freeBytes_;
  freeBytes_ += size;
  freeByteCount_ -= size;
  return bytes;
}

void TLDBHeldRows::OpenCellBlock() {
  // Called with every cell of the blocks before this one taken.
  const std::size_t block = CellBlockOf(cellCount_ + firstCells_);
  const std::size_t size = CellBlockSize(block);
  if (block == cellBlocks_.size()) {
    cellBlocks_.push_back(MakeEngineArray<THeldCell>(size));
    heldBytes_ += size * sizeof(THeldCell);
  }
  freeCells_ = cellBlocks_[block].get();
  freeCellCount_ = size;
}

void TLDBHeldRows::CopyBytes(THeldCell& cell, const std::uint8_t* data, std::size_t size) {
  if (size <= kInlineSize) {
    if (size > 0) std::memcpy(cell.Value, data, size);
    return;
  }
  std::uint8_t* bytes = NewBytes(size);
  std::memcpy(bytes, data, size);
  std::memcpy(cell.Value, &bytes, sizeof bytes);
}

[[gnu::hot]] void TLDBHeldRows::Clear() {
  rowCount_ = 0;
  cellCount_ = 0;
  if (cellBlocks_.size() > 1) cellBlocks_.resize(1);
  heldBytes_ = cellBlocks_.size() * firstCells_ * sizeof(THeldCell);
  // The first block of cells is open again at once.
  freeCells_ = cellBlocks_.empty() ? nullptr : cellBlocks_.front().get();
  freeCellCount_ = cellBlocks_.empty() ? 0 : firstCells_;
  // The open block of bytes is kept at the front; a block of one long value is never open.
  // Rows of a few short values, a statement's usual result, leave nothing to look for.
  if (freeBytes_ == nullptr) {
    byteBlocks_.clear();
    freeByteCount_ = 0;
    return;
  }
  const std::uint8_t* openBlock = freeBytes_ + freeByteCount_ - openByteBlockSize_;
  if (byteBlocks_.size() > 1) {
    const auto open = std::find_if(byteBlocks_.begin(), byteBlocks_.end(),
                                   [&](const EngineArray<std::uint8_t>& block) { return block.get() == openBlock; });
    std::swap(*open, byteBlocks_.front());
    byteBlocks_.resize(1);
  }
  freeBytes_ = byteBlocks_.front().get();
  freeByteCount_ = openByteBlockSize_;
  heldBytes_ += openByteBlockSize_;
}

}  // namespace ldb
