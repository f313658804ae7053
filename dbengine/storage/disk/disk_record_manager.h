#pragma once
// TLDBDiskRecordManager: the records of one disk table in record pages of the database file,
// each record in a slot of one page, its id (page, slot): at its length behind the page's slot
// directory, or in a fixed slot in tables made before records were stored at their length. A
// page-number index keeps the records on each page: it finds a page with room, walks the pages
// in order and turns row numbers into record ids and back.
//
// A record at its length that grows beyond its page's room moves to another page and leaves a
// forward at its home, so that its id, which indexes, bookmarks and locks hold, stays; the
// moved record has no row of its own, and its page is listed only while it holds records at
// their home as well.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "dbengine/storage/btree/btree_record_page_index.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/disk/record_at_length.h"
#include "dbengine/storage/disk/record_entry.h"
#include "dbengine/storage/records/base_record_manager.h"

namespace ldb {

class TLDBBaseFieldManager;
class TLDBDiskPageManager;
class TLDBPage;
class TLDBStream;

class TLDBDiskRecordManager final : public TLDBBaseRecordManager, private PhysicalRecordOrder {
public:
  TLDBDiskRecordManager(TLDBDiskPageManager& pageManager, const TLDBBaseFieldManager& fieldManager,
                        std::int32_t tableID);

  // Sizes and slots per page for the field definitions, the records stored at their length
  // when a page takes the longest that way, else in fixed slots (20174 when a record does not
  // fit a page). The counters start at 0.
  void SetRecordGeometry(std::int32_t recordBufferSize, std::int32_t storedRecordSize);
  RecordLayout Layout() const { return layout_; }
  // The layout mark, which follows the page index roots in the table's definitions; a table
  // whose definitions end before it keeps fixed slots. 20154 for a mark of no layout.
  void LoadLayout(TLDBStream& stream);
  void SaveLayout(TLDBStream& stream) const;
  std::int32_t SlotsPerPage() const { return slotsPerPage_; }
  std::int32_t StoredRecordSize() const { return storedRecordSize_; }
  TLDBBTreeRecordPageIndex& PageIndex() { return pageIndex_; }

  // The table header part: int32 change counter, int32 record count.
  void LoadHeaderPart(const std::uint8_t* buffer, std::int32_t& position);
  void SaveHeaderPart(std::uint8_t* buffer, std::int32_t& position) const;
  void LoadIndexRoot(TLDBStream& stream);
  void SaveIndexRoot(TLDBStream& stream) const;
  void CreateIndex(std::int32_t sessionID) {
    ForgetPageIndexAnswers();
    pageIndex_.CreateIndex(sessionID);
  }
  // Removes every record and the page index itself.
  void DropRecords(std::int32_t sessionID);

  // 1-based row numbers in page order (20113 past the last record, 20114 for a page that
  // holds no record).
  RecordID RowNoToRecordID(std::int32_t sessionID, std::int64_t recNo);
  std::int64_t RecordIDToRowNo(std::int32_t sessionID, const RecordID& recordID);
  // The highest record page number, or -1 without records.
  std::int32_t LastPageNo(std::int32_t sessionID);

  void EmptyTable(std::int32_t sessionID) override;
  bool InsertRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer, RecordID& recordID) override;
  bool UpdateRecord(std::int32_t sessionID, const std::uint8_t* recordBuffer, const RecordID& recordID) override;
  bool DeleteRecord(std::int32_t sessionID, const RecordID& recordID) override;
  void GetRecord(std::int32_t sessionID, GetRecordRequest& request) override;
  bool ReadRecordAt(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) override;
  std::int64_t GetApproxRecNo(std::int32_t sessionID, const RecordID& recordID) override;
  // Each listed page is looked up and checked once, its records read together; they are
  // visited once the page is let go, so that a visit may read and change other pages.
  void ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                     const std::function<void(const RecordID&)>& visit) override;

