/*
 * Each method builds a fresh TLDBSQLUnion from the lexer, whose constructor parses the subquery,
 * and goes only as far as its question needs: parsing to skip it, planning to test it or to read
 * its column type, and opening to run it. The Plan settings must be filled in before
 * BuildOperatorTree, which uses them.
 */
#include "dbengine/sql/statements/sql_query_runner.h"

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/statements/sql_subquery_rows.h"
#include "dbengine/sql/statements/sql_union.h"

namespace ldb {
namespace {

// The first output column's link of the subquery's operators, planned without outer row.
template <class Read>
auto ReadFirstColumn(TLDBLexer& lexer, TLDBSQLContext& context, Read read) {
  TLDBSQLUnion statement(lexer, context);
  statement.Plan.AllowUnapplied = true;
  std::unique_ptr<TLDBAO> rows = statement.BuildOperatorTree();
  // The callback runs while the statement and its operators are still alive, and its result leaves
  // by value.
  return read(*rows, rows->GetVisibleLink(0));
}

}  // namespace

std::string TLDBSQLQueryRunner::DatabaseName() const { return context_.Session.DatabaseName; }

// Constructing the statement is enough to move the lexer past the subquery; the parsed object is
// dropped at once.
void TLDBSQLQueryRunner::SkipSubquery(TLDBLexer& lexer) { TLDBSQLUnion parsed(lexer, context_); }

bool TLDBSQLQueryRunner::CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) {
  TLDBSQLUnion statement(lexer, context_);
  statement.Plan.OuterOperator = outer;
  // Lets planning finish with conditions left over, so that the answer can be returned instead of
  // raised as an error.
  statement.Plan.AllowUnapplied = true;
  statement.BuildOperatorTree();
  return statement.AllConditionsApplied();
}

std::unique_ptr<TLDBSubqueryRows> TLDBSQLQueryRunner::RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                                  TLDBExprOperator* outerOperator) {
  auto statement = std::make_unique<TLDBSQLUnion>(lexer, context_);
  statement->Plan.OuterOperator = outerOperator;
  statement->Plan.OuterCursor = outerCursor;
  statement->Plan.RequestLive = false;
  std::unique_ptr<TLDBAO> rows = statement->BuildOperatorTree();
  rows->Open(false, outerOperator, outerCursor);
  rows->First();
  // The statement moves into the result along with its operators, so both live for as long as the
  // rows are being read.
  return std::make_unique<TLDBSQLSubqueryRows>(std::move(statement), std::move(rows));
}

std::uint8_t TLDBSQLQueryRunner::SubqueryFieldType(TLDBLexer& lexer) {
  return ReadFirstColumn(lexer, context_,
                         [](TLDBAO& rows, std::int32_t linkNo) { return rows.GetFieldDataType(linkNo); });
}

std::int32_t TLDBSQLQueryRunner::SubqueryFieldSize(TLDBLexer& lexer) {
  return ReadFirstColumn(lexer, context_,
                         [](TLDBAO& rows, std::int32_t linkNo) { return rows.GetFieldSize(linkNo); });
}

}  // namespace ldb
