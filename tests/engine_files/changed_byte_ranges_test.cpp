// The parts of a page a commit journals and writes: exactly the bytes that differ, neighbours
// closer than the join gap taken as one part, nothing for equal images.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/storage/file/changed_byte_ranges.h"

namespace ldb {
namespace {

struct RangesCase {
  const char* name;
  std::string before;
  std::string after;
  std::int32_t joinGap;
  std::vector<std::pair<std::int32_t, std::int32_t>> expected;  // start, length
};

TEST(ChangedByteRanges, FindsEveryDifferingByteAndJoinsCloseOnes) {
  const std::string words(40, 'a');
  const std::vector<RangesCase> cases = {
      {"equal", words, words, 16, {}},
      {"empty", "", "", 16, {}},
      {"first byte", words, "b" + words.substr(1), 16, {{0, 1}}},
      {"last byte", words, words.substr(0, 39) + "b", 16, {{39, 1}}},
      {"all", words, std::string(40, 'b'), 16, {{0, 40}}},
      // Word-sized compares must not hide a byte inside a word or in the tail after the words.
      {"inside a word", words, words.substr(0, 13) + "b" + words.substr(14), 16, {{13, 1}}},
      {"in the tail", std::string(11, 'a'), std::string(10, 'a') + "b", 16, {{10, 1}}},
      {"a run across words", words, words.substr(0, 6) + "bbbbbbbbbb" + words.substr(16), 16, {{6, 10}}},
      {"two far apart", words, "b" + words.substr(1, 38) + "b", 16, {{0, 1}, {39, 1}}},
      {"two within the gap", words, "b" + words.substr(1, 8) + "b" + words.substr(10), 16, {{0, 10}}},
      {"gap of exactly the join gap", words, "b" + words.substr(1, 4) + "b" + words.substr(6), 4, {{0, 1}, {5, 1}}},
      {"gap one below the join gap", words, "b" + words.substr(1, 3) + "b" + words.substr(5), 4, {{0, 5}}},
      {"no joining", words, "bb" + words.substr(2, 1) + "b" + words.substr(4), 0, {{0, 2}, {3, 1}}},
  };
  for (const RangesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.before.size(), c.after.size());
    const auto ranges = ChangedByteRanges(reinterpret_cast<const std::uint8_t*>(c.before.data()),
                                          reinterpret_cast<const std::uint8_t*>(c.after.data()),
                                          static_cast<std::int32_t>(c.before.size()), c.joinGap);
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (const ByteRange& range : ranges) found.emplace_back(range.Start, range.Length);
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
}  // namespace ldb
