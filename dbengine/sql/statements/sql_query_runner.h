#pragma once
// TLDBSQLQueryRunner: runs the subqueries of a request's expressions (IN, EXISTS, scalar and
// quantified subqueries) as query expressions of the same request: each is parsed again from
// its first token, planned with the enclosing row as outer context, and opened.

#include "dbengine/sql/expressions/query_runner.h"

namespace ldb {

class TLDBSQLContext;

class TLDBSQLQueryRunner : public TLDBQueryRunner {
public:
  explicit TLDBSQLQueryRunner(TLDBSQLContext& context) : context_(context) {}

  std::string DatabaseName() const override;
  void SkipSubquery(TLDBLexer& lexer) override;
  bool CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) override;
  std::unique_ptr<TLDBSubqueryRows> RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                TLDBExprOperator* outerOperator) override;
  std::uint8_t SubqueryFieldType(TLDBLexer& lexer) override;
  std::int32_t SubqueryFieldSize(TLDBLexer& lexer) override;

private:
  TLDBSQLContext& context_;
};

}  // namespace ldb
