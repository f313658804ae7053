#pragma once
// TLDBEngineTable: one table of a session's database (a file, the MEMORY or the TEMP store)
// as the SQL layer uses it: created, opened, appended to, walked in the order of its current
// index, and dropped. It keeps the cursor's record buffer for its current record, so that
// field values read from it refer to that record until the table moves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBBaseSession;

class TLDBEngineTable {
public:
  TLDBEngineTable(TLDBBaseSession& session, std::string tableName, bool temporary);
  // Closes the table; a table this handle created as temporary is dropped with it.
  ~TLDBEngineTable();
  TLDBEngineTable(const TLDBEngineTable&) = delete;
  TLDBEngineTable& operator=(const TLDBEngineTable&) = delete;

  const std::string& TableName() const { return cursor_.TableName; }
  bool IsOpen() const { return cursor_.Opened; }
  TLDBLocalCursor& Cursor() { return cursor_; }

  // Creates the table (replacing one of the same name) and opens it.
  void Create(const TLDBFieldDefs& fields, const TLDBIndexDefs& indexes);
  // Opens the table standing on its first record.
  void Open();
  // Opens the table, or takes up again a table let go, without reading a record, for a
  // reader that starts with First.
  void OpenForWalk();
  void Close();
  // Done with the table, keeping its definitions: OpenForWalk takes it up again, for a
  // caller that knows them unchanged. The table stays connected while nobody else needs it.
  // With `withReadLock` the read lock of the reader's statement goes with it
  // (TLDBLocalCursor::Pause); false when that lock could not be let go.
  bool LetGo(bool withReadLock = false) { return cursor_.Pause(withReadLock); }
  // Closes and drops the table.
  void Drop();

  // The table's own fields, whatever projection the cursor shows.
  std::int32_t FieldCount() const { return cursor_.TableFieldDefs.GetCount(); }
  const TLDBFieldDef& FieldDef(std::int32_t fieldNo) const {
    return cursor_.TableFieldDefs.GetFieldDef(fieldNo);
  }
  // The number of the field of that name, ignoring letter case; -1 when none.
  std::int32_t FieldNo(std::string_view name) const;

  // Appends a record of these values, one per field in field order. 10311 "Cannot add a
  // record to table %s. %s" with the cursor's reason when it is refused.
  void Append(const std::vector<TLDBVariant>& values);

  void First();
  void Next();
  bool Eof() const { return cursor_.Eof; }
  // Neither before the first nor after the last record: there is no current record.
  bool IsEmpty() const { return cursor_.Bof && cursor_.Eof; }
  std::int64_t RecordCount();
  // The current position, and a return to it that reads its record again; walking on from
  // there follows the current index.
  TLDBCursorPosition Bookmark() const { return cursor_.SavePosition(); }
  void GoToBookmark(const TLDBCursorPosition& bookmark);
  // Table field `fieldNo` of the current record, copied; null when there is none. Without
  // `copy` the value refers to the record, until the table moves (a BLOB's content is always
  // a value of its own).
  void GetFieldValue(std::int32_t fieldNo, TLDBVariant& value, bool copy = true) const;
  // The same without `copy`, for a reader that looked up `field`, FieldDef(fieldNo), once for
  // every record it reads. Read for every value of a result row, so inline. Past the last
  // record (an empty table included) there is no current record.
  void GetFieldValue(const TLDBFieldDef& field, std::int32_t fieldNo, TLDBVariant& value) const {
    if (IsBlobBaseType(field.BaseType) && !Eof())
      GetBlobFieldValue(field, fieldNo, value);
    else
      ReferToFieldBytes(value, FieldBytes(field, fieldNo));
  }
  // The bytes of the current record the same value refers to, for a reader that copies them on
  // at once; not for a BLOB field, whose content is read apart.
  TLDBFieldBytes FieldBytes(const TLDBFieldDef& field, std::int32_t fieldNo) const {
    return Eof() ? TLDBFieldBytes{nullptr, 0, field.AdvancedType} : cursor_.FieldBytes(field, fieldNo);
  }

  // Makes the record whose key in index `indexName` equals `key` (one value per leading
  // column of the index, of the columns' types) the current record, the index becoming the
  // table's order; false, with no current record, when no record has that key.
  bool FindKey(const std::string& indexName, const std::vector<TLDBVariant>& key);

  // Walks the records in the order of a temporary index over the fields ("DESC" orders,
  // "NO_CASE" cases). With `distinct`, records whose index fields equal those of the record
  // before are passed over.
  void SetOrder(const std::vector<std::string>& fields, const std::vector<std::string>& orders,
                const std::vector<std::string>& cases, bool distinct);

private:
  void Read(GetRecordMode mode);
  // The cursor's number of a table field, whose list may be a projection; -1 when it shows
  // no such field.
  std::int32_t CursorFieldNo(std::int32_t tableFieldNo) const;
  // A BLOB field of the current record, its content a value of its own.
  void GetBlobFieldValue(const TLDBFieldDef& field, std::int32_t fieldNo, TLDBVariant& value) const;

  // Reading a BLOB field's content takes the cursor's table lock, also for a const reader.
  mutable TLDBLocalCursor cursor_;
  std::uint8_t* buffer_ = nullptr;
  std::uint8_t* keyBuffer_ = nullptr;  // the key FindKey searches for
  bool dropOnClose_ = false;
};

}  // namespace ldb
