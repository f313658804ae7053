// Held rows sorted on one column of numbers (compared as native numbers) come in the same
// order as the general comparison of values gives them: a second key column that is null in
// every row keeps the order and takes the general way. Nulls, the two zeros, infinities, the
// ends of the integer range, repeated keys (rows of equal keys keep their held order) and a
// descending order are all among the rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"

namespace ldb::operators_test {
namespace {

enum class TKind { Integers, Floats };

// Row n's key: a number, or null where `n` says so; the second column is always null.
TLDBHeldRows RowsOf(TKind kind, const std::vector<double>& numbers) {
  TLDBHeldRows rows(2);
  std::vector<TLDBVariant> row(2);
  for (double number : numbers) {
    if (number != number)  // a NaN stands for a null key
      row[0].Clear(kind == TKind::Integers ? bdtLargeInt : bdtFloat);
    else if (kind == TKind::Integers)
      row[0].SetAsLargeInt(static_cast<std::int64_t>(number));
    else
      row[0].SetAsDouble(number);
    row[1].Clear(bdtLargeInt);
    rows.Append(row.data());
  }
  return rows;
}

TLDBRowNumbers NativeOrder(const TLDBHeldRows& rows, bool descending) {
  return TLDBHeldRowOrder(rows, {{0, descending, false}}).Rows();
}

TLDBRowNumbers GeneralOrder(const TLDBHeldRows& rows, bool descending) {
  return TLDBHeldRowOrder(rows, {{0, descending, false}, {1, false, false}}).Rows();
}

TEST(HeldRowOrder, NativeNumbersSortAsTheGeneralComparisonDoes) {
  const double null = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* What;
    TKind Kind;
    std::vector<double> Numbers;
  };
  std::vector<Case> cases = {
      {"floats",
       TKind::Floats,
       {2.5, null, -0.0, 0.0, -3.75, infinity, 0.0, -infinity, null, -0.0, 1e-300, -1e-300, 2.5}},
      {"integers", TKind::Integers, {5, null, -9e18, 9e18, 0, -1, 5, null, 1, -9e18}},
  };
  // Many distinct keys take a sort; few keys over many rows are gathered by key.
  Case many{"many integers", TKind::Integers, {}};
  Case few{"few integers over many rows", TKind::Integers, {}};
  Case floats{"many floats", TKind::Floats, {}};
  for (int n = 0; n < 3000; ++n) {
    many.Numbers.push_back(n % 97 == 0 ? null : static_cast<double>((n * 7919) % 2003) - 1000);
    few.Numbers.push_back(n % 101 == 0 ? null : static_cast<double>(n % 13) - 6);
    floats.Numbers.push_back(n % 89 == 0 ? null : ((n * 104729) % 4001) / 8.0 - 250);
  }
  cases.push_back(many);
  cases.push_back(few);
  cases.push_back(floats);
  for (const Case& c : cases) {
    const TLDBHeldRows rows = RowsOf(c.Kind, c.Numbers);
    for (bool descending : {false, true}) {
      SCOPED_TRACE(std::string(c.What) + (descending ? " descending" : " ascending"));
      EXPECT_EQ(NativeOrder(rows, descending), GeneralOrder(rows, descending));
    }
  }
}

TEST(HeldRowOrder, AnIntegerKeyFindsTheRowsThatHoldIt) {
  const double null = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* What;
    std::vector<double> Numbers;
  };
  const Case cases[] = {
      {"keys close together", {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, null, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, null}},
      {"keys close together below zero", {-3, -1, -4, -1, -5, -9, -2, -6, -5, -3, null, -7}},
      {"keys far apart", {-9e18, 5, 1e12, 5, null, 9e18, -1, 1e12, 0, -9e18}},
      {"one key", {42, 42, null, 42}},
      {"nulls only", {null, null}},
  };
  const std::vector<std::int64_t> probes = {-9000000000000000000, -10, -9, -5, -1, 0, 1, 2, 5, 7, 9, 10, 42,
                                            1000000000000, 9000000000000000000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TLDBHeldRows rows = RowsOf(TKind::Integers, c.Numbers);
    const TLDBHeldRowOrder order(rows, {{0, false, false}});
    std::vector<TLDBVariant> key(1);
    for (std::int64_t probe : probes) {
      SCOPED_TRACE(probe);
      key[0].SetAsLargeInt(probe);
      const auto [first, last] = order.EqualRange(key);
      std::vector<std::size_t> found(order.Rows().begin() + first, order.Rows().begin() + last);
      std::vector<std::size_t> holding;
      for (std::size_t row : order.Rows())
        if (c.Numbers[row] == static_cast<double>(probe)) holding.push_back(row);
      EXPECT_EQ(found, holding);
    }
  }
}

}  // namespace
}  // namespace ldb::operators_test
