#include "dbengine/storage/btree/btree_record_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/btree/btree_page_controller.h"
#include "dbengine/storage/btree/held_entry_order.h"
#include "dbengine/storage/btree/sorted_entry_batch.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_position_cache.h"
#include "dbengine/storage/definitions/key_violation.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/indexes/key_path_marks.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/records/get_record_request.h"

namespace ldb {
namespace {

// A page must take this many leaf entries for splits to leave entries on both sides.
constexpr std::int32_t kMinEntriesPerPage = 3;
// The held entries of a delete of many rows are taken out once they reach this size, so that
// the memory they take stays bounded: each index of the table holds its own, and a batch of
// this size (tens of thousands of entries) already removes whole leaves at a time.
constexpr std::size_t kHeldEntryBytesLimit = std::size_t{1} << 20;

// The same bound lowered to a quarter of the working memory a query may take, where that is
// less: a DELETE holds no more than a query may.
std::size_t HeldEntryBytesLimit() {
  return std::min(kHeldEntryBytesLimit, static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget() / 4));
}

std::array<std::uint8_t, kStoredRecordIDSize> PointerOf(const RecordID& recordId) {
  std::array<std::uint8_t, kStoredRecordIDSize> pointer{};
  recordId.Store(pointer.data());
  return pointer;
}

ELDBException EntryNotFound(EngineError code) {
  return ELDBException(code, "Index error: cannot delete entry. Entry not found");
}

// The leaf entry a position stands on.
[[gnu::hot]] const KeyPathItem& LeafOf(const TLDBKeyPath& keyPath) {
  if (keyPath.Count == 0) throw ELDBException(EngineError::IndexLeafPositionInvalid, "Index error: invalid position");
  return keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
}

// A range end an estimate found: the position of a condition's key over a number of its
// columns, searched in one direction.
struct FoundRangeEnd {
  const TLDBScanSearchCondition* Condition = nullptr;
  std::int32_t ColumnCount = 0;
  bool Forward = false;
  TLDBKeyPath Path;

  bool Answers(const TLDBScanSearchCondition& condition, std::int32_t columnCount, bool forward) const {
    return Condition == &condition && ColumnCount == columnCount && Forward == forward;
  }
};

// A range scan over the tree: the leaf of the current position stays pinned, so each entry
// of the leaf gives its record id without fetching the page again.
struct TLDBBTreeScanState : TLDBIndexScanState {
  std::unique_ptr<TLDBBTreePage> Leaf;
  // Where the held leaf's first entry pointer lies past its data start, and the distance
  // between entries: a step on the leaf reads its entry's record id from them.
  std::int32_t FirstPointerOffset = 0;
  std::int32_t EntryStride = 0;
  bool EndPending = false;  // the range's end is looked up at the first step on
  // The start and the end of the range as the estimate that chose the scan found them; none
  // for a scan chosen without an estimate (a lookup by a unique key), which so makes no paths
  // it would not use.
  std::vector<FoundRangeEnd> FoundEnds;

  [[gnu::hot]] void Reset() override {
    TLDBIndexScanState::Reset();
    Leaf.reset();
    FirstPointerOffset = 0;
    EntryStride = 0;
    EndPending = false;
    // The paths stay as room for the next estimate; none answers for a condition any more.
    for (FoundRangeEnd& found : FoundEnds) found.Condition = nullptr;
  }
};

// Sets `keyPath` to a range end the estimate that chose the scan found for the condition;
// false when it found none.
bool TakeFoundEnd(const TLDBIndexScanState& state, const TLDBScanSearchCondition& condition, bool forward,
                  TLDBKeyPath& keyPath) {
  for (const FoundRangeEnd& found : static_cast<const TLDBBTreeScanState&>(state).FoundEnds)
    if (found.Answers(condition, condition.KeyFieldCount, forward)) {
      keyPath.Assign(found.Path);
      return true;
    }
  return false;
}

// Takes the entry layout of the leaf the scan has just come to hold.
[[gnu::hot]] void NoteHeldLeaf(TLDBBTreeScanState& scan) {
  scan.FirstPointerOffset = static_cast<std::int32_t>(scan.Leaf->PointerAt(0) - scan.Leaf->GetData());
  scan.EntryStride = scan.Leaf->EntrySize();
}

// Moves a scan on to the next entry of its held leaf when that entry lies inside the range:
// no page is fetched and no path compared. A path that reaches the end's leaf stops at the
// end's entry; on an earlier leaf every entry lies before the end. Gives the entry stepped
// to, or -1 when the step must leave the leaf or meets the end, the path unchanged.
std::int32_t StepWithinLeaf(TLDBBTreeScanState& scan, bool forward) {
  TLDBKeyPath& path = scan.CurrentKeyPath;
  if (!scan.Leaf || path.Count == 0) return -1;
  KeyPathItem& leaf = path.Items[static_cast<std::size_t>(path.Count - 1)];
  if (scan.Leaf->GetPageNo() != leaf.PageNo) return -1;
  const std::int32_t next = leaf.EntryNo + (forward ? 1 : -1);
  if (next < 0 || next >= leaf.EntryCount) return -1;
  if (const TLDBKeyPath* end = scan.EndKeyPath.get()) {
    if (end->Count != path.Count) return -1;
    const KeyPathItem& endLeaf = end->Items[static_cast<std::size_t>(end->Count - 1)];
    if (endLeaf.PageNo == leaf.PageNo && (forward ? next > endLeaf.EntryNo : next < endLeaf.EntryNo)) return -1;
  }
  leaf.EntryNo = next;
  return next;
}

// Whether the scan stands on the last entry of its range, so that no step is left.
bool AtRangeEnd(const TLDBIndexScanState& state) {
  const TLDBKeyPath& path = state.CurrentKeyPath;
  const TLDBKeyPath* end = state.EndKeyPath.get();
  if (end == nullptr || path.Count == 0 || end->Count != path.Count) return false;
  const KeyPathItem& at = path.Items[static_cast<std::size_t>(path.Count - 1)];
  const KeyPathItem& last = end->Items[static_cast<std::size_t>(end->Count - 1)];
  return at.PageNo == last.PageNo && at.EntryNo == last.EntryNo;
}

}  // namespace

