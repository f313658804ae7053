#pragma once
// TLDBQuery: SQL text on the local database of the alias in DatabaseName. The windows'
// pattern: close, clear the lines and add new ones, set parameters with ParamByName, then
// Open (Locate, FieldByName(...)->AsString()) or ExecSQL.
//
// Preparing makes the SQL processor for the text; each run hands it the parameter values.
// A statement that returns rows opens as the dataset. Without RequestLive the rows are a
// table of their own and the query is read-only; with it a select of one table without a
// condition is the stored table itself, which can be edited. A query may take its
// parameter values from a master's fields of the same names (DataSource) and runs again
// when the master moves.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/components/ldb_dataset.h"
#include "dbengine/components/ldb_sql_lines.h"
#include "platform/data/data_source.h"
#include "platform/data/params.h"

namespace ldb {

class TLDBAO;
class TLDBSQLContext;
class TLDBSQLProcessor;

class TLDBQuery : public TLDBDataSet {
 public:
  TLDBQuery();
  ~TLDBQuery() override;

  // The statement's lines; any change closes and unprepares the query and, with
  // ParamCheck, reads the parameter markers again (values of names kept carry over).
  TLDBSQLLines& SQL() { return sql_; }
  const TLDBSQLLines& SQL() const { return sql_; }
  bool ParamCheck() const { return paramCheck_; }
  void SetParamCheck(bool check) { paramCheck_ = check; }
  bool RequestLive() const { return requestLive_; }
  void SetRequestLive(bool live) { requestLive_ = live; }
  data::TParams& Params() { return params_; }
  // The parameter written ":name" in the statement; EDatabaseError "Parameter 'name' not
  // found" for any other name.
  data::TParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }

  // The master whose fields give unbound parameters their values ("Circular datalinks are
  // not allowed" for a source that leads back to this query).
  data::TDataSource* DataSource() const { return masterLink_.DataSource(); }
  void SetDataSource(data::TDataSource* source);

  // ELDBException 30141 while open, 30142 "No SQL statement available" for a text shorter
  // than two characters.
  void Prepare();
  void UnPrepare();
  bool Prepared() const { return processor_ != nullptr; }
  // Runs a statement that returns no rows; refused while the query is open.
  void ExecSQL();
  // While prepared, the rows the last run changed; afterwards the count kept from it (-1
  // before any run).
  std::int64_t RowsAffected() const;

  void Disconnect() override;

 protected:
  void SetDBFlag(int flag, bool value) override;
  TLDBLocalCursor* CreateHandle() override;
  void DestroyHandle() override;
  // A query over rows of their own runs its statement again.
  void InternalRefresh() override;
  // Only a live result can be edited, and only when the query is not ReadOnly.
  bool GetCanModify() const override { return TLDBDataSet::GetCanModify() && liveResult_; }

 private:
  // Re-runs the query when the master opens or moves.
  class MasterLink : public data::TDataLink {
   public:
    explicit MasterLink(TLDBQuery& query) : query_(query) {}

   protected:
    void ActiveChanged() override;
    void RecordChanged(data::TField* field) override;

   private:
    TLDBQuery& query_;
  };

  void SqlChanged();
  void SetPrepared(bool prepared);
  // Runs the statements; with `withResult` the rows of the last one become the query's
  // cursor (ELDBException 20034 "No SQL statement available" without lines).
  void ExecuteQuery(bool withResult);
  void PassParams();
  void TakeMasterValues();
  // The result rows as a cursor whose fields are the result's columns.
  TLDBLocalCursor* ResultCursor(TLDBAO& rows);
  void MasterChanged();

  TLDBSQLLines sql_;
  data::TParams params_;
  bool paramCheck_ = true;
  bool requestLive_ = false;
  std::unique_ptr<TLDBSQLContext> context_;
  std::unique_ptr<TLDBSQLProcessor> processor_;
  TLDBLocalCursor* resultCursor_ = nullptr;  // owned by the processor's statement
  std::int64_t rowsAffected_ = -1;
  bool noResult_ = true;
  bool liveResult_ = false;  // the rows are the stored table itself
  MasterLink masterLink_{*this};
};

}  // namespace ldb
