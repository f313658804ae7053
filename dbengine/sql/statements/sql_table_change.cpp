#include "dbengine/sql/statements/sql_table_change.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "dbengine/sql/statements/accepted_row_walk.h"
#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/tables/database_data.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

// The index entries of the rows a walk deletes leave each index together once the rows are
// gone, in the index's order, so that each leaf is reached once for all its entries rather
// than once for each. A walk ended by an error still takes them out: inside a transaction the
// deleted rows stay deleted until its owner rolls back.
class HeldKeyRemovals {
public:
  // For the removals of `rows` rows. A single row's keys leave each index at once: holding
  // them pays for itself only where many keys share the leaves they are taken from.
  HeldKeyRemovals(TLDBLocalCursor& cursor, std::size_t rows)
      : indexes_(rows > 1 && cursor.TableData != nullptr ? cursor.TableData->IndexManager.get() : nullptr) {
    if (indexes_ != nullptr) indexes_->HoldKeyRemovals(rows);
  }
  ~HeldKeyRemovals() {
    try {
      Apply();
    } catch (...) {
      // The walk's own error is the one reported; the rollback undoes the rest.
    }
  }
  HeldKeyRemovals(const HeldKeyRemovals&) = delete;
  HeldKeyRemovals& operator=(const HeldKeyRemovals&) = delete;

  void Apply() {
    if (TLDBBaseIndexManager* indexes = std::exchange(indexes_, nullptr)) indexes->ApplyKeyRemovals();
  }

private:
  TLDBBaseIndexManager* indexes_;
};

// The most rows a change that removes rows takes out at once, fewer under a small working
// memory: the rows picked, their index keys held and the order those leave their indexes in
// then take a few hundred kilobytes whatever the table's size. Larger batches would save
// little: the keys of a batch this size still share each index leaf they lie on with many
// others, reached once for them all.
constexpr std::size_t kMostRowsPerRemovalBatch = 4096;

std::size_t RowsPerRemovalBatch() {
  const auto byWorkingMemory = static_cast<std::size_t>(
      std::max<std::int64_t>(1, EngineMemoryManager.WorkingMemoryBudget() / 4 / static_cast<std::int64_t>(sizeof(RecordID))));
  return std::min(kMostRowsPerRemovalBatch, byWorkingMemory);
}

}  // namespace

void TLDBSQLTableChange::ParseTarget(EngineError nameCode, EngineError memoryNameCode) {
  RequireKind(kNameOrReservedTokens, nameCode, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, memoryNameCode, kTableNameExpected);
  }
  TableName = Token.Text;
  GetNextToken();
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, EngineError::TableAliasExpected,
                "Field pseudonym expected, but '%s' found at line %d, column %d");
    Alias = Token.Text;
    GetNextToken();
  } else if (Token.TokenType == tktString || Token.TokenType == tktBracketedString) {
    Alias = Token.Text;
    GetNextToken();
  }
}

void TLDBSQLTableChange::ParseWhere() {
  GetNextToken();
  Condition = std::make_unique<TLDBExpression>();
  Condition->InMemory = InMemory || Context.InMemory;
  Condition->ParseSearchCondition(Context.Runner, Lexer);
  if (GetCurrentToken())
    RaiseAtToken(EngineError::EndOfCommandExpected,
                 "End of SQL command expected, but '%s' found at line %d, column %d");
}

void TLDBSQLTableChange::ChangeRows(const std::function<void(TLDBStatementTable&)>& bind,
                                    const std::function<void(TLDBStatementTable&)>& change, RowChange kind) {
  RowsAffected = 0;
  std::unique_ptr<TLDBStatementTable> opened = Context.TakeChangedTable(Context.SessionFor(InMemory), TableName);
  TLDBStatementTable& table = *opened;
  BindTo(table, bind);
  // The walk is reached through one reference, which a std::function holds without allocating.
  const auto walk = [&] { WalkRows(table, change, kind); };
  table.RunAsOneChange(EngineError::CannotChangeRows, [&walk] { walk(); });
  Context.KeepChangedTable(std::move(opened));
}

void TLDBSQLTableChange::BindTo(TLDBStatementTable& table, const std::function<void(TLDBStatementTable&)>& bind) {
  const TLDBDatabaseData* database = table.Cursor().Session->DatabaseData;
  const BoundTable now{table.Serial(), database != nullptr ? database->DefinitionsGeneration() : 0};
  if (bound_ == now) return;
  bound_.reset();
  filter_.reset();
  filterAttached_ = false;
  TLDBRecordSource& records = table.Cursor().RecordSource();
  if (Condition) {
    Condition->BindToCursor(&records, nullptr, nullptr);
    // A condition that can be tested on the table's records alone becomes the cursor's filter:
    // the storage then finds the rows through an index on a column the condition compares
    // instead of reading every row.
    if (TLDBTableFilterPredicate::CanTestOnRecords(*Condition, records))
      filter_ = std::make_unique<TLDBTableFilterPredicate>(*Condition);
  }
  bind(table);
  bound_ = now;
}

void TLDBSQLTableChange::WalkRows(TLDBStatementTable& table, const std::function<void(TLDBStatementTable&)>& change,
                                  RowChange kind) {
  // The rows are picked before any is changed: deleting or editing the row a walk stands on
  // moves the walk (a deleted row's successor would be skipped, an edited key could be met
  // again), so the walk only records which rows the condition accepts. Rows that leave the
  // table, by a condition each row answers alone, go in batches of a bounded number of rows,
  // the walk going on after each from where it stopped: the rows taken out are met no more,
  // and the others are accepted as before. A DELETE so holds a batch of rows, their index
  // keys and their order, not the table's, and walks the table once.
  const std::size_t most = kind == RowChange::Removes && (filter_ || !Condition)
                               ? RowsPerRemovalBatch()
                               : std::numeric_limits<std::size_t>::max();
  TLDBAcceptedRowWalk walk(table, filter_.get(), filterAttached_, filter_ ? nullptr : Condition.get(), most);
  // A statement of a few rows committing alone mostly runs again soon, for others, in the room
  // it keeps; one of more rows, or inside a transaction (whose commit closes its table), gives
  // its room back.
  constexpr std::size_t kMostKeptPicks = 64;
  const bool keepsRoom = !table.Cursor().Session->InTransaction;
  const auto giveBackRoom = [&] {
    if (!keepsRoom || picked_.capacity() > kMostKeptPicks) TLDBAcceptedRowWalk::PickedRows().swap(picked_);
  };
  try {
    for (bool more = true; more;) {
      more = walk.PickRows(picked_);
      HeldKeyRemovals removals(table.Cursor(), picked_.size());
      for (const RecordID& row : picked_) {
        table.MoveTo(row);
        change(table);
        ++RowsAffected;
      }
      removals.Apply();
    }
  } catch (...) {
    giveBackRoom();
    throw;
  }
  giveBackRoom();
}

}  // namespace ldb
