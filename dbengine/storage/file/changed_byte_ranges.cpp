#include "dbengine/storage/file/changed_byte_ranges.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ldb {
namespace {

// A page changed in a row or two is equal nearly everywhere: equal stretches are passed over
// many bytes at a time, and the first differing word is taken from the comparison's mask. From
// the end, a chunk at a time.
constexpr std::int32_t kEqualChunk = 64;

// The first of the words from `at` up to `end` (both a multiple of 8 bytes from the start)
// where the two differ, or `end`; 16 bytes at a time.
std::int32_t FirstDifferingWordBy16(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                                    std::int32_t end) {
#if defined(__SSE2__)
  for (; at + 16 <= end; at += 16) {
    const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(before + at)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + at)));
    const auto differing = static_cast<std::uint32_t>(~_mm_movemask_epi8(equal)) & 0xFFFFu;
    if (differing != 0) return at + std::countr_zero(differing) / 8 * 8;
  }
#endif
  for (; at < end; at += 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + at, 8);
    std::memcpy(&b, after + at, 8);
    if (a != b) return at;
  }
  return end;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define LDB_WIDE_COMPARISONS gnu::target("avx2")

[[LDB_WIDE_COMPARISONS]] inline __m256i Load32(const std::uint8_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The bits that differ in the 32 bytes at `offset`.
[[LDB_WIDE_COMPARISONS]] inline __m256i Differing32(const std::uint8_t* before, const std::uint8_t* after,
                                                     std::int32_t offset) {
  return _mm256_xor_si256(Load32(before + offset), Load32(after + offset));
}

// Whether the 128 bytes at `offset` differ anywhere.
[[LDB_WIDE_COMPARISONS]] inline __m256i Differing128(const std::uint8_t* before, const std::uint8_t* after,
                                                      std::int32_t offset) {
  return _mm256_or_si256(
      _mm256_or_si256(Differing32(before, after, offset), Differing32(before, after, offset + 32)),
      _mm256_or_si256(Differing32(before, after, offset + 64), Differing32(before, after, offset + 96)));
}

// The same, 256 bytes at a time where the processor has 32-byte comparisons: an equal page is
// passed over in about a third of the instructions of the 16-byte steps.
[[LDB_WIDE_COMPARISONS]] std::int32_t FirstDifferingWordBy256(const std::uint8_t* before, const std::uint8_t* after,
                                                              std::int32_t at, std::int32_t end) {
  for (; at + 256 <= end; at += 256) {
    const __m256i differing = _mm256_or_si256(Differing128(before, after, at), Differing128(before, after, at + 128));
    if (_mm256_testz_si256(differing, differing)) continue;
    const __m256i firstHalf = Differing128(before, after, at);
    return _mm256_testz_si256(firstHalf, firstHalf) ? FirstDifferingWordBy16(before, after, at + 128, at + 256)
                                                    : FirstDifferingWordBy16(before, after, at, at + 128);
  }
  return FirstDifferingWordBy16(before, after, at, end);
}

const bool kWideComparisons = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

std::int32_t FirstDifferingWord(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                                std::int32_t end) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (kWideComparisons) return FirstDifferingWordBy256(before, after, at, end);
#endif
  return FirstDifferingWordBy16(before, after, at, end);
}

// The first of the words from `at` up to `end` (both a multiple of 8 bytes from the start)
// where the two are equal, or `end`.
std::int32_t FirstEqualWordBy8(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                               std::int32_t end) {
  for (; at < end; at += 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + at, 8);
    std::memcpy(&b, after + at, 8);
    if (a == b) break;
  }
  return at;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same, four words at a time: the entries an index page moved differ over most of it.
[[LDB_WIDE_COMPARISONS]] std::int32_t FirstEqualWordBy32(const std::uint8_t* before, const std::uint8_t* after,
                                                         std::int32_t at, std::int32_t end) {
  const __m256i zero = _mm256_setzero_si256();
  for (; at + 32 <= end; at += 32) {
    const __m256i equalWords = _mm256_cmpeq_epi64(Differing32(before, after, at), zero);
    if (const int mask = _mm256_movemask_pd(_mm256_castsi256_pd(equalWords)); mask != 0)
      return at + std::countr_zero(static_cast<unsigned>(mask)) * 8;
  }
  return FirstEqualWordBy8(before, after, at, end);
}
#endif

