/*
 * Finds the next record that meets a cursor's filters, range and any extra condition, or marks or
 * collects the matches of a scan. A run copies its request into members, builds the conditions or
 * refills those kept from an earlier run, picks an access path (no index, one key condition, or
 * two on the same index) and hands it to one of four scans. The scans share one work buffer, from
 * which expressions read the record under test. Guards put detached expression nodes and scan
 * states back however the run ends.
 */
#include "dbengine/storage/tables/record_search.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/definitions/index_position_cache.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/index.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/records/record_bitmap.h"
#include "dbengine/storage/tables/row_predicate.h"
#include "dbengine/storage/tables/scan_condition_optimizer.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

// Shared by the position errors of ScanIndexOtherOrder; the error code thrown with it tells which
// step failed.
constexpr const char* kPositionNotFound = "Cannot find record position in index %d, RecordID = %d %d";

// `c` is the record's key compared with the condition's key: a record key of 7 against a bound of
// 5 gives c > 0, which passes Greater and fails LessOrEqual. A kind outside these five rejects the
// record.
bool KeyAccepts(ScanConditionKind kind, std::int32_t c) {
  switch (kind) {
    case ScanConditionKind::Equal: return c == 0;
    case ScanConditionKind::Less: return c < 0;
    case ScanConditionKind::Greater: return c > 0;
    case ScanConditionKind::LessOrEqual: return c <= 0;
    case ScanConditionKind::GreaterOrEqual: return c >= 0;
    default: return false;
  }
}

// Every expression the storage puts into a condition array is a row predicate.
RowPredicate& PredicateOf(const TLDBScanSearchCondition& condition) {
  return static_cast<RowPredicate&>(*condition.Node);
}

// A key condition over a key that stays the caller's; the array keeps its own copy.
void AddKeyCondition(TLDBScanSearchConditionArray& conditions, std::int32_t indexID,
                     ScanConditionKind kind, const std::uint8_t* key, std::int32_t keySize,
                     std::int32_t keyFieldCount) {
  TLDBScanSearchCondition condition(true);
  condition.IndexID = indexID;
  condition.Kind = kind;
  condition.KeyFieldCount = keyFieldCount;
  condition.SetKey(const_cast<std::uint8_t*>(key), keySize);
  conditions.AddCondition(condition);
}

// Restores the nodes taken out of the expressions, also when the scan fails.
class DetachedNodesGuard {
public:
  // Holds the array by reference and the two positions by value, so the array must not be cleared
  // or reordered while a guard lives: the destructor would then restore the nodes of other
  // conditions.
  DetachedNodesGuard(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                     std::int32_t second)
      : conditions_(conditions), first_(first), second_(second) {
    conditions_.DetachCoveredNodes(first_, second_);
  }
  ~DetachedNodesGuard() { conditions_.RestoreDetachedNodes(first_, second_); }
  DetachedNodesGuard(const DetachedNodesGuard&) = delete;
  DetachedNodesGuard& operator=(const DetachedNodesGuard&) = delete;

private:
  const TLDBScanSearchConditionArray& conditions_;
  std::int32_t first_;
  std::int32_t second_;
};

// The state of a scan, given back to its index for the next scan when the scan ends, also
// when it fails.
class HeldScanState {
public:
  HeldScanState(TLDBIndex& index, std::unique_ptr<TLDBIndexScanState> state)
      : index_(index), state_(std::move(state)) {}
  ~HeldScanState() { index_.GiveBackScanState(std::move(state_)); }
  HeldScanState(const HeldScanState&) = delete;
  HeldScanState& operator=(const HeldScanState&) = delete;
  TLDBIndexScanState& operator*() const { return *state_; }
  TLDBIndexScanState* operator->() const { return state_.get(); }

private:
  TLDBIndex& index_;
  std::unique_ptr<TLDBIndexScanState> state_;
};

}  // namespace

TLDBRecordSearch::TLDBRecordSearch(TLDBTableData& table, TLDBCursor& cursor)
    : table_(table),
      cursor_(cursor),
      definitionsStamp_(table.IndexManager->DefinitionsStamp()),
      recordBufferSize_(table.RecordManager->RecordBufferSize),
      work_(recordBufferSize_, true) {}

TLDBRecordSearch::~TLDBRecordSearch() { GiveBackEstimatedScan(); }

// The stamp and the buffer size were taken at construction. Once either differs, the prepared
// conditions and the work buffer belong to a table layout that is gone, and this object must not
// run again.
bool TLDBRecordSearch::Serves(const TLDBTableData& table) const {
  return &table == &table_ && table.IndexManager->DefinitionsStamp() == definitionsStamp_ &&
         table.RecordManager->RecordBufferSize == recordBufferSize_;
}

// The cursor's index and record are copied too, as the place the run starts from. A cursor without
// a session reads as the system session.
void TLDBRecordSearch::Begin(const Request& request) {
  bitmap_ = request.Bitmap;
  buildBitmap_ = request.BuildBitmap;
  forward_ = request.Forward;
  fromStart_ = request.FromStart;
  collected_ = request.Collected;
  mostCollected_ = request.MostCollected;
  sessionID_ = cursor_.Session != nullptr ? cursor_.Session->SessionID : kSystemSessionID;
  cursorIndexID_ = cursor_.CurrentIndexID;
  currentID_ = cursor_.RecordID;
}

