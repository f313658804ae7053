// Grouping over a MEMORY table: one row per group with its aggregates, the single row of an
// aggregate without GROUP BY, null keys, HAVING, and select lists the groups cannot give.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "dbengine/sql/operators/ao_group_by.h"
#include "operator_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {
namespace {

class GroupBy : public OperatorTest {
protected:
  GroupBy()
      : rentals(MakeTable({{"KIND", aftString}, {"QTY"}},
                          {{"tent", "2"}, {"chair", "5"}, {"null", "1"}, {"tent", "3"},
                           {"chair", "1"}, {"null", "4"}, {"table", "6"}})),
        empty(MakeTable({{"KIND", aftString}, {"QTY"}}, {})) {}

  // SELECT <columns>, <aggregates> FROM table [GROUP BY keys] [HAVING having].
  Rows Grouped(const std::string& table, const std::vector<std::string>& columns,
               const std::vector<std::string>& aggregates, const std::vector<std::string>& keys,
               const std::string& having = "") {
    TLDBFields items = Columns(columns);
    for (const std::string& aggregate : aggregates) items.push_back(ExpressionItem(aggregate, ""));
    const TLDBFields groupBy = Columns(keys);
    TLDBAOGroupBy group(Scan(table), items, keys.empty() ? nullptr : &groupBy);
    group.ApplySelectList(items, false);
    if (!having.empty()) group.SetFilter(Condition(having));
    group.Open(false, nullptr, nullptr);
    return Read(group);
  }

  const std::string rentals;
  const std::string empty;
};

TEST_F(GroupBy, EachGroupGivesOneRowWithItsAggregates) {
  EXPECT_EQ(Grouped(rentals, {"KIND"}, {"COUNT(*)", "SUM(QTY)"}, {"KIND"}),
            (Rows{{"null", "2", "5"}, {"chair", "2", "6"}, {"table", "1", "6"}, {"tent", "2", "5"}}));
}

TEST_F(GroupBy, NumberKeysOfManyRowsGroupInAscendingOrderWithTheNullGroupFirst) {
  // Keys 0 to 4 with every seventh one null, in no order; a group's other columns come from its
  // last row.
  Rows rows;
  std::map<std::string, std::pair<long, std::string>> groups;  // sum and last ID by key
  for (int id = 1; id <= 200; ++id) {
    const std::string key = id % 7 == 0 ? "null" : std::to_string((id * 3) % 5);
    rows.push_back({key, std::to_string(id), std::to_string(id)});
    groups[key].first += id;
    groups[key].second = std::to_string(id);
  }
  const std::string numbers = MakeTable({{"KEY"}, {"QTY"}, {"ID"}}, rows);
  Rows expected{{"null", std::to_string(groups["null"].first), groups["null"].second}};
  for (const std::string key : {"0", "1", "2", "3", "4"})
    expected.push_back({key, std::to_string(groups[key].first), groups[key].second});
  EXPECT_EQ(Grouped(numbers, {"KEY"}, {"SUM(QTY)", "ID + 0"}, {"KEY"}), expected);
}

TEST_F(GroupBy, CountOverAnEmptyTableGivesOneRowOnlyWithoutGroupBy) {
  EXPECT_EQ(Grouped(empty, {}, {"COUNT(*)"}, {}), (Rows{{"0"}}));
  EXPECT_EQ(Grouped(empty, {}, {"COUNT(*)"}, {"KIND"}), Rows{});
  EXPECT_EQ(Grouped(rentals, {}, {"COUNT(*)", "MAX(QTY)"}, {}), (Rows{{"7", "6"}}));
}

TEST_F(GroupBy, HavingKeepsTheGroupsItAccepts) {
  EXPECT_EQ(Grouped(rentals, {"KIND"}, {"SUM(QTY)"}, {"KIND"}, "SUM(QTY) > 5"),
            (Rows{{"chair", "6"}, {"table", "6"}}));
}

TEST_F(GroupBy, SelectListsTheGroupsCannotGiveAreRefused) {
  struct Case {
    std::vector<std::string> Columns;
    std::vector<std::string> Keys;
    EngineError Code;
  };
  const Case cases[] = {
      {{"QTY"}, {"KIND"}, EngineError::FieldNotInGroupBy},         // not a group key
      {{"KIND"}, {}, EngineError::FieldNotInGroupBy},              // no GROUP BY at all
      {{"KIND"}, {"PRICE"}, EngineError::InvalidFieldForGroupBy},  // no such column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(CodeOf([&] { Grouped(rentals, c.Columns, {"COUNT(*)"}, c.Keys); }), c.Code);
  }
}

TEST_F(GroupBy, AGroupByNameMayBeASelectListAlias) {
  TLDBFields items = Columns({"KIND"});
  items[0].Alias = "WHAT";
  items.push_back(ExpressionItem("COUNT(*)", "N"));
  const TLDBFields groupBy = Columns({"WHAT"});
  TLDBAOGroupBy group(Scan(rentals), items, &groupBy);
  group.ApplySelectList(items, false);
  group.Open(false, nullptr, nullptr);
  EXPECT_EQ(Read(group), (Rows{{"null", "2"}, {"chair", "2"}, {"table", "1"}, {"tent", "2"}}));
}

}  // namespace
}  // namespace ldb::operators_test