void TLDBBTreeRecordIndex::InitKeyRef() {
  keyBound_.Known = false;
  keyRef_ = std::make_unique<TLDBRecordKeyRef>();
  keyRef_->Init(*Definition(), IndexManager().Table());
  keyRef_->PointerSize = kStoredRecordIDSize;
  if (Definition()->IndexKind == kNarrowLeafIndexKind)
    keyRef_->AllowNarrowLeaves(PageManager().PageDataSize());
  entryKey_.assign(static_cast<std::size_t>(keyRef_->KeySize), 0);
  held_.Allowed = !keyRef_->MayCutValues();
  searchKey_.assign(static_cast<std::size_t>(keyRef_->KeySize), 0);
}

std::uint8_t* TLDBBTreeRecordIndex::SearchKeyOf(const TLDBScanSearchCondition& condition) {
  std::fill(searchKey_.begin(), searchKey_.end(), std::uint8_t{0});
  keyRef_->MakeKey(condition.Key(), searchKey_.data());
  return searchKey_.data();
}

TLDBPageManager& TLDBBTreeRecordIndex::PageManager() const {
  return IndexManager().GetPageManager(*Definition());
}

[[gnu::hot]]
std::unique_ptr<TLDBBTreePage> TLDBBTreeRecordIndex::Root(std::int32_t sessionId, EngineError missingRootError) {
  const std::int32_t rootPageNo = Definition() ? Definition()->RootPageNo : -1;
  if (rootPageNo == -1) throw ELDBException(missingRootError, "Invalid page number");
  return TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, rootPageNo);
}

void TLDBBTreeRecordIndex::CreateIndex(std::int32_t sessionId, TLDBIndexDef& definition,
                                       IndexFill fill) {
  definition.IndexKind = kNarrowLeafIndexKind;
  TLDBIndex::CreateIndex(sessionId, definition, fill);
  InitKeyRef();
  const std::int32_t dataSize = PageManager().PageDataSize();
  const std::int32_t largestKey =
      (dataSize - kBTreePageHeaderSize) / kMinEntriesPerPage - kStoredRecordIDSize;
  if (keyRef_->KeySize > largestKey)
    throw ELDBException::CreateFmt(EngineError::IndexKeyTooLarge,
                                   "Index key of %d bytes is too large; at most %d bytes", keyRef_->KeySize,
                                   largestKey);
  // The tree's pages are numbered out of runs reserved together, not each under a lock of its
  // own where the file is shared.
  const TLDBPageRun pageRun(PageManager());
  {
    auto root = TLDBBTreePage::Add(PageManager(), *keyRef_, sessionId);
    root->InitEmptyRoot();
    root->SetDirty(true);
    definition.RootPageNo = root->GetPageNo();
    MutableDefinition().RootPageNo = root->GetPageNo();
  }
  if (fill == IndexFill::Empty) return;
  IndexedTable& table = IndexManager().Table();
  EngineMemoryBlock record(table.IndexedFieldDefs()->GetRecordSize(), true);
  // Stored rows meet the same rules as an inserted one: a key already taken refuses the index,
  // and so does a primary key all of whose columns are null.
  const bool keysUnique = definition.Unique || definition.Primary;
  const auto withoutPrimaryKey = [&](const std::uint8_t* row) {
    const auto isNull = [&](const KeyColumnInfo& column) { return IsFieldNull(column.FieldNo, row); };
    return definition.Primary && std::all_of(keyRef_->Columns.begin(), keyRef_->Columns.end(), isNull);
  };
  // The entries go into the tree sorted, batch after batch: each then lands at the tree's
  // rising edge. A key taken already is one that ties with its neighbour in a batch, or that
  // an earlier batch put into the tree.
  SortedEntryBatch batch(*keyRef_);
  bool treeHoldsEntries = false;
  const auto insertBatch = [&] {
    batch.Sort(sessionId);
    if (keysUnique && batch.HoldsEqualKeys(sessionId))
      throw DuplicateKeyViolation(definition.Primary, IndexConstraintName(definition));
    InsertSortedEntries(sessionId, batch);
    batch.Clear();
    treeHoldsEntries = true;
  };
  try {
    table.ForEachRecord(sessionId, record.Bytes(), [&](const RecordID& recordId) {
      if (withoutPrimaryKey(record.Bytes())) {
        std::vector<std::string> names;
        for (const KeyColumnInfo& column : keyRef_->Columns)
          names.push_back(table.IndexedFieldDefs()->GetFieldDef(column.FieldNo).Name);
        throw NullPrimaryKeyViolation(IndexConstraintName(definition), names);
      }
      if (keysUnique && treeHoldsEntries && !IsKeyUnique(sessionId, record.Bytes()))
        throw DuplicateKeyViolation(definition.Primary, IndexConstraintName(definition));
      batch.Add(record.Bytes(), recordId);
      if (batch.Full()) insertBatch();
    });
    if (!batch.Empty()) insertBatch();
  } catch (...) {
    // The pages of the part built go back to the file; should that fail too, the first error
    // is still the one reported.
    try {
      DropIndex(sessionId);
    } catch (...) {
    }
    definition.RootPageNo = -1;
    throw;
  }
}

void TLDBBTreeRecordIndex::DropIndex(std::int32_t sessionId) {
  keyBound_.Known = false;
  Root(sessionId, EngineError::RecordIndexWithoutRootForDrop)->FreePages(sessionId, false);
  MutableDefinition().RootPageNo = -1;
}

void TLDBBTreeRecordIndex::EmptyIndex(std::int32_t sessionId) {
  keyBound_.Known = false;
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForEmpty);
  root->FreePages(sessionId, true);
  root->InitEmptyRoot();
  root->SetDirty(true);
}

void TLDBBTreeRecordIndex::OpenIndex(const TLDBIndexDef& definition) {
  TLDBIndex::OpenIndex(definition);
  InitKeyRef();
}

void TLDBBTreeRecordIndex::Rebuild(std::int32_t sessionId) {
  DropIndex(sessionId);
  CreateIndex(sessionId, MutableDefinition(), IndexFill::FromRecords);
}

