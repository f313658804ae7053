#pragma once
// TLDBRecordSearch: one search of a table for a cursor. Every restriction (key search,
// Locate expression, filters, range, key step) becomes a search condition; the conditions
// are simplified, an access path is chosen by estimated cost (one index condition or a pair
// on one index, or a full scan), and one of four scans runs: the whole table in the cursor's
// order, the cursor's own index, another index for a cursor in physical order, or another
// index for a cursor ordered by its index. A search either finds the next matching record,
// marks every match in a record bitmap, or gathers a bounded batch of matches in the order its
// scan meets them, to go on after them at its next run. A cursor keeps its search from run to run (a query
// run again with new values): the conditions its filters made, simplified, and the path they
// chose stay, and a run only puts its values into their keys.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// Records gathered by a search, in memory the engine counts.
using RecordIDs = std::vector<RecordID, EngineAllocator<RecordID>>;

class TLDBRecordSearch {
public:
  struct AccessPath {
    std::int32_t First = -1;   // the condition that drives the scan; -1: full scan
    std::int32_t Second = -1;  // the other bound on the same index, or -1
  };
  // What one run asks for: `Bitmap` receives the matches; with `BuildBitmap` every match is
  // marked and the run answers false. With `Collected` the run gathers up to `MostCollected`
  // matches into it instead, forward in the order of the table or of the index its path
  // scans, and answers whether a match is left after them, which it gives as found: the next
  // such run, not from the start and with the cursor on that match, takes it first and goes on
  // after it. Only the order of the scan lets the run stop and go on, so that what it holds
  // follows the batch rather than every match.
  struct Request {
    TLDBRecordBitmap* Bitmap = nullptr;
    bool BuildBitmap = false;
    bool Forward = true;
    bool FromStart = true;
    RecordIDs* Collected = nullptr;
    std::size_t MostCollected = 0;
  };

  TLDBRecordSearch(TLDBTableData& table, TLDBCursor& cursor);
  ~TLDBRecordSearch();
  TLDBRecordSearch(const TLDBRecordSearch&) = delete;
  TLDBRecordSearch& operator=(const TLDBRecordSearch&) = delete;

  // Whether the search can run on `table` again: the table it was made for, with the index
  // definitions and record layout it was made on.
  bool Serves(const TLDBTableData& table) const;
  // Whether a run is under way (a search cannot run inside its own run).
  bool Running() const { return running_; }
  // Whether the last run left anything for the next: kept conditions, a sole match or the path
  // a collecting run goes on with.
  bool HoldsForNextRun() const { return kept_.Valid || soleMatch_.has_value() || collectingPath_.has_value(); }
  // Forgets the record a run from the start found as the only match of the cursor's filter:
  // the filter's matches are to be found anew.
  void ForgetSoleMatch() { soleMatch_.reset(); }
  // Whether the run asked for steps on from the record a run from the start found as the
  // only match of the cursor's own filters, the table unchanged since: it finds nothing, and
  // needs no search to tell.
  bool StepsFromSoleMatch(const Request& request, const RowPredicate* expression,
                          const TLDBScanSearchCondition* keyCondition) const;

  // Collects the cursor's conditions, with `expression` and `keyCondition` when given,
  // simplifies them, chooses an access path and scans it. A run on the cursor's own
  // conditions alone keeps them, simplified, with the path chosen when no value could change
  // it: the next such run on the same filters only puts its values into the kept keys.
  bool Run(const Request& request, RowPredicate* expression,
           const TLDBScanSearchCondition* keyCondition, RecordID& found);

private:
  // A run's conditions, made from the prepared ones or as a kept set-up holds them, and the
  // path on them (positions in those conditions); the scan may test expressions unless what
  // it leaves is known not to need them.
  struct RunConditions {
    AccessPath Path;
    bool MayTestExpressions = true;
  };
  // What the kept conditions were prepared for.
  struct KeptPlan {
    bool Valid = false;
    const RowPredicate* Filter = nullptr;
    const RowPredicate* QueryFilter = nullptr;
    std::int32_t CursorIndexID = -1;
    bool PathKept = false;  // the conditions alone chose the path, whatever their values
    bool ChoosesByCost = false;  // the conditions alone chose no path: the values' costs do
    // By the position of the condition that drives a candidate scan: whether what it leaves
    // untested needs the records read, once found.
    std::vector<std::optional<bool>> RecordsNeeded;
    // The run's conditions as the first run on the kept path left them, the covered ones
    // taken out: the runs after it take them as they are, and leave the expressions whole
    // when the scan tests none of them.
    std::optional<RunConditions> SetUp;
  };

