// DISTINCT of a materialised result: rows are equal when every selected value compares equal
// under the engine's order (nulls equal each other, text by the collation with letter case
// and trailing blanks counted), wherever in the input the repeated row stands.

#include <gtest/gtest.h>

#include <map>

#include "dbengine/sql/operators/ao_sql_top_row_count.h"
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

}  // namespace
}  // namespace ldb::operators_test
