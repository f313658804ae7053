#pragma once
// Where a block's new bytes differ from its old ones: a commit journals and writes only those
// parts of a page it changed in place, so that a row changed on a page costs the journal and
// the disk a few bytes rather than the whole page.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ldb {

struct ByteRange {
  std::int32_t Start;
  std::int32_t Length;
};

// The ranges of the `length` bytes where `after` differs from `before`, in order, into `ranges`
// (whose room a caller keeps from page to page). Two ranges closer than `joinGap` bytes become
// one, and more than `mostRanges` one from the first to the last: rewriting equal bytes costs
// less than many journal records and writes.
void ChangedByteRanges(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length,
                       std::int32_t joinGap, std::size_t mostRanges, std::vector<ByteRange>& ranges);

// The ranges a block's writer told it changed (in any order, overlapping or not) and
// `alsoChanged`, as ChangedByteRanges and AddChangedRange would give them where the block changed
// in all their bytes, into `ranges`; false, and `ranges` of no use, where one reaches outside
// the block's `length` bytes.
bool RangesOfToldChanges(std::span<const ByteRange> told, ByteRange alsoChanged, std::int32_t length,
                         std::int32_t joinGap, std::size_t mostRanges, std::vector<ByteRange>& ranges);

// Whether `after` equals `before` everywhere outside `ranges` (checked where invariants are).
bool ChangedOnlyIn(const std::uint8_t* before, const std::uint8_t* after, std::int32_t length,
                   const std::vector<ByteRange>& ranges);

// Adds to `ranges` (in order, as ChangedByteRanges gives them) a range of bytes that changes
// too, joined as ChangedByteRanges joins: with every range closer than `joinGap` bytes, and all
// into one from the first to the last when they become more than `mostRanges`.
void AddChangedRange(std::vector<ByteRange>& ranges, ByteRange added, std::int32_t joinGap, std::size_t mostRanges);

// The spans in which to write `parts` of a block that starts `offset` bytes into a file the
// system writes back in blocks of `blockSize` bytes, into `spans`: parts become one span where
// the bytes between them lie in file blocks that the parts write anyway, since such a block
// reaches the disk whole, whatever part of it was written.
void WrittenSpans(const std::vector<ByteRange>& parts, std::int64_t offset, std::int32_t blockSize,
                  std::vector<ByteRange>& spans);

}  // namespace ldb
