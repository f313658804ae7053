/*
 * Runs SQL text against one engine file for the benchmarks and reduces query results to a digest.
 * Execute and Query both go through Prepared, which finds or makes the processor for that exact
 * text and binds the call's values. Those processors share one context built on the session, so
 * the session has to be connected before the first statement. The memory functions read counters
 * of the engine's global manager, so they cover the whole process, not one database.
 */
#include "engine_database.h"

#include <chrono>
#include <thread>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/temporary/temporary_database_data.h"

namespace bench {

EngineDatabase::EngineDatabase(const std::filesystem::path& folder, FileAccess access) {
  ldb::MemoryDatabaseData();
  ldb::TemporaryDatabaseData();
  session_.DatabaseName = "bench";
  session_.DatabaseFileName = (folder / "bench.ldb").string();
  session_.MultiUser = access == FileAccess::Shared;
  session_.CreateDatabase();
  session_.SetConnected(true);
  context_ = std::make_unique<ldb::TLDBSQLContext>(session_);
}

std::string EngineDatabase::SettingsText(FileAccess access) {
  return std::string(access == FileAccess::Exclusive ? "single-user file" : "multi-user file") + ", page cache " +
         std::to_string(PageCacheBytes() / (1024 * 1024)) + " MB, every commit synced through its journal";
}

std::int64_t EngineDatabase::PageCacheBytes() {
  // Widened to 64 bits before multiplying, so the product of pages and page size is not computed
  // in a narrower type.
  return static_cast<std::int64_t>(ldb::TLDBPageManager::DefaultPageCacheLimit()) *
         ldb::TLDBDiskPageFile::kDefaultPageSize;
}

ldb::TLDBSQLProcessor& EngineDatabase::Prepared(const std::string& sql, const BenchParams& params) {
  // A text not seen before gets a null entry here, which the next lines fill; later calls skip
  // setting the text again.
  std::unique_ptr<ldb::TLDBSQLProcessor>& processor = statements_[sql];
  if (!processor) {
    processor = std::make_unique<ldb::TLDBSQLProcessor>(*context_);
    processor->SetSQLText(sql);
  }
  // Parameters left from the previous run would otherwise pile up beside the new ones.
  processor->Params.Clear();
  for (const auto& [name, value] : params) {
    ldb::TLDBSQLParam& param = processor->Params.AddParam();
    param.Name = name;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
      param.SetAsLargeInt(*integer);
    else if (const auto* real = std::get_if<double>(&value))
      param.SetAsDouble(*real);
    else
      param.SetAsString(std::get<std::string>(value));
  }
  return *processor;
}

std::int64_t EngineDatabase::Execute(const std::string& sql, const BenchParams& params) {
  ldb::TLDBSQLProcessor& processor = Prepared(sql, params);
  processor.ExecSQL();
  return processor.RowsAffected;
}

RowsDigest EngineDatabase::Query(const std::string& sql, const BenchParams& params) {
  ldb::TLDBAO* rows = Prepared(sql, params).Execute();
  RowsDigest digest;
  // No result operator counts as zero rows and a zero sum.
  if (rows == nullptr) return digest;
  const std::vector<std::int32_t>& columns = rows->VisibleLinks;
  // Each value refers to the row as SQLite's column readers do, valid until the next step.
  ldb::TLDBVariant value;
  for (; !rows->Eof(); rows->Next()) {
    ++digest.Rows;
    // Every visible column is fetched although only the first enters the sum, so the cost of
    // reading whole rows is included. First-column values 3, null and 5 give Rows 3 and
    // FirstColumnSum 8.
    for (std::size_t column = 0; column < columns.size(); ++column) {
      rows->GetFieldValue(value, columns[column], false, true);
      if (column == 0 && !value.IsNull()) digest.FirstColumnSum += value.AsLargeInt();
    }
  }
  return digest;
}

void EngineDatabase::LetGoOfRows() {
  // The processors stay in the map, so a later call with the same text reuses them.
  for (auto& [sql, processor] : statements_) processor->ReleaseRows();
}

std::int64_t EngineDatabase::CountedBytes() { return ldb::EngineMemoryManager.AllocatedBytes(); }

std::int64_t EngineDatabase::CountedPeakBytes() { return ldb::EngineMemoryManager.PeakAllocatedBytes(); }

void EngineDatabase::ForgetCountedPeak() { ldb::EngineMemoryManager.ResetPeakAllocatedBytes(); }

void EngineDatabase::IdleAsAProgram() {
  // A negative wait means nothing is due and ends the loop; if nothing was given back after the
  // sleep, the wait is asked for again.
  for (std::int64_t due; (due = ldb::EngineMemoryManager.IdleMemoryDueInNs()) >= 0;) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(due));
    if (ldb::EngineMemoryManager.GiveBackIdleMemory()) return;
  }
}

}  // namespace bench
