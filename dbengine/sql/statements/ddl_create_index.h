#pragma once
// TLDBDDLCreateIndex: CREATE [UNIQUE] INDEX name ON table (column [ASC|DESC] [CASE|NOCASE],
// ... [, PASSWORD 'text']).

#include <string>
#include <vector>

#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/statements/sql_index.h"

namespace ldb {

class TLDBDDLCreateIndex : public TLDBSQLCommand {
public:
  // The lexer stands on UNIQUE or INDEX.
  TLDBDDLCreateIndex(TLDBLexer& lexer, TLDBSQLContext& context);

  bool Unique = false;
  std::string IndexName;
  std::string TableName;
  std::string Password;  // read but not checked: tables carry no passwords of their own
  std::vector<TLDBSQLIndexField> Columns;

  // The store's refusals (a missing table, an existing index, a table another program keeps
  // open) pass out unchanged, and so does 20175 inside a transaction (TLDBLocalCursor::AddIndex).
  void Execute() override;

private:
  void Parse();
  void ParseColumns();
};

}  // namespace ldb
