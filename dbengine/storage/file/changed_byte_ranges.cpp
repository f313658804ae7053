#include "dbengine/storage/file/changed_byte_ranges.h"

#include <bit>
#include <cstring>

namespace ldb {
namespace {

// The first position from `at` where the two differ, or `length`; compared a word at a time.
std::int32_t FirstDifference(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                             std::int32_t length) {
  while (at + 8 <= length) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + at, 8);
    std::memcpy(&b, after + at, 8);
    if (a != b) break;
    at += 8;
  }
  while (at < length && before[at] == after[at]) ++at;
  return at;
}

// The first position from `at` where the two are equal, or `length`; compared a word at a
// time: a page whose entries moved differs nearly everywhere, with equal bytes scattered in it.
std::int32_t FirstEquality(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                           std::int32_t length) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (at + 8 <= length) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + at, 8);
    std::memcpy(&b, after + at, 8);
    // A zero byte of the difference is an equal byte. A borrow can flag a byte above a true
    // zero only, so the lowest flagged byte, the first in memory, is always a true one.
    const std::uint64_t difference = a ^ b;
    const std::uint64_t equalBytes = (difference - kLowBits) & ~difference & kHighBits;
    if (equalBytes != 0) {
      if constexpr (std::endian::native == std::endian::little) return at + std::countr_zero(equalBytes) / 8;
      break;
    }
    at += 8;
  }
  while (at < length && before[at] != after[at]) ++at;
  return at;
}

// One past the last position where the two differ, or 0; compared a word at a time from the end.
std::int32_t LastDifferenceEnd(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length) {
  std::int32_t end = length;
  while (end >= 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + end - 8, 8);
    std::memcpy(&b, after + end - 8, 8);
    if (a != b) break;
    end -= 8;
  }
  while (end > 0 && before[end - 1] == after[end - 1]) --end;
  return end;
}

}  // namespace

std::vector<ByteRange> ChangedByteRanges(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length,
                                         std::int32_t joinGap, std::size_t mostRanges) {
  std::vector<ByteRange> ranges;
  std::int32_t at = FirstDifference(before, after, 0, length);
  while (at < length) {
    const std::int32_t end = FirstEquality(before, after, at, length);
    if (!ranges.empty() && at - (ranges.back().Start + ranges.back().Length) < joinGap) {
      ranges.back().Length = end - ranges.back().Start;
    } else {
      ranges.push_back({at, end - at});
      if (ranges.size() > mostRanges) {
        // One range too many: the rest is not looked at piece by piece.
        const std::int32_t start = ranges.front().Start;
        ranges.assign(1, {start, LastDifferenceEnd(before, after, length) - start});
        return ranges;
      }
    }
    at = FirstDifference(before, after, end, length);
  }
  return ranges;
}

std::vector<ByteRange> WrittenSpans(const std::vector<ByteRange>& parts, std::int64_t offset, std::int32_t blockSize) {
  std::vector<ByteRange> spans;
  for (const ByteRange& part : parts) {
    if (!spans.empty()) {
      ByteRange& last = spans.back();
      const std::int64_t lastBlock = (offset + last.Start + last.Length - 1) / blockSize;
      const std::int64_t partBlock = (offset + part.Start) / blockSize;
      if (partBlock <= lastBlock + 1) {
        last.Length = part.Start + part.Length - last.Start;
        continue;
      }
    }
    spans.push_back(part);
  }
  return spans;
}

}  // namespace ldb
