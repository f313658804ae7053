#include "dbengine/sql/processor/sql_cursor_command.h"

#include <chrono>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/byte_range_wait.h"

namespace ldb {
namespace {

constexpr std::string_view kSortExpected = "Sort key expected, but '%s' found at line %d, column %d";

bool IsAllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

[[gnu::hot]] void TLDBSQLCursorCommand::Execute() {
  RowsAffected = 0;
  std::unique_ptr<TLDBAO> root = std::move(rootOperator_);
  // Only a tree PlanStillFits found fitting, its tables taken up, produces again; any other
  // run builds the tree anew on the tables as they are.
  const bool again = tablesTakenUp_;
  producesAgain_ = false;
  tablesTakenUp_ = false;
  if (again) {
    root->ForgetRows();
  } else {
    root.reset();
    root = BuildOperatorTree();
    // A table that cannot be opened is held by another user in exclusive mode.
    if (!root->OpenTables()) throw ELDBException(EngineError::TableLocked, "Table is locked");
  }
  // Only tables other processes share take a lock; a tree without one is read as it is.
  const bool locks = root->ReadsSharedTable();
  if (locks) LockTables(*root);
  // The statement's reader walks the rows once, forward.
  root->RowsWalkedOnce = true;
  try {
    root->Open(false, nullptr, nullptr);
    root->HoldRowsOfSharedTables();
    root->First();
  } catch (...) {
    try {
      if (locks) root->UnlockTables();
    } catch (...) {
      // The failure of the run is the one to report; its locks go with the operators.
    }
    throw;
  }
  // A tree that produces again lets go of its tables now, each with its shared lock (one
  // release of the file's bytes for both); the locks of the others go after.
  if (root->CanProduceAgain()) {
    root->LetGoOfTables();
    producesAgain_ = true;
  }
  if (locks && !root->UnlockTables())
    throw ELDBException(EngineError::CannotUnlockTablesAfterExecuting, "Cannot unlock table");
  rootOperator_ = std::move(root);
}

void TLDBSQLCursorCommand::ReleaseRows() {
  rootOperator_.reset();
  producesAgain_ = false;
  tablesTakenUp_ = false;
}

[[gnu::hot]] bool TLDBSQLCursorCommand::PlanStillFits() {
  // A table that cannot be taken up fails the statement parsed anew, with its own message.
  tablesTakenUp_ = producesAgain_ && rootOperator_->CanProduceAgain() && rootOperator_->OpenTables() &&
                   rootOperator_->DefinitionsUnchanged();
  return tablesTakenUp_;
}

void TLDBSQLCursorCommand::LockTables(TLDBAO& root) const {
  const TLDBTableLockRetry& retry = Context.TableLockRetry;
  const auto giveUpAt = std::chrono::steady_clock::now() + retry.Limit;
  TLDBWaitPauses pauses;
  for (;;) {
    if (root.LockTables()) return;
    if (!root.UnlockTables()) throw ELDBException(EngineError::CannotUnlockTablesAfterLocking, "Cannot unlock table");
    if (!(retry.Pause ? retry.Pause() : pauses.Pause(giveUpAt)))
      throw ELDBException(EngineError::TableLocked, "Table is locked");
  }
}

void TLDBSQLCursorCommand::ParseOrderBy() {
  if (!IsWord("ORDER")) return;
  GetNextToken();
  RequireWord("BY", EngineError::OrderByKeywordExpected);
  for (bool firstItem = true;; firstItem = false) {
    GetNextToken();
    if (!IsKind(kNameOrReservedTokens | TokenKind(tktInt)))
      RaiseAtToken(firstItem ? EngineError::FirstSortKeyExpected : EngineError::NextSortKeyExpected, kSortExpected);
    TLDBSortKey& sort = OrderBy.emplace_back();
    sort.FieldName = Token.Text;
    GetNextToken();
    if (Token.TokenType == tktDot) {
      GetNextToken();
      RequireKind(kNameOrReservedTokens, EngineError::OrderByFieldExpected, kUnexpectedToken);
      sort.TableName = sort.FieldName;
      sort.FieldName = Token.Text;
      GetNextToken();
    }
    if (IsWord("ASC") || IsWord("DESC")) {
      sort.Descending = IsWord("DESC");
      GetNextToken();
    }
    if (Token.TokenType != tktComma) return;
  }
}

void TLDBSQLCursorCommand::ApplyOrderBy(TLDBAO& root) const {
  if (OrderBy.empty()) return;
  std::string fields, descending;
  for (const TLDBSortKey& sort : OrderBy) {
    std::string fieldName = sort.FieldName;
    if (sort.TableName.empty() && IsAllDigits(fieldName))
      fieldName = root.GetOrderByPositionName(std::stoi(fieldName) - 1);
    std::vector<std::int32_t> found;
    if (root.FindFields(fieldName, sort.TableName, false, &found, !root.IsGroupOperator) == 0 || found.empty())
      throw ELDBException::CreateFmt(EngineError::OrderByColumnNotFound, "Column '%s' from ORDER BY clause not found",
                                     fieldName);
    const std::string name = root.GetFieldName(found.front(), true);
    fields += (fields.empty() ? "" : ";") + name;
    if (sort.Descending) descending += (descending.empty() ? "" : ";") + name;
  }
  root.SetOrderBy(fields, descending, "");
}

}  // namespace ldb