std::int32_t FirstEqualWord(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at,
                            std::int32_t end) {
#if defined(__x86_64__) && defined(__GNUC__)
  // Most runs are a word or two of a row: those are looked at a word at a time.
  constexpr std::int32_t kShortRun = 16;
  if (kWideComparisons) {
    const std::int32_t shortEnd = std::min(at + kShortRun, end);
    at = FirstEqualWordBy8(before, after, at, shortEnd);
    return at < shortEnd ? at : FirstEqualWordBy32(before, after, at, end);
  }
#endif
  return FirstEqualWordBy8(before, after, at, end);
}

// One past the last position where the two differ, or 0; compared a chunk, then a word at a
// time from the end.
std::int32_t LastDifferenceEnd(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length) {
  std::int32_t end = length;
  while (end >= kEqualChunk &&
         std::memcmp(before + end - kEqualChunk, after + end - kEqualChunk, kEqualChunk) == 0)
    end -= kEqualChunk;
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

// The ranges found so far, each new differing stretch joined to the last range or added after it.
class RangeList {
public:
  // Room for one range more than allowed, taken at once: a page is looked at for every commit
  // that changes it.
  RangeList(std::int32_t joinGap, std::size_t mostRanges, std::vector<ByteRange>& ranges)
      : joinGap_(joinGap), mostRanges_(mostRanges), ranges_(ranges) {
    ranges_.clear();
    ranges_.reserve(mostRanges + 1);
  }

  // Bytes `start` up to `stop` differ (those between may not); false once there are too many ranges.
  bool Add(std::int32_t start, std::int32_t stop) {
    if (!ranges_.empty() && (start == end_ || start - end_ < joinGap_)) {
      ranges_.back().Length = stop - ranges_.back().Start;
    } else {
      ranges_.push_back({start, stop - start});
    }
    end_ = stop;
    return ranges_.size() <= mostRanges_;
  }
  // Where the bytes of the word at `at` differ.
  bool AddWord(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at, std::uint64_t difference) {
    // Equal bytes between two that differ within a word are fewer than seven: under a join gap
    // that wide the word's differing bytes make one stretch, from its first to its last.
    if constexpr (std::endian::native == std::endian::little) {
      if (joinGap_ >= 7)
        return Add(at + std::countr_zero(difference) / 8, at + 8 - std::countl_zero(difference) / 8);
    }
    for (std::int32_t i = at; i < at + 8; ++i)
      if (before[i] != after[i] && !Add(i, i + 1)) return false;
    return true;
  }
  // Whether every differing byte of a word joins the stretch of a differing word just before
  // it: the bytes between the two are at most 14.
  bool JoinsNeighbourWords() const { return joinGap_ > 14; }
  // Makes the last stretch reach the last differing byte of the word at `at`.
  void ExtendToWord(const std::uint8_t* before, const std::uint8_t* after, std::int32_t at) {
    std::int32_t stop = at + 8;
    while (before[stop - 1] == after[stop - 1]) --stop;
    ranges_.back().Length = stop - ranges_.back().Start;
    end_ = stop;
  }

private:
  std::int32_t joinGap_;
  std::size_t mostRanges_;
  std::int32_t end_ = 0;
  std::vector<ByteRange>& ranges_;
};

}  // namespace

void ChangedByteRanges(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length,
                       std::int32_t joinGap, std::size_t mostRanges, std::vector<ByteRange>& ranges) {
  RangeList list(joinGap, mostRanges, ranges);
  // One range too many: the rest is not looked at piece by piece.
  const auto fromFirstToLast = [&] {
    const std::int32_t start = ranges.front().Start;
    ranges.assign(1, {start, LastDifferenceEnd(before, after, length) - start});
  };
  // Compared a word at a time; past an equal word, the equal stretch is passed over at once.
  const std::int32_t wordsEnd = length - length % 8;
  std::int32_t at = 0;
  bool lastWordEqual = true;
  while (at < wordsEnd) {
    if (lastWordEqual) {
      at = FirstDifferingWord(before, after, at, wordsEnd);
      if (at == wordsEnd) break;
    }
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, before + at, 8);
    std::memcpy(&b, after + at, 8);
    lastWordEqual = a == b;
    if (!lastWordEqual && !list.AddWord(before, after, at, a ^ b)) {
      fromFirstToLast();
      return;
    }
    at += 8;
    if (lastWordEqual || !list.JoinsNeighbourWords()) continue;
    // A page whose rows moved differs over long runs of words: the words that follow a
    // differing one join its stretch, so only where the run ends is looked for.
    const std::int32_t runStart = at;
    at = FirstEqualWord(before, after, at, wordsEnd);
    if (at > runStart) list.ExtendToWord(before, after, at - 8);
  }
  for (; at < length; ++at) {
    if (before[at] != after[at] && !list.Add(at, at + 1)) {
      fromFirstToLast();
      return;
    }
  }
}