// Tells that the previous run proved the current record to be the whole result, so a step from it
// has nowhere to go. A record change in the table since then moves the change counter and ends the
// shortcut, as does moving the cursor to another record.
[[gnu::hot]] bool TLDBRecordSearch::StepsFromSoleMatch(const Request& request, const RowPredicate* expression,
                                          const TLDBScanSearchCondition* keyCondition) const {
  return soleMatch_ && !request.FromStart && !request.BuildBitmap && request.Bitmap != nullptr &&
         expression == nullptr && keyCondition == nullptr && cursor_.RecordID == soleMatch_->Record &&
         table_.RecordChangeCounter() == soleMatch_->ChangeCounter;
}

// At Bof or Eof the cursor stands on no record, so the navigation key is not taken as a place to
// step from.
bool TLDBRecordSearch::StepsByKey() const {
  return cursor_.KeyStepFieldCount > 0 && !cursor_.Bof && !cursor_.Eof &&
         cursor_.NavigationBuffer != nullptr;
}

// Gathers the conditions into prepared_, lets key conditions be drawn from the expressions and
// then has the optimizer work on the whole set. When the optimizer returns false, Run ends at once
// with nothing found.
bool TLDBRecordSearch::Prepare(RowPredicate* expression,
                               const TLDBScanSearchCondition* keyCondition) {
  // The old plan is dropped before anything that can throw, so a failure below cannot leave it
  // marked valid over half-built conditions.
  kept_ = KeptPlan{};
  prepared_ = TLDBScanSearchConditionArray();
  if (keyCondition != nullptr) {
    if (keyCondition->IndexID == -1)
      throw ELDBException(EngineError::NoActiveIndexForKeySearch,
                          "No active index is set for Key search. Set Table.IndexName to the "
                          "index on search fields.");
    prepared_.AddCondition(*keyCondition);
  }
  for (RowPredicate* predicate :
       {expression, cursor_.FilterExpression.get(), cursor_.QueryFilterExpression})
    if (predicate != nullptr) prepared_.AddExpression(predicate);
  if (cursor_.RangeLowKey != nullptr)
    AddKeyCondition(prepared_, cursorIndexID_,
                    cursor_.RangeLowExclusive ? ScanConditionKind::Greater
                                              : ScanConditionKind::GreaterOrEqual,
                    cursor_.RangeLowKey, cursor_.KeyBufferSize, cursor_.RangeLowFieldCount);
  if (cursor_.RangeHighKey != nullptr)
    AddKeyCondition(prepared_, cursorIndexID_,
                    cursor_.RangeHighExclusive ? ScanConditionKind::Less
                                               : ScanConditionKind::LessOrEqual,
                    cursor_.RangeHighKey, cursor_.KeyBufferSize, cursor_.RangeHighFieldCount);
  // A step by key becomes a bound: going forward from key 10 adds "key > 10", going backward "key
  // < 10". Only KeyStepFieldCount fields are compared, so other records that share those fields
  // with the current one are passed over.
  if (StepsByKey())
    AddKeyCondition(prepared_, cursorIndexID_,
                    forward_ ? ScanConditionKind::Greater : ScanConditionKind::Less,
                    cursor_.NavigationBuffer, cursor_.KeyBufferSize, cursor_.KeyStepFieldCount);

  for (std::int32_t i = 0; i < prepared_.Count(); ++i)
    if (prepared_[i].IsExpressionCondition()) PredicateOf(prepared_[i]).SetRecordBuffer(work_.Bytes());
  prepared_.FillFromExpressions(table_.IndexManager->IndexDefs(), sessionID_);
  const TLDBScanConditionOptimizer optimizer(
      [this](std::int32_t indexID, const std::uint8_t* first, const std::uint8_t* second,
             std::int32_t columnCount) {
        return table_.IndexManager->GetIndex(indexID).CompareRecordKeys(first, second,
                                                                        columnCount);
      });
  if (!optimizer.Optimize(prepared_)) return false;
  // An expression or key condition passed in belongs to this call alone, so only a plan made
  // purely from the cursor is worth keeping. The filters are remembered by address, for
  // ReusePrepared to compare.
  if (expression == nullptr && keyCondition == nullptr && CanKeepPrepared()) {
    kept_.Valid = true;
    kept_.Filter = cursor_.FilterExpression.get();
    kept_.QueryFilter = cursor_.QueryFilterExpression;
    kept_.CursorIndexID = cursorIndexID_;
  }
  return true;
}

bool TLDBRecordSearch::CanKeepPrepared() const {
  // Conditions that only their expressions make can take the next run's values, as long as
  // no merge depends on the values and no value could lengthen a key.
  if (!prepared_.KeyConditionsLent()) return false;
  for (std::int32_t i = 0; i < prepared_.Count(); ++i) {
    const TLDBScanSearchCondition& condition = prepared_[i];
    if (condition.IsExpressionCondition()) continue;
    // A key condition must fill its index: on an index over two columns, a condition on the first
    // alone has a KeyFieldCount of 1, which is below 2, and the plan is not kept.
    const TLDBIndexDef* index = table_.IndexManager->IndexDefs().FindByID(condition.IndexID);
    if (index == nullptr || condition.KeyFieldCount < index->GetColumnCount()) return false;
  }
  return true;
}

