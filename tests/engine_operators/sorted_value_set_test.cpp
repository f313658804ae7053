// The values of a column held for IN lookups find what `=` finds among them, and know their
// lowest and highest value and whether a null is among them, held in memory and past the working
// memory in blocks of a temporary file alike: numbers of other types by value,
// texts by the collation with letter case counting (Thai included), a null among the values
// found by a null, values repeated, values before the first and after the last.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/sql/operators/sorted_value_set.h"

namespace ldb::operators_test {
namespace {

TLDBVariant Integer(std::int64_t number) {
  TLDBVariant value;
  value.SetAsLargeInt(number);
  return value;
}

TLDBVariant Float(double number) {
  TLDBVariant value;
  value.SetAsDouble(number);
  return value;
}

TLDBVariant Text(const std::string& text) {
  TLDBVariant value;
  value.SetAsString(text);
  return value;
}

// Budgets that keep the values in memory and that send them to a temporary file.
constexpr std::size_t kWholeBudget = 64 << 20;
constexpr std::size_t kSmallBudget = 16 << 10;

struct Probe {
  TLDBVariant Value;
  bool Found;
};

// Whether each probe is found, as `=` finds it by comparing with every value held.
void ExpectFound(const std::vector<TLDBVariant>& values, const std::vector<Probe>& probes, bool spills) {
  for (const std::size_t budget : {kWholeBudget, kSmallBudget}) {
    SCOPED_TRACE(budget);
    TLDBSortedValueSet set(budget);
    for (const TLDBVariant& value : values) set.Add(value);
    set.Seal();
    EXPECT_EQ(set.Spilled(), spills && budget == kSmallBudget);
    // The ends, as a walk over every value finds them.
    const TLDBVariant* lowest = nullptr;
    const TLDBVariant* highest = nullptr;
    bool hasNull = false;
    for (const TLDBVariant& value : values) {
      hasNull = hasNull || value.IsNull();
      if (value.IsNull()) continue;
      if (!lowest || value.Compare(*lowest, false, false, false) == cmpLess) lowest = &value;
      if (!highest || value.Compare(*highest, false, false, false) == cmpGreater) highest = &value;
    }
    EXPECT_EQ(set.HasNull(), hasNull);
    ASSERT_EQ(set.Lowest() != nullptr, lowest != nullptr);
    if (lowest) {
      EXPECT_EQ(set.Lowest()->Compare(*lowest, false, false, false), cmpEqual) << set.Lowest()->AsString();
      EXPECT_EQ(set.Highest()->Compare(*highest, false, false, false), cmpEqual) << set.Highest()->AsString();
    }
    for (const Probe& probe : probes) {
      bool equal = false;
      for (const TLDBVariant& value : values) equal = equal || value.Compare(probe.Value, false, false, false) == cmpEqual;
      EXPECT_EQ(equal, probe.Found) << probe.Value.AsString();  // the table of cases agrees with `=`
      EXPECT_EQ(set.Contains(probe.Value), probe.Found) << (probe.Value.IsNull() ? "null" : probe.Value.AsString());
    }
  }
}

TEST(SortedValueSet, FindsIntegersByValueWhateverTheirType) {
  // The even numbers from -20,000 on, each twice, past the working memory's share of cells.
  std::vector<TLDBVariant> values;
  for (std::int64_t n = -20000; n < 20000; n += 2) values.push_back(Integer(n));
  for (std::int64_t n = 19998; n >= -20000; n -= 2) values.push_back(Integer(n));
  values.push_back(TLDBVariant(bdtLargeInt));
  ExpectFound(values,
              {{Integer(-20000), true}, {Integer(-20002), false}, {Integer(19998), true}, {Integer(20000), false},
               {Integer(0), true}, {Integer(1), false}, {Integer(7777), false}, {Integer(7778), true},
               {Float(7778.0), true}, {Float(7778.5), false}, {TLDBVariant(bdtLargeInt), true}, {TLDBVariant(bdtString), true}},
              true);
}

TEST(SortedValueSet, FindsTextsByTheCollationWithLetterCaseCounting) {
  std::vector<TLDBVariant> values;
  const std::vector<std::string> names{"tent", "chair", "กรุงเทพ", "ขอนแก่น", "beta 2", ""};
  for (int round = 0; round < 2000; ++round)
    for (const std::string& name : names) values.push_back(Text(name + std::to_string(round % 900)));
  ExpectFound(values,
              {{Text("tent5"), true}, {Text("Tent5"), false}, {Text("TENT5"), false}, {Text("กรุงเทพ899"), true},
               {Text("กรุงเทพ900"), false}, {Text("ขอนแก่น0"), true}, {Text("0"), true}, {Text(""), false},
               {Text("beta 2"), false}, {Text("beta 21"), true}, {Text("zzz"), false}, {TLDBVariant(bdtString), false}},
              true);
}

TEST(SortedValueSet, HoldsFewValuesAndNoneInMemory) {
  ExpectFound({Float(2.5), TLDBVariant(bdtFloat), Float(-0.0)},
              {{Float(2.5), true}, {Integer(2), false}, {Float(0.0), true}, {Integer(0), true}, {TLDBVariant(bdtFloat), true}},
              false);
  ExpectFound({}, {{Integer(1), false}, {TLDBVariant(bdtLargeInt), false}}, false);
}

}  // namespace
}  // namespace ldb::operators_test
