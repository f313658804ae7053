// Navigation, positioning and search of TLDBTableData: how a cursor reaches its next, prior
// or n-th record through its index, range and filters, and how its filter bitmap is built.

#include <algorithm>
#include <memory>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/records/record_bitmap.h"
#include "dbengine/storage/tables/record_search.h"
#include "dbengine/storage/tables/row_predicate.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

// Reads made for a cursor run under its session's id, and a cursor without a session reads as
// kSystemSessionID, so the methods below need no null check of their own.
std::int32_t SearchSessionIDOf(const TLDBCursor& cursor) {
  return cursor.Session != nullptr ? cursor.Session->SessionID : kSystemSessionID;
}

// Creates the bitmap on first use and returns the same object afterwards, so marks made by one
// step are still there for the next. The cursor owns it; the reference holds only as long as the
// cursor keeps that bitmap.
[[gnu::hot]] TLDBRecordBitmap& BitmapOf(TLDBTableData& table, TLDBCursor& cursor) {
  if (!cursor.FilterBitmap) cursor.FilterBitmap = std::make_unique<TLDBRecordBitmap>(&table);
  return *cursor.FilterBitmap;
}

// Gives the cursor a scratch buffer for the length of one step and takes it back.
class NavigationBufferScope {
public:
  explicit NavigationBufferScope(TLDBCursor& cursor) : cursor_(cursor) {
    cursor_.NavigationBuffer = cursor_.AllocRecordBuffer();
  }
  // Runs on every way out of the step, an early return or an exception included, so the scratch
  // record does not outlive the step that asked for it.
  ~NavigationBufferScope() { EngineMemoryManager.FreeAndNillMem(cursor_.NavigationBuffer); }
  NavigationBufferScope(const NavigationBufferScope&) = delete;
  NavigationBufferScope& operator=(const NavigationBufferScope&) = delete;

private:
  TLDBCursor& cursor_;
};

// The cursor's kept search, made anew when it cannot serve `table`. A search asked for inside
// one of its runs (by the cursor's filter callback) runs apart, in `apart`.
TLDBRecordSearch& SearchFor(TLDBTableData& table, TLDBCursor& cursor,
                            std::unique_ptr<TLDBRecordSearch>& apart) {
  // Replacing the kept search while it runs would destroy an object whose Run is still on the call
  // stack. The caller owns the separate one through `apart`, so the returned reference is good
  // only while that pointer lives.
  if (cursor.KeptSearch && cursor.KeptSearch->Running()) {
    apart = std::make_unique<TLDBRecordSearch>(table, cursor);
    return *apart;
  }
  if (!cursor.KeptSearch || !cursor.KeptSearch->Serves(table))
    cursor.KeptSearch = std::make_unique<TLDBRecordSearch>(table, cursor);
  return *cursor.KeptSearch;
}

}  // namespace

bool TLDBTableData::IsFiltered(const TLDBCursor& cursor) { return cursor.IsRestricted(); }

// Locate calls this with the table lock already held, and SetRecNo reaches GetRecordCount in the
// same way, so TLDBTableLock has to allow nested locking by one thread.
GetRecordResult TLDBTableData::GetRecord(TLDBCursor& cursor, GetRecordMode mode) {
  TLDBTableLock lock(*this);
  return GetRecordLocked(cursor, mode);
}

[[gnu::hot]] GetRecordResult TLDBTableData::GetRecordLocked(TLDBCursor& cursor, GetRecordMode mode) {
  // An empty table answers grNoNext whatever the mode, for grmPrior and grmCurrent too.
  if (RecordManager->RecordCount == 0) return grNoNext;
  // With KeyStepFieldCount set, a move away from a record needs that record's contents, so it is
  // read into the scratch buffer first. At Bof or Eof there is no record to leave, and the move
  // goes on without the buffer.
  if (cursor.KeyStepFieldCount > 0 && mode != grmCurrent && !cursor.Bof && !cursor.Eof) {
    NavigationBufferScope scope(cursor);
    if (!ReadRecord(SearchSessionIDOf(cursor), cursor.RecordID, cursor.NavigationBuffer))
      return grNotFound;
    return GetNextRecord(cursor, mode, false);
  }
  return GetNextRecord(cursor, mode, false);
}

