// SELECT over one table through the processor, on the in-memory store.

#include <gtest/gtest.h>

#include "dbengine/sql/operators/ldb_ao.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Checks the rows SELECT statements return and the error codes malformed ones end in. The
// constructor creates and fills the table named by t before each test, and Query runs a request
// and flattens its result into text rows that compare directly with literals. Statements meant to
// fail go through CodeOfRun instead, because Query expects a result. Only the query expression
// test creates the table named by u, and the error test relies on its absence.
class Select : public StatementFixture {
protected:
  Select() {
    Run("create table memory " + t + " (prov_no integer, name varchar(20), qty integer)");
    // The rows go in out of prov_no order, so an ordered result cannot come from insertion order
    // alone. The repeated 'chair' serves DISTINCT and the set operations, the null qty the null
    // cases.
    Run("insert into " + t + " values (3, 'chair', 5); insert into " + t + " values (1, 'tent', 2);"
        " insert into " + t + " values (2, 'chair', 7); insert into " + t + " values (4, 'table', null)");
  }

  // The rows of the request as text, "null" for a null.
  Rows Query(const std::string& sql) {
    processor.SetSQLText(sql);
    TLDBAO* rows = processor.Execute();
    // An ASSERT macro cannot be used in a function that returns a value, so the failure is
    // recorded here and the null check below returns no rows.
    EXPECT_NE(rows, nullptr);
    Rows read;
    if (rows == nullptr) return read;
    TLDBVariant value;
    for (; !rows->Eof(); rows->Next()) {
      Row row;
      for (std::int32_t linkNo : rows->VisibleLinks) {
        rows->GetFieldValue(value, linkNo, false);
        row.push_back(value.IsNull() ? "null" : value.AsString());
      }
      read.push_back(row);
    }
    return read;
  }
};

TEST_F(Select, TheApplicationsProviderList) {
  EXPECT_EQ(Query(" select * from " + t + " order by prov_no "),
            (Rows{{"1", "tent", "2"}, {"2", "chair", "7"}, {"3", "chair", "5"}, {"4", "table", "null"}}));
}

TEST_F(Select, ListConditionOrderAndLimits) {
  struct Case {
    std::string Sql;
    Rows Expected;
  };
  // Null qty fails "qty > 4", leaving rows 3 and 2. In "top 2, 2" the first number is the count
  // and the second the starting row, counted from 1: by prov_no that takes rows 2 and 3, whose qty
  // + 1 is 8 and 6.
  const Case cases[] = {
      {"select name, prov_no from " + t + " where qty > 4 order by 2 desc", {{"chair", "3"}, {"chair", "2"}}},
      {"select prov_no, qty * 2 as twice from " + t + " where prov_no < 3 order by twice",
       {{"1", "4"}, {"2", "14"}}},
      {"select x.prov_no from " + t + " x where x.name = 'chair' order by x.prov_no", {{"2"}, {"3"}}},
      {"select distinct name from " + t + " order by name", {{"chair"}, {"table"}, {"tent"}}},
      {"select top 2 prov_no from " + t + " order by prov_no desc", {{"4"}, {"3"}}},
      {"select top 2, 2 name, qty + 1 from " + t + " order by prov_no", {{"chair", "8"}, {"chair", "6"}}},
      {"select prov_no from " + t + " where qty is null", {{"4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(Query(c.Sql), c.Expected);
  }
}

TEST_F(Select, QueryExpressions) {
  Run("create table " + u + " (prov_no integer, name varchar(20))");
  Run("insert into " + u + " values (2, 'chair'); insert into " + u + " values (9, 'lamp')");
  const std::string a = "select name from " + t;
  const std::string b = "select name from " + u;
  struct Case {
    std::string Sql;
    Rows Expected;
  };
  // The first operand gives chair twice, tent and table; the second gives chair and lamp. UNION
  // ALL therefore keeps six rows, and UNION four. For the chained EXCEPT, grouping from the right
  // would leave chair in the result.
  const Case cases[] = {
      {"(" + a + ") union (" + b + ") order by 1", {{"chair"}, {"lamp"}, {"table"}, {"tent"}}},
      {"(" + a + ") union all (" + b + ") order by name desc",
       {{"tent"}, {"table"}, {"lamp"}, {"chair"}, {"chair"}, {"chair"}}},
      {"(" + a + ") except (" + b + ") order by 1", {{"table"}, {"tent"}}},
      {"(" + a + ") minus (" + b + ") order by 1", {{"table"}, {"tent"}}},
      {"(" + a + ") intersect (" + b + ")", {{"chair"}}},
      // INTERSECT binds tighter: a UNION (b INTERSECT b) keeps every name of a.
      {"(" + a + ") union (" + b + " intersect " + b + " where prov_no = 9) order by 1",
       {{"chair"}, {"lamp"}, {"table"}, {"tent"}}},
      // Left to right: (a UNION b) EXCEPT b.
      {"(" + a + ") union (" + b + ") except (" + b + ") order by 1", {{"table"}, {"tent"}}},
      {"(select prov_no, name from " + t + ") union corresponding by (name) (select name, prov_no from " + u +
           ") order by 1",
       {{"chair"}, {"lamp"}, {"table"}, {"tent"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(Query(c.Sql), c.Expected);
  }
  // Without parentheses, the word after UNION has to begin a select; a bare table name does not.
  EXPECT_EQ(CodeOfRun(a + " union " + u), EngineError::SetOperandSelectExpected);
  EXPECT_EQ(CodeOfRun("(" + a + ") union (" + b + ") x"), EngineError::EndOfCommandExpected);
}

TEST_F(Select, TheLastStatementsRowsAreTheResult) {
  EXPECT_EQ(Query("insert into " + t + " values (5, 'mat', 1); select name from " + t + " where prov_no = 5"),
            Rows{{"mat"}});
  EXPECT_EQ(processor.RowsAffected, 1);
  processor.SetSQLText("delete from " + t + " where prov_no = 5");
  // A batch ending in a statement without rows yields a null result, which callers must check
  // before reading.
  EXPECT_EQ(processor.Execute(), nullptr);
}

TEST_F(Select, ErrorsGiveTheirCodes) {
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  // A star cannot be followed by further columns, so the comma after it already stands where FROM
  // is expected.
  const Case cases[] = {
      {"select * " + t, EngineError::FromKeywordExpected},
      {"select *, name from " + t, EngineError::FromKeywordExpected},
      {"select top x name from " + t, EngineError::SelectTopCountExpected},
      {"select name from " + t + " order by nosuch", EngineError::OrderByColumnNotFound},
      {"select name from " + t + " order by", EngineError::FirstSortKeyExpected},
      {"select name from " + t + " order name", EngineError::OrderByKeywordExpected},
      {"select name from " + t + " where prov_no = 1 x", EngineError::EndOfCommandExpected},
      {"select name from " + u, EngineError::CannotOpenEngineTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
}

}  // namespace
}  // namespace ldb::statements_test
