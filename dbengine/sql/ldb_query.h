#pragma once
// TLDBQuery: an SQL statement on the local database of the alias in
// DatabaseName (see ldb_database.h). A statement that returns rows opens as a
// dataset (Open, Locate, FieldByName(...)->AsString() of data::TDataSet);
// ExecSQL runs one that returns none.
//
// Running a statement first connects the database, which raises until the
// engine is part of the build (ldb_database.h); so for now every Open,
// Prepare and ExecSQL ends in that database error, and the query stays closed.

#include <string>

#include "dbengine/sql/ldb_sql_lines.h"
#include "platform/data/dataset.h"
#include "platform/data/params.h"

namespace ldb {

class TLDBDatabase;

class TLDBQuery : public data::TDataSet {
 public:
  TLDBQuery();
  ~TLDBQuery() override;

  // The alias of the database; changing it closes the query.
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(std::string name);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // The statement's lines; changing them closes the query and reads the
  // parameter markers again.
  TLDBSQLLines& SQL() { return sql_; }
  const TLDBSQLLines& SQL() const { return sql_; }
  // The parameter written ":name" in the statement; EDatabaseError
  // "Parameter 'name' not found" for any other name.
  data::TParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }

  void Prepare();
  // Runs a statement that returns no rows; refused while the query is open.
  void ExecSQL();

  bool BookmarkValid(const data::TBookmark& bookmark) override;
  int CompareBookmarks(const data::TBookmark& first, const data::TBookmark& second) override;

 protected:
  // The cursor of a statement's result. The only way to one is InternalOpen,
  // which raises (see the header comment); the others answer as for a query
  // that has no rows.
  void InternalOpen() override;
  void InternalClose() override {}
  bool IsCursorOpen() const override { return false; }
  void InternalFirst() override {}
  void InternalLast() override {}
  data::TGetResult GetRecord(data::TRecordBuffer& buffer, data::TGetMode mode) override;
  void InternalGotoBookmark(const data::TBookmark& bookmark) override;
  int GetRecordCount() override { return 0; }
  int GetRecNo() override { return 0; }
  void InternalSetRecNo(int /*recNo*/) override {}
  void InternalPost() override;
  void InternalDelete() override;
  bool GetCanModify() const override { return !readOnly_; }

 private:
  // The database of DatabaseName; EDatabaseError when no database has the alias.
  TLDBDatabase& Database() const;
  // Hands the statement to the database, connecting it first.
  void RunStatement();
  void SqlChanged();

  std::string databaseName_;
  bool readOnly_ = false;
  TLDBSQLLines sql_;
  data::TParams params_;
};

}  // namespace ldb
