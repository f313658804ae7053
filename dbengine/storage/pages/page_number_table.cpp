#include "dbengine/storage/pages/page_number_table.h"

#include <algorithm>
#include <bit>

namespace ldb {

namespace {

// The fewest slots a table has once it lists a page.
constexpr std::size_t kFewestSlots = 16;
// Below this many slots a wipe costs less than growing them again.
constexpr std::size_t kSlotsAlwaysKept = 64;

}  // namespace

bool TLDBPageNumberTable::Insert(std::int32_t pageNo, TLDBPage* page, std::int32_t list) {
  if (Find(pageNo, list) != nullptr) return false;
  if (2 * (count_ + 1) > slots_.size()) Rehash(std::max(kFewestSlots, 2 * slots_.size()));
  Place(Slot{pageNo, list, page});
  ++count_;
  return true;
}

bool TLDBPageNumberTable::Relist(std::int32_t pageNo, std::int32_t from, std::int32_t to) {
  if (count_ == 0) return false;
  // Every slot of the number lies in the run of taken slots from its home on.
  Slot* listed = nullptr;
  for (std::size_t at = Home(pageNo); slots_[at].Page != nullptr; at = (at + 1) & mask_) {
    Slot& slot = slots_[at];
    if (slot.PageNo != pageNo) continue;
    if (slot.List == to) return false;
    if (slot.List == from) listed = &slot;
  }
  if (listed == nullptr) return false;
  listed->List = to;
  return true;
}

TLDBPage* TLDBPageNumberTable::Erase(std::int32_t pageNo, std::int32_t list) {
  if (count_ == 0) return nullptr;
  std::size_t hole = Home(pageNo);
  while (slots_[hole].Page != nullptr && (slots_[hole].PageNo != pageNo || slots_[hole].List != list))
    hole = (hole + 1) & mask_;
  TLDBPage* const page = slots_[hole].Page;
  if (page == nullptr) return nullptr;
  // The slots after the hole up to the next free one move back into it when their search
  // starts at or before it: a search for them would otherwise stop at the hole.
  for (std::size_t next = (hole + 1) & mask_; slots_[next].Page != nullptr; next = (next + 1) & mask_) {
    const std::size_t home = Home(slots_[next].PageNo);
    const bool homeAfterHole = ((home - hole) & mask_) != 0 && ((home - hole) & mask_) <= ((next - hole) & mask_);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = Slot{};
  --count_;
  // Half the slots go once an eighth of them are used: a quarter are then, as after a growth,
  // so that pages coming and going at either bound do not make the slots go and come.
  if (slots_.size() > kSlotsAlwaysKept && 8 * count_ < slots_.size()) Rehash(slots_.size() / 2);
  return page;
}

void TLDBPageNumberTable::Clear() {
  if (count_ == 0) return;  // its slots are free already
  if (slots_.size() > kSlotsAlwaysKept && slots_.size() > 8 * count_) {
    Slots().swap(slots_);
    mask_ = 0;
    shift_ = 64;
  } else {
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
  count_ = 0;
}

void TLDBPageNumberTable::Rehash(std::size_t slotCount) {
  // The pages listed were taken within the memory limit already, and a page released by a
  // destructor must find its list: the slots are counted but not refused.
  const TLDBMemoryLimitLifted lifted;
  Slots old(slotCount);
  old.swap(slots_);
  mask_ = slotCount - 1;
  shift_ = 64 - std::countr_zero(slotCount);
  for (const Slot& slot : old)
    if (slot.Page != nullptr) Place(slot);
}

void TLDBPageNumberTable::Place(const Slot& slot) {
  std::size_t at = Home(slot.PageNo);
  while (slots_[at].Page != nullptr) at = (at + 1) & mask_;
  slots_[at] = slot;
}

}  // namespace ldb
