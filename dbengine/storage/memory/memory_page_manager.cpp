/*
 * Stores numbered pages as separate heap blocks, with one bit per number telling whether it is
 * taken. Adding a page picks a number, makes sure its block exists and lends that block to the
 * page object; reading lends it again, and removal clears just the bit. Saving and loading carry
 * the counters, bits and blocks as one stream image, so both must keep the same item order.
 */
#include "dbengine/storage/memory/memory_page_manager.h"

#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

TLDBMemoryPageManager::TLDBMemoryPageManager() : TLDBPageManager(kPageSize, 0) {}

TLDBMemoryPageManager::~TLDBMemoryPageManager() { FreeBuffers(); }

// Frees the blocks but leaves the bits and counters as they were, so a caller that goes on using
// the store must replace those too, as LoadFromStream does.
void TLDBMemoryPageManager::FreeBuffers() {
  for (std::uint8_t*& buffer : pageBuffers_) EngineMemoryManager.FreeAndNillMem(buffer);
  pageBuffers_.clear();
}

// The range tests come first, so a negative or too large number gives false without reaching
// GetBit.
bool TLDBMemoryPageManager::IsAllocated(std::int32_t pageNo) const {
  return pageNo >= 0 && pageNo < allocationBits_.BitCount() && allocationBits_.GetBit(pageNo);
}

// Capacity rises in whole steps: with a step of 50, a minimum of 51 takes it from 50 to 100. The
// step must be positive or the loop would not end.
void TLDBMemoryPageManager::GrowCapacity(std::int32_t minimum) {
  while (pageCapacity_ < minimum) pageCapacity_ += pageGrowthStep_;
  allocationBits_.SetSize(pageCapacity_);
}

void TLDBMemoryPageManager::InternalAddPage(TLDBPage& page) {
  std::int64_t free = -1;
  std::int32_t pageNo = 0;
  // A free bit counts only up to maxPageNo_. With pages 0 to 4 added and 2 removed, 2 is reused;
  // with none removed, the next number is 5. In an empty store maxPageNo_ is -1, so the first page
  // gets 0.
  if (allocationBits_.FindFirst(false, free) && free <= maxPageNo_) {
    pageNo = static_cast<std::int32_t>(free);
  } else {
    pageNo = maxPageNo_ + 1;
    if (pageNo >= pageCapacity_) GrowCapacity(pageNo + 1);
  }
  // The buffers before the number is marked taken: memory running out while they grow leaves
  // the number free, and the buffers made so far stay for the next page.
  if (pageNo >= static_cast<std::int32_t>(pageBuffers_.size())) {
    const std::size_t newSize = std::max<std::size_t>(static_cast<std::size_t>(pageNo) + 1,
                                                      pageBuffers_.size() + pageGrowthStep_);
    // Reserving first means push_back cannot fail on reallocation and lose a block just allocated.
    pageBuffers_.reserve(newSize);
    while (pageBuffers_.size() < newSize)
      pageBuffers_.push_back(static_cast<std::uint8_t*>(EngineMemoryManager.AllocMem(kPageSize)));
  } else {
    std::memset(pageBuffers_[static_cast<std::size_t>(pageNo)], 0, kPageSize);
  }
  ++pageCount_;
  allocationBits_.SetBit(pageNo, true);
  if (pageNo > maxPageNo_) maxPageNo_ = pageNo;
  page.PageNo = pageNo;
  // Changes made through the page object land directly in the store. Later growth of the vector
  // moves the pointers, not the blocks, so a borrowed address stays valid.
  page.BorrowBuffer(pageBuffers_[static_cast<std::size_t>(pageNo)]);
}

void TLDBMemoryPageManager::InternalRemovePage(std::int32_t pageNo) {
  // Removing a free number does nothing, which keeps pageCount_ from dropping twice. maxPageNo_ is
  // not lowered by a removal.
  if (!IsAllocated(pageNo)) return;
  --pageCount_;
  allocationBits_.SetBit(pageNo, false);
}

bool TLDBMemoryPageManager::InternalReadPage(TLDBPage& page) {
  if (!IsAllocated(page.PageNo))
    throw ELDBException(EngineError::MemoryPageToReadNotAllocated, "Not released page is allocated");
  page.BorrowBuffer(pageBuffers_[static_cast<std::size_t>(page.PageNo)]);
  return true;
}

