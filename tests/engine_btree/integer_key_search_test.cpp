// A search of a page of integer keys first compares the entry the searched value would be at
// if the keys ran one after another, then the entry at its place between the values of the
// entries left at either end, and halves only what is left. Whether the values run one after
// another or evenly, bunch up, repeat, hold nulls or reach the ends of their type, and in either
// key order, every search must find what a comparison of every stored value finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

using Stored = std::optional<std::int64_t>;  // nullopt: a null

struct SpreadCase {
  std::string Name;
  AdvancedFieldType Type;
  std::vector<Stored> Values;
};

std::vector<Stored> Run(std::int64_t first, std::int64_t count, std::int64_t step) {
  std::vector<Stored> values;
  for (std::int64_t i = 0; i < count; ++i) values.push_back(first + i * step);
  return values;
}

std::vector<Stored> Joined(std::initializer_list<std::vector<Stored>> parts) {
  std::vector<Stored> values;
  for (const std::vector<Stored>& part : parts) values.insert(values.end(), part.begin(), part.end());
  return values;
}

std::vector<SpreadCase> Spreads() {
  constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kLargeMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kLargeMax = std::numeric_limits<std::int64_t>::max();
  return {
      {"one after another", aftInteger, Run(1, 2000, 1)},
      {"every seventh", aftInteger, Run(-7000, 2000, 7)},
      // Bunched values with a few far away: the value's place between the ends points far
      // from the entry sought.
      {"bunched with far ends", aftInteger,
       Joined({{kIntMin, kIntMin + 1}, Run(1000, 1500, 1), Run(500000, 300, 3), {kIntMax - 1, kIntMax}})},
      {"long runs of one value", aftInteger, Joined({Run(5, 600, 0), Run(6, 700, 0), Run(10, 50, 1), Run(90, 600, 0)})},
      {"nulls before the values", aftInteger, Joined({std::vector<Stored>(400, std::nullopt), Run(1, 1500, 2)})},
      {"small integers", aftSmallInt, Run(-1000, 2000, 1)},
      {"large integers at both ends", aftLargeInt,
       Joined({{kLargeMin, kLargeMin + 1}, Run(-(std::int64_t{1} << 40), 1800, std::int64_t{1} << 30),
               {kLargeMax - 1, kLargeMax}})},
  };
}

class IntegerKeys {
public:
  IntegerKeys(const SpreadCase& spread, const std::string& order)
      : fixture_({{"n", spread.Type}}, IndexInOrder({"n"}, order)), type_(spread.Type), descending_(order == "DESC") {
    std::vector<Stored> shuffled = spread.Values;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const Stored& value : shuffled) valueOf_[fixture_.Insert(Record(value)).As48Bit()] = value;
    for (const auto& [id, stored] : valueOf_) inIndexOrder_.push_back(stored);
    std::sort(inIndexOrder_.begin(), inIndexOrder_.end(), [&](const Stored& a, const Stored& b) { return Order(a, b) < 0; });
  }

  // The stored values a scan for `kind` against `value` gives, in the order it gives them.
  std::vector<Stored> Scan(ScanConditionKind kind, const Stored& value) {
    std::vector<Stored> found;
    for (const RecordID& id : ScanByFirstColumn(fixture_.Index(), kind, Record(value), true))
      found.push_back(valueOf_.at(id.As48Bit()));
    return found;
  }

  // What the scan must give: every stored value that satisfies the condition, in index order
  // (nulls first, as the least of values).
  std::vector<Stored> Expected(ScanConditionKind kind, const Stored& value) const {
    std::vector<Stored> expected;
    for (const Stored& stored : inIndexOrder_)
      if (Satisfies(kind, Order(stored, value))) expected.push_back(stored);
    return expected;
  }

private:
  int Order(const Stored& a, const Stored& b) const {
    const int ascending = a == b ? 0 : (a < b ? -1 : 1);  // nullopt orders first
    return descending_ ? -ascending : ascending;
  }
  std::vector<std::uint8_t> Record(const Stored& value) const {
    std::vector<std::uint8_t> record = fixture_.table.NullRecord();
    if (!value) return record;
    if (type_ == aftSmallInt)
      fixture_.table.SetValue(record, 0, static_cast<std::int16_t>(*value));
    else if (type_ == aftLargeInt)
      fixture_.table.SetValue(record, 0, *value);
    else
      fixture_.table.SetValue(record, 0, static_cast<std::int32_t>(*value));
    return record;
  }

  IndexedTableFixture fixture_;
  AdvancedFieldType type_;
  bool descending_;
  std::map<std::uint64_t, Stored> valueOf_;
  std::vector<Stored> inIndexOrder_;  // every stored value, sorted once for the searches to filter
};

// Each stored value, its neighbours and a null; the values beyond both ends come from the
// neighbours of the least and greatest.
std::vector<Stored> SearchedValues(const SpreadCase& spread) {
  std::vector<Stored> searched = {std::nullopt};
  for (const Stored& value : spread.Values) {
    if (!value) continue;
    for (const std::int64_t step : {-1, 0, 1}) {
      const bool overflows = (step < 0 && *value == std::numeric_limits<std::int64_t>::min()) ||
                             (step > 0 && *value == std::numeric_limits<std::int64_t>::max());
      if (!overflows) searched.push_back(*value + step);
    }
  }
  std::sort(searched.begin(), searched.end());
  searched.erase(std::unique(searched.begin(), searched.end()), searched.end());
  if (spread.Type == aftSmallInt || spread.Type == aftInteger) {
    const std::int64_t low = spread.Type == aftSmallInt ? std::numeric_limits<std::int16_t>::min()
                                                        : std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = spread.Type == aftSmallInt ? std::numeric_limits<std::int16_t>::max()
                                                         : std::numeric_limits<std::int32_t>::max();
    std::erase_if(searched, [&](const Stored& value) { return value && (*value < low || *value > high); });
  }
  return searched;
}

TEST(IntegerKeySearch, FindsWhatComparingEveryStoredValueFinds) {
  for (const SpreadCase& spread : Spreads()) {
    for (const std::string order : {"ASC", "DESC"}) {
      SCOPED_TRACE(spread.Name + " " + order);
      IntegerKeys keys(spread, order);
      const std::vector<Stored> searched = SearchedValues(spread);
      for (std::size_t i = 0; i < searched.size(); ++i) {
        const Stored& value = searched[i];
        SCOPED_TRACE(value ? std::to_string(*value) : std::string("null"));
        EXPECT_EQ(keys.Scan(ScanConditionKind::Equal, value), keys.Expected(ScanConditionKind::Equal, value));
        // The ranges give up to the whole index each: a sample of the values is searched.
        if (i % 97 != 0) continue;
        for (const ScanConditionKind kind : {ScanConditionKind::GreaterOrEqual, ScanConditionKind::Less})
          EXPECT_EQ(keys.Scan(kind, value), keys.Expected(kind, value));
      }
    }
  }
}

}  // namespace
}  // namespace ldb::test
