#pragma once
// TLDBSQLInsert: INSERT INTO [MEMORY] table [PASSWORD 'text'] [(columns)] VALUES (values).
// Without a column list the values fill the table's fields in order.

#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

class TLDBSQLInsert : public TLDBSQLCommand {
public:
  // The lexer stands on INSERT.
  TLDBSQLInsert(TLDBLexer& lexer, TLDBSQLContext& context);

  std::string TableName;
  std::string Password;  // read but not checked: tables carry no passwords of their own
  std::vector<std::string> FieldNames;
  std::vector<std::unique_ptr<TLDBExpression>> Values;

  // Posts one row; a failing value or a refused row posts nothing.
  void Execute() override;

private:
  void Parse();
  void ParseFieldNames();
  void ParseValues();
};

}  // namespace ldb