// Moves of a restricted cursor go through the bitmap or a search; the rest, and grmCurrent for
// every cursor, go through a request to the index or record manager. Both ways fill
// CurrentRecordBuffer and then update RecordID, Bof and Eof.
[[gnu::hot]] GetRecordResult TLDBTableData::GetNextRecord(TLDBCursor& cursor, GetRecordMode mode,
                                             bool buildBitmap) {
  const std::int32_t sessionID = SearchSessionIDOf(cursor);
  if (mode != grmCurrent && IsFiltered(cursor)) {
    const bool forward = mode == grmNext;
    // Before the first record there is no prior one, after the last no next one.
    if ((forward && cursor.Eof) || (!forward && cursor.Bof)) return forward ? grNoNext : grNoPrior;
    RecordID found;
    TLDBRecordBitmap& bitmap = BitmapOf(*this, cursor);
    // At either end there is no current record to step from. After the check above, this means
    // going forward from Bof or backward from Eof.
    const bool fromStart = cursor.Bof || cursor.Eof;
    // Marks of row numbers that hold the whole result, unchanged since, give the next record
    // by themselves: a walk through a filtered cursor's records steps on without a search.
    const bool marked = !buildBitmap && bitmap.Valid && !bitmap.IndexMode &&
                        RecordManager->RecordCount != 0 && !bitmap.IsOutdated();
    // A bitmap in index mode marks key positions, not row numbers, so it cannot be stepped by
    // RecordID here; FindRecord does the translation. `found` has a usable value only when the
    // call returns true.
    if (!(marked ? bitmap.FindNextRecord(fromStart, forward, found, cursor.RecordID)
                 : FindRecord(cursor, nullptr, buildBitmap, &bitmap, &found, forward, fromStart, nullptr)))
      return forward ? grNoNext : grNoPrior;
    if (cursor.CurrentRecordBuffer == nullptr)
      throw ELDBException(EngineError::RecordBufferMissingToReadRecord, "Nil pointer occured");
    if (!ReadRecord(sessionID, found, cursor.CurrentRecordBuffer)) return grNotFound;
    // The position changes only after the record has been read, so the grNoNext, grNoPrior and
    // grNotFound returns above do not move the cursor here.
    cursor.RecordID = found;
    cursor.Bof = cursor.Eof = false;
    return grDone;
  }
  GetRecordRequest request;
  request.Mode = mode;
  request.IndexID = cursor.CurrentIndexID;
  request.RecordID = cursor.RecordID;
  request.RecordBuffer = cursor.CurrentRecordBuffer;
  request.Bof = cursor.Bof;
  request.Eof = cursor.Eof;
  ReadRecord(sessionID, request, RecordManager->ChangeCounter, &cursor.PositionCache);
  // A restricted cursor gets this far only with grmCurrent. If its record does not pass the filter
  // the answer is grNotFound and the position fields stay as they were, although the buffer has
  // already been read into.
  if (request.Result == grDone && IsFiltered(cursor) && !PassesFilter(cursor)) return grNotFound;
  cursor.RecordID = request.RecordID;
  cursor.Bof = request.Bof;
  cursor.Eof = request.Eof;
  return request.Result;
}

// Only a move along an index goes to the index manager. grmCurrent already names its record by
// RecordID and needs no order, and IndexID -1 means physical order, so both go to the record
// manager. Both managers must exist even when just one of them is used.
[[gnu::hot]] void TLDBTableData::ReadRecord(std::int32_t sessionID, GetRecordRequest& request,
                               std::int32_t changeCounter, TLDBIndexPositionCache* positionCache) {
  if (!RecordManager) throw ELDBException(EngineError::RecordsMissingToRead, "Nil pointer occured");
  if (!IndexManager) throw ELDBException(EngineError::IndexManagerMissing, "Nil pointer occured");
  if (request.RecordBuffer == nullptr)
    throw ELDBException(EngineError::RecordBufferMissingToReadRecord, "Nil pointer occured");
  if (request.IndexID != -1 && request.Mode != grmCurrent)
    IndexManager->GetRecord(sessionID, request, changeCounter, positionCache);
  else
    RecordManager->GetRecord(sessionID, request);
}