private:
  bool FirstRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool LastRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool NextRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool PriorRecord(std::int32_t sessionID, RecordID& recordID) override;
  bool CopyRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) override;
  bool CopyFoundRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) override;
  // A next record on the same page is found and read in one look at the page.
  GetRecordResult ReadNextRecord(std::int32_t sessionID, RecordID& recordID, std::uint8_t* recordBuffer) override;

  // Whether a page of the record page index is a record page of this table that is in use;
  // every page passes while the file is read leniently.
  bool PassesPageCheck(const TLDBPage& page) const;
  // The file is read leniently: a repair salvaging what it can.
  bool ReadsLeniently() const;
  bool IsListed(std::int32_t sessionID, std::int32_t pageNo);
  // IsListed for a read or a rewrite in place, which need no key path: a page found listed
  // once is known as such while the answers hold, so lookups and updates of records spread
  // over the table ask the index once per page rather than once per record.
  bool IsListedForReading(std::int32_t sessionID, std::int32_t pageNo);
  // The page the page index gives for a new record, or none when every page is full.
  std::optional<std::int32_t> PageWithFreeSlot(std::int32_t sessionID);
  // Counts a record just put on the page in the page index (`listed`: the page was already
  // listed, as PageWithFreeSlot gave it) and keeps the page for the next record while it has
  // room. Raises only while the index is as it was: the record is then not counted.
  void CountNewRecord(std::int32_t sessionID, std::int32_t pageNo, bool listed);
  // The page index changed: nothing learnt from it holds any more.
  void ForgetPageIndexAnswers() {
    movedPage_.Known = false;
    listedPage_.Known = false;
    readPages_.Known = false;
    roomPage_.Known = false;
    noRoom_.Known = false;
    lastPage_.Known = false;
    heldPage_.Listed = false;
  }
  // The number of records the page list keeps for a page; -1 when the page is not listed.
  std::int64_t ListedCount(std::int32_t sessionID, std::int32_t pageNo);
  void ApplyLayout(RecordLayout layout);
  // Runs `work` on the pinned record page; a page that fails the page check raises the
  // damaged-file error.
  template <class Work>
  auto WithPinnedPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work);
  // WithPinnedPage, `work` taking the page and its view in the table's layout.
  template <class Work>
  auto WithPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work);
  // Runs `work` on the page's view in the table's layout.
  template <class Work>
  auto OnView(TLDBPage& page, Work&& work);
  // WithPage for a table whose records are at their length.
  template <class Work>
  auto WithLengthPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work);
  // The record in packBuffer_ in the table's layout; its length.
  std::int32_t PackForStorage(const std::uint8_t* recordBuffer);
  // Unpacks a record entry of the page into the record buffer; false when its bytes are no
  // record of the table.
  bool UnpackEntry(const RecordEntry& entry, std::uint8_t* recordBuffer) const;
  // Reads the record at its home entry into the record buffer (when given); a forward gives
  // where the record went instead, for ReadMoved. Bytes that are no record raise the damaged-
  // page error, or are no record while the file is read leniently; so is a moved record that
  // cannot be read.
  enum class HomeRead { Absent, Read, Forwarded };
  template <class View>
  HomeRead ReadHome(const View& view, const RecordID& recordID, std::uint8_t* recordBuffer, RecordID& movedTo) const;
  bool ReadMoved(std::int32_t sessionID, const RecordID& movedTo, std::uint8_t* recordBuffer);
  // A record at its length read at once from its page, the held one or the one fetched and
  // then held (`CopyFoundRecord` with a buffer): whether the record is there; nothing for what
  // asks for more (a forward, bytes that are no record, a damaged page), which ReadHome serves.
  std::optional<bool> ReadInOnePiece(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer);
  std::optional<bool> UnpackInOnePiece(TLDBPage& page, const RecordID& recordID, std::uint8_t* recordBuffer) const;
  // Puts packBuffer_'s `length` bytes in a new entry on the pinned page, which is new (and
  // then given to the table); none when the page has no room, which the page index learns.
  std::optional<RecordID> AddToPage(TLDBPage& page, bool added, RecordEntryKind kind, std::int32_t length);
  // What a page keeps after a record at its home left it: records at their home, and entries
  // of any kind (moved records too).
  struct PageLeft {
    bool Records = false;
    bool Entries = false;
  };
  // Takes the record at its home off the pinned page, without its moved bytes elsewhere.
  PageLeft RemoveFromPage(TLDBPage& page, const RecordID& recordID);
  // An update of a record at its length: at its home when the page has room, else moved.
  bool UpdateAtLength(std::int32_t sessionID, const RecordID& recordID, std::int32_t length);
  // Puts packBuffer_'s bytes as a moved record on a page with room, other than `home`.
  RecordID PlaceMoved(std::int32_t sessionID, std::int32_t length, std::int32_t home);
  // Removes a moved record; its page goes when nothing is left on it.
  void RemoveMoved(std::int32_t sessionID, const RecordID& movedTo);
  // Points the forward at the record's home to where it went.
  void WriteForward(std::int32_t sessionID, const RecordID& recordID, const RecordID& movedTo);
  // The pages only moved records keep, which the page index does not list.
  std::vector<std::int32_t> UnlistedPagesOfMovedRecords(std::int32_t sessionID);
  // The same for `work` that only reads the page: the page read last is kept for the next
  // read (see heldPage_).
  template <class Work>
  auto ReadingPage(std::int32_t sessionID, std::int32_t pageNo, Work&& work);
  // Whether heldPage_ may serve a read of the page for the session.
  bool HeldPageServes(std::int32_t sessionID, std::int32_t pageNo) const;
  // The slot `pick` chooses on a listed page, or kNoSlot. A damaged page raises, except while
  // the file is read leniently: then a page that cannot be read counts as one without records,
  // so that the walk goes on.
  template <class Pick>
  std::int32_t SlotOn(std::int32_t sessionID, std::int32_t pageNo, Pick&& pick);
  // The records of one listed page read in memory layout, one after another in Bytes, with
  // the slot of each; a record moved elsewhere is read from its page after the home page.
  struct PageRecords {
    std::vector<std::uint16_t> Slots;
    std::vector<std::uint8_t> Bytes;
    std::vector<std::pair<std::size_t, RecordID>> Moved;  // the record's place in Slots, where it went
  };
  // Reads the records of the listed page into `records`, which keeps its room from one page
  // to the next. Raises as a walk of next requests would; while the file is read leniently a
  // page that cannot be read has no records, and a record that cannot be read is left out.
  void ReadPageRecords(std::int32_t sessionID, std::int32_t pageNo, PageRecords& records);
  // The first (forward) or last record of the listed pages from `pageNo` on.
  bool RecordFromPage(std::int32_t sessionID, std::optional<std::int32_t> pageNo, bool forward, RecordID& recordID);

  TLDBDiskPageManager& pageManager_;
  const TLDBBaseFieldManager& fieldManager_;
  std::int32_t tableID_;
  TLDBBTreeRecordPageIndex pageIndex_;
  RecordLayout layout_ = RecordLayout::FixedSlots;
  std::optional<TLDBRecordAtLength> atLength_;  // the form of the records, stored at their length
  std::int32_t slotsPerPage_ = 0;
  std::int32_t storedRecordSize_ = 0;
  std::vector<std::uint8_t> packBuffer_;
  // Answers of the page index kept for a session, so that walking a page's records asks the
  // index once per page rather than once per record, and records inserted one after another
  // go to the page it gave without a new search. An answer holds while neither this table's
  // page index (but for the records added to the page with room) nor any other session's
  // committed pages have changed since, and no rollback came between; of a file shared with
  // other processes, also only in a settled read of the view that found it: no other program
  // has committed anything since.
  struct PageIndexAnswer {
    bool Known = false;
    std::int32_t SessionID = 0;
    std::int32_t PageNo = 0;
    std::uint64_t Generation = 0;
    std::uint64_t View = 0;  // the settled read's view of the file (SettledReadView), if any
  };
  // An answer the page index gives the session now.
  PageIndexAnswer AnswerFound(bool known, std::int32_t sessionID, std::int32_t pageNo) const;
  bool Holds(const PageIndexAnswer& answer, std::int32_t sessionID) const;
  PageIndexAnswer listedPage_;  // a page the index lists
  PageIndexAnswer roomPage_;    // the page the index gives for a new record
  // The index gave no page with room, and the only page added since has filled: records
  // appended to a table whose pages are full add a page without searching the index again.
  PageIndexAnswer noRoom_;
  // The highest record page, which bounds every record id an index entry may name: asked for
  // each entry a scan reads.
  PageIndexAnswer lastPage_;
  // The page the last moved record went to, which takes the next while it has room.
  PageIndexAnswer movedPage_;
  TLDBKeyPath roomPath_;        // the key path of roomPage_'s entry in the index
  TLDBKeyPath listedPath_;      // the key path of listedPage_'s entry, as the search found it
  PageIndexAnswer readPages_;   // the session and generation readListed_ holds for
  std::vector<bool> readListed_;  // by page number: the index lists the page
  // The record page a read found last, kept without a pin: records read one after another
  // mostly share their page, which is then neither looked up nor checked again. It is used
  // only while the page manager's lists are as they were when it was found (no page evicted,
  // added or moved to a session's changes since, no commit or rollback), for the same
  // session, on a file no other process shares. A page the session's deletes freed since is
  // still those lists' page; it is not read here, as a read by id asks whether the page is
  // listed (Listed is forgotten with every change of the index) and a walk takes its pages
  // from the index.
  struct HeldRecordPage {
    TLDBPage* Page = nullptr;
    std::int32_t SessionID = 0;
    std::int32_t PageNo = -1;
    std::uint64_t Generation = 0;
    // A read by id found the page listed, which holds until the page index changes: a walk
    // over the page's records asks about it once.
    bool Listed = false;
  };
  HeldRecordPage heldPage_;
};

}  // namespace ldb
