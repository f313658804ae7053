// Operators over MEMORY tables materialised into TEMP result tables: the select list, the
// order of several keys with DESC, DISTINCT, and row limits with and without an order.

#include <gtest/gtest.h>

#include "dbengine/sql/operators/ao_sql_top_row_count.h"
#include "dbengine/sql/operators/ao_table_expr.h"
#include "operator_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {
namespace {

// Googletest constructs the fixture anew for each test, so every test has its own stock table. The
// rows repeat kinds (chair and table twice), repeat a quantity (2 for rows 2 and 4) and hold one
// null quantity, which gives ordering, DISTINCT and null reads something to show.
class ResultTable : public OperatorTest {
protected:
  // MakeTable may be called in the initialiser because the base class, with its connected session,
  // is constructed first.
  ResultTable()
      : stock(MakeTable({{"ID"}, {"KIND", aftString}, {"QTY"}},
                        {{"1", "chair", "5"},
                         {"2", "table", "2"},
                         {"3", "chair", "7"},
                         {"4", "tent", "2"},
                         {"5", "table", "null"}})) {}

  // A wrapper over the stock table with the columns selected.
  std::unique_ptr<TLDBAO> Wrapped(const std::vector<std::string>& columns, bool distinct = false) {
    return Selected(stock, columns, distinct);
  }

