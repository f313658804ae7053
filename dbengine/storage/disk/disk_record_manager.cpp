#include "dbengine/storage/disk/disk_record_manager.h"

#include <cstring>
#include <set>

#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/disk/length_record_page.h"
#include "dbengine/storage/disk/record_at_length.h"
#include "dbengine/storage/disk/small_record_page.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/pages/damaged_page.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/tables/base_field_manager.h"

namespace ldb {
namespace {

constexpr auto kRecordPageType = static_cast<std::uint8_t>(PageType::TableRecord);
// Change counters above this mark pages that were freed or could not be read.
constexpr std::int32_t kHighestLiveChangeCounter = 2147483645;
constexpr std::int32_t kNoSlot = TLDBSmallRecordPage::kNoSlot;
static_assert(TLDBLengthRecordPage::kNoSlot == kNoSlot);

}  // namespace

TLDBDiskRecordManager::TLDBDiskRecordManager(TLDBDiskPageManager& pageManager,
                                             const TLDBBaseFieldManager& fieldManager, std::int32_t tableID)
    : pageManager_(pageManager), fieldManager_(fieldManager), tableID_(tableID), pageIndex_(pageManager) {}

void TLDBDiskRecordManager::SetRecordGeometry(std::int32_t recordBufferSize, std::int32_t storedRecordSize) {
  RecordBufferSize = recordBufferSize;
  storedRecordSize_ = storedRecordSize;
  packBuffer_.assign(static_cast<std::size_t>(storedRecordSize), 0);
  ApplyLayout(TLDBLengthRecordPage::Takes(pageManager_.PageDataSize(), storedRecordSize) ? RecordLayout::AtLength
                                                                                         : RecordLayout::FixedSlots);
  RecordCount = 0;
  ChangeCounter = 0;
}

void TLDBDiskRecordManager::ApplyLayout(RecordLayout layout) {
  // A page of records at their length holds as many as their least room lets it; whether the
  // next one fits is for the page to tell.
  const std::int32_t dataSize = pageManager_.PageDataSize();
  const std::int32_t slots = layout == RecordLayout::AtLength
                                 ? TLDBLengthRecordPage::MostEntries(dataSize)
                                 : TLDBSmallRecordPage::SlotsPerPage(dataSize, storedRecordSize_);
  if (slots <= 0)
    throw ELDBException(EngineError::RecordTooLargeForPage,
                        "Cannot create table. Record is too large to fit in current database page. Please increase "
                        "page size of database file or decrease record size");
  layout_ = layout;
  if (layout == RecordLayout::AtLength) atLength_.emplace(fieldManager_.FieldDefs);
  else atLength_.reset();
  slotsPerPage_ = slots;
  pageIndex_.MaxRecordsPerPage = slots;
  pageIndex_.RecordsOfAFullPage = 0;
  ForgetPageIndexAnswers();
}

void TLDBDiskRecordManager::LoadLayout(TLDBStream& stream) {
  if (stream.GetPosition() >= stream.GetSize()) {
    ApplyLayout(RecordLayout::FixedSlots);
    return;
  }
  std::uint8_t mark = 0;
  ReadStreamBuffer(&mark, sizeof mark, stream, EngineError::CannotStreamStorageRoot);
  if (mark > static_cast<std::uint8_t>(RecordLayout::AtLength) ||
      (mark == static_cast<std::uint8_t>(RecordLayout::AtLength) &&
       !TLDBLengthRecordPage::Takes(pageManager_.PageDataSize(), storedRecordSize_)))
    throw ELDBException(EngineError::DamagedPage, "The table's definitions mark a record layout it cannot have");
  ApplyLayout(static_cast<RecordLayout>(mark));
}

void TLDBDiskRecordManager::SaveLayout(TLDBStream& stream) const {
  const auto mark = static_cast<std::uint8_t>(layout_);
  WriteStreamBuffer(&mark, sizeof mark, stream, EngineError::CannotStreamStorageRoot);
}

void TLDBDiskRecordManager::LoadHeaderPart(const std::uint8_t* buffer, std::int32_t& position) {
  ChangeCounter = LoadLE<std::int32_t>(buffer + position);
  RecordCount = LoadLE<std::int32_t>(buffer + position + 4);
  position += 8;
}

void TLDBDiskRecordManager::SaveHeaderPart(std::uint8_t* buffer, std::int32_t& position) const {
  StoreLE<std::int32_t>(buffer + position, ChangeCounter);
  StoreLE<std::int32_t>(buffer + position + 4, static_cast<std::int32_t>(RecordCount));
  position += 8;
}

void TLDBDiskRecordManager::LoadIndexRoot(TLDBStream& stream) {
  std::int32_t root = -1;
  ReadStreamBuffer(&root, sizeof root, stream, EngineError::CannotStreamStorageRoot);
  ForgetPageIndexAnswers();
  pageIndex_.SetRootPageNo(root);
}

void TLDBDiskRecordManager::SaveIndexRoot(TLDBStream& stream) const {
  const std::int32_t root = pageIndex_.RootPageNo();
  WriteStreamBuffer(&root, sizeof root, stream, EngineError::CannotStreamStorageRoot);
}

void TLDBDiskRecordManager::DropRecords(std::int32_t sessionID) {
  ForgetPageIndexAnswers();
  EmptyTable(sessionID);
  if (pageIndex_.RootPageNo() != -1) pageIndex_.DropIndex(sessionID);
}

template <class Work>
auto TLDBDiskRecordManager::OnView(TLDBPage& page, Work&& work) {
  if (layout_ == RecordLayout::AtLength) {
    TLDBLengthRecordPage view(page);
    return work(view);
  }
  TLDBSmallRecordPage view(page, storedRecordSize_, slotsPerPage_);
  return work(view);
}

template <class Work>
auto TLDBDiskRecordManager::WithPinnedPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, pageNo, kRecordPageType));
  if (!PassesPageCheck(*page)) ThrowDamagedPage(pageNo);
  return work(*page);
}

