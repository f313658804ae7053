/*
 * Turns the text of a request into command objects and runs them in order. A run either refreshes
 * the one command kept from the run before, through PlanStillFits and TakeNewParamValues, or
 * rebuilds everything in ParseAnew; both ways then meet in the same loop. The commands are built
 * on lexer_ and the parameter bindings come from it, so the three are replaced together. What one
 * run may keep for the next is carried by textParsed_, runsAgain_ and reusable_.
 */
#include "dbengine/sql/processor/sql_processor.h"

#include "dbengine/sql/statements/ddl_alter_table.h"
#include "dbengine/sql/statements/ddl_create_index.h"
#include "dbengine/sql/statements/ddl_create_table.h"
#include "dbengine/sql/statements/ddl_drop_index.h"
#include "dbengine/sql/statements/ddl_drop_table.h"
#include "dbengine/sql/statements/ddl_rename_table.h"
#include "dbengine/sql/statements/ddl_truncate_table.h"
#include "dbengine/sql/statements/sql_commit.h"
#include "dbengine/sql/statements/sql_delete.h"
#include "dbengine/sql/statements/sql_insert.h"
#include "dbengine/sql/statements/sql_rollback.h"
#include "dbengine/sql/statements/sql_union.h"
#include "dbengine/sql/statements/sql_start_transaction.h"
#include "dbengine/sql/statements/sql_update.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {
namespace {

// The placeholders take the token's text, line and column, in the order RaiseAt passes them.
constexpr std::string_view kSQLTokenExpected = "SQL token expected, but '%s' found at line %d, column %d";
constexpr std::string_view kObjectTypeExpected =
    "Object type keyword expected, but '%s' found at line %d, column %d";

// The range check comes before the table lookup, so the index stays inside SQLReservedWords. A
// token of another type does not match, even when its text is the same word.
bool IsWord(const TToken& token, std::string_view word) {
  return token.TokenType == tktReservedWord && token.ReservedWord < kReservedWordCount &&
         SQLReservedWords[token.ReservedWord] == word;
}

// Being noreturn lets ParseCommand and ParseObjectCommand end in this call without returning a
// value.
[[noreturn]] void RaiseAt(EngineError code, std::string_view format, const TToken& token) {
  throw ELDBException::CreateFmt(code, format, token.Text, token.Line, token.Column);
}

}  // namespace

[[gnu::hot]] TLDBAO* TLDBSQLProcessor::Execute() {
  // Memory kept for a program that has since been idle goes back before this statement takes
  // its own; none goes back under it until it ends.
  EngineMemoryManager.GiveBackIdleMemory();
  const TLDBMemoryManager::StatementAtWork atWork(EngineMemoryManager);
  RowsAffected = 0;
  // The order of the tests matters. The two flags prove that commands_ holds exactly one parsed
  // command before front() is called, and the parameter values come last because taking them
  // overwrites the old ones. Whichever test fails, ParseAnew drops the kept command along with
  // whatever PlanStillFits took up.
  if (!reusable_ || !textParsed_ || !commands_.front()->PlanStillFits() || !TakeNewParamValues()) ParseAnew();
  // A statement that failed part way runs again only after a new parse.
  reusable_ = false;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // Only an INSERT, UPDATE or DELETE may find its table still open from the one before.
    if (!commands_[i]->WritesThroughChangedTable()) context_.CloseChangedTable();
    // A transaction a failed statement left half changed admits nothing but its rollback.
    if (context_.Session.MarkedForRollback() && dynamic_cast<TLDBSQLRollback*>(commands_[i].get()) == nullptr)
      context_.Session.RequireUsableTransaction();
    commands_[i]->Execute();
    // When a later command throws, the sum keeps what the earlier ones changed: after 3 and 2 rows
    // and a failing third command it stands at 5.
    RowsAffected += commands_[i]->RowsAffected;
    // Each command but the last is freed as soon as it has run. The last one stays because it owns
    // the operator tree returned below and may be run again.
    if (i + 1 < commands_.size()) commands_[i].reset();
  }
  // Reached only when no command threw, so after a failure the flag stays false.
  reusable_ = runsAgain_;
  TLDBAO* rows = commands_.empty() ? nullptr : commands_.back()->ResultOperator();
  EngineMemoryManager.GiveBackKeptMemory(rows == nullptr ? TLDBMemoryManager::StatementKind::Change
                                                        : TLDBMemoryManager::StatementKind::Query);
  return rows;
}

// The last entry is never null, since Execute resets only the ones before it. A query command that
// has let go of its rows answers false to PlanStillFits, which sends the next Execute to
// ParseAnew.
void TLDBSQLProcessor::ReleaseRows() {
  if (commands_.empty()) return;
  commands_.back()->ReleaseRows();
  EngineMemoryManager.GiveBackKeptMemory(TLDBMemoryManager::StatementKind::RowsLetGo);
}

