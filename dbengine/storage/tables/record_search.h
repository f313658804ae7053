#pragma once
// TLDBRecordSearch: one search of a table for a cursor. Every restriction (key search,
// Locate expression, filters, range, key step) becomes a search condition; the conditions
// are simplified, an access path is chosen by estimated cost (one index condition or a pair
// on one index, or a full scan), and one of four scans runs: the whole table in the cursor's
// order, the cursor's own index, another index for a cursor in physical order, or another
// index for a cursor ordered by its index. A search either finds the next matching record or
// marks every match in a record bitmap.

#include <cstdint>
#include <functional>
#include <memory>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/index_scan_state.h"

namespace ldb {

class RowPredicate;
class TLDBCursor;
class TLDBIndex;
class TLDBRecordBitmap;
class TLDBTableData;

class TLDBRecordSearch {
public:
  struct AccessPath {
    std::int32_t First = -1;   // the condition that drives the scan; -1: full scan
    std::int32_t Second = -1;  // the other bound on the same index, or -1
  };

  // `bitmap` receives the matches; with `buildBitmap` every match is marked and the search
  // answers false.
  TLDBRecordSearch(TLDBTableData& table, TLDBCursor& cursor, TLDBRecordBitmap* bitmap,
                   bool buildBitmap, bool forward, bool fromStart);
  ~TLDBRecordSearch();
  TLDBRecordSearch(const TLDBRecordSearch&) = delete;
  TLDBRecordSearch& operator=(const TLDBRecordSearch&) = delete;

  // Collects the cursor's conditions, with `expression` and `keyCondition` when given;
  // false when they contradict each other.
  bool Prepare(RowPredicate* expression, const TLDBScanSearchCondition* keyCondition);
  // Chooses the access path over the prepared conditions.
  AccessPath SelectAccessPath();
  // Runs the whole search: Prepare, SelectAccessPath and the scan.
  bool Run(RowPredicate* expression, const TLDBScanSearchCondition* keyCondition,
           RecordID& found);

  TLDBScanSearchConditionArray& Conditions() { return conditions_; }

private:
  bool RunAccessPath(const AccessPath& path, RecordID& found);
  bool ScanTable(RecordID& found);
  bool ScanCursorIndex(const AccessPath& path, RecordID& found);
  bool ScanIndexPhysicalOrder(const AccessPath& path, RecordID& found);
  bool ScanIndexOtherOrder(const AccessPath& path, RecordID& found);

  bool FindTrivialAccessPath(AccessPath& path);
  bool ChooseAccessPath(AccessPath& path);
  // The pages the candidate reads; `scan` receives the range ends its estimate found.
  double IndexCost(const AccessPath& candidate, std::unique_ptr<TLDBIndexScanState>& scan);
  // The state a scan of the chosen index begins with: the one its estimate filled, else one
  // the index keeps for reuse.
  std::unique_ptr<TLDBIndexScanState> TakeScanState(TLDBIndex& index);
  double ScanCost();
  bool IsUniqueIndex(std::int32_t indexID) const;
  bool NeedsRecordData(const AccessPath& path) const;
  // Every condition but the chosen ones, then the cursor's callback, accept the record in
  // the work buffer.
  bool CheckConditions(const AccessPath& path);
  bool ReadIntoWork(const RecordID& recordID);
  // A candidate an index scan gave: the damaged-file error when it leads to no record.
  bool ReadIndexedIntoWork(const RecordID& recordID);
  const TLDBScanSearchCondition* ConditionAt(std::int32_t position) const;
  std::int32_t KeyConditionCount() const;

  TLDBTableData& table_;
  TLDBCursor& cursor_;
  TLDBRecordBitmap* bitmap_;
  bool buildBitmap_;
  bool forward_;
  bool fromStart_;
  std::int32_t sessionID_;
  std::int32_t cursorIndexID_;
  RecordID currentID_;
  TLDBScanSearchConditionArray conditions_;
  EngineMemoryBlock work_;  // the record being tested
  // The chosen candidate's index and the range ends its estimate found, for its scan.
  TLDBIndex* estimatedIndex_ = nullptr;
  std::unique_ptr<TLDBIndexScanState> estimatedScan_;
};

}  // namespace ldb