template <class Work>
auto TLDBDiskRecordManager::WithPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  return WithPinnedPage(sessionID, pageNo,
                        [&](TLDBPage& page) { return OnView(page, [&](auto& view) { return work(page, view); }); });
}

template <class Work>
auto TLDBDiskRecordManager::WithLengthPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  return WithPinnedPage(sessionID, pageNo, [&](TLDBPage& page) {
    TLDBLengthRecordPage view(page);
    return work(view);
  });
}

template <class Work>
auto TLDBDiskRecordManager::ReadingPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  if (HeldPageServes(sessionID, pageNo)) return OnView(*heldPage_.Page, work);
  return WithPage(sessionID, pageNo, [&](TLDBPage& page, auto& view) {
    // Taken while the page is pinned: should its release change the lists, the page is
    // not used again unpinned.
    heldPage_ = {&page, sessionID, pageNo, pageManager_.PageListGeneration()};
    return work(view);
  });
}

bool TLDBDiskRecordManager::HeldPageServes(std::int32_t sessionID, std::int32_t pageNo) const {
  // The generation is compared first: a page it no longer vouches for may be gone.
  return heldPage_.Page != nullptr && heldPage_.Generation == pageManager_.PageListGeneration() &&
         heldPage_.PageNo == pageNo && heldPage_.SessionID == sessionID && !pageManager_.MultiUser();
}

template <class Pick>
std::int32_t TLDBDiskRecordManager::SlotOn(std::int32_t sessionID, std::int32_t pageNo, Pick&& pick) {
  try {
    return ReadingPage(sessionID, pageNo, [&](auto& view) { return pick(view); });
  } catch (const ELDBException&) {
    if (!ReadsLeniently()) throw;
    return kNoSlot;
  }
}

bool TLDBDiskRecordManager::RecordFromPage(std::int32_t sessionID, std::optional<std::int32_t> pageNo, bool forward,
                                           RecordID& recordID) {
  for (; pageNo; pageNo = forward ? pageIndex_.NextPage(sessionID, *pageNo) : pageIndex_.PriorPage(sessionID, *pageNo)) {
    const auto slot = SlotOn(sessionID, *pageNo, [&](const auto& view) -> std::int32_t {
      // The slots in use and the count the page list keeps must agree, or a damaged bitmap
      // would add rows that were never written or drop rows unseen.
      if (!ReadsLeniently() && view.CountRecords() != ListedCount(sessionID, *pageNo)) ThrowDamagedPage(*pageNo);
      return forward ? view.FirstSlot() : view.LastSlot();
    });
    if (slot != kNoSlot) {
      recordID = RecordID{*pageNo, static_cast<std::uint16_t>(slot)};
      return true;
    }
    // A listed page holds at least one record; one without is damaged.
    if (!ReadsLeniently()) ThrowDamagedPage(*pageNo);
  }
  return false;
}

std::int64_t TLDBDiskRecordManager::ListedCount(std::int32_t sessionID, std::int32_t pageNo) {
  TLDBKeyPath path;
  return pageIndex_.FindPage(sessionID, pageNo, path) ? pageIndex_.GetValue(sessionID, path) : -1;
}

bool TLDBDiskRecordManager::ReadsLeniently() const { return pageManager_.File().FreeSpace().GetSkipPageChecks(); }

[[gnu::hot]] bool TLDBDiskRecordManager::PassesPageCheck(const TLDBPage& page) const {
  // Files of the old format keep no owner in their pages; a repair reads what it can.
  if (ReadsLeniently() ||
      pageManager_.File().GetDatabaseHeader().FormatVersion < DatabaseFileHeader::kOldFormatBelow)
    return true;
  return page.ChangeCounter() <= kHighestLiveChangeCounter && page.PageType() == kRecordPageType &&
         page.TableID() == tableID_;
}

TLDBDiskRecordManager::PageIndexAnswer TLDBDiskRecordManager::AnswerFound(bool known, std::int32_t sessionID,
                                                                          std::int32_t pageNo) const {
  return {known, sessionID, pageNo, pageManager_.ChangeGeneration(), pageManager_.SettledReadView()};
}

