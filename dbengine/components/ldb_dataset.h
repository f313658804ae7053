#pragma once
// TLDBDataSet: the dataset over an engine cursor, the base of TLDBQuery and TLDBTable. It
// holds its database open while it needs it (one reason per database flag), reads the
// cursor's records into the dataset's records, posts edits and inserts through the cursor
// and raises ELDBEngineError for every record operation the engine refuses. Bookmarks are
// the 6-byte record ids of the engine. Filters are the engine's (the Filter text as an
// engine filter, OnFilterRecord as the cursor's record callback), and Locate is the
// engine's search.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/params.h"

namespace ldb {

class TLDBBLOBStream;
class TLDBDatabase;
class TLDBLocalCursor;

// How a BLOB stream opens its field.
enum class TBlobStreamMode { bmRead, bmWrite, bmReadWrite };

class TLDBDataSet : public data::TDataSet {
 public:
  TLDBDataSet();
  ~TLDBDataSet() override;

  static std::string CurrentVersion() { return "4.81 "; }

  // The alias of the database; "MEMORY" (letter case ignored) makes the dataset in-memory.
  // Changing it needs a dataset that holds no database ("Cannot perform this operation on
  // an open database").
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const std::string& name);
  // Empty means the default session; only while inactive.
  const std::string& SessionName() const { return sessionName_; }
  void SetSessionName(const std::string& name);
  // Only while inactive; true also sets DatabaseName to "MEMORY".
  bool InMemory() const { return inMemory_; }
  void SetInMemory(bool inMemory);
  // Edits are refused; opening turns it on when the result or the database cannot be written.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The database the dataset holds, or nullptr.
  TLDBDatabase* Database() const { return database_; }

  // The engine's search: the first record whose fields equal the values (a text compared
  // over the key's length with loPartialKey), moved to when found.
  bool Locate(const std::string& keyFields, const std::vector<data::Variant>& keyValues,
              data::TLocateOptions options) override;
  using data::TDataSet::Locate;
  // Searches through the records the Filter text lets through (also while Filtered is off)
  // and moves to the record found; false leaves the dataset where it was.
  bool FindFirst() { return FindRecord(true, true); }
  bool FindLast() { return FindRecord(true, false); }
  bool FindNext() { return FindRecord(false, true); }
  bool FindPrior() { return FindRecord(false, false); }

  // A stream over a BLOB or memo field of the active record. Writing needs a dataset that
  // is not ReadOnly (ELDBException 10107 "Dataset is in read only mode") in edit or insert
  // state (10111 "Dataset not in edit or insert mode"); a stream for writing starts empty.
  std::unique_ptr<TLDBBLOBStream> CreateBlobStream(data::TField& field, TBlobStreamMode mode);

  bool BookmarkValid(const data::TBookmark& bookmark) override;
  int CompareBookmarks(const data::TBookmark& first, const data::TBookmark& second) override;

  // ---- what data providers call ----
  bool PSIsSQLBased() const { return true; }
  bool PSIsSQLSupported() const { return true; }
  std::string PSGetQuoteChar() const { return "`"; }
  bool PSInTransaction() const;
  // Reopens an active dataset.
  void PSReset();
  void PSStartTransaction();
  void PSEndTransaction(bool commit);
  // Runs the statement with its parameters on a query of the same database; the rows it
  // changed.
  std::int64_t PSExecuteStatement(const std::string& sql, const data::TParams& params);

  // Closes the dataset (a query also lets go of its prepared statement).
  virtual void Disconnect();
  // Forgets the database without closing it: the database is closing or going.
  void DropDatabase();

  // The cursor while open, else nullptr.
  TLDBLocalCursor* Cursor() const { return cursor_; }