void AddChangedRange(std::vector<ByteRange>& ranges, ByteRange added, std::int32_t joinGap, std::size_t mostRanges) {
  const auto after = std::find_if(ranges.begin(), ranges.end(),
                                  [&](const ByteRange& range) { return range.Start > added.Start; });
  auto at = ranges.insert(after, added);
  // The ranges it now meets, before and after it, become one with it.
  const auto endOf = [](const ByteRange& range) { return range.Start + range.Length; };
  if (at != ranges.begin() && added.Start - endOf(*std::prev(at)) < joinGap) {
    const auto before = std::prev(at);
    before->Length = std::max(endOf(*before), endOf(*at)) - before->Start;
    at = std::prev(ranges.erase(at));
  }
  auto next = std::next(at);
  while (next != ranges.end() && next->Start - endOf(*at) < joinGap) {
    at->Length = std::max(endOf(*at), endOf(*next)) - at->Start;
    next = ranges.erase(next);
  }
  if (ranges.size() > mostRanges) ranges.assign(1, {ranges.front().Start, endOf(ranges.back()) - ranges.front().Start});
}

bool RangesOfToldChanges(std::span<const ByteRange> told, ByteRange alsoChanged, std::int32_t length,
                         std::int32_t joinGap, std::size_t mostRanges, std::vector<ByteRange>& ranges) {
  ranges.clear();
  for (const ByteRange& range : told) {
    if (range.Start < 0 || range.Length < 0 || range.Start > length - range.Length) return false;
    if (range.Length > 0) ranges.push_back(range);
  }
  ranges.push_back(alsoChanged);
  // Put in order, then joined in one pass. A commit of a row or two tells a page a few ranges,
  // most of them in order already: those are moved into place one by one, where a general sort
  // would cost more than the ranges' whole journaling.
  constexpr std::size_t kFewRanges = 16;
  const auto before = [](const ByteRange& a, const ByteRange& b) { return a.Start < b.Start; };
  if (ranges.size() > kFewRanges) {
    std::sort(ranges.begin(), ranges.end(), before);
  } else {
    for (std::size_t i = 1; i < ranges.size(); ++i)
      for (std::size_t j = i; j > 0 && before(ranges[j], ranges[j - 1]); --j) std::swap(ranges[j], ranges[j - 1]);
  }
  std::size_t last = 0;
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    ByteRange& joined = ranges[last];
    const std::int32_t end = joined.Start + joined.Length;
    if (ranges[i].Start - end < joinGap)
      joined.Length = std::max(end, ranges[i].Start + ranges[i].Length) - joined.Start;
    else
      ranges[++last] = ranges[i];
  }
  ranges.resize(last + 1);
  if (ranges.size() > mostRanges) {
    const ByteRange& highest = ranges.back();
    ranges.assign(1, {ranges.front().Start, highest.Start + highest.Length - ranges.front().Start});
  }
  return true;
}

bool ChangedOnlyIn(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length,
                   const std::vector<ByteRange>& ranges) {
  std::int32_t at = 0;
  for (const ByteRange& range : ranges) {
    if (std::memcmp(before + at, after + at, static_cast<std::size_t>(range.Start - at)) != 0) return false;
    at = range.Start + range.Length;
  }
  return std::memcmp(before + at, after + at, static_cast<std::size_t>(length - at)) == 0;
}

void WrittenSpans(const std::vector<ByteRange>& parts, std::int64_t offset, std::int32_t blockSize,
                  std::vector<ByteRange>& spans) {
  spans.clear();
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
}

}  // namespace ldb
