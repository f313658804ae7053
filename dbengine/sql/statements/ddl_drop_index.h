#pragma once
// TLDBDDLDropIndex: DROP INDEX table.index [PASSWORD 'text'].

#include <string>

#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

class TLDBDDLDropIndex : public TLDBSQLCommand {
public:
  // The lexer stands on INDEX.
  TLDBDDLDropIndex(TLDBLexer& lexer, TLDBSQLContext& context);

  std::string TableName;
  std::string IndexName;
  std::string Password;  // read but not checked: tables carry no passwords of their own

  // The store's refusals (a missing table or index, a table another program keeps open) pass
  // out unchanged, and so does 20177 inside a transaction (TLDBLocalCursor::DeleteIndex).
  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
