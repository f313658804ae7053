// The page lists look pages up by number in a table of slots searched from the slot a number
// hashes to: whatever is added, taken out and added again, in whatever order, the table finds
// exactly the pages a plain map of the same changes holds, also where numbers crowd onto
// neighbouring slots and a removal must move the slots after it back, where one number is
// listed under two lists' keys, and where a page moves from one key to the other. A table emptied page by page gives its slots back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"
#include "dbengine/storage/pages/page_number_table.h"

namespace ldb {
namespace {

struct NumberSet {
  std::string Name;
  std::vector<std::int32_t> Numbers;
  friend void PrintTo(const NumberSet& set, std::ostream* out) { *out << set.Name; }
};

std::vector<std::int32_t> Spaced(std::int32_t count, std::int32_t first, std::int32_t step) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < count; ++i) numbers.push_back(static_cast<std::int32_t>(first + std::int64_t{i} * step));
  return numbers;
}

// A number under a list's key.
using Listed = std::pair<std::int32_t, std::int32_t>;
// The key of a second list, beside the default one.
constexpr std::int32_t kOtherList = -2;

class PageNumberTableAgainstMap : public ::testing::TestWithParam<NumberSet> {
protected:
  TLDBPage* PageFor(std::int32_t number, std::int32_t list = 0) {
    auto& page = pages_[{number, list}];
    if (!page) page = std::make_unique<TLDBPage>(manager_);
    return page.get();
  }

  // Every number of the set, and numbers just beside them, found under each key as the map
  // finds them.
  void ExpectAsMap(const TLDBPageNumberTable& table, const std::map<Listed, TLDBPage*>& model) {
    ASSERT_EQ(table.Count(), static_cast<std::int32_t>(model.size()));
    for (const std::int32_t number : GetParam().Numbers) {
      for (const std::int32_t probe : {number - 1, number, number + 1}) {
        for (const std::int32_t list : {0, kOtherList}) {
          const auto found = model.find({probe, list});
          ASSERT_EQ(table.Find(probe, list), found == model.end() ? nullptr : found->second) << probe << " " << list;
        }
      }
    }
    std::set<TLDBPage*> listed;
    table.ForEach([&](TLDBPage* page) { listed.insert(page); });
    std::set<TLDBPage*> expected;
    for (const auto& [number, page] : model) expected.insert(page);
    ASSERT_EQ(listed, expected);
  }

  TLDBInMemoryPageManager manager_{4096, 40};
  std::map<Listed, std::unique_ptr<TLDBPage>> pages_;
};

TEST_P(PageNumberTableAgainstMap, FindsWhatAMapOfTheSameChangesHolds) {
  const std::vector<std::int32_t>& numbers = GetParam().Numbers;
  const std::int64_t memoryBefore = EngineMemoryManager.AllocatedBytes();
  TLDBPageNumberTable table;
  std::map<Listed, TLDBPage*> model;
  EXPECT_EQ(table.Find(numbers.front()), nullptr);
  EXPECT_EQ(table.Erase(numbers.front()), nullptr);
  EXPECT_FALSE(table.Relist(numbers.front(), 0, kOtherList));
  std::mt19937 random(20261213);
  // Rounds of adding in a shuffled order, every third number under the other key too, and
  // taking out every other page: the table grows, keeps holes in its runs of slots, and fills
  // them again.
  for (int round = 0; round < 4; ++round) {
    std::vector<std::int32_t> order = numbers;
    std::shuffle(order.begin(), order.end(), random);
    for (const std::int32_t number : order) {
      for (const std::int32_t list : {0, kOtherList}) {
        if (list == kOtherList && number % 3 != 0) continue;
        const bool added = model.emplace(Listed{number, list}, PageFor(number, list)).second;
        ASSERT_EQ(table.Insert(number, PageFor(number, list), list), added) << number << " " << list;
      }
    }
    ExpectAsMap(table, model);
    // Every fifth number moves to the other key and every seventh back, in its slot; a number
    // the target key lists already, or the source key does not, stays where it is.
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i % 5 != 0 && i % 7 != 0) continue;
      const std::int32_t from = i % 5 == 0 ? 0 : kOtherList;
      const std::int32_t to = from == 0 ? kOtherList : 0;
      const auto listed = model.find({order[i], from});
      const bool moves = listed != model.end() && !model.contains({order[i], to});
      ASSERT_EQ(table.Relist(order[i], from, to), moves) << order[i];
      if (!moves) continue;
      model.emplace(Listed{order[i], to}, listed->second);
      model.erase(listed);
    }
    ExpectAsMap(table, model);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < order.size(); i += 2) {
      const Listed listed{order[i], order[i] % 3 == 0 && i % 4 == 0 ? kOtherList : 0};
      const auto found = model.find(listed);
      TLDBPage* expected = found == model.end() ? nullptr : found->second;
      if (found != model.end()) model.erase(found);
      ASSERT_EQ(table.Erase(listed.first, listed.second), expected) << order[i];
    }
    ExpectAsMap(table, model);
  }
  // A number listed already under a key keeps its page.
  const auto [kept, keptPage] = *model.begin();
  TLDBPage stranger(manager_);
  EXPECT_FALSE(table.Insert(kept.first, &stranger, kept.second));
  EXPECT_EQ(table.Find(kept.first, kept.second), keptPage);
  table.Clear();
  model.clear();
  ExpectAsMap(table, model);
  for (const std::int32_t number : numbers) ASSERT_TRUE(table.Insert(number, PageFor(number)));
  for (const std::int32_t number : numbers) model.emplace(Listed{number, 0}, PageFor(number));
  ExpectAsMap(table, model);
  // Taken out page by page down to one, the table finds that one and holds no more slots than
  // a table of a few pages.
  for (auto listed = std::next(model.begin()); listed != model.end(); listed = model.erase(listed))
    ASSERT_EQ(table.Erase(listed->first.first, listed->first.second), listed->second);
  ExpectAsMap(table, model);
  EXPECT_LE(EngineMemoryManager.AllocatedBytes() - memoryBefore, 64 * 16);
}

INSTANTIATE_TEST_SUITE_P(
    NumberSets, PageNumberTableAgainstMap,
    ::testing::Values(NumberSet{"OneAfterAnother", Spaced(3000, 1, 1)},
                      // Numbers alike in all their low bits.
                      NumberSet{"PowersOfTwoApart", Spaced(600, 0, 1 << 16)},
                      NumberSet{"FarApartAndNegative", Spaced(700, -2147483000, 6135000)},
                      NumberSet{"AFewPages", {0, 7, 2147483646}}),
    [](const ::testing::TestParamInfo<NumberSet>& info) { return info.param.Name; });

}  // namespace
}  // namespace ldb