// Keeps the analysis of the last run and only puts the expressions' present values into the keys.
// A range or a key step adds conditions built from the cursor's own key buffers, which a kept plan
// does not contain, so either one forces a new Prepare.
[[gnu::hot]] bool TLDBRecordSearch::ReusePrepared() {
  if (!kept_.Valid || kept_.Filter != cursor_.FilterExpression.get() ||
      kept_.QueryFilter != cursor_.QueryFilterExpression || kept_.CursorIndexID != cursorIndexID_ ||
      cursor_.HasRange() || StepsByKey())
    return false;
  // Given up until the values are in: a value that fails leaves the conditions to be made anew.
  kept_.Valid = false;
  if (!prepared_.RefillFromExpressions(table_.IndexManager->IndexDefs())) return false;
  kept_.Valid = true;
  return true;
}

// True means that the run stopped at the record in `found`. A run that marks or collects matches
// to the end returns false, and its outcome is then in the bitmap or the list.
[[gnu::hot]] bool TLDBRecordSearch::Run(const Request& request, RowPredicate* expression,
                           const TLDBScanSearchCondition* keyCondition, RecordID& found) {
  Begin(request);
  running_ = true;
  struct RunEnd {
    TLDBRecordSearch& Search;
    ~RunEnd() { Search.EndRun(); }
  } runEnd{*this};
  // A sole match serves only the step right after the run that found it.
  soleMatch_.reset();
  // The match the last collecting run stopped at comes first.
  if (collected_ != nullptr && !fromStart_) collected_->push_back(currentID_);
  const bool reused = expression == nullptr && keyCondition == nullptr && ReusePrepared();
  if (!reused && !Prepare(expression, keyCondition)) return false;
  const RunConditions run = ConditionsForRun();
  // Declared after `runEnd` and so destroyed before it: the nodes go back into the expressions
  // while conditions_ still holds them, before EndRun may clear the array.
  std::optional<DetachedNodesGuard> detached;
  readsRecords_ = false;
  if (run.MayTestExpressions || cursor_.FilterCallback) {
    detached.emplace(conditions_, run.Path.First, run.Path.Second);
    // Asked once the covered nodes are out. With the filter "A = 5 AND B = 2" and a scan of an
    // index on A, "B = 2" is left and records must be read; with "A = 5" alone nothing is left,
    // and the index entries suffice.
    readsRecords_ = NeedsRecordData(run.Path);
  }
  // A kept path was chosen without looking at costs, so it can be stored whole together with the
  // answer just found. Later runs on the same plan then return from the first line of
  // ConditionsForRun.
  if (kept_.PathKept && !kept_.SetUp)
    kept_.SetUp = RunConditions{run.Path, TestsExpressions(run.Path, readsRecords_)};
  return RunAccessPath(run.Path, found);
}

// With a stored set-up, conditions_ is used as the last run left it, since EndRun clears it only
// when the plan is not valid. Otherwise the prepared conditions are lent to it again and a path is
// chosen.
[[gnu::hot]] TLDBRecordSearch::RunConditions TLDBRecordSearch::ConditionsForRun() {
  if (kept_.SetUp) return *kept_.SetUp;
  conditions_.LendEach(prepared_);
  // A collecting run that goes on scans what the first one scanned, whatever the rows taken out
  // since do to the costs: another order would pass matches the first left for later.
  AccessPath path = collected_ != nullptr && !fromStart_ && collectingPath_ ? *collectingPath_ : SelectAccessPath();
  // A run that does not collect drops the remembered path, so a later continuation cannot pick up
  // one from an older collection.
  collectingPath_.reset();
  if (collected_ != nullptr) collectingPath_ = path;
  // Asked before conditions are taken out of the array, while the path's position still is the one
  // under which RecordsNeeded was filled.
  const std::optional<bool> recordsNeeded = KnownRecordsNeeded(path);
  conditions_.RemoveCoveredConditions(path.First, path.Second);
  // When the answer is not known yet, testing is assumed, so that Run detaches the nodes and finds
  // out.
  return {path, !recordsNeeded || TestsExpressions(path, *recordsNeeded)};
}

// An answer exists only for a kept plan and a path of a single condition whose cost was estimated
// before. A table scan, a pair or a position not yet asked about gives no value.
std::optional<bool> TLDBRecordSearch::KnownRecordsNeeded(const AccessPath& path) const {
  const auto first = static_cast<std::size_t>(path.First);
  if (!kept_.Valid || path.First < 0 || path.Second >= 0 || first >= kept_.RecordsNeeded.size()) return std::nullopt;
  return kept_.RecordsNeeded[first];
}

bool TLDBRecordSearch::TestsExpressions(const AccessPath& path, bool recordsNeeded) const {
  // A scan of another index than the cursor's tests every record it finds.
  const bool otherOrder = path.First >= 0 && cursorIndexID_ != -1 && conditions_[path.First].IndexID != cursorIndexID_;
  return path.First < 0 || otherOrder || recordsNeeded;
}

// Called from the destructor of `runEnd`, so it also runs when a scan throws. The caller's list is
// let go here because it is lent for one run only.
void TLDBRecordSearch::EndRun() {
  running_ = false;
  collected_ = nullptr;
  GiveBackEstimatedScan();
  if (!kept_.Valid) ForgetConditions();
}