[[gnu::hot]] bool TLDBDiskRecordManager::Holds(const PageIndexAnswer& answer, std::int32_t sessionID) const {
  if (!answer.Known || answer.SessionID != sessionID) return false;
  // Of a file other programs share, only in a settled read of the view the answer was found
  // in: no other program has changed the index since.
  if (pageManager_.MultiUser() && (answer.View == 0 || answer.View != pageManager_.SettledReadView())) return false;
  // The session's own commits store the index as it saw it: a session committing row after
  // row keeps what it learnt of the index. Another session's commit or any rollback does not.
  return pageManager_.OnlyCommitsOfSince(sessionID, answer.Generation);
}

[[gnu::hot]] bool TLDBDiskRecordManager::IsListed(std::int32_t sessionID, std::int32_t pageNo) {
  if (Holds(listedPage_, sessionID) && listedPage_.PageNo == pageNo) return true;
  if (!pageIndex_.FindPage(sessionID, pageNo, listedPath_)) return false;
  listedPage_ = AnswerFound(true, sessionID, pageNo);
  return true;
}

std::optional<std::int32_t> TLDBDiskRecordManager::PageWithFreeSlot(std::int32_t sessionID) {
  // The search would give the same page again while only that page's records have grown.
  if (Holds(roomPage_, sessionID)) return roomPage_.PageNo;
  if (Holds(noRoom_, sessionID)) return std::nullopt;
  const auto found = pageIndex_.FindPageWithFreeSlot(sessionID, &roomPath_);
  roomPage_ = AnswerFound(found.has_value(), sessionID, found.value_or(0));
  noRoom_ = AnswerFound(!found.has_value(), sessionID, 0);
  return found;
}

void TLDBDiskRecordManager::EmptyTable(std::int32_t sessionID) {
  ForgetPageIndexAnswers();
  if (pageIndex_.RootPageNo() != -1) {
    for (const std::int32_t pageNo : UnlistedPagesOfMovedRecords(sessionID)) pageManager_.RemovePage(sessionID, pageNo);
    for (auto pageNo = pageIndex_.FirstPage(sessionID); pageNo; pageNo = pageIndex_.NextPage(sessionID, *pageNo))
      pageManager_.RemovePage(sessionID, *pageNo);
    pageIndex_.EmptyIndex(sessionID);
  }
  RecordCount = 0;
  ChangeCounter = 0;
}

std::int32_t TLDBDiskRecordManager::PackForStorage(const std::uint8_t* recordBuffer) {
  if (atLength_) return atLength_->Pack(recordBuffer, packBuffer_.data());
  fieldManager_.PackRecord(recordBuffer, packBuffer_.data());
  return storedRecordSize_;
}

bool TLDBDiskRecordManager::UnpackEntry(const RecordEntry& entry, std::uint8_t* recordBuffer) const {
  if (atLength_) return atLength_->Unpack(entry.Bytes, entry.Length, recordBuffer, WholeRecordForm::Memory);
  fieldManager_.UnpackRecord(entry.Bytes, recordBuffer);
  return true;
}

std::optional<RecordID> TLDBDiskRecordManager::AddToPage(TLDBPage& page, bool added, RecordEntryKind kind,
                                                         std::int32_t length) {
  if (added) page.SetTableID(tableID_);
  if (!PassesPageCheck(page)) ThrowDamagedPage(page.PageNo);
  if (layout_ == RecordLayout::FixedSlots)
    return TLDBSmallRecordPage(page, storedRecordSize_, slotsPerPage_).AddRecord(packBuffer_.data());
  TLDBLengthRecordPage view(page);
  const auto slot = view.Add(kind, packBuffer_.data(), length);
  if (slot) return RecordID{page.PageNo, *slot};
  // The search for room gives pages with fewer records than this one could take.
  pageIndex_.RecordsOfAFullPage = static_cast<std::int32_t>(view.CountRecords());
  return std::nullopt;
}

bool TLDBDiskRecordManager::InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                                         RecordID& recordID) {
  try {
    const std::int32_t length = PackForStorage(recordBuffer);
    // The page the index gives may lack the bytes of a record at its length: then a new page.
    auto withRoom = PageWithFreeSlot(sessionID);
    // The record's page stays pinned until the page index counts the record, which may read
    // pages of the index: should that fail, the record leaves the page again without a read.
    std::optional<TLDBPinnedPage> page;
    std::optional<RecordID> added;
    if (withRoom) {
      page.emplace(pageManager_, pageManager_.GetPage(sessionID, *withRoom, kRecordPageType));
      added = AddToPage(**page, false, RecordEntryKind::Record, length);
    }
    if (!added) {
      roomPage_.Known = false;
      withRoom.reset();
      page.reset();
      page.emplace(pageManager_, pageManager_.AddPage(sessionID, kRecordPageType));
      added = AddToPage(**page, true, RecordEntryKind::Record, length);
    }
    recordID = *added;
    listedPage_.Known = false;
    lastPage_.Known = false;
    try {
      CountNewRecord(sessionID, recordID.PageNo, withRoom.has_value());
    } catch (const ELDBException&) {
      ForgetPageIndexAnswers();
      if (withRoom)
        RemoveFromPage(**page, recordID);
      else
        pageManager_.RemovePage(sessionID, recordID.PageNo);
      throw;
    }
  } catch (const ELDBException&) {
    // The caller throws the session's page changes away on a false result.
    return false;
  }
  ++RecordCount;
  ++ChangeCounter;
  return true;
}