// Finds the next match in one of two ways: from a valid bitmap, by looking up the next mark, or by
// running a search that can fill the bitmap as it goes. `foundID` may be null when only the marks
// are wanted. An empty table returns false before the bitmap is touched, so it is then neither
// reset nor made valid.
[[gnu::hot]] bool TLDBTableData::FindRecord(TLDBCursor& cursor, RowPredicate* expression, bool buildBitmap,
                               TLDBRecordBitmap* bitmap, RecordID* foundID, bool forward,
                               bool fromStart, const TLDBScanSearchCondition* keyCondition) {
  if (RecordManager->RecordCount == 0) return false;
  const TLDBRecordSearch::Request request{bitmap, buildBitmap, forward, fromStart};
  // When the kept search reports that this step starts from its sole match, and it still serves
  // this table, there is nothing further to find, and the step ends without a scan.
  if (cursor.KeptSearch && cursor.KeptSearch->StepsFromSoleMatch(request, expression, keyCondition) &&
      cursor.KeptSearch->Serves(*this))
    return false;
  // Must come before the Valid test below, so that marks set for an older state of the table are
  // not used for this step.
  if (bitmap != nullptr && (buildBitmap || bitmap->IsOutdated()))
    ResetBitmap(*bitmap, cursor.CurrentIndexID);
  RecordID found;
  bool result = false;
  if (bitmap != nullptr && bitmap->Valid) {
    if (bitmap->IndexMode) {
      TLDBKeyPath current;
      // Marks in index mode are positions in the index. The current record is turned into its key
      // path, the next marked path is looked up from there, and that path is turned back into a
      // RecordID. From the start there is no current path, so null is passed.
      if (!fromStart) ReadCurrentKeyPath(SearchSessionIDOf(cursor), cursor.CurrentIndexID, current, cursor.RecordID);
      TLDBKeyPath next;
      result = bitmap->FindNextKeyPath(fromStart, forward, cursor.CurrentIndexID, next,
                                       fromStart ? nullptr : &current);
      if (result) found = GetRecordIDByKeyPath(SearchSessionIDOf(cursor), cursor.CurrentIndexID, next);
    } else {
      result = bitmap->FindNextRecord(fromStart, forward, found, cursor.RecordID);
    }
  } else {
    std::unique_ptr<TLDBRecordSearch> apart;  // rarely needed: no room for it on every call
    // May refer to the kept search, which can be destroyed a few steps below, so it must not be
    // used after that; `result` and `found` are separate copies.
    TLDBRecordSearch& search = SearchFor(*this, cursor, apart);
    result = search.Run(request, expression, keyCondition, found);
    // A search that leaves nothing for the next goes now, with its scratch record.
    if (&search == cursor.KeptSearch.get() && !search.HoldsForNextRun()) cursor.KeptSearch.reset();
    // Set only after Run has returned, so an exception out of a filter does not get this far and
    // the unfinished marks are not declared valid here. A run that finds nothing still sets it: no
    // marks is then the complete answer.
    if (bitmap != nullptr && buildBitmap) bitmap->Valid = true;
    // The distinct pass works on the finished marks as a whole, so it waits for a valid bitmap
    // from a run that began at the start, and it needs an index to define the key.
    if (fromStart && bitmap != nullptr && bitmap->Valid && cursor.KeyStepFieldCount > 0 &&
        cursor.CurrentIndexID != -1)
      IndexManager->GetIndex(cursor.CurrentIndexID).ApplyDistinct(SearchSessionIDOf(cursor), *bitmap);
  }
  if (result && foundID != nullptr) *foundID = found;
  return result;
}

