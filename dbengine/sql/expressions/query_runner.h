#pragma once
// What subqueries need of the SQL processor: a subquery is written inside the text of its
// query, so it is handed over as a lexer whose read position stands on its first token
// ("SELECT"). The query component implements it.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/sql/expressions/subquery_rows.h"

namespace ldb {

class TLDBAutoincReader;
class TLDBExprOperator;
class TLDBLexer;
class TLDBRecordSource;

class TLDBQueryRunner {
public:
  // The database the query's unqualified tables are in.
  virtual std::string DatabaseName() const = 0;
  // Parses the subquery and leaves the lexer on the first token after it; parse errors
  // pass out.
  virtual void SkipSubquery(TLDBLexer& lexer) = 0;
  // Whether every reference of the subquery resolves within it, or in `outer` when given.
  virtual bool CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) = 0;
  // Runs the subquery; references to outer rows read the outer cursor's current buffer or
  // the outer operator's current row.
  virtual std::unique_ptr<TLDBSubqueryRows> RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                        TLDBExprOperator* outerOperator) = 0;
  // Declared type and size of the subquery's first result field.
  virtual std::uint8_t SubqueryFieldType(TLDBLexer& lexer) = 0;
  virtual std::int32_t SubqueryFieldSize(TLDBLexer& lexer) = 0;
  // What LASTAUTOINC reads the query's tables through; none where the query has no tables.
  virtual TLDBAutoincReader* LastAutoincReader() { return nullptr; }

protected:
  ~TLDBQueryRunner() = default;
};

}  // namespace ldb