void TLDBBTreeRecordIndex::GetRecord(std::int32_t sessionId, GetRecordRequest& request,
                                     std::int32_t changeCounter,
                                     TLDBIndexPositionCache* positionCache) {
  if (request.Mode == grmCurrent)
    throw ELDBException(EngineError::CurrentRecordModeNotForIndex, "Invalid get record mode for index: grmCurrent");
  if (Definition() == nullptr || Definition()->RootPageNo == -1)
    throw ELDBException(EngineError::InvalidPageNumberToGetRecord, "Invalid page number");
  TLDBKeyPath keyPath;
  bool found = false;
  bool atAnswer = false;
  if (request.Bof) {
    found = atAnswer = GoFirst(sessionId, keyPath);
  } else if (request.Eof) {
    found = atAnswer = GoLast(sessionId, keyPath);
  } else if (positionCache != nullptr &&
             positionCache->Lookup(IndexID(), request.RecordID, changeCounter, keyPath)) {
    found = true;
  } else {
    found = FindRecordKeyPath(sessionId, request.RecordID, keyPath, request.RecordBuffer);
  }
  if (!found) {
    request.Result = grNotFound;
    return;
  }
  const bool forward = request.Mode == grmNext;
  if (!atAnswer && !(forward ? GoNext(sessionId, keyPath) : GoPrior(sessionId, keyPath))) {
    request.Result = forward ? grNoNext : grNoPrior;
    request.Bof = !forward;
    request.Eof = forward;
    return;
  }
  request.Result = grDone;
  request.Bof = request.Eof = false;
  request.RecordID = GetRecordIDAt(sessionId, keyPath);
  if (request.RecordBuffer != nullptr)
    IndexManager().Table().ReadIndexedRecord(sessionId, request.RecordID, request.RecordBuffer);
  if (positionCache != nullptr)
    positionCache->Remember(IndexID(), changeCounter, request.RecordID, keyPath);
}

bool TLDBBTreeRecordIndex::FindRecordKeyPath(std::int32_t sessionId, const RecordID& recordId,
                                             TLDBKeyPath& keyPath,
                                             const std::uint8_t* recordBuffer) {
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForFind);
  keyPath.Clear();
  EngineMemoryBlock key = keyRef_->AllocKey();
  keyRef_->MakeKey(recordBuffer, key.Bytes(), recordId);
  return root->FindRecord(sessionId, key.Bytes(), keyPath, PointerOf(recordId).data());
}

std::int32_t TLDBBTreeRecordIndex::CompareKeyPaths(const TLDBKeyPath& first,
                                                   const TLDBKeyPath& second) {
  return TLDBKeyPath::Compare(first, second);
}

std::int64_t TLDBBTreeRecordIndex::GetRecNo(std::int32_t sessionId, const RecordID& recordId,
                                            const std::uint8_t* recordBuffer) {
  TLDBKeyPath keyPath;
  if (!FindRecordKeyPath(sessionId, recordId, keyPath, recordBuffer)) return -1;
  const KeyPathItem& leaf = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
  std::int64_t recNo = leaf.EntryNo + 1;
  std::int32_t pageNo = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, leaf.PageNo)->PriorPageNo();
  while (pageNo != -1) {
    auto page = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, pageNo);
    recNo += page->EntryCount();
    pageNo = page->PriorPageNo();
  }
  return recNo;
}

RecordID TLDBBTreeRecordIndex::SetRecNo(std::int32_t sessionId, std::int64_t recNo) {
  TLDBKeyPath keyPath;
  if (!GoFirst(sessionId, keyPath))
    throw ELDBException(EngineError::IndexEmptyOnRead, "Cannot retreive record from empty index");
  if (recNo < 1) throw ELDBException(EngineError::RecordNumberBelowOne, "Index error: record numbers start at 1");
  std::int64_t before = 0;
  std::int32_t pageNo = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].PageNo;
  while (pageNo != -1) {
    auto page = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, pageNo);
    const std::int32_t count = page->EntryCount();
    if (before + count >= recNo)
      return RecordAt(sessionId, *page, static_cast<std::int32_t>(recNo - before - 1));
    before += count;
    pageNo = page->NextPageNo();
  }
  throw ELDBException(EngineError::RecNoBeyondRecordCount, "Cannot set RecNo greater than RecordCount");
}

void TLDBBTreeRecordIndex::ApplyDistinct(std::int32_t sessionId, KeyPathMarks& marks) {
  TLDBKeyPath keyPath;
  if (!GoFirst(sessionId, keyPath)) return;
  std::vector<std::uint8_t> previousKey(static_cast<std::size_t>(keyRef_->KeySize));
  std::array<std::uint8_t, kStoredRecordIDSize> previousPointer{};
  bool holdsPrevious = false;
  do {
    if (!marks.IsKeyPathIncluded(IndexID(), keyPath)) continue;
    const KeyPathItem& leaf = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
    auto page = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, leaf.PageNo);
    const std::vector<std::uint8_t> key = page->KeyCopyAt(leaf.EntryNo);
    const std::uint8_t* pointer = page->PointerAt(leaf.EntryNo);
    const RecordID recordId = RecordAt(sessionId, *page, leaf.EntryNo);
    if (holdsPrevious && keyRef_->CompareKeys(key.data(), previousKey.data(), &recordId, sessionId,
                                              previousPointer.data(), ComparedKey::LeafEntry) == 0) {
      marks.ExcludeKeyPath(IndexID(), keyPath);
      continue;
    }
    previousKey = key;
    std::copy_n(pointer, previousPointer.size(), previousPointer.begin());
    holdsPrevious = true;
  } while (GoNext(sessionId, keyPath));
}

std::unique_ptr<TLDBIndexScanState> TLDBBTreeRecordIndex::CreateScanState() const {
  return std::make_unique<TLDBBTreeScanState>();
}

