/*
 * Copies the tables of one connected engine session into another, each with its definitions first
 * and its records after them. CopyTables gives each table a share of the percentage and hands it
 * to CopyTable, which reads through one cursor and posts through a second in batches of commits.
 * Losses are collected in the log through Note, and `ignoreErrors_` decides whether the copy goes
 * on after a failure. A false result means that the progress callback stopped the copy.
 */
#include "dbengine/components/ldb_database_copy.h"

#include <set>
#include <vector>

#include "dbengine/components/ldb_commit_batches.h"
#include "dbengine/components/ldb_engine_error.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {
namespace {

// A table cursor with its record buffer, closed and freed at the end of the scope.
class OpenTable {
 public:
  OpenTable(TLDBLocalSession& session, const std::string& tableName) {
    cursor_.Session = &session;
    cursor_.TableName = tableName;
    cursor_.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
    cursor_.InitFieldDefs();
    buffer_ = cursor_.AllocRecordBuffer();
    // GetRecord and GetFieldValue are called without a buffer and work on the current one, so it
    // must be set before the first read.
    cursor_.CurrentRecordBuffer = buffer_;
  }
  ~OpenTable() {
    cursor_.FreeRecordBuffer(buffer_);
    cursor_.Close();
  }
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;
  TLDBLocalCursor& Cursor() { return cursor_; }
  std::uint8_t* Buffer() { return buffer_; }

 private:
  TLDBLocalCursor cursor_;
  std::uint8_t* buffer_ = nullptr;
};

}  // namespace

bool TLDBDatabaseCopy::CopyTables() {
  std::vector<std::string> names;
  source_.GetTablesList(names);
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    bool goOn = true;
    try {
      // The shares adjoin without overlapping: three tables get 0 to 32, 33 to 65 and 66 to 99.
      // The final 100 is left to the caller.
      goOn = CopyTable(name, i * 100 / count, (i + 1) * 100 / count - 1);
    } catch (const std::exception& error) {
      const std::string line = "Problem occured while copying table '" + name + "': '" + error.what() + "'";
      Note(line);
      if (!ignoreErrors_) throw ELDBException(EngineError::DatabaseTableCopyFailed, line);
    }
    if (!goOn) return false;
  }
  return true;
}