  // The one record a run from the start found where its key's index holds each key once,
  // and the table's change count then: a run that steps on from it finds nothing, with no
  // marks to tell it so.
  struct SoleMatch {
    RecordID Record;
    std::int32_t ChangeCounter = -1;
  };

  void Begin(const Request& request);
  // False when the conditions contradict each other.
  bool Prepare(RowPredicate* expression, const TLDBScanSearchCondition* keyCondition);
  // Whether the kept conditions serve this run, with its values put in.
  bool ReusePrepared();
  bool CanKeepPrepared() const;
  bool StepsByKey() const;
  AccessPath SelectAccessPath();
  // Ends the run, however it leaves: no longer running, and what the run held for itself
  // alone given back.
  void EndRun();
  void ForgetConditions();
  void GiveBackEstimatedScan();
  RunConditions ConditionsForRun();
  // For a path of one kept condition, whether what its scan leaves needs the records read, as
  // its estimate found it.
  std::optional<bool> KnownRecordsNeeded(const AccessPath& path) const;
  // Whether the scan of `path` tests expressions on the records it finds: then the
  // comparisons its keys cover come out of the expressions while it runs.
  bool TestsExpressions(const AccessPath& path, bool recordsNeeded) const;
  bool RunAccessPath(const AccessPath& path, RecordID& found);
  bool ScanTable(RecordID& found);
  bool ScanCursorIndex(const AccessPath& path, RecordID& found);
  bool ScanIndexPhysicalOrder(const AccessPath& path, RecordID& found);
  bool ScanIndexOtherOrder(const AccessPath& path, RecordID& found);
  // Gathers a match of a collecting run; true when the batch is full, the match then left for
  // the next run as found.
  bool Collect(const RecordID& match, RecordID& found);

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
  // NeedsRecordData of a candidate scan, with the comparisons its conditions cover taken out
  // of the expressions meanwhile.
  bool CandidateNeedsRecordData(const AccessPath& candidate);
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
  std::uint64_t definitionsStamp_;
  std::int32_t recordBufferSize_;
  bool running_ = false;
  // The run's request and where the cursor stands.
  TLDBRecordBitmap* bitmap_ = nullptr;
  bool buildBitmap_ = false;
  bool forward_ = true;
  bool fromStart_ = true;
  RecordIDs* collected_ = nullptr;
  std::size_t mostCollected_ = 0;
  std::int32_t sessionID_ = 0;
  std::int32_t cursorIndexID_ = -1;
  RecordID currentID_;
  // The conditions as simplified, kept from run to run while `kept_` says they may be.
  TLDBScanSearchConditionArray prepared_;
  KeptPlan kept_;
  std::optional<SoleMatch> soleMatch_;
  // The path the last collecting run scanned, for the run that goes on after it.
  std::optional<AccessPath> collectingPath_;
  // The run's conditions: those prepared, less the ones its access path covers.
  TLDBScanSearchConditionArray conditions_;
  // Whether the run's index scan reads each record it finds to test the conditions its keys
  // leave.
  bool readsRecords_ = false;
  EngineMemoryBlock work_;  // the record being tested
  // The chosen candidate's index and the range ends its estimate found, for its scan.
  TLDBIndex* estimatedIndex_ = nullptr;
  std::unique_ptr<TLDBIndexScanState> estimatedScan_;
};

}  // namespace ldb
