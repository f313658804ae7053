// TLDBTable::CopyTable: the table's definitions and records into a new table of
// this database, of another database file or of the in-memory store.

#include <filesystem>
#include <memory>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

constexpr const char* kMemoryStoreName = "MEMORY";

// Whether two database file names name one file.
bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(first, second, error);
  return !error && same;
}

// A failure of the copy: its message noted in the log when errors are ignored
// (the copy then answers false), raised otherwise.
bool Refuse(bool ignoreErrors, std::string& log, EngineError code, const std::string& message) {
  if (!ignoreErrors) throw ELDBException(code, message);
  log += message + kLineBreak;
  return false;
}

// "file.table", as the messages name a table.
std::string Qualified(const std::string& fileName, const std::string& tableName) {
  return "'" + fileName + "." + tableName + "'";
}

// Puts the table back as the copy found it: on its record, or closed.
class PositionKeeper {
 public:
  explicit PositionKeeper(TLDBTable& table) : table_(table), wasActive_(table.Active()) {
    if (wasActive_) {
      kept_ = table.GetBookmark();
      table.Close();
    }
  }
  ~PositionKeeper() {
    try {
      if (wasActive_)
        table_.GotoBookmark(kept_);
      else
        table_.Close();
    } catch (const std::exception&) {
      // The copy's own outcome is what the caller needs to hear about.
    }
  }
  PositionKeeper(const PositionKeeper&) = delete;
  PositionKeeper& operator=(const PositionKeeper&) = delete;

 private:
  TLDBTable& table_;
  bool wasActive_;
  data::TBookmark kept_;
};

// Ends the operation's progress (after event or dialog) however the copy ends.
class ProgressScope {
 public:
  explicit ProgressScope(TLDBOperationProgress& progress) : progress_(progress) { progress_.Begin(); }
  ~ProgressScope() { progress_.End(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  TLDBOperationProgress& progress_;
};

}  // namespace

bool TLDBTable::CopyTable(const std::string& newName, std::string& log, int upperBound, int lowerBound,
                          bool copyIndexes, bool overwrite, bool ignoreErrors, const std::string& password,
                          const std::string& destinationFileName, bool& continueCopy) {
  const PositionKeeper position(*this);
  Open();
  LoadAdvancedDefs();

  std::unique_ptr<TLDBDatabase> destinationDatabase;
  std::string destinationName = DatabaseName();
  if (destinationFileName == kMemoryStoreName) {
    destinationName = kMemoryStoreName;
  } else if (!destinationFileName.empty()) {
    destinationDatabase = std::make_unique<TLDBDatabase>();
    destinationDatabase->SetDatabaseName(GenerateUniqueName("TempDb"));
    destinationDatabase->SetDatabaseFileName(destinationFileName);
    destinationDatabase->SetPassword(password);
    try {
      destinationDatabase->Open();
      destinationName = destinationDatabase->DatabaseName();
    } catch (const std::exception&) {
      destinationDatabase.reset();
      if (!ignoreErrors) throw;
      destinationName = destinationFileName;
    }
  }

  // The copy must not land on the table it reads: in this database, or in its
  // file opened under another name.
  const bool ownDatabase =
      destinationFileName.empty() || (destinationFileName != kMemoryStoreName && Database() != nullptr &&
                                      SameFile(destinationFileName, Database()->DatabaseFileName()));
  if (ownDatabase && text::SameText(newName, TableName())) {
    return Refuse(ignoreErrors, log, EngineError::CannotCopyTableIntoItself,
                  "Cannot copy table " + Qualified(destinationFileName, TableName()) + " into it self");
  }

  TLDBOperationProgress progress(*this, BeforeCopy, OnCopyProgress, AfterCopy, "Copy Table...");
  const ProgressScope running(progress);
  TLDBTable destination;
  destination.SetTableName(newName);
  destination.SetTemporary(Temporary());
  if (!Temporary()) destination.SetDatabaseName(destinationName);
  destination.AdvFieldDefs.Assign(TargetAdvFieldDefs);
  if (copyIndexes) destination.AdvIndexDefs.Assign(TargetAdvIndexDefs);
  if (destination.Exists()) {
    if (!overwrite) {
      return Refuse(ignoreErrors, log, EngineError::CopiedTableExists,
                    "Table " + Qualified(destinationFileName, TableName()) + " already exists");
    }
    destination.DeleteTable();
  }
  try {
    destination.CreateTableFromAdvancedDefs();
  } catch (const std::exception& error) {
    return Refuse(ignoreErrors, log, EngineError::CannotCreateCopiedTable,
                  "Create table " + Qualified(destinationFileName, TableName()) + " error: '" + error.what() + "'");
  }
  destination.Open();
  const bool copied = CopyRecords(*this, destination, upperBound, lowerBound, progress.Progress(), false,
                                  ignoreErrors, continueCopy, log);
  destination.Close();
  return copied;
}

}  // namespace ldb
