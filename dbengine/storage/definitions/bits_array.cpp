#include "dbengine/storage/definitions/bits_array.h"

#include <algorithm>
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

// The first byte from `from` on that holds a set bit, or the byte count. Row numbers leave a
// run of clear bits after the records of each page: such runs are passed a word at a time.
std::size_t NextByteWithBits(const TLDBBitsArray::Bytes& bytes, std::size_t from) {
  for (std::uint64_t word = 0; from + sizeof word <= bytes.size(); from += sizeof word) {
    std::memcpy(&word, bytes.data() + from, sizeof word);
    if (word != 0) break;
  }
  while (from < bytes.size() && bytes[from] == 0) ++from;
  return from;
}

}  // namespace

[[gnu::hot]] void TLDBBitsArray::SetSize(std::int64_t newBitCount) {
  if (newBitCount <= 0) {
    bits_.clear();
    bits_.shrink_to_fit();
    first_ = 0;
    bitCount_ = setCount_ = 0;
    return;
  }
  const bool shrinking = newBitCount < bitCount_;
  // Bits past the old end (SetAll fills whole bytes) must not appear as set when they become
  // valid bits.
  if (!shrinking && bitCount_ % 8 != 0 && first_ + bits_.size() == ByteCount(bitCount_))
    bits_.back() &= static_cast<std::uint8_t>(0xFFu >> (8 - bitCount_ % 8));
  bitCount_ = newBitCount;
  if (shrinking) {
    const std::size_t bytes = ByteCount(newBitCount);
    if (first_ >= bytes) {
      bits_.clear();
      first_ = 0;
    } else {
      if (first_ + bits_.size() > bytes) bits_.resize(bytes - first_);
      // Bits past the new end are cleared, so that they are clear when they become valid again.
      const int spare = static_cast<int>(bytes * 8 - newBitCount);
      if (first_ + bits_.size() == bytes) bits_.back() &= static_cast<std::uint8_t>(0xFFu >> spare);
    }
    setCount_ = CountSetBits();
  }
}

std::uint8_t& TLDBBitsArray::WidenedTo(std::size_t byte) {
  if (bits_.empty()) {
    first_ = byte;
    bits_.push_back(0);
  } else if (byte < first_) {
    bits_.insert(bits_.begin(), first_ - byte, 0);
    first_ = byte;
  } else if (byte - first_ >= bits_.size()) {
    bits_.resize(byte - first_ + 1, 0);
  }
  return bits_[byte - first_];
}

bool TLDBBitsArray::GetBit(std::int64_t bitNo) const {
  if (bitNo < 0 || bitNo >= bitCount_)
    throw ELDBException::CreateFmt(EngineError::BitNumberInvalidToGet, kInvalidBitNo, bitNo, bitCount_);
  return (ByteAt(static_cast<std::size_t>(bitNo) / 8) >> (bitNo % 8)) & 1;
}

void TLDBBitsArray::ThrowInvalidBitToSet(std::int64_t bitNo) const {
  throw ELDBException::CreateFmt(EngineError::BitNumberInvalidToSet, kInvalidBitNo, bitNo, bitCount_);
}

void TLDBBitsArray::SetAll() {
  first_ = 0;
  bits_.assign(ByteCount(bitCount_), 0xFF);
  setCount_ = bitCount_;
}

