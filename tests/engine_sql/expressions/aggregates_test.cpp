// Aggregates over the rows of a group, as the grouping operator drives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/lexer/lexer.h"
#include "support/expression_eval.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;

// The aggregate's value after accumulating every row of the table as one group.
TLDBVariant Aggregate(const std::string& sql, TestTable& table) {
  TLDBLexer lexer(sql, nullptr);
  // The lexer must stand on the command before the expression can be parsed from it.
  lexer.NextCommand();
  TLDBExpression expression;
  expression.Cursor = &table;
  expression.ParseValueExpression(nullptr, lexer);
  EXPECT_TRUE(expression.IsAggregated()) << sql;
  // The reset comes before the loop and not inside it. A table without rows skips the loop
  // entirely and still gives a defined result, such as 0 for COUNT and null for SUM.
  expression.ResetAggregates();
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    // The row has to be set before Accumulate, which evaluates the aggregate's argument on the
    // current row.
    expression.SetRecordBuffer(table.Row(row), rbkOwnRow);
    expression.Accumulate();
  }
  // GetValue hands back a pointer, and the expression ends with this function, so the value is
  // returned as a copy.
  return *expression.GetValue(true);
}

struct Group {
  std::string Name;
  std::vector<TLDBVariant> Values;  // of an INTEGER column x and a STRING column s
};

TEST(Aggregates, OverGroups) {
  struct Case {
    std::string Sql;
    std::vector<std::string> Shown;  // for the groups: empty, nulls only, 1 2, null 3 null
  };
  const std::vector<std::vector<TLDBVariant>> groups{
      {}, {Null(), Null()}, {Int(1), Int(2)}, {Null(), Int(3), Null()}};
  // COUNT(*) counts rows while the other aggregates skip nulls. For null, 3, null it gives 3 where
  // COUNT(x) gives 1, and AVG(x) is 3 / 1 = 3, not 3 / 3. A sum without values is null and stays
  // null when multiplied by 10.
  const std::vector<Case> cases{
      {"SUM(x)", {"NULL", "NULL", "3", "3"}},
      {"COUNT(x)", {"0", "0", "2", "1"}},
      {"COUNT(*)", {"0", "2", "2", "3"}},
      {"AVG(x)", {"NULL", "NULL", "1.5", "3"}},
      {"MIN(x)", {"NULL", "NULL", "1", "3"}},
      {"MAX(x)", {"NULL", "NULL", "2", "3"}},
      {"SUM(x) * 10", {"NULL", "NULL", "30", "30"}},
      {"COUNT(DISTINCT x)", {"0", "0", "2", "1"}},
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Each group gets a table of its own, and each value becomes one row with the single column x.
    // The group of two nulls is therefore two rows.
    TestTable table({{"x", aftInteger}});
    for (const TLDBVariant& value : groups[g]) table.AddRow({value});
    for (const Case& c : cases) EXPECT_EQ(Show(Aggregate(c.Sql, table)), c.Shown[g]) << c.Sql << " group " << g;
  }
}

TEST(Aggregates, MinAndMaxIgnoreCase) {
  TestTable table({{"s", aftString, 5}});
  table.AddRow({Text("a")});
  table.AddRow({Text("A")});
  table.AddRow({Text("b")});
  EXPECT_EQ(Show(Aggregate("MIN(s)", table)), "a");  // 'A' is not less than 'a'
  EXPECT_EQ(Show(Aggregate("MAX(s)", table)), "b");
  // Text can be compared but not added, so MIN and MAX accept the column while SUM and AVG refuse
  // it, each with its own error code.
  EXPECT_EQ(ErrorCodeOf([&] { Aggregate("SUM(s)", table); }), EngineError::NotNumericSumArgument);
  EXPECT_EQ(ErrorCodeOf([&] { Aggregate("AVG(s)", table); }), EngineError::NotNumericAverageArgument);
}

