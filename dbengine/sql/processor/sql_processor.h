#pragma once
// TLDBSQLProcessor: runs one SQL request. The text is split into commands, each command is
// parsed into its statement (chosen by its first keyword) before any of them runs, so a
// syntax error anywhere runs nothing; then the statements run in order and the rows they
// changed are added up. A statement that fails leaves those before it in effect.
// A request of one INSERT ... VALUES, UPDATE, DELETE or plain SELECT without subqueries that
// runs again with the same text keeps its parsed statement (a SELECT its operators, when they
// hold its rows, and while the tables' definitions stay as they were planned on): the
// parameters' new values replace the old ones, as long as each keeps the type it had, which
// decided how the text parsed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/sql/lexer/sql_params.h"
#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/statements/sql_query_runner.h"

namespace ldb {

class TLDBSQLProcessor {
public:
  // Subqueries of the request's expressions run through the processor's own runner unless
  // the context brings one.
  explicit TLDBSQLProcessor(TLDBSQLContext& context) : context_(context), runner_(context) {
    if (!context_.Runner) context_.Runner = &runner_;
  }
  ~TLDBSQLProcessor() {
    if (context_.Runner == &runner_) context_.Runner = nullptr;
  }
  TLDBSQLProcessor(const TLDBSQLProcessor&) = delete;
  TLDBSQLProcessor& operator=(const TLDBSQLProcessor&) = delete;

  TLDBSQLParams Params;           // the values of the request's parameter markers
  std::int64_t RowsAffected = 0;  // of the last run

  void SetSQLText(std::string text) {
    textParsed_ = textParsed_ && text == sqlText_;
    sqlText_ = std::move(text);
  }
  // Runs the request; parse errors run nothing, a run-time error stops the request there.
  // The rows of the last statement, standing on the first (valid until the next run), or
  // none when it produces no rows.
  TLDBAO* Execute();
  // The same, for a request whose rows are not wanted.
  void ExecSQL() { Execute(); }
  // Lets go of the rows of the last run, and of the memory and temporary files they hold; the
  // request parses again at its next run.
  void ReleaseRows();

private:
  // Parses the text into its statements, what the last parse kept let go first; out of the
  // way of a run that keeps its parse.
  void ParseAnew();
  void ParseCommands();
  // Whether the parsed request may run again with new parameter values, as far as its kind
  // and text tell; each run again first asks whether its plan still fits.
  bool RunsAgainAsParsed() const;
  // Gives the parsed statement the parameters' new values; false (nothing changed) when a
  // parameter is missing or its value's type differs from the one it was parsed with.
  bool TakeNewParamValues();
  // Finds each marker's parameter again, unless the parameters carry the same names, byte for
  // byte and in the same order, as when they were last found.
  void FindBoundParams();
  // Finds each marker's parameter by its position or name, and notes the names found among;
  // out of the way of a run that finds them as they were.
  void FindParamsAnew();
  std::unique_ptr<TLDBSQLCommand> ParseCommand();
  // The statement named by the keyword after CREATE or DROP.
  std::unique_ptr<TLDBSQLCommand> ParseObjectCommand(const TToken& first);

  TLDBSQLContext& context_;
  TLDBSQLQueryRunner runner_;
  std::string sqlText_;
  std::unique_ptr<TLDBLexer> lexer_;
  std::vector<std::unique_ptr<TLDBSQLCommand>> commands_;
  bool textParsed_ = false;  // the text is the one parsed last
  bool runsAgain_ = false;  // RunsAgainAsParsed of the last parse
  bool reusable_ = false;  // the last run ended and its parse may run again
  // The parameter each marker of the parsed statement found (null where none), and the
  // parameters' names it was found among; empty after a new parse.
  std::vector<const TLDBSQLParam*> boundParams_;
  std::vector<std::string> boundNames_;
};

}  // namespace ldb