void TLDBMemoryPageManager::InternalWritePage(TLDBPage& page) {
  if (!IsAllocated(page.PageNo))
    throw ELDBException(EngineError::MemoryPageToWriteNotAllocated, "Not released page is allocated");
  std::uint8_t* stored = pageBuffers_[static_cast<std::size_t>(page.PageNo)];
  // A page that borrowed its block has already changed the stored bytes; only one with its own
  // buffer needs the copy.
  if (page.OwnsBuffer() && page.Buffer() != stored) std::memcpy(stored, page.Buffer(), kPageSize);
}

void TLDBMemoryPageManager::SaveToStream(TLDBStream& stream) {
  const std::uint16_t pageSize = PageSize();
  const std::uint16_t headerSize = PageHeaderSize();
  WriteStreamBuffer(&pageCapacity_, 4, stream, EngineError::CannotWriteMemoryPageCapacity);
  WriteStreamBuffer(&maxPageNo_, 4, stream, EngineError::CannotWriteMemoryMaxPageNo);
  WriteStreamBuffer(&pageGrowthStep_, 4, stream, EngineError::CannotWriteMemoryPageGrowthStep);
  WriteStreamBuffer(&pageSize, 2, stream, EngineError::CannotWriteMemoryPageSize);
  WriteStreamBuffer(&headerSize, 2, stream, EngineError::CannotWriteMemoryPageHeaderSize);
  WriteStreamBuffer(&pageCount_, 4, stream, EngineError::CannotWriteMemoryPageCount);
  allocationBits_.SaveToStream(stream);
  // Writes a block for each number within capacity, free ones included, because the loader reads
  // exactly that many. Capacity can exceed the blocks when memory ran out after GrowCapacity;
  // those numbers are written as zeros.
  for (std::int32_t pageNo = 0; pageNo < pageCapacity_; ++pageNo) {
    static const std::uint8_t kEmptyPage[kPageSize] = {};
    const std::uint8_t* bytes = pageNo < static_cast<std::int32_t>(pageBuffers_.size())
                                    ? pageBuffers_[static_cast<std::size_t>(pageNo)]
                                    : kEmptyPage;
    WriteStreamBuffer(bytes, kPageSize, stream, EngineError::CannotWriteMemoryPage);
  }
}

void TLDBMemoryPageManager::LoadFromStream(TLDBStream& stream) {
  // Everything is read into locals, so a failed read leaves the current store as it was.
  std::int32_t capacity = 0;
  std::int32_t maxPageNo = 0;
  std::int32_t growthStep = 0;
  std::uint16_t pageSize = 0;
  std::uint16_t headerSize = 0;
  std::int32_t pageCount = 0;
  ReadStreamBuffer(&capacity, 4, stream, EngineError::CannotReadMemoryPageCapacity);
  ReadStreamBuffer(&maxPageNo, 4, stream, EngineError::CannotReadMemoryMaxPageNo);
  ReadStreamBuffer(&growthStep, 4, stream, EngineError::CannotReadMemoryPageGrowthStep);
  ReadStreamBuffer(&pageSize, 2, stream, EngineError::CannotReadMemoryPageSize);
  ReadStreamBuffer(&headerSize, 2, stream, EngineError::CannotReadMemoryPageHeaderSize);
  ReadStreamBuffer(&pageCount, 4, stream, EngineError::CannotReadMemoryPageCount);
  TLDBBitsArray bits;
  bits.LoadFromStream(stream);
  std::vector<std::uint8_t*> buffers;
  try {
    for (std::int32_t pageNo = 0; pageNo < capacity; ++pageNo) {
      buffers.push_back(static_cast<std::uint8_t*>(EngineMemoryManager.AllocMem(kPageSize)));
      ReadStreamBuffer(buffers.back(), kPageSize, stream, EngineError::CannotReadMemoryPage);
    }
  } catch (...) {
    // The vector holds raw pointers and would not free the blocks itself.
    for (std::uint8_t*& buffer : buffers) EngineMemoryManager.FreeAndNillMem(buffer);
    throw;
  }
  // Only a complete store replaces the current one.
  FreeBuffers();
  pageBuffers_ = std::move(buffers);
  allocationBits_ = std::move(bits);
  pageCapacity_ = capacity;
  maxPageNo_ = maxPageNo;
  // A step of zero or less becomes 50, since GrowCapacity could not finish with it.
  pageGrowthStep_ = growthStep > 0 ? growthStep : kPageGrowthStep;
  pageCount_ = pageCount;
}

}  // namespace ldb
