#pragma once
// TLDBStatementTable: a table that a data-changing statement writes to, open on one cursor
// with its own record buffer: fields found by name or position, values stored converted to
// the field's type, rows inserted, edited and deleted, and every refusal of the cursor
// raised as an error, so that no statement counts a row the table did not take.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBStatementTable {
public:
  // Opens the table; the store's refusal (10028 for a missing table) passes out.
  TLDBStatementTable(TLDBLocalSession& session, const std::string& tableName);
  ~TLDBStatementTable();
  TLDBStatementTable(const TLDBStatementTable&) = delete;
  TLDBStatementTable& operator=(const TLDBStatementTable&) = delete;

  TLDBLocalCursor& Cursor() { return cursor_; }
  std::int32_t FieldCount() const { return cursor_.FieldDefs.GetCount(); }
  const TLDBFieldDef& Field(std::int32_t fieldNo) const { return cursor_.FieldDefs.GetFieldDef(fieldNo); }
  // 30259 "Field '%s' not found" for a name the table lacks.
  std::int32_t FieldNo(const std::string& name) const;
  // The number of the named field, or -1.
  std::int32_t FindField(const std::string& name) const { return cursor_.FieldDefs.IndexOf(name); }
  // Tells this opening of a table from every other one in the program, for what a statement
  // keeps about the table it writes to.
  std::uint64_t Serial() const { return serial_; }

  // Done with the table until the next statement, outside a transaction: it stays connected
  // while nobody else needs it, keeping its definitions and buffers.
  void LetGo();
  bool LetGoOf() const { return letGo_; }
  // Takes up again a table let go; false when the database's definitions changed meanwhile
  // (taking up may read those another program changed), and the table must be opened anew.
  bool TakeUp();

  // A new record with the fields' defaults.
  void StartInsert();
  // The current record, as read, made ready for changes.
  void StartEdit();
  // A null value clears the field; others are converted and cut to the field's width. A
  // BLOB or MEMO field takes the value's bytes through a BLOB stream, as its content.
  void SetValue(std::int32_t fieldNo, const TLDBVariant& value);
  // Replaces the content of a BLOB or MEMO field; empty content makes it null.
  void SetBlobContent(std::int32_t fieldNo, std::string_view content);
  void Post(bool isInsert);
  void DeleteCurrent();
  // Runs `work` as one change of the table, which a failure takes back whole: outside the
  // session's explicit transaction under the table's write lock (`lockCode` "Table is
  // locked" when it cannot be had) and in the cursor's implicit transaction, which a failure
  // rolls back; inside it, the rows `work` inserted or edited are deleted or edited back,
  // leaving what the transaction did before as it was. Rows deleted, or a change that cannot
  // be taken back, mark the transaction for rollback instead.
  void RunAsOneChange(EngineError lockCode, const std::function<void()>& work);
  // Moves to the next visible record; false past the last.
  bool Next();
  // Keeps the record the table stands on, as Next read it, for MoveTo to take up again
  // instead of reading it anew: a walk that picks its rows before it changes them mostly
  // changes the one it stood on last. Only where nobody else's change can come between (of a
  // file other programs share, while the mark taken as the walk began holds), on a table
  // whose records hold no BLOB references.
  void KeepCurrentRead();
  // Reads the record a walk picked earlier; 30360 when it is gone.
  void MoveTo(const RecordID& recordID);
  // Before the first row of a walk.
  void SetToBegin();

private:
  // A row inserted, or edited with the values its edited fields had, inside an explicit
  // transaction.
  struct MadeChange {
    RecordID Row;
    bool Inserted = false;
    std::vector<std::pair<std::int32_t, TLDBVariant>> OldValues;
    std::vector<std::pair<std::int32_t, std::string>> OldContents;  // BLOB and MEMO fields
  };

  // The values the fields set in this edit had as read, before the post replaces them.
  MadeChange OldValuesOfEdit();
  // Newest first; false when a change could not be taken back, leaving the rest to the
  // transaction's rollback.
  bool TakeBackChanges();

  bool DefinitionsUnchanged() const;
  // The cursor's refusal (`result`, with the message of an error it caught) as an error.
  [[noreturn]] void RaiseRefusal(std::string_view operation, std::int32_t result,
                                 const std::string& message) const;

  TLDBLocalCursor cursor_;
  bool inserting_ = false;  // the record being filled is a new one
  std::uint8_t* buffer_ = nullptr;
  std::uint8_t* asRead_ = nullptr;
  std::vector<std::int32_t> edited_;  // fields set since StartEdit
  bool keepingChanges_ = false;
  std::vector<MadeChange> made_;
  // A row deleted inside the explicit transaction: its deletion is not taken back.
  bool deletedKept_ = false;
  std::uint64_t serial_;
  // The database and the generation of its definitions the table was opened on.
  // The record KeepCurrentRead kept in asRead_, until the next MoveTo or edit, with the
  // walk's mark it was read under where other programs share the file.
  std::optional<RecordID> keptRead_;
  std::optional<TLDBLocalCursor::ReadMark> keptMark_;
  // Taken as the walk began (SetToBegin): every row its Next reads is read after it.
  std::optional<TLDBLocalCursor::ReadMark> walkMark_;
  // Taken before MoveTo read the record in buffer_, until the buffer is changed or read
  // again: an edit or deletion of that record need not read it once more while it holds.
  std::optional<TLDBLocalCursor::ReadMark> readMark_;
  const TLDBDatabaseData* openedOn_ = nullptr;
  std::uint64_t openedOnGeneration_ = 0;
  bool letGo_ = false;
};

}  // namespace ldb
