#pragma once
// TLDBSQLCommit: COMMIT [WORK] [FLUSH]; FLUSH writes the buffers to disk as well.

#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

class TLDBSQLCommit : public TLDBSQLCommand {
public:
  // The lexer stands on COMMIT.
  TLDBSQLCommit(TLDBLexer& lexer, TLDBSQLContext& context);

  bool Flush = false;

  // Outside a transaction the session's refusal passes out.
  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
