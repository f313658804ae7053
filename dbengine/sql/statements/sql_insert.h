#pragma once
// TLDBSQLInsert: INSERT INTO [MEMORY] table [PASSWORD 'text'] [(columns)] VALUES (values), or
// with a SELECT (in parentheses or not) in place of VALUES. Without a column list the values
// fill the table's fields in order. The rows of a SELECT are read in full before the first is
// written, and written as one change: all of them or, after a failure, none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/statements/sql_select.h"

namespace ldb {

class TLDBSQLInsert : public TLDBSQLCommand {
public:
  // The lexer stands on INSERT.
  TLDBSQLInsert(TLDBLexer& lexer, TLDBSQLContext& context);

  std::string TableName;
  std::string Password;  // read but not checked: tables carry no passwords of their own
  std::vector<std::string> FieldNames;
  std::vector<std::unique_ptr<TLDBExpression>> Values;
  std::unique_ptr<TLDBSQLSelect> Source;  // none for VALUES

  // Posts one row; a failing value or a refused row posts nothing.
  void Execute() override;
  bool WritesThroughChangedTable() const override { return true; }

private:
  void Parse();
  void ParseFieldNames();
  void ParseValues();
  void ParseSource();
  void InsertValues();
  void InsertSourceRows();

  // The numbers of FieldNames in the table opening of that serial, kept while an INSERT run
  // again finds its table still open.
  std::vector<std::int32_t> fieldNos_;
  std::uint64_t fieldNosSerial_ = 0;
};

}  // namespace ldb
