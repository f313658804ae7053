#pragma once
// TLDBCursor: one open view of one table for one session, with its own field list, current
// index, position, range, filters and record buffers. Everything above the storage reaches a
// table only through a cursor; the table data reads and writes the cursor's members while it
// serves it. The local cursor of the SQL layer implements the operations below that the base
// leaves abstract.
//
// Record buffer layout (DataEnd = the memory record size of the cursor's table fields):
//   [DataOffset = null bitmap size] field data ... DataEnd | record id (6) | bookmark flag (1)
//   | calculated fields of the dataset from CalcFieldsOffset = DataEnd + 7
//
// Record-operation results (LastResult), set by EditRecord, PostRecord and DeleteRecord.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/index_position_cache.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/lock_wait.h"
#include "dbengine/storage/records/get_record_request.h"
#include "dbengine/storage/records/record_bitmap.h"
#include "dbengine/storage/tables/row_predicate.h"

namespace ldb {

class TLDBBaseSession;
class TLDBRecordSearch;
class TLDBStream;
class TLDBVariant;

enum CursorResult : std::int32_t {
  crDone = 0,
  crInsertFailed = -1,
  crUpdateFailed = -2,
  crDeleteFailed = -3,
  crChangedByOtherUser = -4,         // edit, post
  crDeletedChangedByOtherUser = -5,  // delete
  crNotFound = -6,                   // edit, post
  crDeleteNotFound = -7,
  crPostException = -8,              // the message is in LastErrorMessage
  crEditRefusedTemporary = -9,
  crDeleteRefusedTemporary = -10,
  crRecordLockFailed = -12,
  crTableLockFailed = -13,
};

// Where a cursor stands, saved around a re-read so that a failed or foreign read leaves the
// position as it was.
struct TLDBCursorPosition {
  bool Bof = false;
  bool Eof = false;
  ldb::RecordID RecordID;
};

// A field's bytes in a record, as a value read from the record refers to them; a null has no
// data, and is of the type all the same.
struct TLDBFieldBytes {
  const std::uint8_t* Data = nullptr;
  std::int32_t Size = 0;
  std::uint8_t Type = 0;
};

// The value refers to the bytes, or is a null of their type.
inline void ReferToFieldBytes(TLDBVariant& value, const TLDBFieldBytes& bytes) {
  if (bytes.Data == nullptr)
    value.Clear(bytes.Type);
  else
    value.SetData(bytes.Data, bytes.Size, bytes.Type, false);
}

class TLDBCursor {
public:
  TLDBCursor();
  virtual ~TLDBCursor();
  TLDBCursor(const TLDBCursor&) = delete;
  TLDBCursor& operator=(const TLDBCursor&) = delete;

  // Set while the field list is a projection that must survive InitFieldDefs and Close.
  bool Projected = false;
  std::string TableName;
  std::string IndexName;
  std::int32_t CurrentIndexID = -1;  // -1: physical order
  bool ReadOnly = false;
  bool Exclusive = false;
  bool InMemory = false;
  bool Temporary = false;
  // The table this cursor creates is a restructure's scratch copy: it is listed with a mark
  // so that a restructure killed before it put the copy in place leaves nothing a later open
  // or restructure takes for a user's table.
  bool CreatesScratchTable = false;
  TLDBBaseSession* Session = nullptr;  // not owned
  bool Opened = false;
  // Connected between two uses only to spare the next one the reconnecting, as the table's
  // one cursor: whoever comes for the table (another cursor, an operation that needs it free)
  // has it let go first (TLDBTableData::LetIdleCursorsGo). Changed under the table's lock.
  bool Idle = false;
  std::uint8_t* CurrentRecordBuffer = nullptr;  // set by the owner before each operation
  std::uint8_t* NavigationBuffer = nullptr;     // the table data's scratch record for key steps
  const std::uint8_t* OldRecordBuffer = nullptr;
  TLDBConstraintDefs ConstraintDefs;
  TLDBFieldDefs TableFieldDefs;
  TLDBFieldDefs FieldDefs;  // the cursor's own fields; TableFieldNo names the table field
  TLDBIndexDefs IndexDefs;
  std::unique_ptr<TLDBRecordBitmap> FilterBitmap;
  // The search of the table data's last run for this cursor, kept with its conditions for the
  // next; let go with the filter it was made for and when the cursor closes, set aside while
  // that filter is detached.
  std::unique_ptr<TLDBRecordSearch> KeptSearch;
  TLDBIndexPositionCache PositionCache;
  bool ImplicitTransactionPending = false;
  bool DisableTempFiles = false;
  std::int32_t LastResult = crDone;
  std::string LastErrorMessage;
  bool DesignTime = false;

  // Layout members (SetRecordLayout).
  std::int32_t RecordBufferSize = 0;
  std::int32_t RecordSize = 0;
  std::int32_t KeyBufferSize = 0;
  std::int32_t KeyInfoOffset = 0;
  std::int32_t DataOffset = 0;
  std::int32_t CalcFieldsOffset = 0;
  std::int32_t BookmarkOffset = 0;