std::int64_t TLDBBitsArray::CountSetBits() const {
  std::int64_t count = 0;
  const std::int64_t end = std::min<std::int64_t>(bitCount_, static_cast<std::int64_t>((first_ + bits_.size()) * 8));
  for (std::int64_t bit = static_cast<std::int64_t>(first_ * 8); bit < end; ++bit)
    count += (ByteAt(static_cast<std::size_t>(bit) / 8) >> (bit % 8)) & 1;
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

bool TLDBBitsArray::FindNextAnywhere(bool fromStart, bool forward, std::int64_t& bitNo,
                                     std::int64_t currentBitNo) const {
  const std::int64_t step = forward ? 1 : -1;
  std::int64_t bit = fromStart ? (forward ? 0 : bitCount_ - 1) : currentBitNo + step;
  while (bit >= 0 && bit < bitCount_) {
    // No bit is set outside the kept bytes: the search goes on at their near end, if any.
    const auto byteNo = static_cast<std::size_t>(bit) / 8;
    if (byteNo < first_ || byteNo - first_ >= bits_.size()) {
      if (bits_.empty() || forward != (byteNo < first_)) return false;
      bit = forward ? static_cast<std::int64_t>(first_ * 8)
                    : static_cast<std::int64_t>((first_ + bits_.size()) * 8) - 1;
      continue;
    }
    // Whole bytes without a set bit are passed at once: positions in index order are sparse.
    const std::uint8_t byte = bits_[byteNo - first_];
    const int offset = static_cast<int>(bit % 8);
    // The byte's bits from the current one on in the search direction, the current one first.
    const auto ahead = static_cast<std::uint8_t>(forward ? byte >> offset : byte << (7 - offset));
    if (ahead == 0) {
      bit = forward ? static_cast<std::int64_t>((first_ + NextByteWithBits(bits_, byteNo - first_ + 1)) * 8)
                    : bit / 8 * 8 - 1;
      continue;
    }
    const std::int64_t found = forward ? bit + std::countr_zero(ahead) : bit - std::countl_zero(ahead);
    // SetAll sets the spare bits of the last byte too.
    if (found >= bitCount_) return false;
    bitNo = found;
    return true;
  }
  return false;
}

std::int64_t TLDBBitsArray::BitNoOfOrdinal(std::int64_t ordinal) const {
  const auto beyond = [&] {
    return ELDBException::CreateFmt(EngineError::BitNumberInvalidForOrdinal, kInvalidBitNo, ordinal, setCount_);
  };
  if (ordinal >= setCount_) throw beyond();
  if (AllSet()) return ordinal;
  std::int64_t before = 0;  // set bits in the whole bytes passed
  std::size_t byte = 0;
  const std::size_t bytes = ByteCount(bitCount_);
  while (byte < bytes && before + std::popcount(ByteAt(byte)) <= ordinal) before += std::popcount(ByteAt(byte++));
  for (std::int64_t bit = static_cast<std::int64_t>(byte * 8); bit < bitCount_; ++bit)
    if (GetBit(bit) && before++ == ordinal) return bit;
  // A set count read from a stream can promise more set bits than the bytes hold.
  throw beyond();
}

std::int64_t TLDBBitsArray::OrdinalOfBitNo(std::int64_t bitNo) const {
  if (bitNo >= bitCount_)
    throw ELDBException::CreateFmt(EngineError::OrdinalInvalidForBitNumber, kInvalidBitNo, bitNo, bitCount_);
  if (AllSet()) return bitNo;
  std::int64_t count = 0;
  const std::size_t lastByte = static_cast<std::size_t>(bitNo) / 8;
  for (std::size_t byte = 0; byte < lastByte; ++byte) count += std::popcount(ByteAt(byte));
  const auto mask = static_cast<std::uint8_t>(0xFFu >> (7 - bitNo % 8));
  return count + std::popcount(static_cast<std::uint8_t>(ByteAt(lastByte) & mask)) - 1;
}

void TLDBBitsArray::LoadFromStream(TLDBStream& stream) {
  std::int32_t bitCount = 0, setCount = 0;
  ReadStreamBuffer(&bitCount, 4, stream, EngineError::CannotReadBitCount);
  ReadStreamBuffer(&setCount, 4, stream, EngineError::CannotReadRecordSetCount);
  SetSize(bitCount);
  if (bitCount_ > 0) {
    first_ = 0;
    bits_.assign(ByteCount(bitCount_), 0);
    ReadStreamBuffer(bits_.data(), static_cast<std::int32_t>(bits_.size()), stream, EngineError::CannotReadBits);
  }
  setCount_ = setCount;
}

void TLDBBitsArray::SaveToStream(TLDBStream& stream) const {
  // The stored form counts in 32 bits.
  if (bitCount_ > INT32_MAX)
    throw ELDBException::CreateFmt(EngineError::CannotSaveBits, "Cannot save %d bits", bitCount_);
  const auto bitCount = static_cast<std::int32_t>(bitCount_);
  const auto setCount = static_cast<std::int32_t>(setCount_);
  WriteStreamBuffer(&bitCount, 4, stream, EngineError::CannotSaveBits);
  WriteStreamBuffer(&setCount, 4, stream, EngineError::CannotWriteRecordSetCount);
  if (bitCount_ > 0) {
    std::vector<std::uint8_t> bytes(ByteCount(bitCount_), 0);
    std::copy(bits_.begin(), bits_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(first_));
    WriteStreamBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream, EngineError::CannotWriteBits);
  }
}

}  // namespace ldb