void TLDBSQLProcessor::ParseAnew() {
  reusable_ = false;
  commands_.clear();
  lexer_.reset();
  // FindBoundParams compares only the number of markers and the parameter names. Without this
  // clearing, a new text with as many markers as the old one would take over the parameters found
  // for the old markers.
  boundParams_.clear();
  boundNames_.clear();
  lexer_ = std::make_unique<TLDBLexer>(sqlText_, &Params);
  ParseCommands();
  textParsed_ = true;
  runsAgain_ = RunsAgainAsParsed();
}

bool TLDBSQLProcessor::RunsAgainAsParsed() const {
  if (commands_.size() != 1 || lexer_->CommandCount() != 1) return false;
  TLDBSQLCommand* command = commands_.front().get();
  // A query keeps the operators it handed its conditions to, when they can produce again;
  // a query that copies its rows into a new table makes that table at each run.
  const auto* query = dynamic_cast<TLDBSQLUnion*>(command);
  // The leaf test must come first, as Select is read only for a leaf, a query made of a single
  // SELECT.
  const bool plainQuery = query != nullptr && query->Root->Operation == TLDBQueryExprNode::qoLeaf &&
                          query->Root->Select->IntoTableName.empty();
  const auto* insert = dynamic_cast<TLDBSQLInsert*>(command);
  if (!plainQuery && !(insert != nullptr && !insert->Source) && dynamic_cast<TLDBSQLUpdate*>(command) == nullptr &&
      dynamic_cast<TLDBSQLDelete*>(command) == nullptr)
    return false;
  // A subquery keeps the rows it read for the next run, and ROWNUM its count: those parse
  // again too. A query's own SELECT is its first token.
  const std::vector<TToken>& tokens = lexer_->Command(0).Tokens;
  // In SELECT a FROM t the scan starts at a and finds nothing. In (SELECT a FROM t) the
  // parenthesis is token 0, so SELECT at token 1 is found and the request parses again.
  for (std::size_t i = plainQuery ? 1 : 0; i < tokens.size(); ++i)
    if (tokens[i].TokenType == tktReservedWord && (IsWord(tokens[i], "SELECT") || IsWord(tokens[i], "ROWNUM")))
      return false;
  return true;
}

// Spares a run with unchanged names the lookup of each marker. A new parse leaves boundParams_
// empty, so a text with markers looks them up the first time it is run again.
[[gnu::hot]] void TLDBSQLProcessor::FindBoundParams() {
  if (boundParams_.size() != lexer_->ParamBindings().size() || !Params.HasNames(boundNames_)) FindParamsAnew();
}

void TLDBSQLProcessor::FindParamsAnew() {
  const std::vector<TLDBParamBinding>& bindings = lexer_->ParamBindings();
  const std::int32_t count = Params.Count();
  boundParams_.clear();
  for (const TLDBParamBinding& binding : bindings) {
    // Positions count from 0: with two parameters, position 2 gives null, which makes
    // TakeNewParamValues return false.
    if (binding.Position >= 0)
      boundParams_.push_back(binding.Position < count ? &Params.Items(binding.Position) : nullptr);
    else
      boundParams_.push_back(Params.FindParam(binding.Name));
  }
  boundNames_.clear();
  // The names of all parameters are noted, not just the bound ones, because a marker bound by
  // position depends on their order.
  for (std::int32_t i = 0; i < count; ++i) boundNames_.push_back(Params.Items(i).Name);
}

[[gnu::hot]] bool TLDBSQLProcessor::TakeNewParamValues() {
  const std::vector<TLDBParamBinding>& bindings = lexer_->ParamBindings();
  FindBoundParams();
  // All markers are checked before the first value is assigned. If the second of two parameters
  // has changed from a number to text, the first must still hold its old value when false is
  // returned.
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const TLDBSQLParam* param = boundParams_[i];
    if (param == nullptr) return false;
    const TLDBVariant& old = bindings[i].Value->Value;
    // Wide text is narrowed in place where it meets a narrow column; it parses again.
    if (param->DataType() != old.DataType() || param->IsNull() != old.IsNull() || param->IsWideString())
      return false;
  }
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    bindings[i].Value->Value.Assign(*boundParams_[i], true);
    // Counts up at every assignment, even when the new value equals the old one.
    ++bindings[i].Value->Generation;
  }
  return true;
}

void TLDBSQLProcessor::ParseCommands() {
  if (lexer_->CommandCount() == 0) throw ELDBException(EngineError::BlankCommands, "Blank SQL command");
  while (lexer_->NextCommand()) commands_.push_back(ParseCommand());
}