void TLDBRecordSearch::ForgetConditions() {
  // Conditions that are not kept (copies of keys among them) go with the run.
  conditions_ = TLDBScanSearchConditionArray();
  prepared_ = TLDBScanSearchConditionArray();
}

void TLDBRecordSearch::GiveBackEstimatedScan() {
  if (estimatedIndex_ != nullptr) estimatedIndex_->GiveBackScanState(std::move(estimatedScan_));
  // With the index cleared, a second call does nothing; both EndRun and the destructor come
  // through here.
  estimatedIndex_ = nullptr;
}

// A path with a single condition has -1 as its second position, and the scans then pass null for
// that end of the range.
const TLDBScanSearchCondition* TLDBRecordSearch::ConditionAt(std::int32_t position) const {
  return position < 0 ? nullptr : &conditions_[position];
}

std::int32_t TLDBRecordSearch::KeyConditionCount() const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < conditions_.Count(); ++i)
    if (!conditions_[i].IsExpressionCondition()) ++count;
  return count;
}

// ---- choosing the access path ----

bool TLDBRecordSearch::IsUniqueIndex(std::int32_t indexID) const {
  const TLDBIndexDef* index = table_.IndexManager->IndexDefs().FindByID(indexID);
  if (index == nullptr) return false;
  if (index->Unique || index->Primary) return true;
  // An index not declared unique still counts as such when its first column is an autoincrement
  // field. An index without columns is ruled out beforehand, because Columns[0] is read next.
  if (index->GetColumnCount() == 0) return false;
  const TLDBFieldDef* field = table_.FieldManager->FieldDefs.FindFieldDef(index->Columns[0].FieldName);
  return field != nullptr && IsAutoincAdvancedType(field->AdvancedType);
}

// Looks for a path that needs no estimate. An equality on a one-column unique index comes first,
// since it can match one key at most; otherwise a lone key condition is taken if it is on the
// cursor's index.
bool TLDBRecordSearch::FindTrivialAccessPath(AccessPath& path) {
  for (std::int32_t i = 0; i < conditions_.Count(); ++i) {
    const TLDBScanSearchCondition& condition = conditions_[i];
    if (condition.IsExpressionCondition() || condition.Kind != ScanConditionKind::Equal) continue;
    const TLDBIndexDef* index = table_.IndexManager->IndexDefs().FindByID(condition.IndexID);
    // The index must have exactly one column: on a unique index over two columns, an equality may
    // fix only the first and still match many records.
    if (index != nullptr && index->GetColumnCount() == 1 && IsUniqueIndex(condition.IndexID)) {
      path = {i, -1};
      return true;
    }
  }
  // A lower and an upper bound make two key conditions. Taking one of them here would leave the
  // other to be tested record by record, so such a case goes on to ChooseAccessPath, which can use
  // both as a pair.
  if (KeyConditionCount() != 1) return false;
  for (std::int32_t i = 0; i < conditions_.Count(); ++i)
    if (!conditions_[i].IsExpressionCondition() && conditions_[i].IndexID == cursorIndexID_) {
      path = {i, -1};
      return true;
    }
  return false;
}

// Tells whether something is left to test beyond what the path's index conditions guarantee. Call
// it while a DetachedNodesGuard for the same path lives: only with the covered nodes out does a
// fully covered expression report itself empty.
bool TLDBRecordSearch::NeedsRecordData(const AccessPath& path) const {
  if (cursor_.FilterCallback) return true;
  for (std::int32_t i = 0; i < conditions_.Count(); ++i) {
    if (i == path.First || i == path.Second) continue;
    const TLDBScanSearchCondition& condition = conditions_[i];
    if (condition.Covered) continue;
    if (condition.IsExpressionCondition() && PredicateOf(condition).IsEmptyCondition()) continue;
    return true;
  }
  return false;
}

// Hands the scan state used for the estimate back through `scan`; the caller must keep it or
// return it to the index, because it holds the ends of the range already found.
double TLDBRecordSearch::IndexCost(const AccessPath& candidate, std::unique_ptr<TLDBIndexScanState>& scan) {
  const TLDBScanSearchCondition& first = conditions_[candidate.First];
  const TLDBScanSearchCondition& second =
      candidate.Second >= 0 ? conditions_[candidate.Second] : first;
  TLDBIndex& index = table_.IndexManager->GetIndex(first.IndexID);
  scan = index.TakeScanState();
  // Costs count pages read: index entries (their size follows from the keys a page holds)
  // and, where the records must be read too, stored records.
  const double pageData = table_.PageManager->PageDataSize();
  // At least one key per page is assumed, which avoids a division by zero. With 4000 data bytes
  // and 100 keys a page, an entry counts as 40 bytes.
  const double entrySize = pageData / std::max(1, index.GetKeysPerPage());
  const double recordSize = table_.FieldManager->FieldDefs.GetStoredRecordSize();
  const auto keys = static_cast<double>(
      index.EstimateKeyCount(sessionID_, first, second, table_.RecordManager->RecordCount, scan.get()));
  const bool otherOrder = cursorIndexID_ != -1 && cursorIndexID_ != first.IndexID;
  // With 40-byte entries, 4000-byte pages and 500 keys, the index part is 500 * 40 / 4000 = 5
  // pages. Stored records of 200 bytes add 200 / 4000 * 500 = 25, making 30. Another index than
  // the cursor's adds 5 more for finding each match's place in the cursor's order, making 35.
  double cost = keys * entrySize / pageData;
  if (otherOrder || CandidateNeedsRecordData(candidate)) cost += recordSize / pageData * keys;
  if (otherOrder) cost += keys * entrySize / pageData;
  return cost;
}

