// The parts of a page a commit journals: exactly the bytes that differ, neighbours closer than
// the join gap taken as one part, too many parts taken as one, nothing for equal images; and
// the spans it writes them in, joined only across file blocks the parts write anyway.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/storage/file/changed_byte_ranges.h"

namespace ldb {
namespace {

// Ranges as pairs of their start and length.
using StartsAndLengths = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct RangesCase {
  const char* name;
  std::string before;
  std::string after;
  std::int32_t joinGap;
  std::size_t mostRanges;
  StartsAndLengths expected;
};

// `text` with the bytes at `positions` changed.
std::string ChangedAt(std::string text, const std::vector<std::size_t>& positions) {
  for (const std::size_t at : positions) text[at] = 'b';
  return text;
}

std::vector<ByteRange> RangesOf(const StartsAndLengths& pairs) {
  std::vector<ByteRange> ranges;
  for (const auto& [start, length] : pairs) ranges.push_back({start, length});
  return ranges;
}

StartsAndLengths PairsOf(const std::vector<ByteRange>& ranges) {
  StartsAndLengths pairs;
  for (const ByteRange& range : ranges) pairs.emplace_back(range.Start, range.Length);
  return pairs;
}

// The positions `from` up to `to`, after `more`.
std::vector<std::size_t> RunOf(std::size_t from, std::size_t to, std::vector<std::size_t> more = {}) {
  for (std::size_t at = from; at < to; ++at) more.push_back(at);
  return more;
}

TEST(ChangedByteRanges, FindsEveryDifferingByteAndJoinsCloseOnes) {
  const std::string words(40, 'a');
  // Longer than a few of the chunks that equal stretches are passed over in.
  const std::string page(300, 'a');
  const std::string largePage(1200, 'a');
  const std::vector<RangesCase> cases = {
      {"equal", words, words, 16, 8, {}},
      {"empty", "", "", 16, 8, {}},
      {"first byte", words, "b" + words.substr(1), 16, 8, {{0, 1}}},
      {"last byte", words, words.substr(0, 39) + "b", 16, 8, {{39, 1}}},
      {"all", words, std::string(40, 'b'), 16, 8, {{0, 40}}},
      // Word-sized compares must not hide a byte inside a word or in the tail after the words.
      {"inside a word", words, words.substr(0, 13) + "b" + words.substr(14), 16, 8, {{13, 1}}},
      {"in the tail", std::string(11, 'a'), std::string(10, 'a') + "b", 16, 8, {{10, 1}}},
      {"a run across words", words, words.substr(0, 6) + "bbbbbbbbbb" + words.substr(16), 16, 8, {{6, 10}}},
      {"two far apart", words, "b" + words.substr(1, 38) + "b", 16, 8, {{0, 1}, {39, 1}}},
      {"two within the gap", words, "b" + words.substr(1, 8) + "b" + words.substr(10), 16, 8, {{0, 10}}},
      {"gap of exactly the join gap", words, "b" + words.substr(1, 4) + "b" + words.substr(6), 4, 8, {{0, 1}, {5, 1}}},
      {"gap one below the join gap", words, "b" + words.substr(1, 3) + "b" + words.substr(5), 4, 8, {{0, 5}}},
      {"more than the most ranges", words, "b" + words.substr(1, 9) + "b" + words.substr(11, 9) + "b" + words.substr(21),
       0, 2, {{0, 21}}},
      {"at most one range", words, words.substr(0, 3) + "b" + words.substr(4, 30) + "b" + words.substr(35), 0, 1,
       {{3, 32}}},
      {"as many as the most ranges", words, "b" + words.substr(1, 9) + "b" + words.substr(11), 0, 2, {{0, 1}, {10, 1}}},
      // Within a changed run an equal byte is found a word at a time too, also where the
      // bytes after it differ by one bit only.
      {"an equal byte inside a changed run", words,
       words.substr(0, 2) + std::string(17, 'b') + "a" + std::string(11, 'b') + words.substr(31), 0, 8,
       {{2, 17}, {20, 11}}},
      {"an equal byte before bytes one bit apart", words, std::string(9, '`') + "a" + std::string(6, '`') + words.substr(16),
       0, 8, {{0, 9}, {10, 6}}},
      {"past equal chunks", page, ChangedAt(page, {130, 250}), 16, 8, {{130, 1}, {250, 1}}},
      {"equal bytes between two in a word", page, ChangedAt(page, {130, 133}), 16, 8, {{130, 4}}},
      {"a gap just over the join gap across words", page, ChangedAt(page, {133, 150}), 16, 8, {{133, 1}, {150, 1}}},
      {"a gap just under the join gap across words", page, ChangedAt(page, {134, 150}), 16, 8, {{134, 17}}},
      {"in the last bytes after equal chunks", page, ChangedAt(page, {299}), 16, 8, {{299, 1}}},
      {"past large equal chunks", largePage, ChangedAt(largePage, {600, 1199}), 16, 8, {{600, 1}, {1199, 1}}},
      {"too many ranges on a page", page, ChangedAt(page, {0, 70, 140, 210}), 0, 2, {{0, 211}}},
      {"no joining", words, "bb" + words.substr(2, 1) + "b" + words.substr(4), 0, 8, {{0, 2}, {3, 1}}},
      // Runs of differing words under a join gap wider than two words' bytes apart.
      {"a long run ending inside a word", page, ChangedAt(page, RunOf(130, 212)), 16, 8, {{130, 82}}},
      {"a long run ending at a word's first byte", page, ChangedAt(page, RunOf(128, 201)), 16, 8, {{128, 73}}},
      {"a long run, then a byte past the join gap", page, ChangedAt(page, RunOf(130, 212, {250})), 16, 8,
       {{130, 82}, {250, 1}}},
      {"a long run, then a byte within the join gap", page, ChangedAt(page, RunOf(130, 212, {220})), 16, 8, {{130, 91}}},
      {"a long run into the tail", page, ChangedAt(page, RunOf(280, 300)), 16, 8, {{280, 20}}},
      {"long runs over too many ranges", page, ChangedAt(page, RunOf(0, 40, RunOf(100, 140, RunOf(200, 240)))), 16, 2,
       {{0, 240}}},
  };
  for (const RangesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.before.size(), c.after.size());
    // Ranges a page before left behind are replaced.
    std::vector<ByteRange> ranges = {{7, 7}};
    ChangedByteRanges(reinterpret_cast<const std::uint8_t*>(c.before.data()),
                      reinterpret_cast<const std::uint8_t*>(c.after.data()), static_cast<std::int32_t>(c.before.size()),
                      c.joinGap, c.mostRanges, ranges);
    EXPECT_EQ(PairsOf(ranges), c.expected);
  }
}

struct AddedRangeCase {
  const char* name;
  StartsAndLengths ranges;
  std::pair<std::int32_t, std::int32_t> added;
  StartsAndLengths expected;
};

TEST(ChangedByteRanges, ARangeAddedJoinsAsTheRangesFoundDo) {
  // A join gap of 16 bytes, at most 3 ranges.
  const std::vector<AddedRangeCase> cases = {
      {"to none", {}, {4, 4}, {{4, 4}}},
      {"far before the first", {{100, 10}}, {4, 4}, {{4, 4}, {100, 10}}},
      {"just within the gap before the first", {{23, 5}}, {4, 4}, {{4, 24}}},
      {"just beyond the gap before the first", {{24, 5}}, {4, 4}, {{4, 4}, {24, 5}}},
      {"inside the first", {{0, 40}}, {4, 4}, {{0, 40}}},
      {"overlapping the first's end", {{0, 6}, {200, 1}}, {4, 4}, {{0, 8}, {200, 1}}},
      {"within the gap after the first", {{0, 1}, {200, 1}}, {10, 4}, {{0, 14}, {200, 1}}},
      {"bridging two", {{0, 2}, {30, 2}, {200, 1}}, {10, 10}, {{0, 32}, {200, 1}}},
      {"after the last", {{0, 2}}, {100, 4}, {{0, 2}, {100, 4}}},
      {"one too many", {{0, 2}, {100, 2}, {200, 1}}, {50, 4}, {{0, 201}}},
  };
  for (const AddedRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ByteRange> ranges = RangesOf(c.ranges);
    AddChangedRange(ranges, {c.added.first, c.added.second}, 16, 3);
    EXPECT_EQ(PairsOf(ranges), c.expected);
  }
}

struct ToldRangesCase {
  const char* name;
  StartsAndLengths told;
  bool usable;
  StartsAndLengths expected;
};

// The ranges a page's writer told, with the range that changes as the page is written, stand
// for the page's changes as the ranges found would: in order, joined, bounded in number; one
// outside the page leaves it to be compared whole.
TEST(ChangedByteRanges, RangesToldTakeTheFormOfRangesFound) {
  // A page of 256 bytes changing at 60 as it is written, a join gap of 16 bytes, at most 3 ranges.
  const std::vector<ToldRangesCase> cases = {
      {"none", {}, true, {{60, 4}}},
      {"two far apart", {{240, 8}, {4, 2}}, true, {{4, 2}, {60, 4}, {240, 8}}},
      {"overlapping", {{10, 20}, {4, 8}}, true, {{4, 26}, {60, 4}}},
      {"within the gap", {{4, 2}, {20, 4}}, true, {{4, 20}, {60, 4}}},
      {"joining the range changed as written", {{66, 4}}, true, {{60, 10}}},
      {"inside it", {{61, 1}}, true, {{60, 4}}},
      {"empty ones left out", {{100, 0}, {4, 2}}, true, {{4, 2}, {60, 4}}},
      {"one too many", {{0, 2}, {100, 2}, {200, 1}, {50, 4}}, true, {{0, 201}}},
      {"reaching the page's end", {{250, 6}}, true, {{60, 4}, {250, 6}}},
      {"past the page's end", {{250, 7}}, false, {}},
      {"before the page", {{-1, 4}}, false, {}},
      {"a row's few, last first", {{70, 1}, {44, 2}, {4, 2}}, true, {{4, 2}, {44, 27}}},
      {"many, last first", [] {
         StartsAndLengths many;
         for (int start = 240; start >= 0; start -= 12) many.push_back({start, 1});
         return many;
       }(), true, {{0, 241}}},
  };
  for (const ToldRangesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ByteRange> ranges = RangesOf({{7, 7}});
    const std::vector<ByteRange> told = RangesOf(c.told);
    ASSERT_EQ(RangesOfToldChanges(told, {60, 4}, 256, 16, 3, ranges), c.usable);
    if (c.usable) EXPECT_EQ(PairsOf(ranges), c.expected);
  }
}

TEST(ChangedByteRanges, ChangesOutsideTheRangesAreSeen) {
  const std::string before(256, 'a');
  const std::vector<ByteRange> ranges = RangesOf({{4, 2}, {240, 8}});
  const auto changedOnlyIn = [&](const std::string& after) {
    return ChangedOnlyIn(reinterpret_cast<const std::uint8_t*>(before.data()),
                         reinterpret_cast<const std::uint8_t*>(after.data()), 256, ranges);
  };
  EXPECT_TRUE(changedOnlyIn(before));
  EXPECT_TRUE(changedOnlyIn(ChangedAt(before, {4, 5, 240, 247})));
  for (const std::size_t outside : {0, 3, 6, 100, 239, 248, 255})
    EXPECT_FALSE(changedOnlyIn(ChangedAt(before, {4, outside}))) << "byte " << outside;
}

struct SpansCase {
  const char* name;
  StartsAndLengths parts;
  std::int64_t offset;
  StartsAndLengths expected;
};

TEST(WrittenSpans, JoinPartsOnlyWhereTheBytesBetweenLieInBlocksWrittenAnyway) {
  // Blocks of 100 bytes; a page of 250 bytes starting 80 bytes into the file covers the file's
  // bytes 80 to 329, so its bytes 0-19 lie in block 0, 20-119 in block 1, 120-219 in block 2.
  const std::vector<SpansCase> cases = {
      {"none", {}, 80, {}},
      {"one", {{5, 2}}, 80, {{5, 2}}},
      {"both in one block", {{21, 2}, {110, 5}}, 80, {{21, 94}}},
      {"in neighbouring blocks", {{5, 2}, {30, 1}}, 80, {{5, 26}}},
      {"a block between untouched", {{5, 2}, {130, 1}}, 80, {{5, 2}, {130, 1}}},
      {"the middle part bridges the gap", {{5, 2}, {60, 1}, {130, 1}}, 80, {{5, 126}}},
      {"a part ending right at a block end", {{15, 5}, {120, 1}}, 80, {{15, 5}, {120, 1}}},
      {"from the file's start, a block between", {{0, 1}, {200, 1}}, 0, {{0, 1}, {200, 1}}},
      {"from the file's start, neighbouring blocks", {{0, 1}, {199, 1}}, 0, {{0, 200}}},
  };
  for (const SpansCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Spans a page before left behind are replaced.
    std::vector<ByteRange> spans = {{7, 7}};
    WrittenSpans(RangesOf(c.parts), c.offset, 100, spans);
    EXPECT_EQ(PairsOf(spans), c.expected);
  }
}

}  // namespace
}  // namespace ldb
