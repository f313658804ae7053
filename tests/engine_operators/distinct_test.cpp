// DISTINCT of a materialised result: rows are equal when every selected value compares equal
// under the engine's order (nulls equal each other, text by the collation with letter case
// and trailing blanks counted), wherever in the input the repeated row stands.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ao_sql_top_row_count.h"
#include "dbengine/sql/operators/distinct_rows.h"
#include "operator_fixture.h"

namespace ldb::operators_test {
namespace {

class Distinct : public OperatorTest {
protected:
  Rows DistinctRows(const std::vector<Column>& columns, const Rows& rows) {
    std::vector<std::string> names;
    for (const Column& column : columns) names.push_back(column.Name);
    auto op = Selected(MakeTable(columns, rows), names, true);
    op->Open(false, nullptr, nullptr);
    return Read(*op);
  }
};

TEST_F(Distinct, KeepsTheFirstOfEachKindWhereverItsTwinsStand) {
  struct Case {
    const char* What;
    std::vector<Column> Columns;
    Rows Input;
    Rows Expected;
  };
  const std::vector<Column> kindQty = {{"KIND", aftString}, {"QTY"}};
  const std::vector<Column> kind = {{"KIND", aftString}};
  const Case cases[] = {
      {"twins apart", {{"QTY"}}, {{"1"}, {"2"}, {"1"}, {"3"}, {"2"}, {"1"}}, {{"1"}, {"2"}, {"3"}}},
      {"nulls equal each other",
       kindQty,
       {{"a", "null"}, {"a", "null"}, {"null", "null"}, {"null", "1"}, {"null", "null"}, {"a", "1"}, {"null", "1"}},
       {{"a", "null"}, {"null", "null"}, {"null", "1"}, {"a", "1"}}},
      {"letter case and trailing blanks count",
       kind,
       {{"chair"}, {"Chair"}, {"CHAIR"}, {"chair"}, {"chair "}, {"Chair"}},
       {{"chair"}, {"Chair"}, {"CHAIR"}, {"chair "}}},
      {"Thai text", kind, {{"ชุดไทย"}, {"เต็นท์"}, {"ชุดไทย"}, {"เต็นท์"}}, {{"ชุดไทย"}, {"เต็นท์"}}},
      {"a null is not an empty value", {{"QTY"}}, {{"0"}, {"null"}, {"0"}, {"null"}}, {{"0"}, {"null"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(DistinctRows(c.Columns, c.Input), c.Expected);
  }
}

TEST_F(Distinct, ManyRowsKeepOneOfEachOfTheirKinds) {
  constexpr int kRows = 100000;
  constexpr int kKinds = 997;
  Rows input;
  input.reserve(kRows);
  for (int i = 0; i < kRows; ++i)
    input.push_back({i % kKinds == 0 ? "null" : "kind " + std::to_string(i % kKinds)});
  const Rows kept = DistinctRows({{"KIND", aftString}}, input);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKinds));
  std::map<std::string, int> seen;
  for (const Row& row : kept) ++seen[row[0]];
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kKinds));
  EXPECT_EQ(kept.front(), Row{"null"});
  EXPECT_EQ(kept[1], Row{"kind 1"});
}

TEST_F(Distinct, ARowLimitCountsDistinctRows) {
  // From the second distinct row: the twin of the row passed over stays out.
  const std::string table = MakeTable({{"QTY"}}, {{"1"}, {"1"}, {"2"}, {"1"}, {"3"}, {"2"}});
  auto limit = std::make_unique<TLDBAOSQLTopRowCount>(Selected(table, {"QTY"}));
  TLDBFields items = Columns({"QTY"});
  limit->ApplySelectList(items, true);
  limit->SetRowLimit(2, 5);
  limit->Open(false, nullptr, nullptr);
  EXPECT_EQ(Read(*limit), (Rows{{"2"}, {"3"}}));
}


// The set a DISTINCT keeps finds a repeat by a hash of the values' bytes while each column holds
// numbers of one type, and by the engine's order once a value does not fit: either way a row
// repeats exactly when its values compare equal, nulls equal, to those of a row before it.
TEST(DistinctRows, ARowRepeatsWhenItsValuesCompareEqualToAnEarlierRow) {
  const auto integer = [](std::int64_t n) {
    TLDBVariant value;
    value.SetAsLargeInt(n);
    return value;
  };
  const auto real = [](double n) {
    TLDBVariant value;
    value.SetAsDouble(n);
    return value;
  };
  const auto text = [](const std::string& t) {
    TLDBVariant value;
    value.SetAsString(t);
    return value;
  };
  const TLDBVariant null(bdtLargeInt);
  using Values = std::vector<std::vector<TLDBVariant>>;
  // Enough rows of integers, each twice, for the hash to grow several times.
  Values manyIntegers;
  for (std::int64_t n = 0; n < 300; ++n) manyIntegers.push_back({integer(n * 1024)});
  for (std::int64_t n = 299; n >= 0; n -= 3) manyIntegers.push_back({integer(n * 1024)});
  // The same, and then numbers of another type: the kept rows go in the engine's order.
  Values integersThenReals = manyIntegers;
  for (const double n : {2048.0, 2048.5, 0.0, -0.0, 307200.0, 307201.0})
    integersThenReals.push_back({real(n)});
  struct Case {
    const char* What;
    Values Rows;
  };
  const Case cases[] = {
      {"integers and nulls", {{integer(1)}, {null}, {integer(1)}, {integer(2)}, {null}, {integer(-1)}}},
      {"many integers", manyIntegers},
      {"integers, then reals of the same values", integersThenReals},
      {"a negative zero equals zero", {{real(0.5)}, {real(0.0)}, {real(-0.0)}, {real(0.5)}, {real(-0.0)}}},
      {"letter case counts in texts", {{text("chair")}, {text("Chair")}, {text("chair")}, {text("ชุดไทย")}, {text("ชุดไทย")}}},
      {"two columns, nulls among them",
       {{integer(1), null}, {integer(1), null}, {null, integer(1)}, {integer(1), integer(1)}, {null, integer(1)},
        {null, null}, {null, null}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TLDBDistinctRows set(c.Rows.front().size());
    for (std::size_t row = 0; row < c.Rows.size(); ++row) {
      bool repeats = false;
      for (std::size_t earlier = 0; earlier < row && !repeats; ++earlier) {
        bool equal = true;
        for (std::size_t i = 0; i < c.Rows[row].size(); ++i)
          equal = equal && c.Rows[row][i].Compare(c.Rows[earlier][i], false, false, false) == cmpEqual;
        repeats = equal;
      }
      EXPECT_EQ(set.Add(c.Rows[row]), !repeats) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace ldb::operators_test