  // The key that FindKey searches for and its number of key columns; the caller sets both.
  const std::uint8_t* FindKeyBuffer = nullptr;
  std::int32_t FindKeyFieldCount = 0;

  std::unique_ptr<RowPredicate> FilterExpression;  // built by SetFilter
  RowPredicate* QueryFilterExpression = nullptr;   // attached by SetFilterExpression

  // The current range on the current index; a null key leaves that end open. Not owned.
  const std::uint8_t* RangeLowKey = nullptr;
  const std::uint8_t* RangeHighKey = nullptr;
  bool RangeLowExclusive = false;
  bool RangeHighExclusive = false;
  std::int32_t RangeLowFieldCount = 0;
  std::int32_t RangeHighFieldCount = 0;

  // Above 0: next and prior pass over records whose key over that many leading columns of
  // the current index equals the current record's.
  std::int32_t KeyStepFieldCount = 0;

  ldb::RecordID RecordID;
  bool Bof = false;  // before the first record (Bof and Eof, as EOF is a C library macro)
  bool Eof = false;  // after the last record
  // Whether deleting a stored record leaves the cursor on its neighbour, else before the first
  // record: off for an owner that moves to its next record itself, which spares the search.
  bool FindsNeighbourOnDelete = true;

  // The dataset's own record filter, or empty.
  std::function<bool(const std::uint8_t* recordBuffer)> FilterCallback;

  // ---- operations a concrete cursor provides ----
  virtual void CreateTable(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                           const TLDBConstraintDefs& constraintDefs) = 0;
  virtual void DeleteTable() = 0;
  virtual void EmptyTable() = 0;
  virtual void RenameTable(const std::string& newName) = 0;
  virtual void InitFieldDefs() = 0;
  virtual void Open(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                    const TLDBConstraintDefs& constraintDefs) = 0;
  virtual void Close() = 0;
  // Detaches an idle cursor from its table; a cursor that can attach again at its next use
  // keeps what it needs for it, this one closes.
  virtual void LetGoOfTable() { Close(); }
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual bool LockTable(std::int32_t lockType, TLDBLockWait wait) = 0;
  virtual bool UnlockTable(std::int32_t lockType, bool flag) = 0;
  // Renames an entry of TableFieldDefs (in memory only): 30345 "Field '%s' not found",
  // 30346 "Cannot rename field '%s'. Field '%s' already exists".
  virtual void RenameField(const std::string& oldName, const std::string& newName);
  virtual TLDBIndexDefs& GetIndexDefs() { return IndexDefs; }
  virtual void AddIndex(const TLDBIndexDef& indexDef) = 0;
  virtual void DeleteIndex(const std::string& indexName) = 0;
  virtual void DeleteAllIndexes() = 0;
  virtual void AddTemporaryIndex(const std::vector<std::string>& fieldNames,
                                 const std::vector<std::string>& orders, std::string& indexName,
                                 const std::vector<std::string>& cases) = 0;
  virtual void InitRecord(std::uint8_t* buffer, bool applyDefaults) = 0;
  // Returns a record buffer to the engine memory manager and sets the variable to null.
  virtual void FreeRecordBuffer(std::uint8_t*& buffer);
  virtual std::int64_t GetRecordCount() = 0;
  virtual GetRecordResult GetRecord(GetRecordMode mode) = 0;
  virtual void SetRecNo(std::int64_t recNo) = 0;
  virtual std::int64_t GetRecNo() = 0;
  virtual void SetToBegin() = 0;
  virtual void SetToEnd() = 0;
  virtual void EditRecord() = 0;
  virtual void CancelRecord(bool isInsert) = 0;
  virtual void PostRecord(bool isInsert) = 0;
  virtual void DeleteRecord() = 0;
  virtual void SetTemporaryIndex(const std::vector<std::string>& fieldNames,
                                 const std::vector<std::string>& orders,
                                 const std::vector<std::string>& cases) = 0;
  virtual void SetFilter(const std::string& text, bool caseInsensitive, bool partialCompare) = 0;
  virtual void CancelFilter() = 0;
  virtual bool Locate(const std::vector<std::string>& fieldNames,
                      const std::vector<TLDBVariant>& values, bool partialKey,
                      bool caseInsensitive) = 0;
  virtual bool FindKey(ScanConditionKind kind) = 0;
  virtual bool LocateValue(const std::string& fieldName, std::int32_t option,
                           const TLDBVariant& value) = 0;
  // Mode 0 write, 1 read, 2 read and write.
  virtual TLDBStream* OpenBlob(std::int32_t fieldNo, std::int32_t mode, bool editing,
                               bool inserting) = 0;
  virtual void CloseBlob(std::int32_t fieldNo) = 0;
  virtual void FreeBlobs(bool onlyWritable) = 0;
  virtual std::int64_t GetAutoincValue(std::int32_t fieldNo) = 0;
  virtual void BeginImplicitTransaction() = 0;
  virtual void CommitImplicitTransaction() = 0;
  virtual void RollbackImplicitTransaction() = 0;
  virtual bool CheckConstraints(bool isInsert) = 0;

