#include "dbengine/storage/disk/disk_record_manager.h"

#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/disk/disk_page_manager.h"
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

}  // namespace

TLDBDiskRecordManager::TLDBDiskRecordManager(TLDBDiskPageManager& pageManager,
                                             const TLDBBaseFieldManager& fieldManager, std::int32_t tableID)
    : pageManager_(pageManager), fieldManager_(fieldManager), tableID_(tableID), pageIndex_(pageManager) {}

void TLDBDiskRecordManager::SetRecordGeometry(std::int32_t recordBufferSize, std::int32_t storedRecordSize) {
  const std::int32_t slots = TLDBSmallRecordPage::SlotsPerPage(pageManager_.PageDataSize(), storedRecordSize);
  if (slots <= 0)
    throw ELDBException(EngineError::RecordTooLargeForPage,
                        "Cannot create table. Record is too large to fit in current database page. Please increase "
                        "page size of database file or decrease record size");
  RecordBufferSize = recordBufferSize;
  storedRecordSize_ = storedRecordSize;
  slotsPerPage_ = slots;
  pageIndex_.MaxRecordsPerPage = slots;
  packBuffer_.assign(static_cast<std::size_t>(storedRecordSize), 0);
  RecordCount = 0;
  ChangeCounter = 0;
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
auto TLDBDiskRecordManager::WithPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  TLDBPinnedPage page(pageManager_, pageManager_.GetPage(sessionID, pageNo, kRecordPageType));
  if (!PassesPageCheck(*page)) ThrowDamagedPage(pageNo);
  TLDBSmallRecordPage view(*page, storedRecordSize_, slotsPerPage_);
  return work(*page, view);
}

template <class Work>
auto TLDBDiskRecordManager::ReadingPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work) {
  // The generation is compared first: a page it no longer vouches for may be gone.
  if (heldPage_.Page != nullptr && heldPage_.Generation == pageManager_.PageListGeneration() &&
      heldPage_.PageNo == pageNo && heldPage_.SessionID == sessionID && !pageManager_.MultiUser()) {
    TLDBSmallRecordPage view(*heldPage_.Page, storedRecordSize_, slotsPerPage_);
    return work(view);
  }
  return WithPage(sessionID, pageNo, [&](TLDBPage& page, TLDBSmallRecordPage& view) {
    // Taken while the page is pinned: should its release change the lists, the page is
    // not used again unpinned.
    heldPage_ = {&page, sessionID, pageNo, pageManager_.PageListGeneration()};
    return work(view);
  });
}

template <class Pick>
std::int32_t TLDBDiskRecordManager::SlotOn(std::int32_t sessionID, std::int32_t pageNo, Pick&& pick) {
  try {
    return ReadingPage(sessionID, pageNo, [&](TLDBSmallRecordPage& view) { return pick(view); });
  } catch (const ELDBException&) {
    if (!ReadsLeniently()) throw;
    return TLDBSmallRecordPage::kNoSlot;
  }
}