// Answers NeedsRecordData for a path that is only being weighed, detaching its nodes just for the
// question. The filter callback is asked about first and so never enters the remembered answers.
bool TLDBRecordSearch::CandidateNeedsRecordData(const AccessPath& candidate) {
  if (cursor_.FilterCallback) return true;
  // What a kept condition's scan leaves untested stays as it is from run to run.
  std::optional<bool>* known = nullptr;
  // Answers are stored under the position of the first condition alone, so a pair is worked out
  // anew each time. The resize keeps the answers already there while the count of conditions is
  // unchanged.
  if (kept_.Valid && candidate.Second < 0) {
    kept_.RecordsNeeded.resize(static_cast<std::size_t>(conditions_.Count()));
    known = &kept_.RecordsNeeded[static_cast<std::size_t>(candidate.First)];
    if (known->has_value()) return **known;
  }
  const DetachedNodesGuard detached(conditions_, candidate.First, candidate.Second);
  const bool needs = NeedsRecordData(candidate);
  if (known != nullptr) *known = needs;
  return needs;
}

double TLDBRecordSearch::ScanCost() {
  // A search from the start reads the whole table; one that continues, what lies after the
  // current record.
  const std::int64_t before =
      fromStart_ ? 0 : table_.RecordManager->GetApproxRecNo(sessionID_, currentID_);
  // A negative estimate of the current position counts as 0, so the cost cannot exceed that of a
  // scan of the whole table.
  const auto remaining = static_cast<double>(table_.RecordManager->RecordCount - std::max<std::int64_t>(before, 0));
  // Through a cursor index each remaining record is counted as one page. With 1000 records of 100
  // bytes and 4000-byte pages, a scan from the start costs 1000 that way, but 1000 * 100 / 4000 =
  // 25 without an index.
  if (cursorIndexID_ != -1) return remaining;
  return remaining * table_.FieldManager->FieldDefs.GetStoredRecordSize() /
         table_.PageManager->PageDataSize();
}

// Weighs each key condition, or pair of them, and keeps the cheapest, then compares it with a
// table scan. The starting limit is one page per record, so a dearer path is not taken; on an
// empty table the limit is 0 and the table scan is used.
bool TLDBRecordSearch::ChooseAccessPath(AccessPath& path) {
  double best = static_cast<double>(table_.RecordManager->RecordCount);
  bool chosen = false;
  for (std::int32_t i = 0; i < conditions_.Count(); ++i) {
    if (conditions_[i].IsExpressionCondition()) continue;
    AccessPath candidate{i, -1};
    // Two conditions form a pair only when they stand next to each other in the array and name the
    // same index.
    if (i + 1 < conditions_.Count() && !conditions_[i + 1].IsExpressionCondition() &&
        conditions_[i + 1].IndexID == conditions_[i].IndexID)
      candidate.Second = i + 1;
    std::unique_ptr<TLDBIndexScanState> scan;
    TLDBIndex& index = table_.IndexManager->GetIndex(conditions_[i].IndexID);
    const double cost = IndexCost(candidate, scan);
    if (cost < best) {
      best = cost;
      path = candidate;
      chosen = true;
      // One estimated state is held at a time, so the one it replaces goes back to its own index
      // first. If the table scan wins in the end, the state stays held until EndRun returns it.
      if (estimatedIndex_ != nullptr) estimatedIndex_->GiveBackScanState(std::move(estimatedScan_));
      estimatedIndex_ = &index;
      estimatedScan_ = std::move(scan);
    } else {
      index.GiveBackScanState(std::move(scan));
    }
    if (candidate.Second >= 0) ++i;  // the pair was taken together
  }
  if (chosen && table_.PageManager->PageDataSize() != 0 && ScanCost() < best) chosen = false;
  return chosen;
}

TLDBRecordSearch::AccessPath TLDBRecordSearch::SelectAccessPath() {
  AccessPath path;
  if (!kept_.ChoosesByCost && FindTrivialAccessPath(path)) {
    // Found from the kinds of the conditions and their indexes alone: it stays while they do.
    kept_.PathKept = kept_.Valid;
    return path;
  }
  // Remembers that the quick choice failed for this kept plan, so later runs go straight to the
  // costs. The path itself is not kept, because record counts and values change the costs from run
  // to run.
  kept_.ChoosesByCost = kept_.Valid;
  // `path` may already hold a candidate that the table scan then beat, so a fresh one, meaning no
  // index, is returned.
  if (!ChooseAccessPath(path)) return AccessPath{};
  if (path.Second >= 0) {
    TLDBIndex& index = table_.IndexManager->GetIndex(conditions_[path.First].IndexID);
    // The first position of a path is where the scan starts and the second where it ends. For "A
    // >= 10" and "A <= 20", a forward scan gets the lower bound first, and a backward scan of the
    // cursor's index gets the upper bound first.
    const bool firstIsLower =
        index.CompareConditionBounds(conditions_[path.First], conditions_[path.Second]) < 0;
    const std::int32_t lower = firstIsLower ? path.First : path.Second;
    const std::int32_t upper = firstIsLower ? path.Second : path.First;
    // Only a scan of the cursor's own index runs backward; a scan of another index marks
    // every match from its lower end on, whichever way the cursor steps.
    const bool scansForward = forward_ || conditions_[path.First].IndexID != cursorIndexID_;
    path = scansForward ? AccessPath{lower, upper} : AccessPath{upper, lower};
  }
  return path;
}