// Gathers matches in one forward run without a bitmap, an extra expression or a key condition. The
// list is cleared before the empty-table test, so ids from an earlier call do not survive. Use
// `next` only when the result is true.
bool TLDBTableData::CollectMatches(TLDBCursor& cursor, RecordIDs& matches, std::size_t most, bool fromStart,
                                   RecordID& next) {
  TLDBTableLock lock(*this);
  matches.clear();
  if (RecordManager->RecordCount == 0) return false;
  TLDBRecordSearch::Request request{nullptr, false, true, fromStart, &matches, most};
  std::unique_ptr<TLDBRecordSearch> apart;
  TLDBRecordSearch& search = SearchFor(*this, cursor, apart);
  const bool more = search.Run(request, nullptr, nullptr, next);
  if (&search == cursor.KeptSearch.get() && !search.HoldsForNextRun()) cursor.KeptSearch.reset();
  return more;
}

// Tests the record in CurrentRecordBuffer, which must have been read before. A null bound leaves
// that side open, and each bound compares only as many key fields as its own field count says.
bool TLDBTableData::PassesRange(TLDBCursor& cursor) {
  if (!cursor.HasRange()) return true;
  TLDBIndex& index = IndexManager->GetIndex(cursor.CurrentIndexID);
  if (cursor.RangeLowKey != nullptr) {
    const std::int32_t c = index.CompareRecordKeys(cursor.CurrentRecordBuffer, cursor.RangeLowKey,
                                                   cursor.RangeLowFieldCount);
    // With a low bound of 10, a record key of 10 compares as 0: it stays in an inclusive range and
    // is refused by an exclusive one. A key of 11 compares above 0 and passes both.
    if (cursor.RangeLowExclusive ? c <= 0 : c < 0) return false;
  }
  if (cursor.RangeHighKey != nullptr) {
    const std::int32_t c = index.CompareRecordKeys(cursor.CurrentRecordBuffer, cursor.RangeHighKey,
                                                   cursor.RangeHighFieldCount);
    // Mirror of the low bound: with a high bound of 20, a key of 20 passes unless the bound is
    // exclusive, and 21 is refused either way.
    if (cursor.RangeHighExclusive ? c >= 0 : c > 0) return false;
  }
  return true;
}

// The range comes first, then the two expressions, then the callback, and the first refusal ends
// the test. The callback therefore sees only records that everything else has let through.
bool TLDBTableData::PassesFilter(TLDBCursor& cursor) {
  if (!PassesRange(cursor)) return false;
  for (RowPredicate* predicate : {cursor.FilterExpression.get(), cursor.QueryFilterExpression}) {
    if (predicate == nullptr) continue;
    // The buffer is handed over before each evaluation because the cursor's buffer pointer can
    // change between calls; BuildFilterBitmap swaps it for the length of its scan.
    predicate->SetRecordBuffer(cursor.CurrentRecordBuffer);
    if (!predicate->GetBooleanValue()) return false;
  }
  return !cursor.FilterCallback || cursor.FilterCallback(cursor.CurrentRecordBuffer);
}

// Finds where a record stands in the index. The index needs the record's contents as well as its
// id, so the record is read into a block of its own, which leaves the cursor's buffer alone.
// Failure throws, so a caller that gets control back has a filled path.
void TLDBTableData::ReadCurrentKeyPath(std::int32_t sessionID, std::int32_t indexID,
                                       TLDBKeyPath& keyPath, const RecordID& recordID) {
  EngineMemoryBlock work(RecordManager->RecordBufferSize, true);
  if (!ReadRecord(sessionID, recordID, work.Bytes()))
    throw ELDBException(EngineError::RecordOfKeyPathNotFound, "Record not found");
  if (!IndexManager->GetIndex(indexID).FindRecordKeyPath(sessionID, recordID, keyPath, work.Bytes()))
    throw ELDBException(EngineError::RecordOfKeyPathUnreadable, "Cannot retreive record for index");
}

RecordID TLDBTableData::GetRecordIDByKeyPath(std::int32_t sessionID, std::int32_t indexID,
                                             const TLDBKeyPath& keyPath) {
  return IndexManager->GetIndex(indexID).GetRecordIDByKeyPath(sessionID, keyPath);
}

// Ties the emptied bitmap to the table's present change counter and decides what its marks will
// mean: row numbers for index -1, positions in the index for any other. The result tells which.
bool TLDBTableData::ResetBitmap(TLDBRecordBitmap& bitmap, std::int32_t indexID) {
  bitmap.Clear();
  bitmap.ChangeCounter = RecordManager->ChangeCounter;
  bitmap.IndexMode = indexID != -1;
  return bitmap.IndexMode;
}

