// A column named like a reserved word (AT, DAY) is written in brackets in every statement;
// written bare, the statement is refused with a message that names the word and says how to
// write it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Each refused statement is paired with the error code and the word its message must quote. The
// fixture makes a one-row table for each test, and the loop puts that table's name into every
// statement, runs it and checks the exception. The other tests run the bracketed forms against the
// same row and check the error for an empty argument.
struct BareReservedColumn {
  const char* sql;  // "T" stands for the table
  EngineError code;
  const char* word;
};

// The code depends on where parsing stops, not on the word: day after a comma gives
// ExpressionExpected, but day after x + gives FromKeywordExpected.
const std::vector<BareReservedColumn> kBareReservedColumns = {
    {"select at from T", EngineError::ExpressionExpected, "at"},
    {"select x, day from T", EngineError::ExpressionExpected, "day"},
    {"select * from T where at = 1", EngineError::BooleanExpressionExpectedAfterIs, "at"},
    {"select x + day from T", EngineError::FromKeywordExpected, "day"},
    {"select max(at) from T", EngineError::ArgumentExpectedInAggregate, "at"},
    {"select tostring(day, 'YYYY') from T", EngineError::ArgumentExpectedInToStringFunction, "day"},
    {"select substring(at, 1) from T", EngineError::TextExpectedInSubstring, "at"},
    {"select upper(at) from T", EngineError::StringArgumentExpectedInCaseOrTrimFunction, "at"},
    {"update T set x = at", EngineError::CommaOrWhereExpected, "at"},
    {"delete from T where day > 1", EngineError::BooleanExpressionExpectedAfterIs, "day"},
};

// Replaces only the first capital T, so keywords before it must stay in lower case. A statement
// without one makes replace throw std::out_of_range, because find returns npos.
std::string ReservedCaseOnTable(std::string sql, const std::string& table) {
  sql.replace(sql.find('T'), 1, table);
  return sql;
}

class ReservedColumnName : public StoreStatementFixture {
protected:
  // The column definitions take at and day bare, while the INSERT column list brackets them.
  ReservedColumnName() {
    Run("create table " + t + " (at integer, day date, x integer)");
    Run("insert into " + t + " ([at], [day], x) values (1, todate('2024-03-05', 'YYYY-MM-DD'), 10)");
  }
};

TEST_P(ReservedColumnName, WrittenBareTheMessageNamesTheWordAndTheBrackets) {
  for (const BareReservedColumn& bare : kBareReservedColumns) {
    const std::string sql = ReservedCaseOnTable(bare.sql, t);
    SCOPED_TRACE(sql);
    try {
      Run(sql);
      // Reached only when Run did not throw; the failure is not fatal, so the remaining statements
      // are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const ELDBException& error) {
      EXPECT_EQ(error.NativeError(), bare.code);
      const std::string word = bare.word;
      EXPECT_NE(error.Message().find("'" + word + "' is a reserved word: a column of that name is written [" + word + "]"),
                std::string::npos)
          << error.Message();
    }
  }
  // Nothing was changed by the refused statements.
  EXPECT_EQ(Query("select [at], x from " + t), (Rows{{"1", "10"}}));
}

TEST_P(ReservedColumnName, WrittenInBracketsItIsAColumnLikeAnyOther) {
  // Both assignments read the row as it was before the update: at goes from 1 to 2, and x gets the
  // old 1, not 2.
  EXPECT_EQ(Run("update " + t + " set [at] = [at] + 1, x = [at] where [day] is not null"), 1);
  EXPECT_EQ(Query("select [at], x, tostring([day], 'YYYY') from " + t + " where [at] = 2 order by [at]"),
            (Rows{{"2", "1", "2024"}}));
  EXPECT_EQ(Query("select max([at]), count([day]) from " + t), (Rows{{"2", "1"}}));
  EXPECT_EQ(Run("delete from " + t + " where [at] > 1"), 1);
}

TEST_P(ReservedColumnName, AMissingArgumentNamesItsFunction) {
  try {
    Run("select tostring(, 'YYYY') from " + t);
    ADD_FAILURE() << "accepted";
  } catch (const ELDBException& error) {
    // The same code as for a bare day in that position, so the message text has to name the
    // function.
    EXPECT_EQ(error.NativeError(), EngineError::ArgumentExpectedInToStringFunction);
    EXPECT_NE(error.Message().find("function 'TOSTRING'"), std::string::npos) << error.Message();
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ReservedColumnName, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