[[gnu::hot]] bool TLDBBTreeRecordIndex::ScanNext(std::int32_t sessionId, bool first, TLDBIndexScanState& state,
                                    RecordID& recordId, const std::uint8_t* recordBuffer,
                                    const TLDBScanSearchCondition* secondCondition,
                                    const TLDBScanSearchCondition* condition, bool forward) {
  if (first && state.Started) throw ELDBException(EngineError::IndexScanParamsInvalid, "Index error: invalid params");
  auto& scan = static_cast<TLDBBTreeScanState&>(state);
  if (const std::int32_t entryNo = first || !state.Started || scan.EndPending ? -1 : StepWithinLeaf(scan, forward);
      entryNo >= 0) {
    const std::uint8_t* pointer =
        scan.Leaf->GetData() + scan.FirstPointerOffset + std::ptrdiff_t{entryNo} * scan.EntryStride;
    recordId = IndexManager().Table().CheckedIndexedRecordID(sessionId, RecordID::Load(pointer), scan.Leaf->GetPageNo());
    return true;
  }
  if (first || !state.Started) {
    if (!ScanStart(sessionId, first, state, recordId, recordBuffer, condition, forward))
      return false;
    // The start of an "=" range alone is an entry with the key, inside the range: the end, a
    // second descent, is looked up only when the scan steps on, which a search for one
    // record of a key never does.
    scan.EndPending = first && secondCondition == nullptr && condition != nullptr &&
                      condition->Kind == ScanConditionKind::Equal;
    if (!state.Started && !scan.EndPending &&
        !ScanEnd(sessionId, forward, state, secondCondition, condition))
      return false;
  }
  if (!first) {
    if (scan.EndPending) {
      scan.EndPending = false;
      if (!ScanEnd(sessionId, forward, state, secondCondition, condition, true)) return false;
    }
    if (AtRangeEnd(state) || !Step(sessionId, false, state.CurrentKeyPath, forward)) return false;
  }
  if (state.EndKeyPath) {
    const std::int32_t order = CompareKeyPaths(state.CurrentKeyPath, *state.EndKeyPath);
    if (forward ? order > 0 : order < 0) return false;
  }
  const KeyPathItem& leaf = LeafOf(state.CurrentKeyPath);
  std::unique_ptr<TLDBBTreePage>& held = scan.Leaf;
  if (!held || held->GetPageNo() != leaf.PageNo) {
    held.reset();
    held = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, leaf.PageNo);
    NoteHeldLeaf(scan);
  }
  recordId = RecordAt(sessionId, *held, leaf.EntryNo);
  const TLDBPageManager& pages = PageManager();
  lastReached_ = {true, sessionId, leaf.PageNo, leaf.EntryNo, pages.PageListGeneration(), pages.SettledReadView()};
  if (!state.Started) {
    state.Forward = forward;
    state.Started = true;
  }
  return true;
}

[[gnu::hot]] bool TLDBBTreeRecordIndex::ScanStart(std::int32_t sessionId, bool first, TLDBIndexScanState& state,
                                     const RecordID& recordId, const std::uint8_t* recordBuffer,
                                     const TLDBScanSearchCondition* condition, bool forward) {
  if (condition == nullptr) {
    if (first) return Step(sessionId, true, state.CurrentKeyPath, forward);
    return FindRecordKeyPath(sessionId, recordId, state.CurrentKeyPath, recordBuffer);
  }
  // Resumed at a record with the key an "=" range seeks: the record lies inside the range,
  // so the range start needs no descent of its own.
  const bool resumedInsideEqual = !first && condition->Kind == ScanConditionKind::Equal &&
                                  CompareRecordKeys(recordBuffer, condition->Key(), condition->KeyFieldCount) == 0;
  // Resumed at the one record of a key held once: its range has no more.
  if (resumedInsideEqual)
    return !HoldsEqualKeyOnce(*condition) &&
           FindRecordKeyPath(sessionId, recordId, state.CurrentKeyPath, recordBuffer);
  // A first position's descent leaves its leaf held for the scan's first step.
  auto& scan = static_cast<TLDBBTreeScanState&>(state);
  if (!PositionRangeEnd(sessionId, forward, state.CurrentKeyPath, *condition, state, first ? &scan.Leaf : nullptr))
    return false;
  if (first) {
    if (scan.Leaf) NoteHeldLeaf(scan);
    return true;
  }
  // Resumed at the current record: a record before the range start continues at the start,
  // one inside the range after itself.
  TLDBKeyPath current;
  if (!FindRecordKeyPath(sessionId, recordId, current, recordBuffer)) return false;
  const std::int32_t order = CompareKeyPaths(current, state.CurrentKeyPath);
  if (forward ? order < 0 : order > 0) {
    if (forward)
      GoPrior(sessionId, state.CurrentKeyPath);
    else
      GoNext(sessionId, state.CurrentKeyPath);
  } else {
    state.CurrentKeyPath.Assign(current);
  }
  return true;
}

bool TLDBBTreeRecordIndex::ScanEnd(std::int32_t sessionId, bool forward, TLDBIndexScanState& state,
                                   const TLDBScanSearchCondition* secondCondition,
                                   const TLDBScanSearchCondition* condition, bool atEqualRunStart) {
  if (condition == nullptr) return true;
  state.MakeEndKeyPath();
  TLDBKeyPath& end = *state.EndKeyPath;
  const TLDBScanSearchCondition& bound = secondCondition ? *secondCondition : *condition;
  if (TakeFoundEnd(state, bound, !forward, end)) return true;
  // The run of an "=" key mostly ends on the leaf it starts on, often at the next entry.
  auto& scan = static_cast<TLDBBTreeScanState&>(state);
  if (atEqualRunStart && scan.Leaf && scan.Leaf->GetPageNo() == LeafOf(state.CurrentKeyPath).PageNo) {
    const std::uint8_t* key = SearchKeyOf(bound);
    TLDBBTreeKeyRef::ColumnLimit columns(*keyRef_, bound.KeyFieldCount);
    end.Assign(state.CurrentKeyPath);
    if (EqualRunEndOnLeaf(sessionId, end, *scan.Leaf, key, keyRef_->Searched(key), forward)) return true;
  }
  return PositionFor(sessionId, EngineError::RecordIndexWithoutRootForScan, !forward, end, bound,
                     bound.KeyFieldCount);
}

bool TLDBBTreeRecordIndex::EqualRunEndOnLeaf(std::int32_t sessionId, TLDBKeyPath& keyPath, TLDBBTreePage& page,
                                             const std::uint8_t* key, const SearchedKey& searched, bool forward) {
  KeyPathItem& leaf = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
  TLDBBTreePageController& controller = page.Controller();
  // The same comparison as the descent's, from the position on.
  if (forward) {
    const std::int32_t last = controller.LastTieFrom(searched, true, sessionId, leaf.EntryNo, key);
    if (last == page.EntryCount() - 1 && page.NextPageNo() != -1) return false;
    leaf.EntryNo = last;
  } else {
    const std::int32_t first = controller.FirstTieBackFrom(searched, true, sessionId, leaf.EntryNo, 0, key);
    if (first == 0 && page.PriorPageNo() != -1) return false;
    leaf.EntryNo = first;
  }
  return true;
}

[[gnu::hot]] bool TLDBBTreeRecordIndex::PositionRangeEnd(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                                            const TLDBScanSearchCondition& condition,
                                            TLDBIndexScanState& state,
                                            std::unique_ptr<TLDBBTreePage>* reachedLeaf) {
  if (TakeFoundEnd(state, condition, forward, keyPath)) return true;
  return PositionFor(sessionId, EngineError::RecordIndexWithoutRootForScan, forward, keyPath, condition,
                     condition.KeyFieldCount, reachedLeaf);
}

