#pragma once
// TLDBSQLProcessor: runs one SQL request. The text is split into commands, each command is
// parsed into its statement (chosen by its first keyword) before any of them runs, so a
// syntax error anywhere runs nothing; then the statements run in order and the rows they
// changed are added up. A statement that fails leaves those before it in effect.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/sql/lexer/sql_params.h"
#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/processor/sql_context.h"

namespace ldb {

class TLDBSQLProcessor {
public:
  explicit TLDBSQLProcessor(TLDBSQLContext& context) : context_(context) {}

  TLDBSQLParams Params;           // the values of the request's parameter markers
  std::int64_t RowsAffected = 0;  // of the last run
  // Whether the rows of a request may be a live view of one stored table: a select of one
  // table's columns without a condition. Otherwise, and always without it, the rows are a
  // table of their own.
  bool RequestLive = true;

  void SetSQLText(std::string text) { sqlText_ = std::move(text); }
  // Runs the request; parse errors run nothing, a run-time error stops the request there.
  // The rows of the last statement, standing on the first (valid until the next run), or
  // none when it produces no rows.
  TLDBAO* Execute();
  // The same, for a request whose rows are not wanted.
  void ExecSQL() { Execute(); }

private:
  void ParseCommands();
  std::unique_ptr<TLDBSQLCommand> ParseCommand();
  // The statement named by the keyword after CREATE or DROP.
  std::unique_ptr<TLDBSQLCommand> ParseObjectCommand(const TToken& first);

  TLDBSQLContext& context_;
  std::string sqlText_;
  std::unique_ptr<TLDBLexer> lexer_;
  std::vector<std::unique_ptr<TLDBSQLCommand>> commands_;
};

}  // namespace ldb
