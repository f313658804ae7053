#include "dbengine/storage/streams/ppm_suballocator.h"

#include <array>
#include <cstring>

namespace ldb::ppm {
namespace {

// Size classes: 1 to 4 units in steps of 1, 6 to 12 in steps of 2, 15 to 24 in steps of 3,
// 28 to 128 in steps of 4.
struct SizeClasses {
  std::array<std::uint8_t, kIndexCount> indexToUnits{};
  std::array<std::uint8_t, 128> unitsToIndex{};

  constexpr SizeClasses() {
    int units = 0;
    for (int i = 0; i < kIndexCount; ++i) {
      units += i < 4 ? 1 : i < 8 ? 2 : i < 12 ? 3 : 4;
      indexToUnits[i] = static_cast<std::uint8_t>(units);
    }
    for (int n = 1, i = 0; n <= 128; ++n) {
      if (indexToUnits[i] < n) ++i;
      unitsToIndex[n - 1] = static_cast<std::uint8_t>(i);
    }
  }
};

constexpr SizeClasses kSizeClasses;

// A free block while the free blocks are merged: a stamp that no block in use carries at
// its start, its length in units and its neighbours in a ring.
struct __attribute__((may_alias)) FreeBlock {
  std::uint16_t Stamp;
  std::uint16_t Units;
  std::uint32_t Next;
  std::uint32_t Prev;
};
static_assert(sizeof(FreeBlock) == kUnitSize);

constexpr std::uint16_t kFreeStamp = 0xFFFF;

// The text begins one unit into the area, so that no reference into it is 0 (the null
// reference); a unit after the end stops the merging of free blocks.
constexpr std::uint32_t kLeadingGap = kUnitSize;

}  // namespace

int IndexToUnits(int index) { return kSizeClasses.indexToUnits[index]; }
int UnitsToIndex(int units) { return kSizeClasses.unitsToIndex[units - 1]; }

bool SubAllocator::Start(std::uint32_t size) {
  base_.reset(static_cast<std::uint8_t*>(std::malloc(std::size_t{kLeadingGap} + size + kUnitSize)));
  if (!base_) return false;
  size_ = size;
  return true;
}

void SubAllocator::Reset() {
  std::memset(freeList_, 0, sizeof freeList_);
  text = base_.get() + kLeadingGap;
  hiUnit_ = text + size_;
  loUnit_ = unitsStart = hiUnit_ - size_ / 8 / kUnitSize * 7 * kUnitSize;
  glueCount_ = 0;
  // The unit past the end reads as a block in use.
  std::memset(hiUnit_, 0, kUnitSize);
}

void SubAllocator::InsertNode(void* block, int index) {
  auto* node = static_cast<FreeBlock*>(block);
  node->Stamp = 0;
  node->Next = freeList_[index];
  freeList_[index] = Ref(block);
}

void* SubAllocator::RemoveNode(int index) {
  auto* node = At<FreeBlock>(freeList_[index]);
  freeList_[index] = node->Next;
  return node;
}

void SubAllocator::SplitBlock(void* block, int oldIndex, int newIndex) {
  int rest = IndexToUnits(oldIndex) - IndexToUnits(newIndex);
  auto* p = static_cast<std::uint8_t*>(block) + IndexToUnits(newIndex) * kUnitSize;
  int index = UnitsToIndex(rest);
  if (IndexToUnits(index) != rest) {
    --index;
    InsertNode(p, index);
    p += IndexToUnits(index) * kUnitSize;
    rest -= IndexToUnits(index);
    index = UnitsToIndex(rest);
  }
  InsertNode(p, index);
}

void SubAllocator::GlueFreeBlocks() {
  // The gap between the two allocation fronts is not free for merging.
  if (loUnit_ != hiUnit_) reinterpret_cast<FreeBlock*>(loUnit_)->Stamp = 0;

  // Ring of every free block, anchored in the unit before the text (never a block).
  const std::uint32_t anchorRef = 0;
  auto* anchor = At<FreeBlock>(anchorRef);
  anchor->Next = anchor->Prev = anchorRef;
  for (int i = 0; i < kIndexCount; ++i) {
    while (freeList_[i] != 0) {
      auto* node = static_cast<FreeBlock*>(RemoveNode(i));
      const std::uint32_t ref = Ref(node);
      node->Next = anchor->Next;
      node->Prev = anchorRef;
      At<FreeBlock>(anchor->Next)->Prev = ref;
      anchor->Next = ref;
      node->Stamp = kFreeStamp;
      node->Units = static_cast<std::uint16_t>(IndexToUnits(i));
    }
  }
  // Merge each free block with the free blocks that follow it in memory.
  for (std::uint32_t ref = anchor->Next; ref != anchorRef; ref = At<FreeBlock>(ref)->Next) {
    auto* node = At<FreeBlock>(ref);
    while (true) {
      auto* after = node + node->Units;
      if (after->Stamp != kFreeStamp || int{node->Units} + after->Units >= 0x10000) break;
      At<FreeBlock>(after->Prev)->Next = after->Next;
      At<FreeBlock>(after->Next)->Prev = after->Prev;
      node->Units = static_cast<std::uint16_t>(node->Units + after->Units);
    }
  }
  // Hand the merged blocks back to the free lists, cut to the size classes.
  while (anchor->Next != anchorRef) {
    auto* node = At<FreeBlock>(anchor->Next);
    anchor->Next = node->Next;
    At<FreeBlock>(node->Next)->Prev = anchorRef;
    int units = node->Units;
    auto* p = reinterpret_cast<std::uint8_t*>(node);
    for (; units > 128; units -= 128, p += 128 * kUnitSize) InsertNode(p, kIndexCount - 1);
    int index = UnitsToIndex(units);
    if (IndexToUnits(index) != units) {
      const int tail = units - IndexToUnits(--index);
      InsertNode(p + (units - tail) * kUnitSize, tail - 1);
    }
    InsertNode(p, index);
  }
}

void* SubAllocator::AllocUnitsRare(int index) {
  if (glueCount_ == 0) {
    glueCount_ = 255;
    GlueFreeBlocks();
    if (freeList_[index] != 0) return RemoveNode(index);
  }
  int i = index;
  do {
    if (++i == kIndexCount) {
      --glueCount_;
      const std::uint32_t bytes = IndexToUnits(index) * kUnitSize;
      if (static_cast<std::uint32_t>(unitsStart - text) > bytes) return unitsStart -= bytes;
      return nullptr;
    }
  } while (freeList_[i] == 0);
  void* block = RemoveNode(i);
  SplitBlock(block, i, index);
  return block;
}

void* SubAllocator::AllocContext() {
  if (hiUnit_ != loUnit_) return hiUnit_ -= kUnitSize;
  if (freeList_[0] != 0) return RemoveNode(0);
  return AllocUnitsRare(0);
}

void* SubAllocator::AllocUnits(int units) {
  const int index = UnitsToIndex(units);
  if (freeList_[index] != 0) return RemoveNode(index);
  const std::uint32_t bytes = IndexToUnits(index) * kUnitSize;
  if (bytes <= static_cast<std::uint32_t>(hiUnit_ - loUnit_)) {
    void* block = loUnit_;
    loUnit_ += bytes;
    return block;
  }
  return AllocUnitsRare(index);
}

void* SubAllocator::ExpandUnits(void* block, int oldUnits) {
  const int oldIndex = UnitsToIndex(oldUnits);
  if (oldIndex == UnitsToIndex(oldUnits + 1)) return block;
  void* grown = AllocUnits(oldUnits + 1);
  if (grown) {
    std::memcpy(grown, block, oldUnits * kUnitSize);
    InsertNode(block, oldIndex);
  }
  return grown;
}

void* SubAllocator::ShrinkUnits(void* block, int oldUnits, int newUnits) {
  const int oldIndex = UnitsToIndex(oldUnits);
  const int newIndex = UnitsToIndex(newUnits);
  if (oldIndex == newIndex) return block;
  if (freeList_[newIndex] != 0) {
    void* smaller = RemoveNode(newIndex);
    std::memcpy(smaller, block, newUnits * kUnitSize);
    InsertNode(block, oldIndex);
    return smaller;
  }
  SplitBlock(block, oldIndex, newIndex);
  return block;
}

void SubAllocator::FreeUnits(void* block, int units) { InsertNode(block, UnitsToIndex(units)); }

}  // namespace ldb::ppm