bool TLDBDiskRecordManager::UpdateRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                                         const RecordID& recordID) {
  if (!IsListedForReading(sessionID, recordID.PageNo)) return false;
  const std::int32_t length = PackForStorage(recordBuffer);
  const bool written =
      layout_ == RecordLayout::AtLength
          ? UpdateAtLength(sessionID, recordID, length)
          : WithPinnedPage(sessionID, recordID.PageNo, [&](TLDBPage& page) {
              TLDBSmallRecordPage view(page, storedRecordSize_, slotsPerPage_);
              return view.WriteRecord(packBuffer_.data(), recordID);
            });
  if (written) ++ChangeCounter;
  return written;
}

bool TLDBDiskRecordManager::UpdateAtLength(std::int32_t sessionID, const RecordID& recordID, std::int32_t length) {
  // At home, where a forward turns back into the record when the page has room again.
  std::optional<RecordID> movedTo;
  enum class AtHome { Absent, Written, NoRoom };
  const AtHome atHome = WithLengthPage(sessionID, recordID.PageNo, [&](TLDBLengthRecordPage& view) {
    const auto entry = view.EntryAt(recordID.RowNo);
    if (!entry || entry->Kind == RecordEntryKind::Moved) return AtHome::Absent;
    if (entry->Kind == RecordEntryKind::Forward) movedTo = TLDBLengthRecordPage::ForwardTarget(*entry);
    return view.Replace(recordID.RowNo, RecordEntryKind::Record, packBuffer_.data(), length) ? AtHome::Written
                                                                                              : AtHome::NoRoom;
  });
  if (atHome == AtHome::Absent) return false;
  if (atHome == AtHome::Written) {
    if (movedTo) RemoveMoved(sessionID, *movedTo);
    return true;
  }
  // Where it went, when that page has room.
  if (movedTo && WithLengthPage(sessionID, movedTo->PageNo, [&](TLDBLengthRecordPage& view) {
        if (!view.HoldsMovedAt(movedTo->RowNo)) ThrowDamagedPage(movedTo->PageNo);
        return view.Replace(movedTo->RowNo, RecordEntryKind::Moved, packBuffer_.data(), length);
      }))
    return true;
  const RecordID placed = PlaceMoved(sessionID, length, recordID.PageNo);
  if (movedTo) RemoveMoved(sessionID, *movedTo);
  WriteForward(sessionID, recordID, placed);
  return true;
}

RecordID TLDBDiskRecordManager::PlaceMoved(std::int32_t sessionID, std::int32_t length, std::int32_t home) {
  // The page the last moved record went to, the page the index gives for new records, or a
  // new page; never the home page, which has no room.
  for (const bool remembered : {true, false}) {
    const std::optional<std::int32_t> pageNo =
        remembered ? (Holds(movedPage_, sessionID) ? std::optional<std::int32_t>(movedPage_.PageNo) : std::nullopt)
                   : PageWithFreeSlot(sessionID);
    if (!pageNo || *pageNo == home) continue;
    const TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, *pageNo, kRecordPageType));
    if (const auto placed = AddToPage(*page, false, RecordEntryKind::Moved, length)) {
      movedPage_ = AnswerFound(true, sessionID, placed->PageNo);
      return *placed;
    }
    if (!remembered) roomPage_.Known = false;
  }
  const TLDBPinnedPage page(pageManager_, pageManager_.AddPage(sessionID, kRecordPageType));
  const auto placed = AddToPage(*page, true, RecordEntryKind::Moved, length);
  if (!placed) ThrowDamagedPage(home);  // a new page takes any record the table can have
  movedPage_ = AnswerFound(true, sessionID, placed->PageNo);
  return *placed;
}

void TLDBDiskRecordManager::RemoveMoved(std::int32_t sessionID, const RecordID& movedTo) {
  const bool emptied = WithLengthPage(sessionID, movedTo.PageNo, [&](TLDBLengthRecordPage& view) {
    if (!view.HoldsMovedAt(movedTo.RowNo)) ThrowDamagedPage(movedTo.PageNo);
    view.Remove(movedTo.RowNo);
    return !view.HoldsEntries();
  });
  // A page without entries holds no record at its home either, so the index does not list it.
  if (!emptied) return;
  if (movedPage_.PageNo == movedTo.PageNo) movedPage_.Known = false;
  pageManager_.RemovePage(sessionID, movedTo.PageNo);
}

