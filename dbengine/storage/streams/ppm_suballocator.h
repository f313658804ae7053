#pragma once
// Memory of the PPM model: one area holding the text of the input seen so far (growing
// upwards from the bottom) and the model's contexts and symbol lists, carved from the top
// in units of 12 bytes with free lists by size class.

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ldb::ppm {

inline constexpr std::uint32_t kUnitSize = 12;
inline constexpr int kIndexCount = 38;

// The model's structures live in the area as raw bytes and overlay one another as units
// are freed and reused, so they may alias any other type.
struct __attribute__((may_alias)) State {
  std::uint8_t Symbol;
  std::uint8_t Freq;
  std::uint16_t SuccessorLow;
  std::uint16_t SuccessorHigh;

  std::uint32_t Successor() const { return SuccessorLow | (std::uint32_t{SuccessorHigh} << 16); }
  void SetSuccessor(std::uint32_t ref) {
    SuccessorLow = static_cast<std::uint16_t>(ref);
    SuccessorHigh = static_cast<std::uint16_t>(ref >> 16);
  }
};

// A context with one symbol keeps that symbol's state in place of its frequency sum and
// list reference.
struct __attribute__((may_alias)) Context {
  std::uint16_t NumStats;
  union {
    struct {
      std::uint16_t SummFreq;
      std::uint16_t StatsLow;
      std::uint16_t StatsHigh;
    };
    State OneState;
  };
  std::uint32_t Suffix;

  std::uint32_t Stats() const { return StatsLow | (std::uint32_t{StatsHigh} << 16); }
  void SetStats(std::uint32_t ref) {
    StatsLow = static_cast<std::uint16_t>(ref);
    StatsHigh = static_cast<std::uint16_t>(ref >> 16);
  }
};

static_assert(sizeof(State) == 6 && sizeof(Context) == kUnitSize);

class SubAllocator {
public:
  // Obtains an area of `size` bytes; false when the memory cannot be had.
  bool Start(std::uint32_t size);
  // Empties the area: no text, every unit free.
  void Reset();

  template <class T = std::uint8_t>
  T* At(std::uint32_t ref) const {
    return reinterpret_cast<T*>(base_.get() + ref);
  }
  std::uint32_t Ref(const void* p) const {
    return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(p) - base_.get());
  }

  void* AllocContext();
  void* AllocUnits(int units);
  // Grows a block of `oldUnits` by one unit, moving it when its size class changes.
  void* ExpandUnits(void* block, int oldUnits);
  void* ShrinkUnits(void* block, int oldUnits, int newUnits);
  void FreeUnits(void* block, int units);

  // Text of the input: it grows upwards from TextStart() while it stays below UnitsStart.
  std::uint8_t* text = nullptr;
  std::uint8_t* unitsStart = nullptr;

private:
  struct Deleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };

  void InsertNode(void* block, int index);
  void* RemoveNode(int index);
  void SplitBlock(void* block, int oldIndex, int newIndex);
  void GlueFreeBlocks();
  void* AllocUnitsRare(int index);

  std::unique_ptr<std::uint8_t, Deleter> base_;
  std::uint32_t size_ = 0;
  std::uint8_t* loUnit_ = nullptr;
  std::uint8_t* hiUnit_ = nullptr;
  std::uint32_t glueCount_ = 0;
  std::uint32_t freeList_[kIndexCount] = {};
};

// Units of each size class, and the size class of 1 to 128 units.
int IndexToUnits(int index);
int UnitsToIndex(int units);

}  // namespace ldb::ppm
