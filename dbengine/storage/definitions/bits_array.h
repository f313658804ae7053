#pragma once
// TLDBBitsArray: a growable bit vector that keeps the count of its set bits, so that the
// record count of a filtered cursor costs nothing. Bit n is bit (n mod 8) of byte (n div 8).

#include <cstdint>
#include <vector>

namespace ldb {

class TLDBStream;

class TLDBBitsArray {
public:
  std::int32_t BitCount() const { return bitCount_; }
  std::int32_t SetCount() const { return setCount_; }
  const std::vector<std::uint8_t>& Bits() const { return bits_; }

  // Added bits are 0; shrinking recounts the set bits over the bits kept.
  void SetSize(std::int32_t newBitCount);
  bool GetBit(std::int32_t bitNo) const;               // 10394 beyond the last bit
  void SetBit(std::int32_t bitNo, bool value);         // 10395 beyond the last bit
  void SetAll();
  std::int32_t CountSetBits() const;
  bool FindFirst(bool value, std::int32_t& bitNo) const;
  // The next set bit: from the first (or last) bit with `fromStart`, else after (or before)
  // `currentBitNo`; upwards with `forward`, downwards without.
  bool FindNext(bool fromStart, bool forward, std::int32_t& bitNo,
                std::int32_t currentBitNo) const;
  // The bit number of the set bit with ordinal `ordinal` (from 0); 10428 past the last one.
  std::int32_t BitNoOfOrdinal(std::int32_t ordinal) const;
  // The number of set bits among bits 0 to `bitNo`, minus one; 10429 beyond the last bit.
  std::int32_t OrdinalOfBitNo(std::int32_t bitNo) const;

  // Stream form: bit count, set count (32-bit each), then the bytes when there are bits.
  void LoadFromStream(TLDBStream& stream);
  void SaveToStream(TLDBStream& stream) const;

private:
  bool AllSet() const { return setCount_ == bitCount_; }

  std::vector<std::uint8_t> bits_;
  std::int32_t bitCount_ = 0;
  std::int32_t setCount_ = 0;
};

}  // namespace ldb
