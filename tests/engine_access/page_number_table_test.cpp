// The page lists look pages up by number in a table of slots searched from the slot a number
// hashes to: whatever is added, taken out and added again, in whatever order, the table finds
// exactly the pages a plain map of the same changes holds, also where numbers crowd onto
// neighbouring slots and a removal must move the slots after it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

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

class PageNumberTableAgainstMap : public ::testing::TestWithParam<NumberSet> {
protected:
  TLDBPage* PageFor(std::int32_t number) {
    auto& page = pages_[number];
    if (!page) page = std::make_unique<TLDBPage>(manager_);
    return page.get();
  }

  // Every number of the set, and numbers just beside them, found as the map finds them.
  void ExpectAsMap(const TLDBPageNumberTable& table, const std::map<std::int32_t, TLDBPage*>& model) {
    ASSERT_EQ(table.Count(), static_cast<std::int32_t>(model.size()));
    for (const std::int32_t number : GetParam().Numbers) {
      for (const std::int32_t probe : {number - 1, number, number + 1}) {
        const auto found = model.find(probe);
        ASSERT_EQ(table.Find(probe), found == model.end() ? nullptr : found->second) << probe;
      }
    }
    std::set<TLDBPage*> listed;
    table.ForEach([&](TLDBPage* page) { listed.insert(page); });
    std::set<TLDBPage*> expected;
    for (const auto& [number, page] : model) expected.insert(page);
    ASSERT_EQ(listed, expected);
  }

  TLDBInMemoryPageManager manager_{4096, 40};
  std::map<std::int32_t, std::unique_ptr<TLDBPage>> pages_;
};

TEST_P(PageNumberTableAgainstMap, FindsWhatAMapOfTheSameChangesHolds) {
  const std::vector<std::int32_t>& numbers = GetParam().Numbers;
  TLDBPageNumberTable table;
  std::map<std::int32_t, TLDBPage*> model;
  EXPECT_EQ(table.Find(numbers.front()), nullptr);
  EXPECT_EQ(table.Erase(numbers.front()), nullptr);
  std::mt19937 random(20261213);
  // Rounds of adding in a shuffled order and taking out every other page: the table grows,
  // keeps holes in its runs of slots, and fills them again.
  for (int round = 0; round < 4; ++round) {
    std::vector<std::int32_t> order = numbers;
    std::shuffle(order.begin(), order.end(), random);
    for (const std::int32_t number : order) {
      const bool added = model.emplace(number, PageFor(number)).second;
      ASSERT_EQ(table.Insert(number, PageFor(number)), added) << number;
    }
    ExpectAsMap(table, model);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < order.size(); i += 2) {
      const auto found = model.find(order[i]);
      TLDBPage* expected = found == model.end() ? nullptr : found->second;
      if (found != model.end()) model.erase(found);
      ASSERT_EQ(table.Erase(order[i]), expected) << order[i];
    }
    ExpectAsMap(table, model);
  }
  // A number listed already keeps its page.
  const std::int32_t kept = model.begin()->first;
  TLDBPage stranger(manager_);
  EXPECT_FALSE(table.Insert(kept, &stranger));
  EXPECT_EQ(table.Find(kept), model.begin()->second);
  table.Clear();
  model.clear();
  ExpectAsMap(table, model);
  for (const std::int32_t number : numbers) ASSERT_TRUE(table.Insert(number, PageFor(number)));
  for (const std::int32_t number : numbers) model.emplace(number, PageFor(number));
  ExpectAsMap(table, model);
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