void TLDBDiskRecordManager::WriteForward(std::int32_t sessionID, const RecordID& recordID, const RecordID& movedTo) {
  std::uint8_t forward[TLDBLengthRecordPage::kForwardSize];
  movedTo.Store(forward);
  WithLengthPage(sessionID, recordID.PageNo, [&](TLDBLengthRecordPage& view) {
    // Every entry has the room of a forward.
    if (!view.Replace(recordID.RowNo, RecordEntryKind::Forward, forward, TLDBLengthRecordPage::kForwardSize))
      ThrowDamagedPage(recordID.PageNo);
  });
}

std::vector<std::int32_t> TLDBDiskRecordManager::UnlistedPagesOfMovedRecords(std::int32_t sessionID) {
  if (layout_ != RecordLayout::AtLength) return {};
  std::set<std::int32_t> listed;
  std::set<std::int32_t> moved;
  for (auto pageNo = pageIndex_.FirstPage(sessionID); pageNo; pageNo = pageIndex_.NextPage(sessionID, *pageNo)) {
    listed.insert(*pageNo);
    WithLengthPage(sessionID, *pageNo, [&](TLDBLengthRecordPage& view) {
      for (std::int32_t slot = view.FirstSlot(); slot != kNoSlot; slot = view.NextSlot(slot))
        if (const auto entry = view.EntryAt(slot); entry->Kind == RecordEntryKind::Forward)
          moved.insert(TLDBLengthRecordPage::ForwardTarget(*entry).PageNo);
    });
  }
  std::vector<std::int32_t> unlisted;
  for (const std::int32_t pageNo : moved)
    if (listed.count(pageNo) == 0) unlisted.push_back(pageNo);
  return unlisted;
}

bool TLDBDiskRecordManager::DeleteRecord(std::int32_t sessionID, const RecordID& recordID) {
  if (!IsListed(sessionID, recordID.PageNo)) return false;
  // Everything the deletion changes is read before the first change: the record's page, and
  // the page a moved record went to, stay pinned while the page index, whose change reads
  // pages of its own, takes the record off first. A read that fails on the way leaves the
  // record, its pages and their count in the index as they were, for the transaction to go on.
  TLDBPinnedPage home(pageManager_, pageManager_.GetPage(sessionID, recordID.PageNo, kRecordPageType));
  if (!PassesPageCheck(*home)) ThrowDamagedPage(recordID.PageNo);
  std::optional<RecordID> movedTo;
  const bool present = OnView(*home, [&](const auto& view) {
    const auto entry = view.EntryAt(recordID.RowNo);
    if (!entry || entry->Kind == RecordEntryKind::Moved) return false;
    if (entry->Kind == RecordEntryKind::Forward) movedTo = TLDBLengthRecordPage::ForwardTarget(*entry);
    return true;
  });
  if (!present) return false;
  // Never the home page: a record moves only when its home has no room for it.
  std::optional<TLDBPinnedPage> moved;
  if (movedTo) {
    moved.emplace(pageManager_, pageManager_.GetPage(sessionID, movedTo->PageNo, kRecordPageType));
    if (!PassesPageCheck(**moved) || !TLDBLengthRecordPage(**moved).HoldsMovedAt(movedTo->RowNo))
      ThrowDamagedPage(movedTo->PageNo);
  }
  // A page keeping records stays listed: deleting the rest of its records, and the walk that
  // finds them, ask the index no more about it. No page leaves the index then, so what reads
  // learnt of the listed pages, and the highest of them, holds too.
  const PageIndexAnswer listed = listedPage_;
  const PageIndexAnswer readPages = readPages_;
  const PageIndexAnswer lastPage = lastPage_;
  ForgetPageIndexAnswers();
  // The path the listing check found leads to the page's entry while the page keeps records
  // (a path the tree's changes since moved is told by the entry it leads to); the last record
  // takes the page's entry out of the tree.
  if (!pageIndex_.RemoveRecordAt(sessionID, listedPath_, recordID.PageNo))
    pageIndex_.RemoveRecord(sessionID, recordID.PageNo);
  // The page keeps no record at its home (it has left the index), or nothing at all (it goes).
  const PageLeft left = RemoveFromPage(*home, recordID);
  if (movedTo) RemoveMoved(sessionID, *movedTo);
  if (!left.Entries)
    pageManager_.RemovePage(sessionID, recordID.PageNo);
  else if (left.Records) {
    listedPage_ = listed;
    readPages_ = readPages;
    lastPage_ = lastPage;
  }
  --RecordCount;
  ++ChangeCounter;
  return true;
}

TLDBDiskRecordManager::PageLeft TLDBDiskRecordManager::RemoveFromPage(TLDBPage& page, const RecordID& recordID) {
  if (layout_ == RecordLayout::FixedSlots) {
    TLDBSmallRecordPage view(page, storedRecordSize_, slotsPerPage_);
    view.RemoveRecord(recordID);
    const bool records = view.HoldsRecords();
    return {records, records};
  }
  TLDBLengthRecordPage view(page);
  view.Remove(recordID.RowNo);
  return {view.HoldsRecords(), view.HoldsEntries()};
}

void TLDBDiskRecordManager::GetRecord(std::int32_t sessionID, GetRecordRequest& request) {
  ServeInPhysicalOrder(sessionID, request, *this);
}