std::unique_ptr<TLDBIndexScanState> TLDBRecordSearch::TakeScanState(TLDBIndex& index) {
  // The search changes nothing between its estimates and its scan, so the ends found stay.
  if (&index == estimatedIndex_ && estimatedScan_) return std::move(estimatedScan_);
  return index.TakeScanState();
}

// ---- testing records ----

bool TLDBRecordSearch::ReadIntoWork(const RecordID& recordID) {
  return table_.ReadRecord(sessionID_, recordID, work_.Bytes());
}

bool TLDBRecordSearch::ReadIndexedIntoWork(const RecordID& recordID) {
  table_.ReadIndexedRecord(sessionID_, recordID, work_.Bytes());
  return true;
}

// Tests the record in the work buffer, which the caller must have filled. The path's own
// conditions are skipped because the index scan has already applied them; a table scan passes an
// empty path, so nothing is skipped. The callback comes last and sees only records that passed the
// rest.
bool TLDBRecordSearch::CheckConditions(const AccessPath& path) {
  for (std::int32_t i = 0; i < conditions_.Count(); ++i) {
    if (i == path.First || i == path.Second) continue;
    const TLDBScanSearchCondition& condition = conditions_[i];
    if (condition.IsExpressionCondition()) {
      RowPredicate& predicate = PredicateOf(condition);
      if (predicate.IsEmptyCondition()) continue;
      // A run with a reused plan does not go through Prepare, so the predicate is bound to this
      // search's buffer here.
      predicate.SetRecordBuffer(work_.Bytes());
      if (!predicate.GetBooleanValue()) return false;
    } else {
      // A key condition off the path is decided from the fields of the record itself, using the
      // index only for its way of comparing.
      const std::int32_t c = table_.IndexManager->GetIndex(condition.IndexID)
                                 .CompareRecordKeys(work_.Bytes(), condition.Key(),
                                                    condition.KeyFieldCount);
      if (!KeyAccepts(condition.Kind, c)) return false;
    }
  }
  return !cursor_.FilterCallback || cursor_.FilterCallback(work_.Bytes());
}

// ---- scans ----

[[gnu::hot]] bool TLDBRecordSearch::RunAccessPath(const AccessPath& path, RecordID& found) {
  // A table scan needs no position in conditions_, so it leaves before the check of the range.
  if (path.First < 0) return ScanTable(found);
  if (path.First >= conditions_.Count())
    throw ELDBException::CreateFmt(EngineError::ConditionNumberInvalid, "Invalid condition number = %d, count = %d",
                                   path.First, conditions_.Count());
  const TLDBScanRowBound rowBound(table_, sessionID_);
  // A collecting run scans its index in the index's order, whatever the cursor's.
  if (cursorIndexID_ == -1 || collected_ != nullptr) return ScanIndexPhysicalOrder(path, found);
  if (conditions_[path.First].IndexID == cursorIndexID_) return ScanCursorIndex(path, found);
  return ScanIndexOtherOrder(path, found);
}

// Walks the table in the order of the cursor's index, or in record order when there is none,
// testing each record in full.
bool TLDBRecordSearch::ScanTable(RecordID& found) {
  const AccessPath none;
  TLDBIndexPositionCache positionCache;
  GetRecordRequest request;
  // The request doubles as the scan's position: its RecordID starts at the current record and
  // names the one just read after each pass.
  request.Mode = forward_ ? grmNext : grmPrior;
  request.IndexID = cursorIndexID_;
  request.RecordID = currentID_;
  request.RecordBuffer = work_.Bytes();
  request.Bof = forward_ && fromStart_;
  request.Eof = !forward_ && fromStart_;
  for (;;) {
    table_.ReadRecord(sessionID_, request, table_.RecordManager->ChangeCounter, &positionCache);
    if (request.Result != grDone) return false;
    if (!CheckConditions(none)) continue;
    if (collected_ != nullptr) {
      if (Collect(request.RecordID, found)) return true;
      continue;
    }
    if (bitmap_ != nullptr) {
      if (bitmap_->IndexMode) {
        TLDBKeyPath keyPath;
        // The read may have left the record's place in the index in the cache. It is used only
        // when both the index and the record agree; otherwise the key path is looked up.
        if (positionCache.IndexID() == cursorIndexID_ && positionCache.RecordID() == request.RecordID)
          keyPath.Assign(positionCache.KeyPath());
        else
          table_.ReadCurrentKeyPath(sessionID_, cursorIndexID_, keyPath, request.RecordID);
        bitmap_->IncludeKeyPath(cursorIndexID_, keyPath);
      } else {
        bitmap_->IncludeRecord(request.RecordID);
      }
    }
    if (!buildBitmap_) {
      found = request.RecordID;
      return true;
    }
  }
}