[[gnu::hot]] bool TLDBBTreeRecordIndex::PositionFor(std::int32_t sessionId, EngineError missingRootError, bool forward,
                                       TLDBKeyPath& keyPath, const TLDBScanSearchCondition& condition,
                                       std::int32_t columnCount, std::unique_ptr<TLDBBTreePage>* reachedLeaf) {
  const std::uint8_t* key = SearchKeyOf(condition);
  TLDBBTreeKeyRef::ColumnLimit columns(*keyRef_, columnCount);
  return Descend(sessionId, missingRootError, forward, keyPath, condition.Kind, key, keyRef_->Searched(key),
                 reachedLeaf);
}

[[gnu::hot]] bool TLDBBTreeRecordIndex::Descend(std::int32_t sessionId, EngineError missingRootError, bool forward,
                                   TLDBKeyPath& keyPath, ScanConditionKind kind, const std::uint8_t* key,
                                   const SearchedKey& searched, std::unique_ptr<TLDBBTreePage>* reachedLeaf) {
  auto root = Root(sessionId, missingRootError);
  keyPath.Clear();
  if (!root->Position(sessionId, forward, keyPath, kind, key, searched, reachedLeaf)) return false;
  if (reachedLeaf != nullptr && root->IsLeaf()) *reachedLeaf = std::move(root);
  return true;
}

std::int32_t TLDBBTreeRecordIndex::CompareRecordKeys(const std::uint8_t* first,
                                                     const std::uint8_t* second,
                                                     std::int32_t columnCount) {
  EngineMemoryBlock a = keyRef_->AllocFullKey();
  EngineMemoryBlock b = keyRef_->AllocFullKey();
  keyRef_->MakeFullKey(first, a.Bytes());
  keyRef_->MakeFullKey(second, b.Bytes());
  TLDBBTreeKeyRef::ColumnLimit columns(*keyRef_, columnCount);
  return keyRef_->CompareFullKeys(a.Bytes(), b.Bytes());
}

std::int32_t TLDBBTreeRecordIndex::CompareConditionBounds(const TLDBScanSearchCondition& first,
                                                          const TLDBScanSearchCondition&) {
  switch (first.Kind) {
    case ScanConditionKind::Greater:
    case ScanConditionKind::GreaterOrEqual: return -1;
    case ScanConditionKind::Less:
    case ScanConditionKind::LessOrEqual: return 1;
    default: return 0;
  }
}

std::int64_t TLDBBTreeRecordIndex::EstimateKeyCount(std::int32_t sessionId,
                                                    const TLDBScanSearchCondition& first,
                                                    const TLDBScanSearchCondition& second,
                                                    std::int64_t recordCount, TLDBIndexScanState* scan) {
  const bool firstStarts = CompareConditionBounds(first, second) < 0;
  const TLDBScanSearchCondition& start = firstStarts ? first : second;
  const TLDBScanSearchCondition& end = firstStarts ? second : first;
  // Both ends are looked up over the start's columns; a forward scan from the start to the
  // end finds the same positions.
  const auto keep = [&](std::size_t which, const TLDBScanSearchCondition& condition, bool forward,
                        const TLDBKeyPath& keyPath) {
    if (scan == nullptr) return;
    std::vector<FoundRangeEnd>& ends = static_cast<TLDBBTreeScanState&>(*scan).FoundEnds;
    if (ends.empty()) ends.resize(2);
    FoundRangeEnd& found = ends[which];
    found.Condition = &condition;
    found.ColumnCount = start.KeyFieldCount;
    found.Forward = forward;
    found.Path.Assign(keyPath);
  };
  TLDBKeyPath keyPath;
  TLDBBTreeKeyRef::ColumnLimit columns(*keyRef_, start.KeyFieldCount);
  const std::uint8_t* startKey = SearchKeyOf(start);
  const SearchedKey searchedStart = keyRef_->Searched(startKey);
  std::unique_ptr<TLDBBTreePage> startLeaf;
  if (!Descend(sessionId, EngineError::RecordIndexWithoutRootForEstimate, true, keyPath, start.Kind, startKey,
               searchedStart, &startLeaf))
    return 0;
  keep(0, start, true, keyPath);
  const double startFraction = keyPath.GetFraction();
  // An "=" range mostly ends on the leaf it starts on, which then gives its end without a
  // second descent.
  const bool equalRange = &end == &start && start.Kind == ScanConditionKind::Equal;
  const bool endOnStartLeaf =
      equalRange && EqualRunEndOnLeaf(sessionId, keyPath, *startLeaf, startKey, searchedStart, true);
  // The scan that follows starts on this leaf: it takes it held.
  if (scan != nullptr && startLeaf) {
    auto& held = static_cast<TLDBBTreeScanState&>(*scan);
    held.Leaf = std::move(startLeaf);
    NoteHeldLeaf(held);
  }
  startLeaf.reset();
  if (!endOnStartLeaf &&
      !PositionFor(sessionId, EngineError::RecordIndexWithoutRootForEstimate, false, keyPath, end, start.KeyFieldCount))
    return 0;
  keep(1, end, false, keyPath);
  const double estimate = std::round((keyPath.GetFraction() - startFraction) *
                                     static_cast<double>(recordCount));
  return std::clamp(static_cast<std::int64_t>(estimate), std::int64_t{0}, recordCount);
}

bool TLDBBTreeRecordIndex::HoldsKeyBound(std::int32_t sessionId) {
  TLDBPageManager& pages = PageManager();
  // The session's own commits add no key it has not seen: the bound follows its inserts.
  return keyBound_.Known && keyBound_.SessionID == sessionId &&
         pages.OnlyCommitsOfSince(sessionId, keyBound_.Generation) &&
         (!pages.MultiUser() || (keyBound_.View != 0 && keyBound_.View == pages.SettledReadView()));
}

bool TLDBBTreeRecordIndex::AboveEveryKey(std::int32_t sessionId, const std::uint8_t* recordBuffer) {
  if (!HoldsKeyBound(sessionId)) {
    // The last entry's key is the highest; it is read once and then follows the inserts.
    keyBound_.Known = false;
    keyBound_.LastLeaf = -1;
    // Of a shared file, a bound is read only in a settled read, which tells how long it holds.
    if (PageManager().MultiUser() && PageManager().SettledReadView() == 0) return false;
    keyBound_.FullKey.assign(static_cast<std::size_t>(keyRef_->FullKeySize), 0);
    TLDBKeyPath last;
    keyBound_.EmptyIndex = !GoLast(sessionId, last);
    if (!keyBound_.EmptyIndex) keyRef_->ReadFullKey(GetRecordIDAt(sessionId, last), keyBound_.FullKey.data(), sessionId);
    keyBound_.SessionID = sessionId;
    keyBound_.Generation = PageManager().ChangeGeneration();
    keyBound_.View = PageManager().SettledReadView();
    keyBound_.Known = true;
  }
  return CandidateAboveKeyBound(recordBuffer);
}