[[gnu::hot]] bool TLDBDiskRecordManager::ReadRecordAt(std::int32_t sessionID, const RecordID& recordID,
                                         std::uint8_t* recordBuffer) {
  return RecordCount != 0 && CopyRecord(sessionID, recordID, recordBuffer);
}

void TLDBDiskRecordManager::ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                                          const std::function<void(const RecordID&)>& visit) {
  if (RecordCount == 0 || pageIndex_.RootPageNo() == -1) return;
  const auto recordSize = static_cast<std::size_t>(RecordBufferSize);
  PageRecords records;
  for (auto pageNo = pageIndex_.FirstPage(sessionID); pageNo; pageNo = pageIndex_.NextPage(sessionID, *pageNo)) {
    ReadPageRecords(sessionID, *pageNo, records);
    for (std::size_t i = 0; i < records.Slots.size(); ++i) {
      std::memcpy(recordBuffer, records.Bytes.data() + i * recordSize, recordSize);
      visit(RecordID{*pageNo, records.Slots[i]});
    }
  }
}

void TLDBDiskRecordManager::ReadPageRecords(std::int32_t sessionID, std::int32_t pageNo, PageRecords& records) {
  const auto recordSize = static_cast<std::size_t>(RecordBufferSize);
  records.Slots.clear();
  records.Moved.clear();
  try {
    WithPage(sessionID, pageNo, [&](TLDBPage&, const auto& view) {
      // The slots in use and the count the page list keeps must agree, or a damaged bitmap
      // would add rows that were never written or drop rows unseen.
      if (!ReadsLeniently() && view.CountRecords() != ListedCount(sessionID, pageNo)) ThrowDamagedPage(pageNo);
      for (std::int32_t slot = view.FirstSlot(); slot != kNoSlot; slot = view.NextSlot(slot)) {
        const std::size_t place = records.Slots.size();
        if (records.Bytes.size() < (place + 1) * recordSize) records.Bytes.resize((place + 1) * recordSize * 2);
        const RecordID recordID{pageNo, static_cast<std::uint16_t>(slot)};
        RecordID movedTo;
        const HomeRead read = ReadHome(view, recordID, records.Bytes.data() + place * recordSize, movedTo);
        if (read == HomeRead::Absent) continue;
        if (read == HomeRead::Forwarded) records.Moved.emplace_back(place, movedTo);
        records.Slots.push_back(recordID.RowNo);
      }
    });
  } catch (const ELDBException&) {
    if (!ReadsLeniently()) throw;
    records.Slots.clear();
    return;
  }
  // A listed page holds at least one record; one without is damaged.
  if (records.Slots.empty() && !ReadsLeniently()) ThrowDamagedPage(pageNo);
  // A moved record that cannot be read (only while the file is read leniently) is left out.
  std::size_t kept = 0;
  std::size_t nextMoved = 0;
  for (std::size_t place = 0; place < records.Slots.size(); ++place) {
    std::uint8_t* record = records.Bytes.data() + place * recordSize;
    if (nextMoved < records.Moved.size() && records.Moved[nextMoved].first == place &&
        !ReadMoved(sessionID, records.Moved[nextMoved++].second, record))
      continue;
    if (kept != place) {
      records.Slots[kept] = records.Slots[place];
      std::memcpy(records.Bytes.data() + kept * recordSize, record, recordSize);
    }
    ++kept;
  }
  records.Slots.resize(kept);
}

std::int64_t TLDBDiskRecordManager::GetApproxRecNo(std::int32_t, const RecordID&) { return RecordCount / 2; }

bool TLDBDiskRecordManager::FirstRecord(std::int32_t sessionID, RecordID& recordID) {
  if (pageIndex_.RootPageNo() == -1) return false;
  return RecordFromPage(sessionID, pageIndex_.FirstPage(sessionID), true, recordID);
}

bool TLDBDiskRecordManager::LastRecord(std::int32_t sessionID, RecordID& recordID) {
  if (pageIndex_.RootPageNo() == -1) return false;
  return RecordFromPage(sessionID, pageIndex_.LastPage(sessionID), false, recordID);
}

bool TLDBDiskRecordManager::NextRecord(std::int32_t sessionID, RecordID& recordID) {
  std::optional<std::int32_t> pageNo;
  if (IsListed(sessionID, recordID.PageNo)) {
    const auto slot =
        SlotOn(sessionID, recordID.PageNo, [&](const auto& view) { return view.NextSlot(recordID.RowNo); });
    if (slot != kNoSlot) {
      recordID.RowNo = static_cast<std::uint16_t>(slot);
      return true;
    }
    pageNo = pageIndex_.NextPage(sessionID, recordID.PageNo);
  } else {
    // The record's page went with its last record: the next listed page follows it.
    for (pageNo = pageIndex_.FirstPage(sessionID); pageNo && *pageNo < recordID.PageNo;
         pageNo = pageIndex_.NextPage(sessionID, *pageNo)) {
    }
  }
  return RecordFromPage(sessionID, pageNo, true, recordID);
}

