#pragma once
// TLDBLineAlignedBlockPool: blocks of one size, each starting a cache line, carved from slabs
// of many blocks. The heap's own aligned allocation leaves a gap before most small blocks that
// it seldom fills again: for the page objects of a page cache, half as much again as the
// objects themselves. A slab pays that once for all its blocks, and goes back to the system
// as soon as its last block is given back (one slab with room is kept, so that a block taken
// and given back at a slab's edge does not make and drop a slab each time).
//
// Slabs are mapped from the system, aligned to their own size, so that a block finds its slab
// by its address; a slab's header takes its first cache line. Blocks are handed out from the
// start of a fresh slab onwards: a slab's pages become resident only as its blocks are used.
// Safe to use from several threads.

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "dbengine/storage/errors_memory/cache_line.h"

namespace ldb {

class TLDBLineAlignedBlockPool {
public:
  static constexpr std::size_t kSlabBytes = std::size_t{256} << 10;
  // `blockSize` is rounded up to a whole number of cache lines. A slab is kSlabBytes, so a
  // pool suits blocks of a few kilobytes at most.
  constexpr explicit TLDBLineAlignedBlockPool(std::size_t blockSize)
      : blockSize_((blockSize + kCacheLineBytes - 1) / kCacheLineBytes * kCacheLineBytes),
        blocksPerSlab_((kSlabBytes - kCacheLineBytes) / blockSize_) {}
  // Gives back the slab kept empty; slabs whose blocks are still in someone's hands stay.
  ~TLDBLineAlignedBlockPool();
  TLDBLineAlignedBlockPool(const TLDBLineAlignedBlockPool&) = delete;
  TLDBLineAlignedBlockPool& operator=(const TLDBLineAlignedBlockPool&) = delete;

  std::size_t BlockSize() const { return blockSize_; }
  // A block of BlockSize() bytes starting a cache line; null when the system has no memory.
  void* Take() noexcept;
  // `block` must come from this pool's Take; null is ignored.
  void GiveBack(void* block) noexcept;
  // The slabs mapped now.
  std::size_t SlabCount() const;

private:
  struct Slab;
  Slab* MapSlab() noexcept;
  void UnmapSlab(Slab* slab) noexcept;
  void LinkWithRoom(Slab* slab) noexcept;
  void UnlinkWithRoom(Slab* slab) noexcept;

  const std::size_t blockSize_;
  const std::size_t blocksPerSlab_;
  mutable std::mutex mutex_;
  Slab* withRoom_ = nullptr;  // slabs that can hand out a block, linked through their headers
  std::size_t slabCount_ = 0;
};

}  // namespace ldb