// A valid bitmap is rebuilt when outdated, even if the cursor is no longer restricted. One that is
// not valid is built only for a restricted cursor, so plain cursors do not pay for a scan.
void TLDBTableData::EnsureBitmap(TLDBCursor& cursor) {
  TLDBRecordBitmap& bitmap = BitmapOf(*this, cursor);
  if (bitmap.Valid ? bitmap.IsOutdated() : IsFiltered(cursor)) BuildFilterBitmap(cursor);
}

// Marks every matching record by one forward search from the start. The search works through the
// cursor itself, so position and buffer are put aside first and restored on both ways out.
void TLDBTableData::BuildFilterBitmap(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  TLDBRecordBitmap& bitmap = BitmapOf(*this, cursor);
  bitmap.Clear();
  bitmap.SetSize(PageIndexToRowNo(SearchSessionIDOf(cursor)));
  if (RecordManager->RecordCount == 0) return;
  const TLDBCursorPosition position = cursor.SavePosition();
  std::uint8_t* const savedBuffer = cursor.CurrentRecordBuffer;
  // Scanned records land in this block, not in the row the caller holds. A cursor without a record
  // size of its own uses the record manager's.
  EngineMemoryBlock fresh(cursor.RecordBufferSize > 0 ? cursor.RecordBufferSize
                                                      : RecordManager->RecordBufferSize,
                          true);
  cursor.CurrentRecordBuffer = fresh.Bytes();
  cursor.Bof = true;
  cursor.Eof = false;
  try {
    FindRecord(cursor, nullptr, true, &bitmap, nullptr, true, true, nullptr);
  } catch (...) {
    // Filters can throw during the scan. Without this the cursor would keep a pointer into
    // `fresh`, which is freed as the exception leaves the method.
    cursor.CurrentRecordBuffer = savedBuffer;
    cursor.RestorePosition(position);
    throw;
  }
  cursor.CurrentRecordBuffer = savedBuffer;
  cursor.RestorePosition(position);
}

// The number depends on the index's keys per page, so PositionToKeyPath must be given the same
// index to get the same path back.
std::int64_t TLDBTableData::KeyPathToPosition(std::int32_t indexID, const TLDBKeyPath& keyPath) {
  return keyPath.ToPositionNumber(IndexManager->GetIndex(indexID).GetKeysPerPage());
}

void TLDBTableData::PositionToKeyPath(std::int32_t indexID, TLDBKeyPath& keyPath,
                                      std::int64_t position) {
  keyPath.FromPositionNumber(position, IndexManager->GetIndex(indexID).GetKeysPerPage());
}

// For a restricted cursor the count is the number of marks, so the first call may scan the table.
// SetRecNo relies on the bitmap being up to date after this call.
std::int64_t TLDBTableData::GetRecordCount(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  if (IsFiltered(cursor)) {
    EnsureBitmap(cursor);
    return cursor.FilterBitmap->GetCount();
  }
  return InternalGetRecordCount(cursor);
}

bool TLDBTableData::Locate(TLDBCursor& cursor, RowPredicate* expression) {
  if (expression == nullptr) throw ELDBException(EngineError::LocateExpressionMissing, "Nil pointer occured");
  TLDBTableLock lock(*this);
  const TLDBCursorPosition position = cursor.SavePosition();
  RecordID found;
  // The search starts from the beginning wherever the cursor stands, and passes no bitmap, so the
  // cursor's filter marks are not altered.
  if (!FindRecord(cursor, expression, false, nullptr, &found, true, true, nullptr)) {
    cursor.RestorePosition(position);
    return false;
  }
  cursor.Bof = cursor.Eof = false;
  cursor.RecordID = found;
  // Reads the found record into the cursor's buffer and tests the filter once more. Any answer but
  // grDone counts as not found and puts the old position back.
  if (GetRecord(cursor, grmCurrent) != grDone) {
    cursor.RestorePosition(position);
    return false;
  }
  return true;
}

