#pragma once
// TLDBSQLQueryRunner: runs the subqueries of a request's expressions (IN, EXISTS, scalar and
// quantified subqueries) as query expressions of the same request: each is parsed again from
// its first token, planned with the enclosing row as outer context, and opened. It also
// gives LASTAUTOINC the tables of the request.

#include "dbengine/sql/expressions/query_runner.h"
#include "dbengine/sql/statements/sql_autoinc_reader.h"

namespace ldb {

class TLDBSQLContext;

class TLDBSQLQueryRunner : public TLDBQueryRunner {
public:
  explicit TLDBSQLQueryRunner(TLDBSQLContext& context) : context_(context), autoincReader_(context) {}

  std::string DatabaseName() const override;
  void SkipSubquery(TLDBLexer& lexer) override;
  bool CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) override;
  std::unique_ptr<TLDBSubqueryRows> RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                TLDBExprOperator* outerOperator) override;
  std::uint8_t SubqueryFieldType(TLDBLexer& lexer) override;
  std::int32_t SubqueryFieldSize(TLDBLexer& lexer) override;
  TLDBAutoincReader* LastAutoincReader() override { return &autoincReader_; }

private:
  TLDBSQLContext& context_;
  TLDBSQLAutoincReader autoincReader_;
};

}  // namespace ldb
