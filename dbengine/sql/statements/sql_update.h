#pragma once
// TLDBSQLUpdate: UPDATE [MEMORY] table [[AS] alias] [PASSWORD 'text'] SET column = value, ...
// [WHERE condition]. A column may be qualified by the table's name. Every value of a row is
// worked out from the row as it was before any of its columns changes.

#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/statements/sql_table_change.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBSQLUpdate : public TLDBSQLTableChange {
public:
  // The lexer stands on UPDATE.
  TLDBSQLUpdate(TLDBLexer& lexer, TLDBSQLContext& context);

  std::vector<std::string> FieldNames;
  std::vector<std::unique_ptr<TLDBExpression>> Values;  // the i-th belongs to the i-th name

  void Execute() override;

private:
  void Parse();
  void ParseAssignment();
  void UpdateRow(TLDBStatementTable& table);

  std::vector<std::int32_t> fieldNos_;  // of FieldNames, in the table the values are bound to
  std::vector<TLDBVariant> newValues_;  // a row's new values, kept for the next row
};

}  // namespace ldb
