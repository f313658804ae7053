#pragma once
// TADOQuery: a statement on a TADOConnection. A statement that returns rows
// is read whole into memory when the query opens, so every navigation, search,
// filter and bookmark of the rowset dataset works on it.
//
// The statement is the SQL lines joined with line breaks. Its ":name" markers
// (see sql_parameters.h) become Parameters, rebuilt whenever the lines change;
// a name may occur several times and every occurrence gets the same value. A
// parameter never set is sent as NULL. Changing the lines closes the query.
//
// A statement that fails leaves the query closed and raises EADOError with the
// driver's message.
//
// Refresh runs the statement again and stays on the record of the same place
// (a bookmark numbers the rows in result order, so a bookmark also survives
// closing and opening the query).
//
// Rows changed in memory are never written back to the database, so a query
// starts read-only: Edit, Insert and Delete raise rather than let a Post look
// like a saved change. Statements (ExecSQL) are how data is changed.

#include <memory>
#include <string>

#include "platform/ado/sql_lines.h"
#include "platform/data/params.h"
#include "platform/data/rowset_dataset.h"

namespace ado {

class OdbcStatement;
class TADOConnection;
struct ResultSet;

class TADOQuery : public data::TRowsetDataSet {
 public:
  TADOQuery();
  ~TADOQuery() override;

  TADOConnection* Connection() const { return connection_; }
  // Changing the connection closes the query.
  void SetConnection(TADOConnection* connection);

  TSQLLines& SQL() { return sql_; }
  const TSQLLines& SQL() const { return sql_; }

  data::TParams& Parameters() { return parameters_; }
  // Raises EDatabaseError "Parameter 'name' not found" for a name not in the statement.
  data::TParam& ParamByName(const std::string& name) { return parameters_.ParamByName(name); }

  // A prepared query keeps its statement compiled by the driver between runs,
  // until the lines, the connection or this setting change.
  bool Prepared() const { return prepared_; }
  void SetPrepared(bool prepared);

  // Runs a statement that returns no rows; returns RowsAffected.
  int ExecSQL();
  // Rows the last ExecSQL changed; -1 before any, or when the driver cannot tell.
  int RowsAffected() const { return rowsAffected_; }

 protected:
  void LoadRowset() override;
  void InternalRefresh() override;

 private:
  friend class TADOConnection;

  struct Compiled;
  class RunScope;

  // Runs the statement of the current lines with the parameter values.
  OdbcStatement& Run();
  // Runs the statement and reads its rows; raises when it returns none.
  ResultSet ReadResult();
  void SqlChanged();
  // The connection is about to close: drop the driver's statement and close.
  void ConnectionClosing();

  TADOConnection* connection_ = nullptr;
  TSQLLines sql_;
  data::TParams parameters_;
  bool prepared_ = false;
  int rowsAffected_ = -1;
  std::unique_ptr<Compiled> compiled_;  // kept between runs while Prepared
};

}  // namespace ado