// Scans the index the cursor is ordered by, so matches arrive in the cursor's order and the first
// one in the search direction is the answer. No comparison of positions is needed.
bool TLDBRecordSearch::ScanCursorIndex(const AccessPath& path, RecordID& found) {
  TLDBIndex& index = table_.IndexManager->GetIndex(cursorIndexID_);
  const HeldScanState state(index, TakeScanState(index));
  RecordID candidate = currentID_;
  bool first = fromStart_;
  // Going on means continuing from the current record's key, so that record must be in the work
  // buffer before the first step. If it cannot be read, the run finds nothing.
  if (!fromStart_ && !ReadIntoWork(currentID_)) return false;
  while (index.ScanNext(sessionID_, first, *state, candidate, work_.Bytes(),
                        ConditionAt(path.Second), ConditionAt(path.First), forward_)) {
    first = false;
    // With nothing left to test, the entry alone decides and the record is not read.
    if (readsRecords_ && (!ReadIndexedIntoWork(candidate) || !CheckConditions(path))) continue;
    if (bitmap_ != nullptr) bitmap_->IncludeKeyPath(cursorIndexID_, state->CurrentKeyPath);
    if (!buildBitmap_) {
      found = candidate;
      return true;
    }
  }
  return false;
}

// Works in three ways: stops at the first match of a single key, collects matches in index order,
// or visits the whole range and picks the nearest match by record id. In the last case no match
// may end the scan, because key order says nothing about record order.
[[gnu::hot]] bool TLDBRecordSearch::ScanIndexPhysicalOrder(const AccessPath& path, RecordID& found) {
  const TLDBScanSearchCondition& driver = conditions_[path.First];
  TLDBIndex& index = table_.IndexManager->GetIndex(driver.IndexID);
  const TLDBIndexDef* indexDef = table_.IndexManager->IndexDefs().FindByID(driver.IndexID);
  // Entries of one key lie in record-id order, so on a one-column index an "=" scan in the
  // search direction meets the nearest record first.
  const bool stopAtFirst = collected_ == nullptr && driver.Kind == ScanConditionKind::Equal &&
                           path.Second < 0 && indexDef != nullptr && indexDef->GetColumnCount() == 1;
  if (fromStart_ && bitmap_ != nullptr) {
    table_.ResetBitmap(*bitmap_, -1);
    // A scan that marks every match sizes the marks once for the table's records rather
    // than growing them at each mark.
    if (!stopAtFirst || buildBitmap_) bitmap_->SetSize(table_.PageIndexToRowNo(sessionID_));
  }
  TLDBBaseRecordManager& records = *table_.RecordManager;
  const HeldScanState state(index, TakeScanState(index));
  RecordID candidate = currentID_;
  bool first = true;
  // A search for the nearest match, or a collecting run, goes on after the current record, in
  // the index's order.
  if ((stopAtFirst || collected_ != nullptr) && !fromStart_) {
    // As in ScanCursorIndex, the scan goes on from the key of the record in the work buffer. Other
    // runs read the range from its beginning, even when they continue from a record.
    if (!ReadIntoWork(currentID_)) return false;
    first = false;
  }
  // A match of a key the index holds once is the last of its range.
  const bool matchEndsRange = path.Second < 0 && index.HoldsEqualKeyOnce(driver);
  bool have = false;
  RecordID best;
  // What a match is for stays as the run asked through the scan: held apart from the run's
  // state, it needs no reading again after each step of the index.
  const TLDBScanSearchCondition* const second = ConditionAt(path.Second);
  const bool scansForward = stopAtFirst ? forward_ : true;
  const bool firstMatchEnds = stopAtFirst && !buildBitmap_;
  TLDBRecordBitmap* const marks = bitmap_;
  const bool marksOnly = buildBitmap_ || (fromStart_ && marks != nullptr);
  while (index.ScanNext(sessionID_, first, *state, candidate, work_.Bytes(), second, &driver, scansForward)) {
    first = false;
    if (readsRecords_ && (!ReadIndexedIntoWork(candidate) || !CheckConditions(path))) continue;
    if (collected_ != nullptr) {
      // Collect returns true only for a match that no longer fits. When the key occurs once, the
      // list is complete after that match and the scan ends without another step.
      if (Collect(candidate, found)) return true;
      if (matchEndsRange) return false;
      continue;
    }
    // The marks count only once the scan has seen every match: not for the first match
    // alone.
    if (firstMatchEnds) {
      found = candidate;
      // The one record of its key is the whole result: remembered as such, the next step
      // from it needs neither a search nor marks. An index that may hold the key again shows
      // whether it does in its next entry.
      if (fromStart_ && bitmap_ != nullptr) {
        // Probes with a copy, so the answer in `candidate` is kept. The step overwrites the scan
        // state and the work buffer, which no longer matters because the run returns either way.
        RecordID next = candidate;
        if (matchEndsRange ||
            !index.ScanNext(sessionID_, false, *state, next, work_.Bytes(), second, &driver, forward_))
          soleMatch_ = SoleMatch{candidate, table_.RecordChangeCounter()};
      }
      return true;
    }
    if (marks != nullptr) marks->IncludeRecord(candidate);
    // Marking from the start, the scan leaves the nearest match to the marks: row numbers
    // follow the order of record ids.
    if (marksOnly) continue;
    if (!fromStart_) {
      // Suppose a forward search from record 5 meets 9, 3 and 7 in index order: 9 becomes the
      // best, 3 is dropped because it does not lie after 5, and 7 replaces 9. The result is 7.
      const std::int32_t c = records.CompareRecordIDs(candidate, currentID_);
      if (forward_ ? c <= 0 : c >= 0) continue;
    }
    if (!have || (forward_ ? records.CompareRecordIDs(candidate, best) < 0
                           : records.CompareRecordIDs(candidate, best) > 0)) {
      best = candidate;
      have = true;
    }
  }
  // The scan has run to its end here, so the marks are complete. A search that stops at its first
  // match gets this far only when there was none.
  if (fromStart_ && bitmap_ != nullptr && !buildBitmap_) {
    bitmap_->Valid = true;
    have = bitmap_->FindNextRecord(true, forward_, best, currentID_);
  }
  if (have) found = best;
  return have;
}

