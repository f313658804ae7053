#include "platform/ado/ado_query.h"

#include <unordered_map>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/odbc_statement.h"
#include "platform/ado/sql_parameters.h"
#include "platform/text/ascii_case.h"

namespace ado {

// The driver's compiled form of the statement, the parameter name of each
// of its '?' markers, and where each name stood among the parameters when
// it was compiled: a statement of thousands of markers then finds each value
// at once rather than by a search through all the names.
struct TADOQuery::Compiled {
  Compiled(const OdbcHandle& connection, std::vector<std::string> names, const data::TParams& parameters)
      : statement(connection), markerNames(std::move(names)) {
    std::unordered_map<std::string, int> indexOf;
    for (int i = 0; i < parameters.Count(); ++i) indexOf.emplace(text::AsciiLowerCase(parameters[i].Name()), i);
    for (const std::string& name : markerNames) {
      const auto found = indexOf.find(text::AsciiLowerCase(name));
      markerIndex.push_back(found == indexOf.end() ? -1 : found->second);
    }
  }
  OdbcStatement statement;
  std::vector<std::string> markerNames;
  std::vector<int> markerIndex;
};

// Spans one run: unless the query is prepared, the driver's statement is
// freed afterwards, whether the run succeeded or not.
class TADOQuery::RunScope {
 public:
  explicit RunScope(TADOQuery& query) : query_(query) {}
  ~RunScope() {
    if (!query_.prepared_) query_.compiled_.reset();
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  TADOQuery& query_;
};

TADOQuery::TADOQuery() {
  sql_.OnChange = [this] { SqlChanged(); };
  SetReadOnly(true);
}

TADOQuery::~TADOQuery() {
  Destroying();
  compiled_.reset();
  if (connection_) connection_->Detach(*this);
}

void TADOQuery::SetConnection(TADOConnection* connection) {
  if (connection == connection_) return;
  Close();
  compiled_.reset();
  if (connection_) connection_->Detach(*this);
  connection_ = connection;
  if (connection_) connection_->Attach(*this);
}

void TADOQuery::SetPrepared(bool prepared) {
  prepared_ = prepared;
  if (!prepared_) compiled_.reset();
}

void TADOQuery::SqlChanged() {
  Close();
  compiled_.reset();
  parameters_.Clear();
  for (const std::string& name : DistinctParameterNames(sql_.Text()))
    parameters_.CreateParam(data::ftUnknown, name);
}

void TADOQuery::ConnectionClosing() {
  Close();
  compiled_.reset();
}

OdbcStatement& TADOQuery::Run() {
  if (!connection_) throw EADOError("Missing Connection or ConnectionString");
  if (!compiled_) {
    MarkedStatement marked = MarkParameters(sql_.Text());
    auto compiled = std::make_unique<Compiled>(connection_->Handle(), std::move(marked.names), parameters_);
    compiled->statement.Prepare(marked.text);
    compiled_ = std::move(compiled);
  }
  std::vector<BoundParameter> values;
  values.reserve(compiled_->markerNames.size());
  for (size_t m = 0; m < compiled_->markerNames.size(); ++m) {
    // The parameters may have been made anew since (a missing one raises by its name).
    const std::string& name = compiled_->markerNames[m];
    const int index = compiled_->markerIndex[m];
    const bool stillThere =
        index >= 0 && index < parameters_.Count() && text::SameText(parameters_[index].Name(), name);
    const data::TParam& param = stillThere ? parameters_[index] : parameters_.ParamByName(name);
    values.push_back({param.Value(), param.DataType()});
  }
  compiled_->statement.Execute(values);
  return compiled_->statement;
}

ResultSet TADOQuery::ReadResult() {
  const auto read = [this] {
    RunScope scope(*this);
    OdbcStatement& statement = Run();
    if (!statement.ReturnsRows()) throw EADOError("The statement does not return a result set");
    return statement.ReadAll();
  };
  if (!connection_) return read();
  ResultSet result;
  connection_->Reach([&] { result = read(); });
  return result;
}

namespace {

// The field definitions of a result's columns; duplicate names get numbered.
void DefineColumns(const ResultSet& result, data::TFieldDefs& defs) {
  defs.Clear();
  for (const ResultColumn& column : result.columns)
    defs.AddUnique(column.name, column.type, column.size);
}

bool SameColumns(const data::TFieldDefs& a, const data::TFieldDefs& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (a[i].Name() != b[i].Name() || a[i].DataType() != b[i].DataType()) return false;
  }
  return true;
}

}  // namespace

void TADOQuery::LoadRowset() {
  FieldDefs().Clear();
  ResultSet result = ReadResult();
  DefineColumns(result, FieldDefs());
  for (auto& row : result.rows) AppendRow(std::move(row));
}

void TADOQuery::InternalRefresh() {
  ResultSet result = ReadResult();
  // The fields stay bound to the columns of the opening; a result of another
  // shape (a table changed meanwhile, a text-typed date column now holding
  // other text) needs the query opened again.
  data::TFieldDefs columns;
  DefineColumns(result, columns);
  if (!SameColumns(columns, FieldDefs())) {
    throw EADOError("The columns of the result changed; close and open the query again");
  }
  ReplaceRows(std::move(result.rows));
}

int TADOQuery::ExecSQL() {
  RunScope scope(*this);
  rowsAffected_ = -1;
  const auto run = [this] {
    int rows = -1;
    const auto once = [&] {
      OdbcStatement& statement = Run();
      rows = static_cast<int>(statement.RowsAffected());
      statement.CloseCursor();
    };
    if (connection_) {
      connection_->Reach(once);
    } else {
      once();
    }
    return rows;
  };
  try {
    rowsAffected_ = connection_ ? connection_->RunChange(run) : run();
  } catch (...) {
    Close();
    throw;
  }
  return rowsAffected_;
}

}  // namespace ado
