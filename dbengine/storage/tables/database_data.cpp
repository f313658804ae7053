/*
 * Tracks the sessions and table data objects of one open database and carries out commit and
 * rollback across all its tables. A commit first lets each table store its pending header and then
 * has the page manager apply the session's changes; a failure on the way leads into Rollback.
 * Several methods call one another while holding the lock, which works only because it is
 * re-entrant. A process-wide counter stamps each change of definitions, so that holders of older
 * plans can notice it.
 */
#include "dbengine/storage/tables/database_data.h"

#include <algorithm>
#include <mutex>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/open_database_datas.h"
#include "platform/text/ascii_case.h"

namespace ldb {

void TLDBDatabaseData::ConnectSession(TLDBBaseSession& session) {
  std::lock_guard guard(lock_);
  sessions_.push_back(&session);
  session.SessionID = 0;
  session.DatabaseData = this;
}

void TLDBDatabaseData::DisconnectSession(TLDBBaseSession& session) {
  std::lock_guard guard(lock_);
  std::erase(sessions_, &session);
  // The session may have been attached to another database meanwhile; that link is left alone.
  if (session.DatabaseData == this) session.DatabaseData = nullptr;
}

bool TLDBDatabaseData::Release() {
  if (!sessions_.empty()) return false;
  return OpenDatabaseDatas().Remove(this);
}

void TLDBDatabaseData::GetTablesList(std::vector<std::string>& names) {
  std::lock_guard guard(lock_);
  for (const auto& tableData : tableDatas_) names.push_back(tableData->TableName);
}

TLDBTableData* TLDBDatabaseData::FindTableData(const TLDBCursor& cursor) {
  std::lock_guard guard(lock_);
  for (const auto& tableData : tableDatas_)
    if (text::SameText(tableData->TableName, cursor.TableName)) return tableData.get();
  return nullptr;
}

TLDBTableData* TLDBDatabaseData::GetTableData(TLDBCursor& cursor) {
  std::lock_guard guard(lock_);
  // Search and creation happen under one hold of the lock, so two threads cannot both create an
  // object for the same table. The returned pointer survives growth of the vector, which moves
  // only the owning pointers.
  if (TLDBTableData* found = FindTableData(cursor)) return found;
  tableDatas_.push_back(CreateTableData(cursor));
  return tableDatas_.back().get();
}

void TLDBDatabaseData::Commit(std::int32_t sessionID, bool flag) {
  std::lock_guard guard(lock_);
  try {
    WriteCommit(sessionID, flag);
  } catch (const ELDBException& error) {
    try {
      Rollback(sessionID);
    } catch (const ELDBException&) {
      // The page manager threw the changes away already; what a table could not read again
      // now it reads at its next use, and the commit's own error is the one to report.
    }
    throw error.WithNote("the transaction was rolled back");
  } catch (...) {
    // Errors of other types are passed on without the note once the rollback is done.
    Rollback(sessionID);
    throw;
  }
}

void TLDBDatabaseData::WriteCommit(std::int32_t sessionID, bool) {
  // Headers have to be stored before ApplyChanges, or their changes would miss this commit.
  for (const auto& tableData : tableDatas_) tableData->StorePendingHeader(sessionID);
  if (pageManager_) pageManager_->ApplyChanges(sessionID);
}

void TLDBDatabaseData::Rollback(std::int32_t sessionID) {
  std::lock_guard guard(lock_);
  if (pageManager_) {
    for (const auto& tableData : tableDatas_) tableData->ForgetHeldKeyRemovals(sessionID);
    pageManager_->CancelChanges(sessionID);
  }
  // Refreshed only after CancelChanges, so that the headers are not read from pages about to be
  // discarded.
  for (const auto& tableData : tableDatas_) tableData->RefreshTableHeader(sessionID);
}

bool TLDBDatabaseData::TableExists(std::string_view tableName) {
  std::lock_guard guard(lock_);
  // Asks the virtual GetTablesList, so an engine that overrides it also decides which tables
  // exist, including those without a table data object.
  std::vector<std::string> names;
  GetTablesList(names);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return text::SameText(name, tableName); });
}

void TLDBDatabaseData::DropTableData(TLDBTableData* tableData) {
  std::lock_guard guard(lock_);
  std::erase_if(tableDatas_, [&](const auto& item) { return item.get() == tableData; });
  DefinitionsChanged();
}

namespace {

// Drawn from by every database of the process, so that a database made where another was
// freed never repeats a value the other had.
std::uint64_t NextDefinitionsGeneration() {
  static std::atomic<std::uint64_t> last{0};
  // Relaxed order is enough for unique values, as the increment is atomic; the release store in
  // DefinitionsChanged provides the ordering for readers. The first value is 1: databases A and B
  // get 1 and 2, and a change in A then moves it to 3.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TLDBDatabaseData::TLDBDatabaseData() : definitionsGeneration_(NextDefinitionsGeneration()) {}

void TLDBDatabaseData::DefinitionsChanged() {
  definitionsGeneration_.store(NextDefinitionsGeneration(), std::memory_order_release);
}

}  // namespace ldb