// With a limit of 3 and five matches, the first three enter the list and the fourth stops the run
// through `found`. The next run, starting from that fourth record, lists it first and goes on to
// the fifth.
bool TLDBRecordSearch::Collect(const RecordID& match, RecordID& found) {
  if (collected_->size() < mostCollected_) {
    collected_->push_back(match);
    return false;
  }
  found = match;
  return true;
}

// Scans one index but answers in the order of another: each match's key path in the cursor's index
// is found and compared, and the nearest one is kept. The whole range must be read, because a
// later entry can lie closer to the current place.
bool TLDBRecordSearch::ScanIndexOtherOrder(const AccessPath& path, RecordID& found) {
  const TLDBScanSearchCondition& driver = conditions_[path.First];
  TLDBIndex& index = table_.IndexManager->GetIndex(driver.IndexID);
  TLDBIndex& order = table_.IndexManager->GetIndex(cursorIndexID_);
  const auto positionError = [&](EngineError code, const RecordID& id) {
    return ELDBException::CreateFmt(code, kPositionNotFound, cursorIndexID_, id.PageNo, id.RowNo);
  };
  TLDBKeyPath currentPath;
  // The current record's place is the yardstick for the comparisons below, so it is checked both
  // ways, from record to key path and from key path back to record. A mismatch throws rather than
  // letting a wrong neighbour be chosen.
  if (!fromStart_) {
    GetRecordRequest request;
    request.RecordID = currentID_;
    request.RecordBuffer = work_.Bytes();
    table_.RecordManager->GetRecord(sessionID_, request);
    if (request.Result != grDone) throw positionError(EngineError::ScanRecordNotRead, currentID_);
    if (!(request.RecordID == currentID_)) throw positionError(EngineError::ScanRecordMoved, currentID_);
    if (!order.FindRecordKeyPath(sessionID_, currentID_, currentPath, work_.Bytes()))
      throw positionError(EngineError::ScanRecordKeyNotFound, currentID_);
    if (!(order.GetRecordIDByKeyPath(sessionID_, currentPath) == currentID_))
      throw positionError(EngineError::ScanRecordKeyMismatch, currentID_);
  }
  if (fromStart_ && bitmap_ != nullptr) table_.ResetBitmap(*bitmap_, cursorIndexID_);
  const HeldScanState state(index, TakeScanState(index));
  RecordID candidate;
  bool first = true;
  bool have = false;
  RecordID best;
  TLDBKeyPath bestPath;
  while (index.ScanNext(sessionID_, first, *state, candidate, work_.Bytes(),
                        ConditionAt(path.Second), &driver, true)) {
    first = false;
    // Records are read here even when nothing is left to test: finding the place in the cursor's
    // index needs the record in the work buffer.
    if (!ReadIndexedIntoWork(candidate) || !CheckConditions(path)) continue;
    TLDBKeyPath candidatePath;
    if (!order.FindRecordKeyPath(sessionID_, candidate, candidatePath, work_.Bytes()))
      throw positionError(EngineError::ScanCandidateKeyNotFound, candidate);
    if (bitmap_ != nullptr) bitmap_->IncludeKeyPath(cursorIndexID_, candidatePath);
    if (buildBitmap_) continue;
    if (!fromStart_) {
      // An equal path is the current record itself and is dropped in both directions. Going
      // forward, only paths behind it in the order remain; going backward, only those before it.
      const std::int32_t c = order.CompareKeyPaths(candidatePath, currentPath);
      if (forward_ ? c <= 0 : c >= 0) continue;
    }
    if (!have || (forward_ ? order.CompareKeyPaths(candidatePath, bestPath) < 0
                           : order.CompareKeyPaths(candidatePath, bestPath) > 0)) {
      best = candidate;
      // The path is kept along with the record, so later candidates can be compared without
      // looking the best one up again.
      bestPath.Assign(candidatePath);
      have = true;
    }
  }
  // Marks become valid only after a scan from the start, the one case in which the bitmap was
  // reset before marking.
  if (fromStart_ && bitmap_ != nullptr && !buildBitmap_) bitmap_->Valid = true;
  if (have) found = best;
  return have;
}

}  // namespace ldb