bool TLDBDiskRecordManager::RecordFromPage(std::int32_t sessionID, std::optional<std::int32_t> pageNo, bool forward,
                                           RecordID& recordID) {
  for (; pageNo; pageNo = forward ? pageIndex_.NextPage(sessionID, *pageNo) : pageIndex_.PriorPage(sessionID, *pageNo)) {
    const auto slot = SlotOn(sessionID, *pageNo, [&](const TLDBSmallRecordPage& view) {
      // The slots in use and the count the page list keeps must agree, or a damaged bitmap
      // would add rows that were never written or drop rows unseen.
      if (!ReadsLeniently() && view.CountRecords() != ListedCount(sessionID, *pageNo)) ThrowDamagedPage(*pageNo);
      return forward ? view.FirstSlot() : view.LastSlot();
    });
    if (slot != TLDBSmallRecordPage::kNoSlot) {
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

bool TLDBDiskRecordManager::PassesPageCheck(const TLDBPage& page) const {
  // Files of the old format keep no owner in their pages; a repair reads what it can.
  if (ReadsLeniently() ||
      pageManager_.File().GetDatabaseHeader().FormatVersion < DatabaseFileHeader::kOldFormatBelow)
    return true;
  return page.ChangeCounter() <= kHighestLiveChangeCounter && page.PageType() == kRecordPageType &&
         page.TableID() == tableID_;
}

bool TLDBDiskRecordManager::Holds(const PageIndexAnswer& answer, std::int32_t sessionID) const {
  return answer.Known && answer.SessionID == sessionID && answer.Generation == pageManager_.ChangeGeneration() &&
         !pageManager_.MultiUser();
}

bool TLDBDiskRecordManager::IsListed(std::int32_t sessionID, std::int32_t pageNo) {
  if (Holds(listedPage_, sessionID) && listedPage_.PageNo == pageNo) return true;
  if (!pageIndex_.FindPage(sessionID, pageNo, listedPath_)) return false;
  listedPage_ = {true, sessionID, pageNo, pageManager_.ChangeGeneration()};
  return true;
}

std::optional<std::int32_t> TLDBDiskRecordManager::PageWithFreeSlot(std::int32_t sessionID) {
  // The search would give the same page again while only that page's records have grown.
  if (Holds(roomPage_, sessionID)) return roomPage_.PageNo;
  if (Holds(noRoom_, sessionID)) return std::nullopt;
  const auto found = pageIndex_.FindPageWithFreeSlot(sessionID, &roomPath_);
  roomPage_ = {found.has_value(), sessionID, found.value_or(0), pageManager_.ChangeGeneration()};
  noRoom_ = {!found.has_value(), sessionID, 0, pageManager_.ChangeGeneration()};
  return found;
}

void TLDBDiskRecordManager::EmptyTable(std::int32_t sessionID) {
  ForgetPageIndexAnswers();
  if (pageIndex_.RootPageNo() != -1) {
    for (auto pageNo = pageIndex_.FirstPage(sessionID); pageNo; pageNo = pageIndex_.NextPage(sessionID, *pageNo))
      pageManager_.RemovePage(sessionID, *pageNo);
    pageIndex_.EmptyIndex(sessionID);
  }
  RecordCount = 0;
  ChangeCounter = 0;
}

bool TLDBDiskRecordManager::InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                                         RecordID& recordID) {
  try {
    const auto withRoom = PageWithFreeSlot(sessionID);
    TLDBPage* raw = withRoom ? pageManager_.GetPage(sessionID, *withRoom, kRecordPageType)
                             : pageManager_.AddPage(sessionID, kRecordPageType);
    {
      TLDBPinnedPage page(pageManager_, raw);
      if (!withRoom) page->SetTableID(tableID_);
      if (!PassesPageCheck(*page)) ThrowDamagedPage(page->PageNo);
      TLDBSmallRecordPage view(*page, storedRecordSize_, slotsPerPage_);
      fieldManager_.PackRecord(recordBuffer, packBuffer_.data());
      recordID = view.AddRecord(packBuffer_.data());
    }
    listedPage_.Known = false;
    lastPage_.Known = false;
    CountNewRecord(sessionID, recordID.PageNo, withRoom.has_value());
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
  if (!IsListed(sessionID, recordID.PageNo)) return false;
  const bool written = WithPage(sessionID, recordID.PageNo, [&](TLDBPage&, TLDBSmallRecordPage& view) {
    fieldManager_.PackRecord(recordBuffer, packBuffer_.data());
    return view.WriteRecord(packBuffer_.data(), recordID);
  });
  if (written) ++ChangeCounter;
  return written;
}

bool TLDBDiskRecordManager::DeleteRecord(std::int32_t sessionID, const RecordID& recordID) {
  if (!IsListed(sessionID, recordID.PageNo)) return false;
  bool pageEmptied = false;
  const bool removed = WithPage(sessionID, recordID.PageNo, [&](TLDBPage&, TLDBSmallRecordPage& view) {
    const bool done = view.RemoveRecord(recordID);
    pageEmptied = done && !view.HoldsRecords();
    return done;
  });
  if (!removed) return false;
  // A page keeping records stays listed: deleting the rest of its records, and the walk that
  // finds them, ask the index no more about it.
  const PageIndexAnswer listed = listedPage_;
  ForgetPageIndexAnswers();
  // The path the listing check found leads to the page's entry while the page keeps records
  // (a path the tree's changes since moved is told by the entry it leads to).
  if (pageEmptied || !pageIndex_.RemoveRecordAt(sessionID, listedPath_, recordID.PageNo))
    pageIndex_.RemoveRecord(sessionID, recordID.PageNo);
  if (pageEmptied)
    pageManager_.RemovePage(sessionID, recordID.PageNo);
  else
    listedPage_ = listed;
  --RecordCount;
  ++ChangeCounter;
  return true;
}

void TLDBDiskRecordManager::GetRecord(std::int32_t sessionID, GetRecordRequest& request) {
  ServeInPhysicalOrder(sessionID, request, *this);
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
        SlotOn(sessionID, recordID.PageNo, [&](const TLDBSmallRecordPage& view) { return view.NextSlot(recordID.RowNo); });
    if (slot != TLDBSmallRecordPage::kNoSlot) {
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
    bool read = false;
    const auto slot = SlotOn(sessionID, recordID.PageNo, [&](const TLDBSmallRecordPage& view) {
      const std::int32_t next = view.NextSlot(recordID.RowNo);
      if (next == TLDBSmallRecordPage::kNoSlot) return next;
      // Unpacked from the page itself, which nothing changes meanwhile.
      const std::uint8_t* stored = view.StoredRecord(RecordID{recordID.PageNo, static_cast<std::uint16_t>(next)});
      read = stored != nullptr;
      if (read && recordBuffer != nullptr) fieldManager_.UnpackRecord(stored, recordBuffer);
      return next;
    });
    if (slot != TLDBSmallRecordPage::kNoSlot) {
      recordID.RowNo = static_cast<std::uint16_t>(slot);
      return read ? grDone : grNotFound;
    }
  }
  // The walk goes on to a later page.
  return PhysicalRecordOrder::ReadNextRecord(sessionID, recordID, recordBuffer);
}

bool TLDBDiskRecordManager::PriorRecord(std::int32_t sessionID, RecordID& recordID) {
  std::optional<std::int32_t> pageNo;
  if (IsListed(sessionID, recordID.PageNo)) {
    const auto slot = SlotOn(sessionID, recordID.PageNo,
                             [&](const TLDBSmallRecordPage& view) { return view.PriorSlot(recordID.RowNo); });
    if (slot != TLDBSmallRecordPage::kNoSlot) {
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

bool TLDBDiskRecordManager::IsListedForReading(std::int32_t sessionID, std::int32_t pageNo) {
  // Page numbers beyond this are asked every time rather than remembered.
  constexpr std::int32_t kRememberedPages = 1 << 24;
  if (!Holds(readPages_, sessionID)) {
    readListed_.clear();
    readPages_ = {true, sessionID, 0, pageManager_.ChangeGeneration()};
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

bool TLDBDiskRecordManager::CopyRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) {
  return IsListedForReading(sessionID, recordID.PageNo) && CopyFoundRecord(sessionID, recordID, recordBuffer);
}

bool TLDBDiskRecordManager::CopyFoundRecord(std::int32_t sessionID, const RecordID& recordID,
                                            std::uint8_t* recordBuffer) {
  // The page index gave the page, or was just asked about it.
  try {
    return ReadingPage(sessionID, recordID.PageNo, [&](TLDBSmallRecordPage& view) {
      // Unpacked from the page itself, which nothing changes meanwhile.
      const std::uint8_t* stored = view.StoredRecord(recordID);
      if (stored == nullptr) return false;
      if (recordBuffer != nullptr) fieldManager_.UnpackRecord(stored, recordBuffer);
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
  // it gives next.
  if (slotsPerPage_ > 1 && pageIndex_.GoLast(sessionID, roomPath_) && pageIndex_.GetPageNoAt(sessionID, roomPath_) == pageNo)
    roomPage_ = {true, sessionID, pageNo, pageManager_.ChangeGeneration()};
  else
    noRoom_.Known = false;  // the new page's room is for the search to find
}

RecordID TLDBDiskRecordManager::RowNoToRecordID(std::int32_t sessionID, std::int64_t recNo) {
  const auto [pageNo, ordinal] = pageIndex_.RecordNoToPage(sessionID, recNo - 1);
  const auto slot = ReadingPage(sessionID, pageNo, [&](TLDBSmallRecordPage& view) { return view.SlotAt(ordinal); });
  return RecordID{pageNo, slot};
}

std::int64_t TLDBDiskRecordManager::RecordIDToRowNo(std::int32_t sessionID, const RecordID& recordID) {
  const std::int32_t before = ReadingPage(
      sessionID, recordID.PageNo, [&](TLDBSmallRecordPage& view) { return view.CountRecordsBefore(recordID.RowNo); });
  return pageIndex_.PageToRecordNo(sessionID, recordID.PageNo, before) + 1;
}

std::int32_t TLDBDiskRecordManager::LastPageNo(std::int32_t sessionID) {
  if (pageIndex_.RootPageNo() == -1) return -1;
  if (Holds(lastPage_, sessionID)) return lastPage_.PageNo;
  const std::int32_t last = pageIndex_.LastPage(sessionID).value_or(-1);
  lastPage_ = {true, sessionID, last, pageManager_.ChangeGeneration()};
  return last;
}

}  // namespace ldb