bool TLDBBTreeRecordIndex::CandidateAboveKeyBound(const std::uint8_t* recordBuffer) {
  keyBound_.Candidate.resize(keyBound_.FullKey.size());
  keyRef_->MakeFullKey(recordBuffer, keyBound_.Candidate.data());
  return keyBound_.EmptyIndex || keyRef_->CompareFullKeys(keyBound_.Candidate.data(), keyBound_.FullKey.data()) > 0;
}

void TLDBBTreeRecordIndex::RaiseKeyBound(std::int32_t sessionId, const std::uint8_t* recordBuffer) {
  if (!keyBound_.Known) return;
  if (!HoldsKeyBound(sessionId)) {
    keyBound_.Known = false;
    return;
  }
  if (CandidateAboveKeyBound(recordBuffer)) keyBound_.FullKey.swap(keyBound_.Candidate);
  keyBound_.EmptyIndex = false;
}

bool TLDBBTreeRecordIndex::IsKeyUnique(std::int32_t sessionId, const std::uint8_t* recordBuffer) {
  // Above a bound kept since the tree was last read, a key needs neither the tree nor its root.
  // Fetching the root changes no page, so a bound asked about already gives the same answer.
  const TLDBIndexDef* definition = Definition();
  const bool boundAsked = definition != nullptr && definition->RootPageNo != -1 &&
                          (definition->Unique || definition->Primary) && HoldsKeyBound(sessionId);
  if (boundAsked && AboveEveryKey(sessionId, recordBuffer)) return true;
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForUniqueTest);
  if (!Definition()->Unique && !Definition()->Primary) return true;
  if (!boundAsked && AboveEveryKey(sessionId, recordBuffer)) return true;
  EngineMemoryBlock key = keyRef_->AllocKey();
  keyRef_->MakeKey(recordBuffer, key.Bytes());
  TLDBKeyPath keyPath;
  return !root->Position(sessionId, true, keyPath, ScanConditionKind::Equal, key.Bytes());
}

bool TLDBBTreeRecordIndex::IsUpdatedKeyUnique(std::int32_t sessionId,
                                              const std::uint8_t* oldRecordBuffer,
                                              const std::uint8_t* newRecordBuffer) {
  if (keyRef_->SameColumnBytes(oldRecordBuffer, newRecordBuffer) ||
      CompareRecordKeys(oldRecordBuffer, newRecordBuffer, keyRef_->CompareColumnCount) == 0)
    return true;
  return IsKeyUnique(sessionId, newRecordBuffer);
}

void TLDBBTreeRecordIndex::InsertKey(const IndexedRecord& record) {
  InsertEntry(record.SessionID, record.CurrentRecordBuffer, record.RecordID);
}

void TLDBBTreeRecordIndex::DeleteKey(const IndexedRecord& record) {
  DeleteEntry(record.SessionID, record.CurrentRecordBuffer, record.RecordID, EngineError::IndexKeyToDeleteNotFound);
}

bool TLDBBTreeRecordIndex::KeyMoves(const IndexedRecord& record) {
  // An entry holds its record's key: a change the order does not see (letter case in a
  // case-insensitive column, a mark the collation passes over) writes the entry anew all the
  // same, as a change past a cut column's stored prefix, which the order may see, does.
  return !keyRef_->SameColumnBytes(record.OldRecordBuffer, record.CurrentRecordBuffer);
}

void TLDBBTreeRecordIndex::DeleteOldKey(const IndexedRecord& record) {
  DeleteEntry(record.SessionID, record.OldRecordBuffer, record.RecordID, EngineError::OldIndexKeyToUpdateNotFound);
}

void TLDBBTreeRecordIndex::InsertSortedEntries(std::int32_t sessionId, const SortedEntryBatch& batch) {
  // The bound a uniqueness test keeps follows inserts of records; it is read again from the
  // tree once these are in.
  keyBound_.Known = false;
  if (batch.OrdersByFullKeys()) {
    // A cut key is placed among keys of the same beginning by the full values of its record,
    // which the key descriptor reads from the record the key was made from.
    IndexedTable& table = IndexManager().Table();
    EngineMemoryBlock record(table.IndexedFieldDefs()->GetRecordSize(), true);
    for (std::size_t i = 0; i < batch.Count(); ++i) {
      const RecordID recordId = RecordID::Load(batch.PointerAt(i));
      table.ReadIndexedRecord(sessionId, recordId, record.Bytes());
      InsertEntry(sessionId, record.Bytes(), recordId);
    }
    return;
  }
  // Into an empty tree, each entry of the sorted batch orders after every entry before it: it
  // goes straight onto the last leaf while that has room, and through the root, which splits
  // the full leaf, when not. Into a tree that holds entries, each goes through the root.
  TLDBKeyPath keyPath;
  std::unique_ptr<TLDBBTreePage> lastLeaf;
  if (!GoLast(sessionId, keyPath)) lastLeaf = Root(sessionId, EngineError::RecordIndexWithoutRootForInsert);
  for (std::size_t i = 0; i < batch.Count(); ++i) {
    if (lastLeaf && lastLeaf->Controller().AppendAtTreeEnd(sessionId, batch.KeyAt(i), batch.PointerAt(i))) continue;
    const bool appending = lastLeaf != nullptr;
    lastLeaf.reset();
    auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForInsert);
    keyPath.Clear();
    root->Insert(sessionId, batch.KeyAt(i), keyPath, batch.PointerAt(i));
    if (!appending) continue;
    root.reset();
    GoLast(sessionId, keyPath);
    lastLeaf = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, LeafOf(keyPath).PageNo);
  }
}

void TLDBBTreeRecordIndex::InsertEntry(std::int32_t sessionId, const std::uint8_t* recordBuffer,
                                       const RecordID& recordId) {
  keyRef_->MakeKey(recordBuffer, entryKey_.data(), recordId);
  if (AppendAboveKeyBound(sessionId, recordBuffer, recordId)) return;
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForInsert);
  TLDBKeyPath keyPath;
  root->Insert(sessionId, entryKey_.data(), keyPath, PointerOf(recordId).data());
  RaiseKeyBound(sessionId, recordBuffer);
}