bool TLDBDatabaseCopy::CopyTable(const std::string& tableName, int firstPercent, int lastPercent) {
  OpenTable source(source_, tableName);
  TLDBLocalCursor& from = source.Cursor();
  TLDBIndexDefs indexes;
  for (std::int32_t i = 0; i < from.GetIndexDefs().GetCount(); ++i) {
    const TLDBIndexDef& index = from.GetIndexDefs().GetIndexDef(i);
    // Temporary indexes are not carried into the new file.
    if (index.Temporary) continue;
    TLDBIndexDef& copy = indexes.AddIndexDef();
    copy.Name = index.Name;
    copy.IndexKind = index.IndexKind;
    copy.Columns = index.Columns;
    copy.Unique = index.Unique;
    copy.Primary = index.Primary;
  }
  TLDBConstraintDefs constraints;
  constraints.Assign(from.ConstraintDefs);
  {
    // The creating cursor has its own scope, so it is gone before the new table is opened for
    // writing.
    TLDBLocalCursor creator;
    creator.Session = &destination_;
    creator.TableName = tableName;
    creator.CreateTable(from.TableFieldDefs, indexes, constraints);
  }
  OpenTable destination(destination_, tableName);
  TLDBLocalCursor& to = destination.Cursor();
  const std::int64_t total = from.GetRecordCount();
  std::int64_t copied = 0;
  // Whatever stops the walk through the table (a damaged page the lenient reading cannot step
  // over), the rows read so far stay in the copy and the rest is reported.
  const auto noteUnread = [&] {
    // With 10 records counted and 7 read, this notes 3 of 10; when all were read it adds nothing.
    if (copied < total)
      Note("Table '" + tableName + "': " + std::to_string(total - copied) + " of " + std::to_string(total) +
           " records could not be read");
  };
  const DamagedTableValues* damaged = nullptr;
  if (keptOut_ != nullptr)
    if (const auto found = keptOut_->find(tableName); found != keptOut_->end()) damaged = &found->second;
  const auto recordText = [&] {
    return "Table '" + tableName + "': the record at page " + std::to_string(from.RecordID.PageNo) + " slot " +
           std::to_string(from.RecordID.RowNo);
  };
  std::set<std::uint64_t> read;
  TLDBCommitBatches batches(&destination_);
  from.SetToBegin();
  while (true) {
    try {
      // A result other than `grDone` ends the walk, whatever its reason; the call of `noteUnread`
      // after the loop reports any shortfall.
      if (from.GetRecord(grmNext) != grDone) break;
    } catch (const std::exception&) {
      // Finishing the batch first keeps the rows posted so far when the exception passes out.
      batches.Finish();
      noteUnread();
      throw;
    }
    const std::uint64_t recordId = from.RecordID.As48Bit();
    // A damaged page list the lenient reading follows may lead round to records read before.
    if (!read.insert(recordId).second) {
      Note(recordText() + " comes round again: the records after it cannot be reached");
      break;
    }
    // Counts records read, including those left out or refused below, so that `noteUnread` does
    // not report them a second time as unread.
    ++copied;
    if (damaged != nullptr && damaged->Records.contains(recordId)) {
      Note(recordText() + " is left out: its index entries disagree with it");
      continue;
    }
    batches.BeforePost();
    to.InitRecord(destination.Buffer(), false);
    try {
      for (std::int32_t field = 0; field < from.TableFieldDefs.GetCount(); ++field) {
        const TLDBFieldDef& definition = from.TableFieldDefs.GetFieldDef(field);
        if (IsBlobBaseType(definition.BaseType)) {
          std::string contents;
          const std::string value = recordText() + ": its value of field '" + definition.Name + "' ";
          // A value the integrity walk named is not even read, and the rest of its record is still
          // copied.
          if (damaged != nullptr && damaged->Blobs.contains({recordId, field})) {
            Note(value + "cannot be read and is left empty");
          } else {
            try {
              contents = from.ReadBlobText(field, source.Buffer());
            } catch (const std::exception& error) {
              if (!ignoreErrors_) throw;
              Note(value + "cannot be read and is left empty: " + error.what());
            }
          }
          TLDBStream* stream = to.OpenBlob(field, bomWrite, false, true);
          // An unreadable value arrives here as empty text, so nothing is written for it.
          if (stream != nullptr && !contents.empty()) stream->Write(contents.data(), static_cast<std::int32_t>(contents.size()));
          continue;
        }
        TLDBVariant value;
        from.GetFieldValue(value, field, true);
        to.SetFieldValue(value, field, destination.Buffer(), true);
      }
      to.PostRecord(true);
      // A refused post shows in `LastResult`; throwing sends it through the same handler as a
      // field that fails.
      if (to.LastResult != crDone) {
        throw ELDBEngineError(to.LastResult, ELDBEngineError::TextOf(to.LastResult, to.LastErrorMessage));
      }
      batches.AfterPost();
    } catch (const std::exception& error) {
      // Drops the BLOBs opened for a record that was not posted, before the next record uses the
      // same cursor.
      to.FreeBlobs(false);
      if (!ignoreErrors_) throw;
      const std::string line = "Problem occured while copying record " + std::to_string(copied) + " of table '" +
                               tableName + "': '" + error.what() + "'";
      Note(line);
    }
    // For a share of 33 to 65, record 50 of 200 gives 33 + 32 * 50 / 200 = 41. The product is
    // 64-bit, and the lower limit of 1 prevents a division by zero when the count is 0.
    const int percent = firstPercent + static_cast<int>((lastPercent - firstPercent) * copied / std::max<std::int64_t>(total, 1));
    if (progress_ && !progress_(percent)) {
      // A stopped copy keeps the records posted up to here.
      batches.Finish();
      return false;
    }
  }
  batches.Finish();
  noteUnread();
  return true;
}

void TLDBDatabaseCopy::Note(const std::string& line) {
  // The break goes between lines, so the log has none at its end and stays empty when nothing was
  // noted.
  if (!log_.empty()) log_ += "\n";
  log_ += line;
}

}  // namespace ldb
