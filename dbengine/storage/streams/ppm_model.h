#pragma once
// The PPM model: a tree of contexts of up to the model order, each with the symbols seen
// after it and their frequencies; symbols are coded in the longest context that knows them,
// escaping to shorter ones, with secondary escape estimation and binary-context
// probabilities. Compressor and decompressor drive the same model in step.

#include <array>
#include <cstdint>

#include "dbengine/storage/streams/ppm_range_coder.h"
#include "dbengine/storage/streams/ppm_suballocator.h"

namespace ldb::ppm {

inline constexpr int kEndOfData = -1;
inline constexpr int kDamagedData = -2;

class Model {
public:
  // Obtains the model memory and starts the model; false when the memory cannot be had.
  bool Start(int maxOrder, std::uint32_t memoryBytes);

  // Codes one byte, or kEndOfData.
  void EncodeSymbol(RangeEncoder& coder, int symbol);
  // Decodes one byte; kEndOfData at the end mark, kDamagedData for an impossible code.
  int DecodeSymbol(RangeDecoder& coder);

private:
  // Secondary escape estimation cell: an adaptive mean of escape frequencies.
  struct See {
    std::uint16_t Summ;
    std::uint8_t Shift;
    std::uint8_t Count;

    std::uint32_t Mean();
    void Update();
  };

  void Restart();
  Context* ContextAt(std::uint32_t ref) const { return memory_.At<Context>(ref); }
  State* StatsOf(const Context* c) const { return memory_.At<State>(c->Stats()); }
  std::uint16_t& BinaryProbability();
  See* MakeEscapeFrequency(unsigned numMasked, std::uint32_t& escapeFrequency);

  void Rescale();
  Context* CreateSuccessors(bool skip);
  void UpdateModel();
  void NextContext();
  void UpdateFirst();
  void UpdateFound();
  void UpdateBinary();
  void UpdateAfterEscape();
  void MaskContextSymbols(const State* last);

  SubAllocator memory_;
  Context* minContext_ = nullptr;
  Context* maxContext_ = nullptr;
  State* foundState_ = nullptr;
  unsigned orderFall_ = 0;
  unsigned initEsc_ = 0;
  unsigned prevSuccess_ = 0;
  unsigned maxOrder_ = 0;
  std::int32_t runLength_ = 0;
  std::int32_t initRunLength_ = 0;
  std::array<bool, 256> masked_{};
  // The tables of this variant: escape estimation over 43 rows (by the count of unmasked
  // symbols) of 8 cells, and binary-context probabilities over 128 rows (by the symbol's
  // frequency) of 16 cells.
  static constexpr int kSeeRows = 43;
  static constexpr int kSeeCells = 8;
  static constexpr int kBinaryRows = 128;
  static constexpr int kBinaryCells = 16;
  See dummySee_{};
  See see_[kSeeRows][kSeeCells]{};
  std::uint16_t binSumm_[kBinaryRows][kBinaryCells]{};
};

}  // namespace ldb::ppm