bool TLDBBTreeRecordIndex::AppendAboveKeyBound(std::int32_t sessionId, const std::uint8_t* recordBuffer,
                                               const RecordID& recordId) {
  // Rows inserted in rising key order (numbers handed out one after another) each lie above
  // every key: the descent would end on the last leaf each time. Of a file shared with other
  // processes the pages may be read again under the same page lists: the descent stays.
  TLDBPageManager& pages = PageManager();
  if (pages.MultiUser() || !HoldsKeyBound(sessionId) || keyBound_.EmptyIndex || !CandidateAboveKeyBound(recordBuffer))
    return false;
  if (keyBound_.LastLeaf == -1 || keyBound_.LastLeafPageLists != pages.PageListGeneration()) {
    TLDBKeyPath last;
    if (!GoLast(sessionId, last)) return false;
    keyBound_.LastLeaf = LeafOf(last).PageNo;
  }
  {
    auto leaf = TLDBBTreePage::Get(pages, *keyRef_, sessionId, keyBound_.LastLeaf);
    // A leaf without room for the entry splits through the root; the last leaf is found anew.
    if (!leaf->IsLeaf() || leaf->NextPageNo() != -1 ||
        !leaf->Controller().AppendAtTreeEnd(sessionId, entryKey_.data(), PointerOf(recordId).data())) {
      keyBound_.LastLeaf = -1;
      return false;
    }
  }
  // Reading the leaf and its first change move the page lists; nothing else moved them.
  keyBound_.LastLeafPageLists = pages.PageListGeneration();
  keyBound_.FullKey.swap(keyBound_.Candidate);
  return true;
}

void TLDBBTreeRecordIndex::DeleteEntry(std::int32_t sessionId, const std::uint8_t* recordBuffer,
                                       const RecordID& recordId, EngineError notFoundError) {
  keyBound_.LastLeaf = -1;
  keyRef_->MakeKey(recordBuffer, entryKey_.data(), recordId);
  if (RemoveAtLastReached(sessionId, recordId)) return;
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForDelete);
  TLDBKeyPath keyPath;
  if (!root->Delete(sessionId, entryKey_.data(), keyPath, PointerOf(recordId).data()))
    throw EntryNotFound(notFoundError);
}

bool TLDBBTreeRecordIndex::RemoveAtLastReached(std::int32_t sessionId, const RecordID& recordId) {
  const ReachedEntry reached = std::exchange(lastReached_, {});
  TLDBPageManager& pages = PageManager();
  if (!reached.Known || reached.SessionID != sessionId || reached.PageLists != pages.PageListGeneration() ||
      (pages.MultiUser() && (reached.View == 0 || reached.View != pages.SettledReadView())))
    return false;
  auto leaf = TLDBBTreePage::Get(pages, *keyRef_, sessionId, reached.LeafPageNo);
  return leaf->IsLeaf() && HoldsEntryAt(*leaf, reached.EntryNo, recordId) &&
         leaf->Controller().RemoveLeafEntryKeepingFill(reached.EntryNo);
}

bool TLDBBTreeRecordIndex::HoldsEntryAt(const TLDBBTreePage& leaf, std::int32_t entryNo,
                                        const RecordID& recordId) const {
  const auto keySize = static_cast<std::size_t>(leaf.KeySize());
  if (entryNo < 0 || entryNo >= leaf.EntryCount() || keySize > entryKey_.size() ||
      leaf.PointerSize() != kStoredRecordIDSize)
    return false;
  // A leaf narrower than the key keeps none of the bytes past its width, which read as zero.
  const auto beyondLeaf = std::span(entryKey_).subspan(keySize);
  return std::memcmp(leaf.KeyAt(entryNo), entryKey_.data(), keySize) == 0 &&
         std::all_of(beyondLeaf.begin(), beyondLeaf.end(), [](std::uint8_t byte) { return byte == 0; }) &&
         std::memcmp(leaf.PointerAt(entryNo), PointerOf(recordId).data(), kStoredRecordIDSize) == 0;
}

bool TLDBBTreeRecordIndex::HoldDeleteKey(const IndexedRecord& record) {
  if (!held_.Allowed) return false;
  if (held_.SessionID != record.SessionID || held_.Bytes.size() >= held_.Limit) DeleteHeldKeys();
  if (held_.Bytes.empty()) held_.Limit = HeldEntryBytesLimit();
  held_.SessionID = record.SessionID;
  keyRef_->MakeKey(record.CurrentRecordBuffer, entryKey_.data(), record.RecordID);
  // The room of the whole entry first: a growth that fails leaves no part of it held. The
  // first room takes the keys of every record the change means to hold, so that a batch of
  // them takes one block; beyond those the room doubles as a vector's does. Neither passes
  // the batch's limit.
  const std::size_t at = held_.Bytes.size();
  const std::size_t entrySize = entryKey_.size() + kStoredRecordIDSize;
  if (at + entrySize > held_.Bytes.capacity())
    held_.Bytes.reserve(std::min(std::max({2 * held_.Bytes.capacity(), at + entrySize,
                                           IndexManager().KeyRemovalsToHold() * entrySize}),
                                 held_.Limit + entrySize));
  held_.Bytes.resize(at + entrySize);
  std::memcpy(held_.Bytes.data() + at, entryKey_.data(), entryKey_.size());
  record.RecordID.Store(held_.Bytes.data() + at + entryKey_.size());
  return true;
}

void TLDBBTreeRecordIndex::KeepLastHeldKey() {
  const std::size_t entrySize = entryKey_.size() + kStoredRecordIDSize;
  held_.Bytes.resize(held_.Bytes.size() - entrySize);
}

void TLDBBTreeRecordIndex::ForgetHeldKeys(std::int32_t sessionId) {
  if (held_.SessionID == sessionId) held_.Bytes.clear();
}

