/*
 * Runs an SQL statement as a dataset. SetPrepared creates the context and processor from the text,
 * and ExecuteQuery then fills the parameters, from the master record where they are unbound, and
 * runs the statement. CreateHandle takes this path to get a cursor over the rows, ExecSQL to run
 * without one. A change of text or of the master record closes the query, because the cursor and
 * the values in use would no longer fit.
 */
#include "dbengine/components/ldb_query.h"

#include "dbengine/components/ldb_database.h"
#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/sql/tables/engine_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "platform/data/errors.h"

namespace ldb {
namespace {

// A colon between double quotes is text, not a parameter marker.
constexpr const char* kQuotedColon = "\":\"";
constexpr const char* kCutColon = "<cut colon>";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is not itself searched again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool LeadsTo(data::TDataSource* source, const data::TDataSet& dataSet) {
  return source != nullptr && source->DataSet() == &dataSet;
}

}  // namespace

TLDBQuery::TLDBQuery() {
  sql_.OnChange = [this] { SqlChanged(); };
}

TLDBQuery::~TLDBQuery() {
  Destroying();
  UnPrepare();
}

void TLDBQuery::SetDataSource(data::TDataSource* source) {
  // Raised before the link changes, so the former source stays in place. Only a source leading
  // directly to this query is caught.
  if (LeadsTo(source, *this)) throw data::EDatabaseError("Circular datalinks are not allowed");
  masterLink_.SetDataSource(source);
}

void TLDBQuery::SqlChanged() {
  // Comes first, even with parameter checking off, because a prepared processor still holds the
  // old text.
  Disconnect();
  if (!paramCheck_) return;
  data::TParams params;
  // The replacement holds no colon, so no parameter is found there. This copy serves the name
  // search only; the statement is prepared from the unaltered text.
  const std::string text = ReplaceAll(sql_.Text(), kQuotedColon, kCutColon);
  for (const std::string& name : ParameterNames(text)) params.CreateParam(data::ftUnknown, name);
  // The old values have to be taken over before the old list is overwritten.
  params.AssignValues(params_);
  params_ = std::move(params);
}

void TLDBQuery::Disconnect() {
  Close();
  UnPrepare();
}

void TLDBQuery::Prepare() {
  // The flag is set first because preparing needs the database's handle; UnPrepare goes the other
  // way round and drops the statement before the database.
  SetDBFlag(dbfPrepared, true);
  SetPrepared(true);
}

void TLDBQuery::UnPrepare() {
  SetPrepared(false);
  SetDBFlag(dbfPrepared, false);
}

void TLDBQuery::SetDBFlag(int flag, bool value) {
  // The statement goes with the last reason to hold the database.
  if (!value && OnlyDBFlag(flag)) SetPrepared(false);
  TLDBDataSet::SetDBFlag(flag, value);
}

void TLDBQuery::SetPrepared(bool prepared) {
  // With an open cursor, preparing is an error but unpreparing is silently ignored. Disconnect
  // therefore closes before it unprepares.
  if (IsCursorOpen()) {
    if (prepared) throw ELDBException(EngineError::DatasetOpen, "Cannot perform this operation on an open dataset");
    return;
  }
  if (prepared == Prepared()) return;
  if (prepared) {
    rowsAffected_ = -1;
    noResult_ = true;
    const std::string text = sql_.Text();
    if (text.size() < 2) throw ELDBException(EngineError::NoStatementToPrepare, "No SQL statement available");
    // The processor refers to the context, so the context is created first and destroyed last.
    context_ = std::make_unique<TLDBSQLContext>(*Database()->Handle());
    context_->InMemory = InMemory();
    context_->RequestLive = requestLive_;
    processor_ = std::make_unique<TLDBSQLProcessor>(*context_);
    // The engine keeps text in its own code page; literals in the statement must match.
    processor_->SetSQLText(Utf8ToEngineNarrow(text));
    return;
  }
  // Saves the count before the processor goes, so RowsAffected can still answer. After a statement
  // that returned rows it stays at -1.
  if (noResult_) rowsAffected_ = processor_->RowsAffected;
  resultCursor_ = nullptr;
  processor_.reset();
  context_.reset();
}

std::int64_t TLDBQuery::RowsAffected() const { return Prepared() ? processor_->RowsAffected : rowsAffected_; }

void TLDBQuery::ExecSQL() {
  CheckInactive();
  // While set, the flag holds the database. Clearing it also drops the statement if no other flag
  // is set, so only a query prepared beforehand keeps its statement for the next run.
  SetDBFlag(dbfExecuting, true);
  try {
    ExecuteQuery(false);
  } catch (...) {
    SetDBFlag(dbfExecuting, false);
    throw;
  }
  SetDBFlag(dbfExecuting, false);
}

void TLDBQuery::ExecuteQuery(bool withResult) {
  if (sql_.Count() == 0) throw ELDBException(EngineError::NoStatementToExecute, "No SQL statement available");
  // Does nothing when already prepared, so one statement can run repeatedly with fresh parameter
  // values.
  SetPrepared(true);
  TakeMasterValues();
  PassParams();
  resultCursor_ = nullptr;
  if (!withResult) {
    processor_->ExecSQL();
    noResult_ = true;
    return;
  }
  TLDBAO* rows = processor_->Execute();
  noResult_ = rows == nullptr;
  if (rows == nullptr) return;
  resultCursor_ = ResultCursor(*rows);
  liveResult_ = rows->IsTableOperator && !Database()->ReadOnly();
}

void TLDBQuery::TakeMasterValues() {
  data::TDataSet* master = masterLink_.DataSet();
  if (master == nullptr) return;
  for (int i = 0; i < params_.Count(); ++i) {
    data::TParam& param = params_[i];
    // A bound parameter keeps the value it was given and is not looked up in the master.
    if (param.Bound()) continue;
    const data::TField* field = master->FieldByName(param.Name());
    param.SetValue(field->Value());
    param.SetDataType(field->DataType());
    // Marks the value as borrowed, so the next run replaces it with that of the then current
    // master record.
    param.SetBound(false);
  }
}

void TLDBQuery::PassParams() {
  if (params_.Count() == 0) return;
  // The processor outlives a single run; without this a second run would append the parameters
  // again.
  processor_->Params.Clear();
  for (int i = 0; i < params_.Count(); ++i) {
    const data::TParam& param = params_[i];
    TLDBSQLParam& engineParam = processor_->Params.AddParam();
    engineParam.Name = param.Name();
    // Passed by name alone, with no value set.
    if (param.DataType() == data::ftUnknown || param.IsNull()) continue;
    if (param.DataType() == data::ftTime) {
      engineParam.SetAsTime(param.AsDateTime());
    } else if (param.DataType() == data::ftBlob) {
      const data::TBytes bytes = param.AsBlob();
      engineParam.SetData(bytes.data(), static_cast<std::int32_t>(bytes.size()), bdtBlob, true);
    } else {
      engineParam.SetAsVariant(param.Value());
    }
  }
}

TLDBLocalCursor* TLDBQuery::ResultCursor(TLDBAO& rows) {
  TLDBEngineTable* table = rows.ResultTable();
  if (table == nullptr) return nullptr;
  TLDBLocalCursor& cursor = table->Cursor();
  std::vector<std::string> names, aliases;
  // A projection is needed unless the output shows all the table's fields, in order and under
  // their own names. For a table A, B, C, selecting C, B, A passes the count but fails at column
  // 0, where fieldNo is 2.
  bool wholeTable = static_cast<std::int32_t>(rows.VisibleLinks.size()) == table->FieldCount();
  for (std::size_t column = 0; column < rows.VisibleLinks.size(); ++column) {
    const TLDBFieldLink& link = rows.Links[static_cast<std::size_t>(rows.VisibleLinks[column])];
    // A result table holds the output columns first; a stored table shows them by name.
    const std::int32_t fieldNo = rows.IsTableOperator ? link.SourceFieldNo : static_cast<std::int32_t>(column);
    const std::string& name = table->FieldDef(fieldNo).Name;
    const std::string alias = rows.IsTableOperator && !link.DisplayName.empty() ? link.DisplayName : name;
    names.push_back(name);
    // An empty alias means that the column keeps its field name.
    aliases.push_back(alias == name ? std::string() : alias);
    wholeTable = wholeTable && fieldNo == static_cast<std::int32_t>(column) && alias == name;
  }
  if (!wholeTable) {
    cursor.SetProjection(names, aliases);
    cursor.Projected = true;
  }
  return &cursor;
}

TLDBLocalCursor* TLDBQuery::CreateHandle() {
  if (resultCursor_ != nullptr) return resultCursor_;
  const bool silent = Database()->SilentMode();
  // Silent mode covers just the run; the former setting is put back on success and on failure.
  Database()->SetSilentMode(true);
  try {
    ExecuteQuery(true);
  } catch (...) {
    Database()->SetSilentMode(silent);
    throw;
  }
  Database()->SetSilentMode(silent);
  return resultCursor_;
}

void TLDBQuery::DestroyHandle() {
  // The cursor belongs to the processor's statement, which lets go of the rows with it: a
  // closed query holds no memory for them.
  resultCursor_ = nullptr;
  // The processor itself stays, so a prepared query can be opened again without preparing.
  if (processor_) processor_->ReleaseRows();
}

void TLDBQuery::InternalRefresh() {
  if (liveResult_ || !IsCursorOpen()) {
    TLDBDataSet::InternalRefresh();
    return;
  }
  // The rows are read again by running the statement; the fields stay bound.
  RenewCursor();
}

void TLDBQuery::MasterLink::ActiveChanged() { query_.MasterChanged(); }

void TLDBQuery::MasterLink::RecordChanged(data::TField* field) {
  // A null field means the whole record changed; edits to a single field do not rerun the query.
  if (field == nullptr) query_.MasterChanged();
}

void TLDBQuery::MasterChanged() {
  if (!Active()) return;
  data::TDataSet* master = masterLink_.DataSet();
  // In dsSetKey the master's fields hold search values rather than a record, so they must not
  // become parameters.
  if (master == nullptr || !master->Active() || master->State() == data::dsSetKey) return;
  // Keeps controls from showing the closed state between Close and Open; the matching
  // EnableControls runs on both paths.
  DisableControls();
  try {
    Close();
    Open();
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
}

}  // namespace ldb