  // ---- what the base does itself ----
  // Sets IndexName and CurrentIndexID (the index of that name in IndexDefs, -1 when none);
  // the filter bitmap is rebuilt for the new order on its next use.
  void SetIndexName(const std::string& name);
  // Derives the layout members from the table's memory record layout.
  void SetRecordLayout(std::int32_t dataOffset, std::int32_t dataEnd);

  // One field between a record buffer and a native value buffer, in the widths of
  // EngineGetFieldData; false for a null field. 10005 / 10006 for a bad cursor field number.
  bool GetFieldData(std::int32_t fieldNo, void* buffer, const std::uint8_t* recordBuffer) const;
  void SetFieldData(std::int32_t fieldNo, const void* buffer, std::uint8_t* recordBuffer);
  // The field of CurrentRecordBuffer as a value that refers to the record's bytes (null when
  // its bit is set). `useTableFields` numbers the table's fields, else the cursor's own:
  // 20191 / 10317 for a number out of range.
  void GetFieldValue(TLDBVariant& value, std::int32_t fieldNo, bool useTableFields) const;
  // The same for `field`, a definition of either list whose null bit is `nullBitNo`. Read for
  // every value of a result row, so inline.
  void ReadFieldValue(TLDBVariant& value, const TLDBFieldDef& field, std::int32_t nullBitNo) const {
    ReferToFieldBytes(value, FieldBytes(field, nullBitNo));
  }
  // The bytes of CurrentRecordBuffer ReadFieldValue refers to, for a reader that copies them
  // on at once.
  TLDBFieldBytes FieldBytes(const TLDBFieldDef& field, std::int32_t nullBitNo) const {
    if (IsFieldNull(nullBitNo, CurrentRecordBuffer)) return {nullptr, 0, field.BaseType};
    const std::uint8_t* data = CurrentRecordBuffer + field.MemoryOffset;
    std::int32_t size = field.MemoryDataSize;
    if (IsStringBaseType(field.BaseType)) {
      // The text ends at its terminator, not at the field's width.
      const std::int32_t unit = IsWideStringBaseType(field.BaseType) ? 2 : 1;
      size = std::min(size, (TextUnitsBeforeTerminator(data, size, unit) + 1) * unit);
    }
    return {data, size, field.BaseType};
  }
  // Stores the value into the field of `buffer` (null: CurrentRecordBuffer), converted to the
  // field's type, cut to its width: 20192 / 20193 for a number out of range.
  void SetFieldValue(const TLDBVariant& value, std::int32_t fieldNo, std::uint8_t* buffer,
                     bool useTableFields);

  std::uint8_t* AllocRecordBuffer() const;   // zero-filled, RecordBufferSize bytes
  std::uint8_t* AllocDataSetBuffer() const;  // KeyBufferSize bytes, not initialised
  void InitDataSetBuffer(std::uint8_t* buffer);

  TLDBCursorPosition SavePosition() const { return {Bof, Eof, RecordID}; }
  void RestorePosition(const TLDBCursorPosition& position);

  // Makes the cursor's field list the named table fields, renamed by the non-empty aliases
  // (a taken alias gets "_1", "_2" ...): 10321 for lists of different lengths, 10322 for no
  // fields, 10323 "Cannot find field %s".
  void SetProjection(const std::vector<std::string>& fieldNames,
                     const std::vector<std::string>& aliases);
  void SetRange(const std::uint8_t* lowKey, const std::uint8_t* highKey,
                std::int32_t lowFieldCount, std::int32_t highFieldCount, bool lowExclusive,
                bool highExclusive);
  void CancelRange();
  // Attaches an expression owned elsewhere and binds it to this cursor.
  void SetFilterExpression(RowPredicate* expression, bool firstOption, bool secondOption);
  // Lets the query filter go for a while (an owner that changes the records it found, which
  // the filter must not see): the search kept for it is set aside, not forgotten.
  void DetachFilterExpression();
  // Attaches again an expression that SetFilterExpression bound to this cursor before and that
  // DetachFilterExpression let go since: its bindings, and what it keeps from one search to
  // the next, stay, and the search set aside with it is the kept one again. A search made
  // meanwhile goes; one set aside for another expression prepares itself anew at its next run.
  void ReattachFilterExpression(RowPredicate* expression);
  // Lets go of the kept search and of one set aside.
  void ForgetKeptSearch();
  void ResetFilterBitmap();

  bool HasCurrentIndex() const { return CurrentIndexID != -1; }
  bool HasKeyStep() const { return KeyStepFieldCount > 0; }
  bool HasFilter() const {
    return FilterExpression != nullptr || QueryFilterExpression != nullptr ||
           static_cast<bool>(FilterCallback);
  }
  bool HasRange() const { return RangeLowKey != nullptr || RangeHighKey != nullptr; }
  bool IsRestricted() const { return HasFilter() || HasRange() || HasKeyStep(); }

private:
  // The kept search while its filter is detached.
  std::unique_ptr<TLDBRecordSearch> searchSetAside_;

  const TLDBFieldDef& ChosenField(std::int32_t fieldNo, bool useTableFields, EngineError tableFieldsCode,
                                  EngineError cursorFieldsCode, std::int32_t& nullBitNo) const;
};

}  // namespace ldb