void TLDBBTreeRecordIndex::DeleteHeldKeys() {
  if (held_.Bytes.empty()) return;
  keyBound_.LastLeaf = -1;
  const std::int32_t sessionId = held_.SessionID;
  const std::size_t keySize = entryKey_.size();
  const std::size_t entrySize = keySize + kStoredRecordIDSize;
  // Ordered while still held, so that an ordering that fails loses no entry.
  HeldEntryOrder order = HeldEntriesInTreeOrder(*keyRef_, sessionId, held_.Bytes, keySize);
  HeldEntryBytes bytes;
  bytes.swap(held_.Bytes);
  const auto keyOf = [&](std::int32_t entry) { return bytes.data() + static_cast<std::size_t>(entry) * entrySize; };
  const auto pointerOf = [&](std::int32_t entry) { return keyOf(entry) + keySize; };
  std::vector<std::int32_t> onLeaf;
  // The entries before `removed` in `order` are out of the tree. A removal that fails leaves
  // the others held: their rows are gone, so no later use of the index may reach them.
  std::size_t removed = 0;
  try {
    for (std::size_t next = 0; next < order.size();) {
      TLDBKeyPath keyPath;
      if (!Root(sessionId, EngineError::RecordIndexWithoutRootForDelete)
               ->FindRecord(sessionId, keyOf(order[next]), keyPath, pointerOf(order[next])))
        throw EntryNotFound(EngineError::IndexKeyToDeleteNotFound);
      const KeyPathItem found = LeafOf(keyPath);
      keyPath.Pop();
      auto leaf = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, found.PageNo);
      TLDBBTreePageController& controller = leaf->Controller();
      onLeaf.assign(1, found.EntryNo);
      // The entries that follow lie on this leaf until one sorts past its last entry. Entries
      // removed together often stand side by side: the one after the last removed is tried
      // first, by its bytes. A narrow leaf keeps fewer bytes of a key than the key has: the
      // entry is the held one when those bytes match and the held key needs no more.
      const std::int32_t leafKeySize = leaf->KeySize();
      const auto heldAt = [&](std::int32_t index, std::int32_t entry) {
        return keyRef_->StoredKeySize(keyOf(entry)) <= leafKeySize &&
               std::memcmp(leaf->KeyAt(index), keyOf(entry), static_cast<std::size_t>(leafKeySize)) == 0 &&
               std::memcmp(leaf->PointerAt(index), pointerOf(entry), kStoredRecordIDSize) == 0;
      };
      for (++next; next < order.size(); ++next) {
        const std::int32_t entry = order[next];
        const std::int32_t adjacent = onLeaf.back() + 1;
        if (adjacent < leaf->EntryCount() && heldAt(adjacent, entry)) {
          onLeaf.push_back(adjacent);
          continue;
        }
        const EntrySearch search =
            controller.SearchEntry(true, sessionId, EntrySearchMode::Any, adjacent, pointerOf(entry), keyOf(entry));
        if (!search.Found() && search.Index >= leaf->EntryCount()) break;
        if (!search.Found() ||
            CompareEntryPointers(pointerOf(entry), leaf->PointerAt(search.Index), kStoredRecordIDSize) != 0)
          throw EntryNotFound(EngineError::IndexKeyToDeleteNotFound);
        onLeaf.push_back(search.Index);
      }
      // Either the leaf's entries all leave, with the merges they set off, or none does.
      controller.RemoveLeafEntries(sessionId, onLeaf, keyPath);
      removed = next;
    }
  } catch (...) {
    // The entries still in the tree stay held, in their room, which takes no more memory: the
    // removed ones are sorted by place and the others close up over them.
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(removed));
    std::size_t kept = 0;
    for (std::size_t entry = 0, skipped = 0; entry < bytes.size() / entrySize; ++entry) {
      if (skipped < removed && static_cast<std::size_t>(order[skipped]) == entry) {
        ++skipped;
        continue;
      }
      std::memmove(bytes.data() + kept * entrySize, keyOf(static_cast<std::int32_t>(entry)), entrySize);
      ++kept;
    }
    bytes.resize(kept * entrySize);
    held_.Bytes.swap(bytes);
    throw;
  }
}

std::int32_t TLDBBTreeRecordIndex::GetKeysPerPage() {
  const std::int32_t dataSize = PageManager().PageDataSize();
  return std::max(dataSize / (keyRef_->KeySize + 4), dataSize / (keyRef_->MinLeafKeySize + keyRef_->PointerSize));
}

RecordID TLDBBTreeRecordIndex::GetRecordIDByKeyPath(std::int32_t sessionId,
                                                    const TLDBKeyPath& keyPath) {
  // The path may come from a position number of another shape of the tree: every step is
  // checked against the pages it meets.
  const auto invalid = [] {
    return ELDBException(EngineError::IndexKeyPathPositionInvalid, "Index error: invalid position");
  };
  if (keyPath.Count < 1) throw invalid();
  auto page = Root(sessionId, EngineError::RecordIndexWithoutRootForFind);
  for (std::int32_t level = 0;; ++level) {
    const std::int32_t entryNo = keyPath.Items[static_cast<std::size_t>(level)].EntryNo;
    if (entryNo < 0 || entryNo >= page->EntryCount()) throw invalid();
    const bool last = level == keyPath.Count - 1;
    if (page->IsLeaf() != last) throw invalid();
    if (last) return RecordAt(sessionId, *page, entryNo);
    page = page->GetIndexPage(sessionId, page->ChildAt(entryNo));
  }
}

bool TLDBBTreeRecordIndex::Step(std::int32_t sessionId, bool first, TLDBKeyPath& keyPath,
                                bool forward) {
  if (first) return forward ? GoFirst(sessionId, keyPath) : GoLast(sessionId, keyPath);
  return forward ? GoNext(sessionId, keyPath) : GoPrior(sessionId, keyPath);
}

[[gnu::hot]]
RecordID TLDBBTreeRecordIndex::RecordAt(std::int32_t sessionId, const TLDBBTreePage& leaf, std::int32_t entryNo) {
  return IndexManager().Table().CheckedIndexedRecordID(sessionId, RecordID::Load(leaf.PointerAt(entryNo)),
                                                       leaf.GetPageNo());
}

RecordID TLDBBTreeRecordIndex::GetRecordIDAt(std::int32_t sessionId, const TLDBKeyPath& keyPath) {
  const KeyPathItem& leaf = LeafOf(keyPath);
  auto page = TLDBBTreePage::Get(PageManager(), *keyRef_, sessionId, leaf.PageNo);
  return RecordAt(sessionId, *page, leaf.EntryNo);
}

void TLDBBTreeRecordIndex::CheckIntegrity(std::int32_t sessionId) {
  auto root = Root(sessionId, EngineError::RecordIndexWithoutRootForFind);
  if (!root->IsRoot())
    throw ELDBException(EngineError::IndexIntegrityBroken, "Index error: root page not marked as root");
  root->CheckIntegrity(sessionId);
}

}  // namespace ldb