TEST(Aggregates, IntegerSumsDoNotWrap) {
  TestTable table({{"x", aftInteger}});
  // Two of these values already make 4000000000, above the INTEGER maximum of 2147483647, so the
  // total must be kept in a wider type from the second row on.
  for (int i = 0; i < 3; ++i) table.AddRow({Int(2000000000)});
  const TLDBVariant sum = Aggregate("SUM(x)", table);
  EXPECT_EQ(sum.DataType(), bdtLargeInt);
  EXPECT_EQ(sum.AsLargeInt(), 6000000000);
}

// Each column type's total: integers of every width add up as LARGEINT (unsigned ones without
// a sign, past 64 bits wrapping), the floating types and MONEY in their own type; a null
// before or between values is skipped.
TEST(Aggregates, SumsKeepTheirTypeAndRules) {
  struct Case {
    std::uint8_t Column;
    std::vector<TLDBVariant> Values;
    std::string Sum;
    std::uint8_t SumType;
    std::string Avg;
  };
  // Most integer rows overflow their column type: 200 + 100 = 300 does not fit a byte, and 60000 +
  // 60000 = 120000 does not fit a word. For LARGEINT, 9223372036854775807 + 2 wraps to
  // -9223372036854775807, and the average is taken from that wrapped sum. Nulls do not count in
  // the divisor: -200 / 2 = -100.
  const std::vector<Case> cases{
      {aftShortInt, {Int(-100), Null(), Int(-100)}, "-200", bdtLargeInt, "-100"},
      {aftSmallInt, {Null(), Int(30000), Int(30000)}, "60000", bdtLargeInt, "30000"},
      {aftByte, {Int(200), Int(100)}, "300", bdtLargeInt, "150"},
      {aftWord, {Int(60000), Int(60000)}, "120000", bdtLargeInt, "60000"},
      {aftCardinal, {Large(4000000000), Large(4000000000)}, "8000000000", bdtLargeInt, "4000000000"},
      {aftLargeInt, {Large(INT64_MAX), Large(2)}, "-9223372036854775807", bdtLargeInt, "-4.611686018e+18"},
      {aftFloat, {Real(1.5), Null(), Real(2.25)}, "3.75", bdtFloat, "1.875"},
      {aftCurrency, {Real(1.25), Real(2.5)}, "3.75", bdtCurrency, "1.875"},
      {aftSingle, {Real(0.5), Real(0.25)}, "0.75", bdtSingle, "0.375"},
  };
  for (const Case& c : cases) {
    TestTable table({{"x", c.Column}});
    for (const TLDBVariant& value : c.Values) table.AddRow({value});
    const TLDBVariant sum = Aggregate("SUM(x)", table);
    // The column type is a one-byte integer, which a stream would print as a character, so it is
    // cast to int for the failure message.
    EXPECT_EQ(Show(sum), c.Sum) << int(c.Column);
    EXPECT_EQ(sum.DataType(), c.SumType) << int(c.Column);
    EXPECT_EQ(Show(Aggregate("AVG(x)", table)), c.Avg) << int(c.Column);
  }
}

TEST(Aggregates, ResultTypes) {
  TestTable table({{"i", aftSmallInt}, {"f", aftFloat}, {"s", aftString, 8}});
  table.AddRow({Int(1), Real(1.5), Text("x")});
  // SUM widens a SMALLINT to LARGEINT, AVG of integers is a float, MIN and MAX keep the type of
  // their argument, and COUNT is an INTEGER whatever it counts.
  const std::vector<std::pair<std::string, std::uint8_t>> cases{
      {"SUM(i)", aftLargeInt}, {"SUM(f)", aftFloat}, {"AVG(i)", aftFloat},  {"MIN(s)", aftString},
      {"MAX(i)", aftSmallInt}, {"COUNT(s)", aftInteger}, {"COUNT(*)", aftInteger}};
  for (const auto& [sql, type] : cases) {
    TLDBLexer lexer(sql, nullptr);
    lexer.NextCommand();
    TLDBExpression expression;
    expression.Cursor = &table;
    expression.ParseValueExpression(nullptr, lexer);
    // The type is asked for right after parsing, with no row accumulated, so it must follow from
    // the columns alone.
    EXPECT_EQ(expression.GetDataType(), type) << sql;
  }
}

}  // namespace
}  // namespace ldb