// The first token picks the class, and the constructor of that class reads the rest of the command
// from the lexer.
std::unique_ptr<TLDBSQLCommand> TLDBSQLProcessor::ParseCommand() {
  TLDBLexer& lexer = *lexer_;
  TToken first;
  if (!lexer.GetCurrentToken(first)) throw ELDBException(EngineError::BlankCommand, "Blank SQL command");
  if (IsWord(first, "SELECT") || first.TokenType == tktLeftParenthesis) {
    // A query expression must use up its command.
    auto select = std::make_unique<TLDBSQLUnion>(lexer, context_);
    TToken left;
    if (lexer.GetCurrentToken(left))
      RaiseAt(EngineError::EndOfCommandExpected, "End of SQL command expected, but '%s' found at line %d, column %d",
              left);
    return select;
  }
  // Both errors for a bad first word share one message but not one code: a plain name fails here,
  // while a reserved word that starts no statement, such as TABLE, gets through to the last line.
  if (first.TokenType != tktReservedWord) RaiseAt(EngineError::StatementKeywordExpected, kSQLTokenExpected, first);
  if (IsWord(first, "INSERT")) return std::make_unique<TLDBSQLInsert>(lexer, context_);
  if (IsWord(first, "UPDATE")) return std::make_unique<TLDBSQLUpdate>(lexer, context_);
  if (IsWord(first, "DELETE")) return std::make_unique<TLDBSQLDelete>(lexer, context_);
  if (IsWord(first, "CREATE") || IsWord(first, "DROP")) return ParseObjectCommand(first);
  if (IsWord(first, "ALTER")) {
    TToken object = first;
    // No token follows, so the error gives the position of the statement keyword itself.
    if (!lexer.GetNextToken(object))
      throw ELDBException::CreateFmt(EngineError::UnexpectedEndAfterStatementKeyword, kUnexpectedEnd, first.Line,
                                     first.Column);
    if (!IsWord(object, "TABLE")) RaiseAt(EngineError::TableKeywordExpected, kObjectTypeExpected, object);
    return std::make_unique<TLDBDDLAlterTable>(lexer, context_);
  }
  if (IsWord(first, "RENAME")) {
    TToken next = first;
    if (!lexer.GetNextToken(next))
      throw ELDBException::CreateFmt(EngineError::UnexpectedEndAfterObjectType, kUnexpectedEnd, first.Line,
                                     first.Column);
    // TABLE is optional: RENAME TABLE a and RENAME a both reach the constructor with the lexer at
    // a.
    if (IsWord(next, "TABLE")) lexer.GetNextToken(next);
    return std::make_unique<TLDBDDLRenameTable>(lexer, context_);
  }
  if (IsWord(first, "TRUNCATE")) return std::make_unique<TLDBDDLTruncateTable>(lexer, context_);
  if (IsWord(first, "START")) return std::make_unique<TLDBSQLStartTransaction>(lexer, context_);
  if (IsWord(first, "COMMIT")) return std::make_unique<TLDBSQLCommit>(lexer, context_);
  if (IsWord(first, "ROLLBACK")) return std::make_unique<TLDBSQLRollback>(lexer, context_);
  RaiseAt(EngineError::UnknownStatementKeyword, kSQLTokenExpected, first);
}

// The lexer is moved to the object keyword and no further, so the constructor starts there. UNIQUE
// and INDEX therefore share one class after CREATE, while DROP accepts only TABLE and INDEX.
std::unique_ptr<TLDBSQLCommand> TLDBSQLProcessor::ParseObjectCommand(const TToken& first) {
  TLDBLexer& lexer = *lexer_;
  const bool create = IsWord(first, "CREATE");
  TToken object = first;
  if (!lexer.GetNextToken(object))
    throw ELDBException::CreateFmt(create ? EngineError::UnexpectedEndAfterCreate : EngineError::UnexpectedEndAfterDrop,
                                   kUnexpectedEnd, first.Line, first.Column);
  if (create) {
    if (IsWord(object, "TABLE")) return std::make_unique<TLDBDDLCreateTable>(lexer, context_);
    if (IsWord(object, "UNIQUE") || IsWord(object, "INDEX"))
      return std::make_unique<TLDBDDLCreateIndex>(lexer, context_);
    RaiseAt(EngineError::CreateObjectTypeExpected, kObjectTypeExpected, object);
  }
  if (IsWord(object, "TABLE")) return std::make_unique<TLDBDDLDropTable>(lexer, context_);
  if (IsWord(object, "INDEX")) return std::make_unique<TLDBDDLDropIndex>(lexer, context_);
  RaiseAt(EngineError::DropObjectTypeExpected, kObjectTypeExpected, object);
}

}  // namespace ldb