GetRecordResult TLDBDiskRecordManager::ReadNextRecord(std::int32_t sessionID, RecordID& recordID,
                                                      std::uint8_t* recordBuffer) {
  if (IsListed(sessionID, recordID.PageNo)) {
    HomeRead read = HomeRead::Absent;
    RecordID movedTo;
    const auto slot = SlotOn(sessionID, recordID.PageNo, [&](const auto& view) {
      const std::int32_t next = view.NextSlot(recordID.RowNo);
      if (next == kNoSlot) return next;
      read = ReadHome(view, RecordID{recordID.PageNo, static_cast<std::uint16_t>(next)}, recordBuffer, movedTo);
      return next;
    });
    if (slot != kNoSlot) {
      recordID.RowNo = static_cast<std::uint16_t>(slot);
      if (read == HomeRead::Forwarded)
        read = ReadMoved(sessionID, movedTo, recordBuffer) ? HomeRead::Read : HomeRead::Absent;
      return read == HomeRead::Read ? grDone : grNotFound;
    }
  }
  // The walk goes on to a later page.
  return PhysicalRecordOrder::ReadNextRecord(sessionID, recordID, recordBuffer);
}

bool TLDBDiskRecordManager::PriorRecord(std::int32_t sessionID, RecordID& recordID) {
  std::optional<std::int32_t> pageNo;
  if (IsListed(sessionID, recordID.PageNo)) {
    const auto slot = SlotOn(sessionID, recordID.PageNo,
                             [&](const auto& view) { return view.PriorSlot(recordID.RowNo); });
    if (slot != kNoSlot) {
      recordID.RowNo = static_cast<std::uint16_t>(slot);
      return true;
    }
    pageNo = pageIndex_.PriorPage(sessionID, recordID.PageNo);
  } else {
    for (pageNo = pageIndex_.LastPage(sessionID); pageNo && *pageNo > recordID.PageNo;
         pageNo = pageIndex_.PriorPage(sessionID, *pageNo)) {
    }
  }
  return RecordFromPage(sessionID, pageNo, false, recordID);
}

[[gnu::hot]] bool TLDBDiskRecordManager::IsListedForReading(std::int32_t sessionID, std::int32_t pageNo) {
  // Page numbers beyond this are asked every time rather than remembered.
  constexpr std::int32_t kRememberedPages = 1 << 24;
  if (!Holds(readPages_, sessionID)) {
    readListed_.clear();
    readPages_ = AnswerFound(true, sessionID, 0);
  }
  const bool remembered = pageNo >= 0 && pageNo < kRememberedPages;
  const auto slot = static_cast<std::size_t>(pageNo);
  if (remembered && slot < readListed_.size() && readListed_[slot]) return true;
  if (!IsListed(sessionID, pageNo)) return false;
  if (remembered) {
    if (slot >= readListed_.size()) readListed_.resize(slot + 1);
    readListed_[slot] = true;
  }
  return true;
}

[[gnu::hot]]
bool TLDBDiskRecordManager::CopyRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) {
  const bool heldListed = heldPage_.Listed && HeldPageServes(sessionID, recordID.PageNo);
  if (heldListed && recordBuffer != nullptr && atLength_)
    if (const std::optional<bool> read = UnpackInOnePiece(*heldPage_.Page, recordID, recordBuffer)) return *read;
  if (!heldListed && !IsListedForReading(sessionID, recordID.PageNo)) return false;
  const bool read = CopyFoundRecord(sessionID, recordID, recordBuffer);
  if (!heldListed && HeldPageServes(sessionID, recordID.PageNo)) heldPage_.Listed = true;
  return read;
}

[[gnu::hot]] bool TLDBDiskRecordManager::CopyFoundRecord(std::int32_t sessionID, const RecordID& recordID,
                                            std::uint8_t* recordBuffer) {
  // The page index gave the page, or was just asked about it.
  try {
    if (recordBuffer != nullptr && atLength_)
      if (const std::optional<bool> read = ReadInOnePiece(sessionID, recordID, recordBuffer)) return *read;
    RecordID movedTo;
    const HomeRead read = ReadingPage(sessionID, recordID.PageNo,
                                      [&](auto& view) { return ReadHome(view, recordID, recordBuffer, movedTo); });
    return read == HomeRead::Read || (read == HomeRead::Forwarded && ReadMoved(sessionID, movedTo, recordBuffer));
  } catch (const ELDBException&) {
    if (!ReadsLeniently()) throw;
    return false;
  }
}

[[gnu::hot]] std::optional<bool> TLDBDiskRecordManager::ReadInOnePiece(std::int32_t sessionID, const RecordID& recordID,
                                                          std::uint8_t* recordBuffer) {
  if (HeldPageServes(sessionID, recordID.PageNo)) return UnpackInOnePiece(*heldPage_.Page, recordID, recordBuffer);
  const TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, recordID.PageNo, kRecordPageType));
  if (!PassesPageCheck(*page)) ThrowDamagedPage(recordID.PageNo);
  // Taken while the page is pinned: should its release change the lists, the page is not
  // used again unpinned.
  heldPage_ = {&*page, sessionID, recordID.PageNo, pageManager_.PageListGeneration()};
  return UnpackInOnePiece(*page, recordID, recordBuffer);
}

