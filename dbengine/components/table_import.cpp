// TLDBTable::ImportTable: the table made anew from any dataset's definitions
// and filled with its records.

#include "dbengine/components/ldb_definition_conversions.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

namespace {

// Bounds of an import's progress.
constexpr int kImportUpperBound = 100;
constexpr int kImportLowerBound = 0;

// The source's definitions as a table of the engine would carry them: a
// dataset of the engine gives its own (without its temporary indexes), any
// other dataset its fields.
void TakeDefinitions(data::TDataSet& source, TLDBAdvFieldDefs& fields, TLDBAdvIndexDefs& indexes) {
  auto* engineSource = dynamic_cast<TLDBDataSet*>(&source);
  if (engineSource != nullptr && engineSource->Cursor() != nullptr) {
    const TLDBLocalCursor& cursor = *engineSource->Cursor();
    EngineDefsToAdvFieldDefs(cursor.FieldDefs, cursor.TableFieldDefs, cursor.ConstraintDefs, fields);
    TLDBAdvIndexDefs all;
    EngineIndexDefsToAdvIndexDefs(cursor.IndexDefs, all);
    indexes.Assign(all, true);
    return;
  }
  FieldDefsToAdvFieldDefs(source.FieldDefs(), fields);
  indexes.Clear();
}

}  // namespace

bool TLDBTable::ImportTable(data::TDataSet& source, std::string& log) {
  SetFiltered(false);
  const std::string logBefore = log;
  CheckInactive();
  FieldDefs().Clear();
  AdvFieldDefs.Clear();
  AdvIndexDefs.Clear();
  TakeDefinitions(source, AdvFieldDefs, AdvIndexDefs);
  try {
    CreateTableFromAdvancedDefs();
  } catch (const std::exception& error) {
    log +=
        std::string("Error importing table. Cannot create table due to error: ") + error.what() + kLineBreak;
    return false;
  }
  Open();
  if (Cursor() == nullptr) throw ELDBException(EngineError::CursorMissingToImportTable, "Nil pointer occured");
  Cursor()->Lock();
  TLDBOperationProgress progress(*this, BeforeImport, OnImportProgress, AfterImport, "Import Table...");
  auto finish = [&] {
    progress.End();
    Cursor()->Unlock();
    Close();
  };
  try {
    progress.Begin();
    bool continueImport = true;
    std::string copyLog;
    CopyRecords(source, *this, kImportUpperBound, kImportLowerBound, progress.Progress(), false, true,
                continueImport, copyLog);
    if (!copyLog.empty())
      log += "Error importing table. Cannot copy data due to error: " + copyLog + kLineBreak;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return log == logBefore;
}

}  // namespace ldb
