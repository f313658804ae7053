#include "dbengine/sql/statements/sql_table_change.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/records/record_bitmap.h"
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
  explicit HeldKeyRemovals(TLDBLocalCursor& cursor)
      : indexes_(cursor.TableData != nullptr ? cursor.TableData->IndexManager.get() : nullptr) {
    if (indexes_ != nullptr) indexes_->HoldKeyRemovals();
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
  table.RunAsOneChange(EngineError::CannotChangeRows, [&] { WalkRows(table, change, kind); });
  Context.KeepChangedTable(std::move(opened));
}

bool TLDBSQLTableChange::TakeRestFromBitmap(TLDBLocalCursor& cursor, PickedRows& picked, std::size_t most) {
  // A search that marked every row the filter accepts leaves the rest of the walk to its
  // bitmap: the rows are only picked here, so they need not be read one by one.
  const TLDBRecordBitmap* bitmap = cursor.FilterBitmap.get();
  if (bitmap == nullptr || !bitmap->Valid || bitmap->IndexMode || bitmap->IsOutdated()) return false;
  RecordID next;
  while (picked.size() < most && bitmap->FindNextRecord(false, true, next, picked.back())) picked.push_back(next);
  return true;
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
  // table, by a condition each row answers alone, go in batches of the working memory's
  // bound, the walk starting anew after each: the rows taken out are met no more, and the
  // others are accepted as before. A DELETE of most of a large table so holds a batch of rows,
  // not the table's; one of more rows than a batch walks the table again for each.
  const std::size_t most =
      kind == RowChange::Removes && filter_
          ? static_cast<std::size_t>(std::max<std::int64_t>(1, EngineMemoryManager.WorkingMemoryBudget() / 4 /
                                                                   static_cast<std::int64_t>(sizeof(RecordID))))
          : std::numeric_limits<std::size_t>::max();
  TLDBLocalCursor& cursor = table.Cursor();
  PickedRows picked;
  for (bool more = true; more;) {
    picked.clear();
    more = PickRows(table, picked, most);
    HeldKeyRemovals removals(cursor);
    for (const RecordID& row : picked) {
      table.MoveTo(row);
      change(table);
      ++RowsAffected;
    }
    removals.Apply();
  }
}

bool TLDBSQLTableChange::PickRows(TLDBStatementTable& table, PickedRows& picked, std::size_t most) {
  TLDBLocalCursor& cursor = table.Cursor();
  // The filter goes before the first change.
  if (filter_) {
    if (filterAttached_)
      cursor.ReattachFilterExpression(filter_.get());
    else
      cursor.SetFilterExpression(filter_.get(), false, false);
    filterAttached_ = true;
  }
  bool more = false;
  try {
    table.SetToBegin();
    while (table.Next()) {
      if (!filter_ && Condition && !Condition->GetBooleanValue()) continue;
      picked.push_back(cursor.RecordID);
      if (picked.size() == 1) table.KeepCurrentRead();
      if (filter_ && TakeRestFromBitmap(cursor, picked, most)) {
        more = picked.size() >= most;
        break;
      }
      if (picked.size() >= most) {
        more = true;
        break;
      }
    }
  } catch (...) {
    if (filter_) cursor.SetFilterExpression(nullptr, false, false);
    throw;
  }
  // Its search, kept aside, serves the next run with that run's values.
  if (filter_) cursor.DetachFilterExpression();
  return more;
}

}  // namespace ldb