// Positions the cursor on the first match for the key in FindKeyBuffer, using the active index.
// Unlike Locate it does not load the record here: on success only RecordID, Bof and Eof change.
bool TLDBTableData::FindKey(TLDBCursor& cursor, ScanConditionKind kind) {
  if (cursor.CurrentIndexID == -1)
    throw ELDBException(EngineError::NoActiveIndexForKeySearch,
                        "No active index is set for Key search. Set Table.IndexName to the "
                        "index on search fields.");
  TLDBTableLock lock(*this);
  TLDBScanSearchCondition condition(true);
  condition.IndexID = cursor.CurrentIndexID;
  condition.Kind = kind;
  condition.KeyFieldCount = cursor.FindKeyFieldCount;
  condition.SetKey(const_cast<std::uint8_t*>(cursor.FindKeyBuffer), cursor.KeyBufferSize);
  const TLDBCursorPosition position = cursor.SavePosition();
  RecordID found;
  if (!FindRecord(cursor, nullptr, false, nullptr, &found, true, true, &condition)) {
    cursor.RestorePosition(position);
    return false;
  }
  cursor.Bof = cursor.Eof = false;
  cursor.RecordID = found;
  return true;
}

void TLDBTableData::SetRecNo(TLDBCursor& cursor, std::int64_t recNo) {
  TLDBTableLock lock(*this);
  // Also builds or renews the bitmap of a restricted cursor, which the branches below use without
  // checking it again.
  const std::int64_t count = GetRecordCount(cursor);
  if (count == 0) return;
  // Record numbers start at 1 and are forced into range: with 50 records, 0 becomes 1 and 80
  // becomes 50. With no records the cursor has already been left as it was.
  recNo = std::clamp<std::int64_t>(recNo, 1, count);
  cursor.Bof = cursor.Eof = false;
  const std::int32_t sessionID = SearchSessionIDOf(cursor);
  const bool filtered = IsFiltered(cursor);
  if (cursor.HasCurrentIndex()) {
    if (filtered) {
      // Marks in index mode yield a key path, which has to be resolved to a RecordID; marks in
      // physical order yield the RecordID directly.
      TLDBKeyPath keyPath;
      cursor.FilterBitmap->GetKeyPathByRecNo(cursor.CurrentIndexID, keyPath, recNo);
      cursor.RecordID = GetRecordIDByKeyPath(sessionID, cursor.CurrentIndexID, keyPath);
    } else {
      cursor.RecordID = IndexManager->GetIndex(cursor.CurrentIndexID).SetRecNo(sessionID, recNo);
    }
  } else if (filtered) {
    cursor.RecordID = cursor.FilterBitmap->GetRecordByRecNo(recNo);
  } else {
    InternalSetRecNo(cursor, recNo);
  }
}

// Inverse of SetRecNo, with the same four cases of index and filter. The answer is -1 when the
// cursor stands on no record, or when an index is active and the record cannot be read.
std::int64_t TLDBTableData::GetRecNo(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  if (cursor.Bof || cursor.Eof || RecordManager->RecordCount == 0) return -1;
  EnsureBitmap(cursor);
  const std::int32_t sessionID = SearchSessionIDOf(cursor);
  const bool filtered = IsFiltered(cursor);
  if (cursor.HasCurrentIndex()) {
    EngineMemoryBlock work(RecordManager->RecordBufferSize, true);
    if (!ReadRecord(sessionID, cursor.RecordID, work.Bytes())) return -1;
    if (filtered) {
      TLDBKeyPath keyPath;
      ReadCurrentKeyPath(sessionID, cursor.CurrentIndexID, keyPath, cursor.RecordID);
      return cursor.FilterBitmap->GetRecNoOfKeyPath(cursor.CurrentIndexID, keyPath);
    }
    return IndexManager->GetIndex(cursor.CurrentIndexID).GetRecNo(sessionID, cursor.RecordID,
                                                                  work.Bytes());
  }
  if (filtered) return cursor.FilterBitmap->GetRecNoOfRecord(cursor.RecordID);
  return InternalGetRecNo(cursor);
}

}  // namespace ldb
