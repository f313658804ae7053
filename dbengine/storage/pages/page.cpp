/*
 * Manages a page object's memory, its buffer and the record of which bytes changed. Page objects
 * come from a shared pool, while buffers are either owned, and returned to the engine memory
 * manager, or borrowed and merely let go. MarkChanged collects byte ranges that KnownChanges hands
 * out; a header write or a buffer expansion makes them unknown, so that the whole page counts as
 * possibly changed.
 */
#include "dbengine/storage/pages/page.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/line_aligned_block_pool.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

namespace {

// constinit has the pool initialised at compile time, so it is usable by pages created during the
// start-up of other source files.
constinit TLDBLineAlignedBlockPool PageObjects(sizeof(TLDBPage));

}  // namespace

void* TLDBPage::operator new(std::size_t size, std::align_val_t alignment) {
  // The pool's blocks have one size and alignment; a larger object, such as one of a derived
  // class, would run past its block.
  if (size > PageObjects.BlockSize() || static_cast<std::size_t>(alignment) > kCacheLineBytes)
    throw std::bad_alloc();
  void* page = PageObjects.Take();
  if (page == nullptr) throw std::bad_alloc();
  return page;
}

void TLDBPage::operator delete(void* page, std::align_val_t) noexcept { PageObjects.GiveBack(page); }

TLDBPage::~TLDBPage() { FreeBuffer(); }

TLDBPage::TLDBPage(TLDBPageManager& owner) : headerSize_(owner.PageHeaderSize()), owner_(owner) {}

void TLDBPage::AllocBuffer() {
  // Leaves buffer_ null, so a request below that throws does not leave the page pointing at freed
  // memory.
  FreeBuffer();
  // Aligned to a cache line: the page header and the header of the page's contents after it
  // are then read in one line.
  buffer_ = static_cast<std::uint8_t*>(EngineMemoryManager.GetLineAlignedArray(owner_.PageSize()));
  std::memset(buffer_, 0, owner_.PageSize());
  bufferSize_ = owner_.PageSize();
  ownsBuffer_ = true;
  InitHeader();
}

void TLDBPage::FreeBuffer() {
  if (buffer_ == nullptr) return;
  // bufferSize_ rather than the page size, because an expanded buffer is longer.
  if (ownsBuffer_) EngineMemoryManager.FreeLineAlignedArray(buffer_, bufferSize_);
  buffer_ = nullptr;
  ownsBuffer_ = true;
}

void TLDBPage::BorrowBuffer(std::uint8_t* buffer) {
  FreeBuffer();
  buffer_ = buffer;
  ownsBuffer_ = false;
}

void TLDBPage::ExpandBuffer(std::int32_t newSize) {
  if (buffer_ == nullptr) throw ELDBException(EngineError::InvalidPageBuffer, "Invalid page buffer. Buffer is Nil");
  if (newSize < owner_.PageSize())
    throw ELDBException(EngineError::InvalidPageModification, "Invalid page modification");
  // bufferSize_ is not kept for a borrowed buffer, which is taken to be one page long.
  const std::int32_t oldSize = ownsBuffer_ ? bufferSize_ : owner_.PageSize();
  auto* grown = static_cast<std::uint8_t*>(EngineMemoryManager.GetLineAlignedArray(newSize));
  // Copied before FreeBuffer lets the old bytes go. Growing 4096 bytes to 6000 copies 4096; the
  // remaining 1904 are not set here.
  std::memcpy(grown, buffer_, static_cast<std::size_t>(std::min(oldSize, newSize)));
  FreeBuffer();
  ForgetKnownChanges();
  buffer_ = grown;
  bufferSize_ = newSize;
  ownsBuffer_ = true;
}

void TLDBPage::InitHeader() {
  // With a shorter header these writes would run into the data area.
  if (buffer_ == nullptr || owner_.PageHeaderSize() < kPageHeaderFieldsSize) return;
  std::memset(buffer_, 0, static_cast<std::size_t>(kPageHeaderFieldsSize));
  std::memcpy(buffer_, "LDBP", 4);
  WriteInt32(kPageNextPageOffset, -1);
  WriteInt32(kPageTableIDOffset, -1);
  WriteInt32(kPageSecondLinkOffset, -1);
}

void TLDBPage::MarkChanged(std::int32_t offset, std::int32_t length) {
  if (!Dirty.dirty_) {
    Dirty.dirty_ = true;
    Dirty.changesKnown_ = true;
    knownChangeCount_ = 0;
  }
  // A page made dirty by plain assignment stays unknown: a range told now would hide the earlier,
  // untold change.
  if (!Dirty.changesKnown_) return;
  if (knownChangeCount_ < knownChanges_.size()) {
    knownChanges_[knownChangeCount_++] = {offset, length};
    return;
  }
  // No room for another range: all become one, from the lowest byte told to the highest.
  std::int32_t start = offset;
  // Example: {10,4}, {50,2}, {100,8} and {30,1} are held and {200,4} arrives. The lowest start is
  // 10 and the highest end 204, so {10,194} replaces them and three places are free again.
  std::int32_t end = offset + length;
  for (const ByteRange& range : knownChanges_) {
    start = std::min(start, range.Start);
    end = std::max(end, range.Start + range.Length);
  }
  knownChanges_[0] = {start, end - start};
  knownChangeCount_ = 1;
}

std::optional<std::span<const ByteRange>> TLDBPage::KnownChanges() const {
  if (!Dirty.dirty_ || !Dirty.changesKnown_) return std::nullopt;
  return std::span<const ByteRange>(knownChanges_.data(), knownChangeCount_);
}

[[gnu::hot]] std::int32_t TLDBPage::GetDataSize() const { return owner_.PageDataSize(); }

void TLDBPage::RefreshIfChanged() {
  // Only bytes read again lose their layout mark; an unchanged page keeps it and skips the check.
  if (owner_.RefreshIfChanged(*this)) LayoutSoundFor = 0;
}

// Needs a buffer. It drops the known ranges because the type's bytes are not told, but does not
// itself make the page dirty.
void TLDBPage::SetPageType(std::int16_t type) {
  std::memcpy(buffer_ + kPageTypeOffset, &type, sizeof type);
  ForgetKnownChanges();
}

}  // namespace ldb