 protected:
  // Reasons to hold the database open.
  enum TDBFlag : int {
    dbfOpened = 0,
    dbfPrepared = 1,
    dbfExecuting = 2,
    dbfTableOperation = 3,
    dbfFieldList = 4,
    dbfIndexList = 5,
    dbfProvider = 10,
  };
  // The first flag takes the database through its session (opening it), the last lets it go.
  virtual void SetDBFlag(int flag, bool value);
  bool DBFlag(int flag) const { return dbFlags_.contains(flag); }
  // The flag is the one reason left to hold the database.
  bool OnlyDBFlag(int flag) const { return dbFlags_.size() == 1 && DBFlag(flag); }
  // The database of DatabaseName through the session of SessionName, opened and counted.
  TLDBDatabase& GetDatabase();

  // The cursor to open the dataset on.
  virtual TLDBLocalCursor* CreateHandle() = 0;
  // Lets go of the cursor: a dataset that made its cursor frees it.
  virtual void DestroyHandle() = 0;
  // Restricts the records to the master's key; nothing in the base.
  virtual void ApplyMasterLink() {}
  // After the cursor was opened: the index the dataset follows and its key buffers.
  virtual void CursorOpened() {}

  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return cursor_ != nullptr; }
  void InternalFirst() override;
  void InternalLast() override;
  data::TGetResult GetRecord(data::TRecordBuffer& buffer, data::TGetMode mode) override;
  void InternalGotoBookmark(const data::TBookmark& bookmark) override;
  int GetRecordCount() override;
  int GetRecNo() override;
  void InternalSetRecNo(int recNo) override;
  void InternalEdit() override;
  void InternalPost() override;
  void InternalCancel() override;
  void InternalDelete() override;
  void InternalRefresh() override;
  void InternalInitRecord(data::TRecordBuffer& buffer) override;
  bool GetCanModify() const override { return !readOnly_; }
  void FilterChanged() override;

  // Lets go of the cursor and opens the dataset's records again on a new one from
  // CreateHandle; the fields stay as they are.
  void RenewCursor();

  // Raises ELDBEngineError unless the cursor's last record operation succeeded.
  void CheckEngineResult() const;
  // The engine record of the dataset's scratch buffer.
  std::uint8_t* RecordBuffer() const { return recordBuffer_; }
  // The dataset's values of an engine record (BLOBs read whole).
  void ReadRecord(const std::uint8_t* engineRecord, std::vector<data::Variant>& values) const;
  // Stores the values into the engine record; with `before`, only those that differ.
  void WriteRecord(const std::vector<data::Variant>& values, const std::vector<data::Variant>* before,
                   std::uint8_t* engineRecord, bool inserting);
  // One field of the two above, on the engine record that is the cursor's current one.
  data::Variant ReadField(const std::uint8_t* engineRecord, std::int32_t i) const;
  void WriteField(const data::Variant& value, std::int32_t i, std::uint8_t* engineRecord, bool inserting);
  data::TBookmark BookmarkOf(const std::uint8_t* engineRecord) const;

 private:
  friend class TLDBBLOBStream;
  // A table copy moves its records through the cursors and scratch buffers of both tables.
  friend class TLDBCursorRecordMover;

  void AttachCursor(TLDBLocalCursor* cursor);
  void ReleaseCursor();
  void CloseHandle();
  void ApplyFilters();
  bool FilterCallbackAccepts(const std::uint8_t* engineRecord);
  bool FindRecord(bool restart, bool goForward);
  // Positions the cursor on the bookmark and reads the record; false when it is gone.
  bool ReadAtBookmark(const data::TBookmark& bookmark, std::uint8_t* engineRecord);

  std::string databaseName_;
  std::string sessionName_;
  bool inMemory_ = false;
  bool readOnly_ = false;
  std::set<int> dbFlags_;
  TLDBDatabase* database_ = nullptr;
  TLDBLocalCursor* cursor_ = nullptr;
  std::uint8_t* recordBuffer_ = nullptr;  // records read and written
  std::uint8_t* oldRecord_ = nullptr;     // the record as it was when the edit began
};

}  // namespace ldb
