#pragma once
// TLDBBitsArray: a growable bit vector that keeps the count of its set bits, so that the
// record count of a filtered cursor costs nothing. Bit n is bit (n mod 8) of byte (n div 8).
// Positions and counts are 64-bit: positions in index order (key path numbers) pass 2^31 in
// deep trees long before the table holds that many records.
// Only the bytes from the first to the last one that held a set bit are kept; the others are
// clear. A filter that marks a few records far into a large table so neither allocates nor
// clears a byte for every record before them.

#include <bit>
#include <cstdint>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

class TLDBStream;

class TLDBBitsArray {
public:
  // The bytes a bitmap keeps, in memory the engine counts: a filter's bitmap spans the table.
  using Bytes = std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>;

  std::int64_t BitCount() const { return bitCount_; }
  std::int64_t SetCount() const { return setCount_; }
  // The bytes kept, from the first that held a set bit: all of them after SetAll or a load.
  const Bytes& Bits() const { return bits_; }

  // Added bits are 0; shrinking recounts the set bits over the bits kept.
  void SetSize(std::int64_t newBitCount);
  bool GetBit(std::int64_t bitNo) const;               // 10394 beyond the last bit
  // 10395 beyond the last bit. Inline: a scan marks its matches one after another.
  void SetBit(std::int64_t bitNo, bool value) {
    if (bitNo < 0 || bitNo >= bitCount_) ThrowInvalidBitToSet(bitNo);
    const std::size_t byteNo = static_cast<std::size_t>(bitNo) / 8;
    const auto mask = static_cast<std::uint8_t>(1u << (bitNo % 8));
    if (((ByteAt(byteNo) & mask) != 0) == value) return;
    std::uint8_t& byte = KeptByte(byteNo);
    if (value) {
      byte |= mask;
      ++setCount_;
    } else {
      byte &= static_cast<std::uint8_t>(~mask);
      --setCount_;
    }
  }
  void SetAll();
  std::int64_t CountSetBits() const;
  bool FindFirst(bool value, std::int64_t& bitNo) const;
  // The next set bit: from the first (or last) bit with `fromStart`, else after (or before)
  // `currentBitNo`; upwards with `forward`, downwards without. Inline for a set bit further on
  // in the byte of the one after `currentBitNo`, the step of a forward walk through marks that
  // lie close together, such as a range's rows on their pages.
  bool FindNext(bool fromStart, bool forward, std::int64_t& bitNo, std::int64_t currentBitNo) const {
    const std::int64_t bit = currentBitNo + 1;
    const auto byteNo = static_cast<std::size_t>(bit) / 8;
    if (fromStart || !forward || bit < 0 || bit >= bitCount_ || byteNo < first_ || byteNo - first_ >= bits_.size())
      return FindNextAnywhere(fromStart, forward, bitNo, currentBitNo);
    const auto ahead = static_cast<std::uint8_t>(bits_[byteNo - first_] >> (bit % 8));
    if (ahead == 0) return FindNextAnywhere(fromStart, forward, bitNo, currentBitNo);
    const std::int64_t found = bit + std::countr_zero(ahead);
    // SetAll sets the spare bits of the last byte too.
    if (found >= bitCount_) return false;
    bitNo = found;
    return true;
  }
  // The bit number of the set bit with ordinal `ordinal` (from 0); 10428 past the last one.
  std::int64_t BitNoOfOrdinal(std::int64_t ordinal) const;
  // The number of set bits among bits 0 to `bitNo`, minus one; 10429 beyond the last bit.
  std::int64_t OrdinalOfBitNo(std::int64_t bitNo) const;

  // Stream form: bit count, set count (32-bit each), then the bytes when there are bits.
  void LoadFromStream(TLDBStream& stream);
  void SaveToStream(TLDBStream& stream) const;

private:
  [[noreturn]] void ThrowInvalidBitToSet(std::int64_t bitNo) const;
  bool FindNextAnywhere(bool fromStart, bool forward, std::int64_t& bitNo, std::int64_t currentBitNo) const;
  bool AllSet() const { return setCount_ == bitCount_; }
  std::uint8_t ByteAt(std::size_t byte) const {
    return byte >= first_ && byte - first_ < bits_.size() ? bits_[byte - first_] : 0;
  }
  // The kept byte, the kept ones widened to take it. Inline for a byte already kept, as a
  // scan marks one bit after another.
  std::uint8_t& KeptByte(std::size_t byte) {
    if (byte >= first_ && byte - first_ < bits_.size()) return bits_[byte - first_];
    return WidenedTo(byte);
  }
  // KeptByte for a byte not kept yet.
  std::uint8_t& WidenedTo(std::size_t byte);

  Bytes bits_;  // bytes first_ .. first_ + size - 1
  std::size_t first_ = 0;
  std::int64_t bitCount_ = 0;
  std::int64_t setCount_ = 0;
};

}  // namespace ldb
