#include "dbengine/storage/definitions/bits_array.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {
namespace {

constexpr const char* kInvalidBitNo = "Invalid bit no = %d, number of bits = %d";

std::size_t ByteCount(std::int64_t bitCount) { return (static_cast<std::size_t>(bitCount) + 7) / 8; }

}  // namespace

void TLDBBitsArray::SetSize(std::int64_t newBitCount) {
  if (newBitCount <= 0) {
    bits_.clear();
    bits_.shrink_to_fit();
    bitCount_ = setCount_ = 0;
    return;
  }
  const bool shrinking = newBitCount < bitCount_;
  // Bits past the old end (SetAll fills whole bytes) must not appear as set when they become
  // valid bits.
  if (!shrinking && bitCount_ % 8 != 0)
    bits_.back() &= static_cast<std::uint8_t>(0xFFu >> (8 - bitCount_ % 8));
  bits_.resize(ByteCount(newBitCount), 0);
  bitCount_ = newBitCount;
  if (shrinking) {
    // Bits past the new end are cleared, so that they are clear when they become valid again.
    const int spare = static_cast<int>(bits_.size() * 8) - newBitCount;
    bits_.back() &= static_cast<std::uint8_t>(0xFFu >> spare);
    setCount_ = CountSetBits();
  }
}

bool TLDBBitsArray::GetBit(std::int64_t bitNo) const {
  if (bitNo < 0 || bitNo >= bitCount_) throw ELDBException::CreateFmt(10394, kInvalidBitNo, bitNo, bitCount_);
  return (bits_[static_cast<std::size_t>(bitNo) / 8] >> (bitNo % 8)) & 1;
}

void TLDBBitsArray::SetBit(std::int64_t bitNo, bool value) {
  if (bitNo < 0 || bitNo >= bitCount_) throw ELDBException::CreateFmt(10395, kInvalidBitNo, bitNo, bitCount_);
  std::uint8_t& byte = bits_[static_cast<std::size_t>(bitNo) / 8];
  const auto mask = static_cast<std::uint8_t>(1u << (bitNo % 8));
  if (((byte & mask) != 0) == value) return;
  if (value) {
    byte |= mask;
    ++setCount_;
  } else {
    byte &= static_cast<std::uint8_t>(~mask);
    --setCount_;
  }
}

void TLDBBitsArray::SetAll() {
  std::fill(bits_.begin(), bits_.end(), 0xFF);
  setCount_ = bitCount_;
}

std::int64_t TLDBBitsArray::CountSetBits() const {
  std::int64_t count = 0;
  for (std::int64_t bit = 0; bit < bitCount_; ++bit)
    count += (bits_[static_cast<std::size_t>(bit) / 8] >> (bit % 8)) & 1;
  return count;
}

bool TLDBBitsArray::FindFirst(bool value, std::int64_t& bitNo) const {
  for (std::int64_t bit = 0; bit < bitCount_; ++bit)
    if (GetBit(bit) == value) {
      bitNo = bit;
      return true;
    }
  return false;
}

std::size_t TLDBBitsArray::NextNonZeroByte(std::size_t zeroByte, bool forward) const {
  // Eight bytes at a time: the marks of a range end long before those of the table do.
  const auto zeroWord = [&](std::size_t first) {
    std::uint64_t word;
    std::memcpy(&word, bits_.data() + first, sizeof word);
    return word == 0;
  };
  if (forward) {
    std::size_t byte = zeroByte + 1;
    while (byte + 8 <= bits_.size() && zeroWord(byte)) byte += 8;
    for (; byte < bits_.size(); ++byte)
      if (bits_[byte] != 0) return byte;
    return kNoByte;
  }
  std::size_t end = zeroByte;  // the bytes before it are left to look at
  while (end >= 8 && zeroWord(end - 8)) end -= 8;
  for (; end > 0; --end)
    if (bits_[end - 1] != 0) return end - 1;
  return kNoByte;
}

bool TLDBBitsArray::FindNext(bool fromStart, bool forward, std::int64_t& bitNo,
                             std::int64_t currentBitNo) const {
  const std::int64_t step = forward ? 1 : -1;
  std::int64_t bit = fromStart ? (forward ? 0 : bitCount_ - 1) : currentBitNo + step;
  while (bit >= 0 && bit < bitCount_) {
    // Whole bytes without a set bit are passed at once: positions in index order are sparse.
    const std::uint8_t byte = bits_[static_cast<std::size_t>(bit) / 8];
    if (byte == 0) {
      const std::size_t nonZero = NextNonZeroByte(static_cast<std::size_t>(bit) / 8, forward);
      if (nonZero == kNoByte) return false;
      bit = static_cast<std::int64_t>(nonZero) * 8 + (forward ? 0 : 7);
      continue;
    }
    if ((byte >> (bit % 8)) & 1) {
      bitNo = bit;
      return true;
    }
    bit += step;
  }
  return false;
}

std::int64_t TLDBBitsArray::BitNoOfOrdinal(std::int64_t ordinal) const {
  const auto beyond = [&] {
    return ELDBException::CreateFmt(10428, kInvalidBitNo, ordinal, setCount_);
  };
  if (ordinal >= setCount_) throw beyond();
  if (AllSet()) return ordinal;
  std::int64_t before = 0;  // set bits in the whole bytes passed
  std::size_t byte = 0;
  while (byte < bits_.size() && before + std::popcount(bits_[byte]) <= ordinal)
    before += std::popcount(bits_[byte++]);
  for (std::int64_t bit = static_cast<std::int64_t>(byte * 8); bit < bitCount_; ++bit)
    if (GetBit(bit) && before++ == ordinal) return bit;
  // A set count read from a stream can promise more set bits than the bytes hold.
  throw beyond();
}

std::int64_t TLDBBitsArray::OrdinalOfBitNo(std::int64_t bitNo) const {
  if (bitNo >= bitCount_) throw ELDBException::CreateFmt(10429, kInvalidBitNo, bitNo, bitCount_);
  if (AllSet()) return bitNo;
  std::int64_t count = 0;
  const std::size_t lastByte = static_cast<std::size_t>(bitNo) / 8;
  for (std::size_t byte = 0; byte < lastByte; ++byte) count += std::popcount(bits_[byte]);
  const auto mask = static_cast<std::uint8_t>(0xFFu >> (7 - bitNo % 8));
  return count + std::popcount(static_cast<std::uint8_t>(bits_[lastByte] & mask)) - 1;
}

void TLDBBitsArray::LoadFromStream(TLDBStream& stream) {
  std::int32_t bitCount = 0, setCount = 0;
  ReadStreamBuffer(&bitCount, 4, stream, 10401);
  ReadStreamBuffer(&setCount, 4, stream, 10426);
  SetSize(bitCount);
  if (bitCount_ > 0)
    ReadStreamBuffer(bits_.data(), static_cast<std::int32_t>(bits_.size()), stream, 10402);
  setCount_ = setCount;
}

void TLDBBitsArray::SaveToStream(TLDBStream& stream) const {
  // The stored form counts in 32 bits.
  if (bitCount_ > INT32_MAX)
    throw ELDBException::CreateFmt(10398, "Cannot save %d bits", bitCount_);
  const auto bitCount = static_cast<std::int32_t>(bitCount_);
  const auto setCount = static_cast<std::int32_t>(setCount_);
  WriteStreamBuffer(&bitCount, 4, stream, 10398);
  WriteStreamBuffer(&setCount, 4, stream, 10427);
  if (bitCount_ > 0)
    WriteStreamBuffer(bits_.data(), static_cast<std::int32_t>(bits_.size()), stream, 10400);
}

}  // namespace ldb
