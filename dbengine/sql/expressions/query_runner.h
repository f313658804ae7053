#pragma once
// What subqueries need of the SQL processor: a subquery is written inside the text of its
// query, so it is handed over as a lexer whose read position stands on its first token
// ("SELECT"). The query component implements it.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBExprOperator;
class TLDBLexer;
class TLDBRecordSource;

// The rows of one run of a subquery, read forwards.
class TLDBSubqueryRows {
public:
  virtual ~TLDBSubqueryRows() = default;
  virtual std::int32_t FieldCount() const = 0;
  virtual bool First() = 0;  // false when there is no row
  virtual bool Next() = 0;   // false past the last row
  // The current row's value of the first field.
  virtual void ReadFirstField(TLDBVariant& value) = 0;
};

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

protected:
  ~TLDBQueryRunner() = default;
};

// What LASTAUTOINC needs of the table component: the last autoincrement value handed out
// for a field of a table (of the process-wide in-memory store when `inMemory` is set).
class TLDBAutoincReader {
public:
  // Declared type of the field; 30337 "Field '%s' not found" when the table lacks it. Errors
  // of opening the table pass out.
  virtual std::uint8_t AutoincFieldType(const std::string& databaseName, const std::string& tableName,
                                        bool inMemory, const std::string& fieldName) = 0;
  virtual std::int64_t LastAutoincValue(const std::string& databaseName, const std::string& tableName,
                                        bool inMemory, const std::string& fieldName) = 0;

protected:
  ~TLDBAutoincReader() = default;
};

}  // namespace ldb