[[gnu::hot]] std::optional<bool> TLDBDiskRecordManager::UnpackInOnePiece(TLDBPage& page, const RecordID& recordID,
                                                            std::uint8_t* recordBuffer) const {
  try {
    const TLDBLengthRecordPage view(page);
    const std::optional<RecordEntry> entry = view.EntryAt(recordID.RowNo);
    if (!entry || entry->Kind == RecordEntryKind::Moved) return false;
    if (entry->Kind == RecordEntryKind::Record && atLength_->Unpack(entry->Bytes, entry->Length, recordBuffer,
                                                                    WholeRecordForm::Memory))
      return true;
  } catch (const ELDBException&) {
    // The general way tells a damaged page as the file is read.
  }
  return std::nullopt;
}

template <class View>
TLDBDiskRecordManager::HomeRead TLDBDiskRecordManager::ReadHome(const View& view, const RecordID& recordID,
                                                                std::uint8_t* recordBuffer, RecordID& movedTo) const {
  const std::optional<RecordEntry> entry = view.EntryAt(recordID.RowNo);
  if (!entry || entry->Kind == RecordEntryKind::Moved) return HomeRead::Absent;
  if (entry->Kind == RecordEntryKind::Forward) {
    movedTo = TLDBLengthRecordPage::ForwardTarget(*entry);
    return HomeRead::Forwarded;
  }
  // Unpacked from the page itself, which nothing changes meanwhile.
  if (recordBuffer == nullptr || UnpackEntry(*entry, recordBuffer)) return HomeRead::Read;
  if (!ReadsLeniently()) ThrowDamagedPage(recordID.PageNo);
  return HomeRead::Absent;
}

bool TLDBDiskRecordManager::ReadMoved(std::int32_t sessionID, const RecordID& movedTo, std::uint8_t* recordBuffer) {
  try {
    return ReadingPage(sessionID, movedTo.PageNo, [&](auto& view) {
      const std::optional<RecordEntry> entry = view.EntryAt(movedTo.RowNo);
      if (!entry || entry->Kind != RecordEntryKind::Moved ||
          (recordBuffer != nullptr && !UnpackEntry(*entry, recordBuffer)))
        ThrowDamagedPage(movedTo.PageNo);
      return true;
    });
  } catch (const ELDBException&) {
    if (!ReadsLeniently()) throw;
    return false;
  }
}

void TLDBDiskRecordManager::CountNewRecord(std::int32_t sessionID, std::int32_t pageNo, bool listed) {
  if (listed) {
    // The page the index gave keeps its entry where the search found it.
    const auto count = pageIndex_.AddRecordAt(sessionID, roomPath_, pageNo);
    if (!count) {
      roomPage_.Known = false;
      pageIndex_.AddRecord(sessionID, pageNo);
    } else if (*count >= slotsPerPage_) {
      roomPage_.Known = false;
    }
    return;
  }
  roomPage_.Known = false;
  pageIndex_.AddRecord(sessionID, pageNo);
  // The search looks at the last listed page first: a new page that is the last one is what
  // it gives next. Telling that reads the index, which may fail once the record is counted:
  // the record stays stored all the same, and the search finds the page's room itself.
  bool last = false;
  try {
    last = slotsPerPage_ > 1 && pageIndex_.GoLast(sessionID, roomPath_) &&
           pageIndex_.GetPageNoAt(sessionID, roomPath_) == pageNo;
  } catch (const ELDBException&) {
  }
  if (last)
    roomPage_ = AnswerFound(true, sessionID, pageNo);
  else
    noRoom_.Known = false;  // the new page's room is for the search to find
}

RecordID TLDBDiskRecordManager::RowNoToRecordID(std::int32_t sessionID, std::int64_t recNo) {
  const auto [pageNo, ordinal] = pageIndex_.RecordNoToPage(sessionID, recNo - 1);
  const auto slot = ReadingPage(sessionID, pageNo, [&](auto& view) { return view.SlotAt(ordinal); });
  return RecordID{pageNo, slot};
}

std::int64_t TLDBDiskRecordManager::RecordIDToRowNo(std::int32_t sessionID, const RecordID& recordID) {
  const std::int32_t before = ReadingPage(
      sessionID, recordID.PageNo, [&](auto& view) { return view.CountRecordsBefore(recordID.RowNo); });
  return pageIndex_.PageToRecordNo(sessionID, recordID.PageNo, before) + 1;
}

[[gnu::hot]] std::int32_t TLDBDiskRecordManager::LastPageNo(std::int32_t sessionID) {
  if (pageIndex_.RootPageNo() == -1) return -1;
  if (Holds(lastPage_, sessionID)) return lastPage_.PageNo;
  const std::int32_t last = pageIndex_.LastPage(sessionID).value_or(-1);
  lastPage_ = AnswerFound(true, sessionID, last);
  return last;
}

}  // namespace ldb
