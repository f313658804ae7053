#pragma once
// TLDBPageNumberTable: pages by page number, each under the key of the page list that holds
// it. Every page request looks a page up here, and over a large file the table is far bigger
// than the processor's caches: its slots, a page number and list key beside their page, lie in
// one array searched from the slot the number hashes to onwards, so that a look-up mostly reads
// one cache line where a table of linked nodes reads a bucket, the node before and the node.
// The lists of one page manager (its cache and the pages each session changed) share one
// table: a page that moves from the cache to a session's changes keeps its room, and the slots
// follow the pages held in memory, which the cache's limit bounds, not the pages one batch
// changed. One number may be listed once under each key.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class TLDBPage;

class TLDBPageNumberTable {
public:
  std::int32_t Count() const { return static_cast<std::int32_t>(count_); }
  bool Empty() const { return count_ == 0; }

  // The page of that number under `list`, or null.
  TLDBPage* Find(std::int32_t pageNo, std::int32_t list = 0) const {
    if (count_ == 0) return nullptr;
    for (std::size_t at = Home(pageNo);; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.Page == nullptr) return nullptr;
      if (slot.PageNo == pageNo && slot.List == list) return slot.Page;
    }
  }
  // Lists `page` under `pageNo` and `list`; false, and nothing changed, when that number is
  // listed under that key.
  bool Insert(std::int32_t pageNo, TLDBPage* page, std::int32_t list = 0);
  // Lists the page of that number under `from` under `to` instead, in the slot it has (where a
  // slot lies depends on the number alone): a page moving between lists is neither taken out
  // nor placed anew. False, nothing changed, when the number is not listed under `from` or is
  // listed under `to` already.
  bool Relist(std::int32_t pageNo, std::int32_t from, std::int32_t to);
  // Takes the number out of the table under `list`: its page, or null when it was not listed.
  // The slots go back as the pages listed fall far below them.
  TLDBPage* Erase(std::int32_t pageNo, std::int32_t list = 0);
  // Empties the table. One filled and emptied again and again (the pages of each commit)
  // keeps its slots for a fill of the same size, but gives back those a far larger fill grew.
  void Clear();

  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (const Slot& slot : slots_)
      if (slot.Page != nullptr) visit(slot.Page);
  }

private:
  struct Slot {
    std::int32_t PageNo = 0;
    std::int32_t List = 0;
    TLDBPage* Page = nullptr;  // null: the slot is free
  };

  // Page numbers mostly run on one after another: a multiplicative hash spreads them, so that
  // a number not listed does not have to pass a long run of listed neighbours.
  std::size_t Home(std::int32_t pageNo) const {
    return static_cast<std::size_t>((std::uint64_t{static_cast<std::uint32_t>(pageNo)} * 0x9E3779B97F4A7C15ull) >>
                                    shift_);
  }
  void Rehash(std::size_t slotCount);
  void Place(const Slot& slot);

  // A power of two, at least twice the pages listed; counted, as it grows with the pages a
  // cache or a batch holds.
  using Slots = std::vector<Slot, EngineAllocator<Slot>>;
  Slots slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace ldb
