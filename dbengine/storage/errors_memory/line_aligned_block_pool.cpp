/*
 * Hands out fixed-size blocks from large mapped slabs, under one mutex. Take serves from the first
 * slab on the withRoom_ list, mapping one when the list is empty; a slab leaves the list when its
 * last block is taken and rejoins it at the first block given back. GiveBack finds the slab from
 * the block's address alone, which is why slabs must be aligned to their own size.
 */
#include "dbengine/storage/errors_memory/line_aligned_block_pool.h"

#include <sys/mman.h>

#include <cstring>

#include "dbengine/storage/errors_memory/address_checker.h"

namespace ldb {

struct TLDBLineAlignedBlockPool::Slab {
  Slab* Prior = nullptr;
  Slab* Next = nullptr;
  void* FirstGivenBack = nullptr;  // blocks given back, each holding the next one's address
  // Blocks in callers' hands. Outside the locked steps, the slab is on the withRoom_ list exactly
  // while this is below blocksPerSlab_.
  std::size_t Used = 0;
  std::size_t Carved = 0;  // blocks handed out from the slab's start on, given back or not

  std::uint8_t* Block(std::size_t index, std::size_t blockSize) {
    return reinterpret_cast<std::uint8_t*>(this) + kCacheLineBytes + index * blockSize;
  }
};

namespace {

void* NextGivenBack(void* block) {
  void* next;
  std::memcpy(&next, block, sizeof next);
  return next;
}

}  // namespace

TLDBLineAlignedBlockPool::Slab* TLDBLineAlignedBlockPool::MapSlab() noexcept {
  static_assert(sizeof(Slab) <= kCacheLineBytes, "a slab's header takes its first cache line");
  // Twice the size is mapped and all but an aligned slab given back at once: the system
  // aligns a mapping to its own pages only.
  void* mapped = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  // With 0x40000-byte slabs, a mapping at 0x50000 gives a slab at 0x80000: 0x30000 bytes before it
  // and 0x10000 after it are unmapped. An aligned start leaves nothing before it, but a whole slab
  // after it.
  const std::uintptr_t aligned = (start + kSlabBytes - 1) & ~(std::uintptr_t{kSlabBytes} - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), start + kSlabBytes - aligned);
  Slab* slab = new (reinterpret_cast<void*>(aligned)) Slab;
  MarkUnusable(slab->Block(0, blockSize_), blocksPerSlab_ * blockSize_);
  ++slabCount_;
  return slab;
}

void TLDBLineAlignedBlockPool::UnmapSlab(Slab* slab) noexcept {
  MarkUsable(slab->Block(0, blockSize_), blocksPerSlab_ * blockSize_);
  ::munmap(slab, kSlabBytes);
  --slabCount_;
}

void TLDBLineAlignedBlockPool::LinkWithRoom(Slab* slab) noexcept {
  slab->Prior = nullptr;
  slab->Next = withRoom_;
  if (withRoom_ != nullptr) withRoom_->Prior = slab;
  withRoom_ = slab;
}

void TLDBLineAlignedBlockPool::UnlinkWithRoom(Slab* slab) noexcept {
  if (slab->Prior != nullptr)
    slab->Prior->Next = slab->Next;
  else
    withRoom_ = slab->Next;
  if (slab->Next != nullptr) slab->Next->Prior = slab->Prior;
  slab->Prior = slab->Next = nullptr;
}

TLDBLineAlignedBlockPool::~TLDBLineAlignedBlockPool() {
  for (Slab* slab = withRoom_; slab != nullptr;) {
    Slab* next = slab->Next;
    // Full slabs are not on this list, so they stay mapped like the partly used ones met here. The
    // next link is read first because unmapping takes the header away.
    if (slab->Used == 0) UnmapSlab(slab);
    slab = next;
  }
}

void* TLDBLineAlignedBlockPool::Take() noexcept {
  const std::lock_guard lock(mutex_);
  Slab* slab = withRoom_;
  if (slab == nullptr) {
    slab = MapSlab();
    if (slab == nullptr) return nullptr;
    LinkWithRoom(slab);
  }
  void* block;
  if (slab->FirstGivenBack != nullptr) {
    block = slab->FirstGivenBack;
    // Must come before NextGivenBack, which reads the link from the block's own first bytes.
    MarkUsable(block, blockSize_);
    slab->FirstGivenBack = NextGivenBack(block);
  } else {
    // With no block given back, Carved equals Used, and a listed slab has Used below
    // blocksPerSlab_, so this index stays inside the slab.
    block = slab->Block(slab->Carved++, blockSize_);
    MarkUsable(block, blockSize_);
  }
  if (++slab->Used == blocksPerSlab_) UnlinkWithRoom(slab);
  return block;
}

void TLDBLineAlignedBlockPool::GiveBack(void* block) noexcept {
  if (block == nullptr) return;
  auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1));
  const std::lock_guard lock(mutex_);
  // Read before Used drops, since only a full slab is off the list and needs linking again.
  const bool wasFull = slab->Used == blocksPerSlab_;
  std::memcpy(block, &slab->FirstGivenBack, sizeof(void*));
  slab->FirstGivenBack = block;
  MarkUnusable(block, blockSize_);
  if (wasFull) LinkWithRoom(slab);
  if (--slab->Used > 0) return;
  // Checked after the relinking above, so the slab is on the list by now. It stays mapped if no
  // other slab has room, ready for the next Take.
  const bool onlyOneWithRoom = withRoom_ == slab && slab->Next == nullptr;
  if (onlyOneWithRoom) return;
  UnlinkWithRoom(slab);
  UnmapSlab(slab);
}

std::size_t TLDBLineAlignedBlockPool::SlabCount() const {
  const std::lock_guard lock(mutex_);
  return slabCount_;
}

}  // namespace ldb