  const std::string stock;
};

TEST_F(ResultTable, TheSelectListPicksAndOrdersTheColumns) {
  auto op = Wrapped({"QTY", "ID"});
  op->Open(false, nullptr, nullptr);
  const Rows expected{{"5", "1"}, {"2", "2"}, {"7", "3"}, {"2", "4"}, {"null", "5"}};
  EXPECT_EQ(Read(*op), expected);
  EXPECT_EQ(op->RecordCount(), 5);
  // Asked for, the result table holds the same rows in the same order.
  ASSERT_NE(op->ResultTable(), nullptr);
  EXPECT_EQ(op->ResultTable()->RecordCount(), 5);
  // Read starts again from First, so this second pass shows that asking for the result table has
  // not changed what the operator delivers.
  EXPECT_EQ(Read(*op), expected);
}

TEST_F(ResultTable, AComputedColumnIsFilledIntoTheResultNotTheTable) {
  auto wrapper = std::make_unique<TLDBAOTableExpr>(Scan(stock));
  TLDBFields items = Columns({"ID"});
  // The empty alias leaves the naming to the operator; the checks below expect "Expr" followed by
  // at least one more character.
  items.push_back(ExpressionItem("ID + 10", ""));
  wrapper->ApplySelectList(items, false);
  wrapper->Open(false, nullptr, nullptr);
  EXPECT_EQ(Read(*wrapper), (Rows{{"1", "11"}, {"2", "12"}, {"3", "13"}, {"4", "14"}, {"5", "15"}}));
  // VisibleLinks[1] is the link number of the second output column, which is then used to index
  // the full list of links.
  const std::string name = wrapper->Links[static_cast<std::size_t>(wrapper->VisibleLinks[1])].DisplayName;
  EXPECT_TRUE(name.starts_with("Expr") && name.size() > 4) << name;
  // A second select list finds the computed column by the name it was given.
  EXPECT_EQ(items[1].FieldName, name);
  EXPECT_FALSE(items[1].IsExpression);
  // A fresh scan of stock still has three links, so the computed column was not added to the
  // stored table.
  auto table = Scan(stock);
  EXPECT_EQ(table->LinkCount(), 3);
}

TEST_F(ResultTable, OrdersBySeveralKeysWithDescending) {
  struct Case {
    const char* Fields;
    const char* Descending;
    Rows Expected;
  };
  // DESC applies only to the keys named in the second list. With "KIND;ID" and ID descending,
  // kinds still rise, but chair gives 3 before 1 and table 5 before 2. In the QTY case the null of
  // row 5 sorts lowest and comes first, and rows 2 and 4, both with quantity 2, are settled by ID.
  const Case cases[] = {
      {"KIND;ID", "ID", {{"3", "chair"}, {"1", "chair"}, {"5", "table"}, {"2", "table"}, {"4", "tent"}}},
      {"KIND;ID", "KIND", {{"4", "tent"}, {"2", "table"}, {"5", "table"}, {"1", "chair"}, {"3", "chair"}}},
      {"QTY;ID", "", {{"5", "table"}, {"2", "table"}, {"4", "tent"}, {"1", "chair"}, {"3", "chair"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Fields) + " desc " + c.Descending);
    auto op = Wrapped({"ID", "KIND"});
    op->SetOrderBy(c.Fields, c.Descending, "");
    if (std::string(c.Fields).starts_with("QTY")) {
      // An order column that is not selected must still reach the result table.
      EXPECT_EQ(op->FindFields("QTY", "", false, nullptr, true), 1);
    }
    op->Open(false, nullptr, nullptr);
    EXPECT_EQ(Read(*op), c.Expected);
  }
}

TEST_F(ResultTable, RowsOfEqualOrderKeepTheirTableOrder) {
  struct Case {
    const char* Fields;
    const char* Descending;
    const char* NoCase;
    Rows Expected;
  };
  // A descending key reverses the groups but not the rows inside them: KIND descending gives tent,
  // then tables 2 and 5, then chairs 1 and 3. With QTY descending, rows 2 and 4 tie at 2 and stay
  // in that order, and the null of row 5 comes last.
  const Case cases[] = {
      {"KIND", "", "", {{"1", "chair"}, {"3", "chair"}, {"2", "table"}, {"5", "table"}, {"4", "tent"}}},
      {"KIND", "KIND", "", {{"4", "tent"}, {"2", "table"}, {"5", "table"}, {"1", "chair"}, {"3", "chair"}}},
      {"QTY", "QTY", "", {{"3", "chair"}, {"1", "chair"}, {"2", "table"}, {"4", "tent"}, {"5", "table"}}},
      {"KIND", "", "KIND", {{"1", "chair"}, {"3", "chair"}, {"2", "table"}, {"5", "table"}, {"4", "tent"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Fields) + " desc " + c.Descending);
    auto op = Wrapped({"ID", "KIND", "QTY"});
    op->SetOrderBy(c.Fields, c.Descending, c.NoCase);
    op->Open(false, nullptr, nullptr);
    // Each call reads the operator afresh from First and drops QTY, so the same check serves
    // before and after the result table is asked for.
    const auto shown = [&] {
      Rows rows;
      for (const Row& row : Read(*op)) rows.push_back({row[0], row[1]});
      return rows;
    };
    EXPECT_EQ(shown(), c.Expected);
    // The result table, once asked for, walks the same order through its index.
    ASSERT_NE(op->ResultTable(), nullptr);
    EXPECT_FALSE(op->ResultTable()->Cursor().IndexName.empty());
    EXPECT_EQ(shown(), c.Expected);
  }
}

TEST_F(ResultTable, DistinctKeepsOneRowOfEachKind) {
  // The five stock rows hold three kinds, so both the rows read and RecordCount must come to
  // three.
  auto op = Wrapped({"KIND"}, true);
  op->SetOrderBy("KIND", "", "");
  op->Open(false, nullptr, nullptr);
  EXPECT_EQ(Read(*op), (Rows{{"chair"}, {"table"}, {"tent"}}));
  EXPECT_EQ(op->RecordCount(), 3);
}

TEST_F(ResultTable, DistinctOverTheLiveTablePassesOverRepeatedRows) {
  // Here the select list goes straight to the table operator, with no table expression above it.
  // Ordered by KIND descending the rows run tent, table, table, chair, chair, and one of each must
  // remain.
  auto table = Scan(stock);
  TLDBFields items = Columns({"KIND"});
  table->ApplySelectList(items, true);
  table->SetOrderBy("KIND", "KIND", "");
  table->Open(false, nullptr, nullptr);
  EXPECT_EQ(Read(*table), (Rows{{"tent"}, {"table"}, {"chair"}}));
}

TEST_F(ResultTable, RowLimitsKeepTheirRowsInOrderByOrder) {
  struct Case {
    std::int64_t First;
    std::int64_t Count;
    Rows Expected;
  };
  // First counts from 1, and -1 sets no starting row. By QTY descending and then ID the rows stand
  // 3, 1, 2, 4, 5, so First 2 with Count 2 gives 1 and 2. A count of 0 gives no rows, and a count
  // past the end gives what there is.
  const Case cases[] = {
      {-1, 2, {{"3"}, {"1"}}},         // TOP 2 by QTY descending
      {2, 2, {{"1"}, {"2"}}},          // rows 2 and 3
      {-1, 9, {{"3"}, {"1"}, {"2"}, {"4"}, {"5"}}},  // more than there are
      {-1, 0, {}},
      {6, 2, {}},                      // beyond the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.First) + ", " + std::to_string(c.Count));
    auto wrapper = Wrapped({"ID", "QTY"});
    auto limit = std::make_unique<TLDBAOSQLTopRowCount>(std::move(wrapper));
    TLDBFields items = Columns({"ID"});
    limit->ApplySelectList(items, false);
    // The output is ID alone, so QTY has to be found as an extra column before the order below can
    // use it.
    EXPECT_EQ(limit->FindFields("QTY", "", false, nullptr, true), 1);
    limit->SetOrderBy("QTY;ID", "QTY", "");
    limit->SetRowLimit(c.First, c.Count);
    limit->Open(false, nullptr, nullptr);
    EXPECT_EQ(Read(*limit), c.Expected);
  }
}

TEST_F(ResultTable, ColumnReferencesAreCheckedAgainstTheTable) {
  auto table = Scan(stock, "S");
  TLDBFields unknown = Columns({"PRICE"});
  EXPECT_EQ(CodeOf([&] { table->ApplySelectList(unknown, false); }), EngineError::RowLimitOrderFieldNotFound);
  TLDBFields otherTable = Columns({"X.ID"});
  // The scan is aliased S, so the qualifier X matches nothing, while S.ID below is accepted.
  EXPECT_EQ(CodeOf([&] { table->ApplySelectList(otherTable, false); }), EngineError::InvalidReferenceTableName);
  TLDBFields byAlias = Columns({"S.ID"});
  EXPECT_EQ(CodeOf([&] { table->ApplySelectList(byAlias, false); }), 0);
  TLDBVariant value;
  table->Open(false, nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { table->GetFieldValue(value, 1, false); }),
            EngineError::CannotAccessHiddenField);  // KIND, hidden
  // The table has links 0 to 2, so 3 is the first number out of range.
  EXPECT_EQ(CodeOf([&] { table->GetFieldValue(value, 3, false); }), EngineError::ReadFieldLinkInvalid);
  // The refused select lists and reads leave the operator usable: all five rows still come back.
  EXPECT_EQ(Read(*table).size(), 5u);
}

// A value of the produced rows read as the query reads it, row by row: a column of the
// result, a hidden column, a link out of range, and a column past the last row.
TEST_F(ResultTable, AValueOfTheProducedRowsIsCheckedAsAnyRead) {
  auto op = Wrapped({"QTY", "ID"});
  op->Open(false, nullptr, nullptr);
  // Finds a link by field name, hidden ones included, so the cases don't depend on how the
  // operator numbers its links; -1 means no such field.
  const auto linkOf = [&](const std::string& name) {
    for (std::int32_t i = 0; i < op->LinkCount(); ++i)
      if (op->Links[static_cast<std::size_t>(i)].FieldName == name) return i;
    return -1;
  };
  const std::int32_t qty = linkOf("QTY");
  const std::int32_t kind = linkOf("KIND");
  ASSERT_TRUE(op->Links[static_cast<std::size_t>(kind)].Hidden);
  struct Case {
    std::string Name;
    std::int32_t Row;  // rows moved past before the read
    std::int32_t LinkNo;
    bool AllowHidden;
    EngineError Code;
    std::string Value;  // "null" for a null
  };
  // Two moves from First reach the third row, with QTY 7, and four reach the null of the fifth.
  // KIND was not selected, so even an allowed read gives null, not "chair". Reading past the last
  // row is no error and gives null too. An empty Value means that only the error code is checked.
  const Case cases[] = {
      {"a column of the result", 2, qty, false, test_support::kNoEngineError, "7"},
      {"a null of the result", 4, qty, false, test_support::kNoEngineError, "null"},
      {"a hidden column", 0, kind, false, EngineError::CannotAccessHiddenField, "null"},
      {"a hidden column allowed", 0, kind, true, test_support::kNoEngineError, "null"},
      {"a link past the last", 0, op->LinkCount(), true, EngineError::ReadFieldLinkInvalid, ""},
      {"a negative link", 0, -1, true, EngineError::ReadFieldLinkInvalid, ""},
      {"past the last row", 5, qty, false, test_support::kNoEngineError, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    op->First();
    for (std::int32_t row = 0; row < c.Row; ++row) op->Next();
    TLDBVariant value;
    // A value is put in beforehand so that a null afterwards shows the read replaced it. This also
    // covers the refused read of the hidden column, which must leave null behind.
    value.SetAsString("before");
    EXPECT_EQ(CodeOf([&] { op->GetFieldValue(value, c.LinkNo, c.AllowHidden); }), c.Code);
    if (c.Value.empty()) continue;
    EXPECT_EQ(value.IsNull() ? "null" : value.AsString(), c.Value);
    // Holds for the null cases as well: a null read from QTY still carries the column's type.
    if (c.LinkNo == qty) {
      EXPECT_EQ(value.DataType(), op->GetFieldDataType(qty));
    }
  }
}

}  // namespace
}  // namespace ldb::operators_test
