#include "shell/control_database_files.h"

#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/schema/business_schema.h"
#include "common/schema/installation_rows.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "platform/data/variant.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

using NamedValues = std::vector<std::pair<std::string, data::Variant>>;

// A new database file, connected for the statements that fill it; closed
// when the writer goes, so that the file is complete on disk.
class NewDatabaseFile {
 public:
  // A page size of 0 is the engine's default.
  NewDatabaseFile(const fs::path& file, const std::string& password, std::int32_t pageSize = 0) {
    // The engine writes its new file over whatever has the name.
    if (fs::exists(file))
      throw fs::filesystem_error("The database file exists already", file,
                                 std::make_error_code(std::errc::file_exists));
    session_.DatabaseName = ldb::GenerateUniqueName("install");
    session_.DatabaseFileName = file.string();
    session_.Password.Password = password;
    session_.PageSize = pageSize;
    session_.CreateDatabase();
    session_.SetConnected(true);
  }
  ~NewDatabaseFile() { session_.SetConnected(false); }
  NewDatabaseFile(const NewDatabaseFile&) = delete;
  NewDatabaseFile& operator=(const NewDatabaseFile&) = delete;

  // Runs one statement; each value is bound to the marker ":name".
  void Run(const std::string& sql, const NamedValues& values = {}) {
    processor_.Params.Clear();
    for (const auto& [name, value] : values) {
      ldb::TLDBSQLParam& param = processor_.Params.AddParam();
      param.SetAsVariant(value);
      param.Name = name;
    }
    processor_.SetSQLText(sql);
    processor_.ExecSQL();
  }

 private:
  ldb::TLDBLocalSession session_;
  ldb::TLDBSQLContext context_{session_};
  ldb::TLDBSQLProcessor processor_{context_};
};

// The provider tables hold ASCII connection strings: the sizes are those the
// start-up and the host windows read.
constexpr const char* kProviderColumns = "(prov_no varchar(1), prov_name varchar(400))";

void InsertProvider(NewDatabaseFile& database, const char* table, const std::string& kind,
                    const std::string& connectionString) {
  database.Run(std::string("insert into ") + table + " (prov_no, prov_name) values (:prov_no, :prov_name)",
               {{"prov_no", kind}, {"prov_name", connectionString}});
}

// Thai text is UTF-8 here, up to three bytes a character, and the engine
// sizes its text columns in bytes.
constexpr int kBytesPerCharacter = 3;
// A record lies within one page; the office settings row needs more than the
// default page of 4096 bytes.
constexpr std::int32_t kOrderDatabasePageSize = 8192;

std::string EngineColumnType(const schema::Column& column) {
  switch (column.type) {
    case schema::ColumnType::Text:
      return "varchar(" + std::to_string(column.size * kBytesPerCharacter) + ")";
    case schema::ColumnType::Memo:
      return "memo";
    case schema::ColumnType::Float:
      return "float";
    case schema::ColumnType::Integer:
      return "integer";
    case schema::ColumnType::SmallInt:
      return "smallint";
    case schema::ColumnType::AutoKey:
      return "autoinc";
  }
  return {};
}

// The business table's columns in the engine's dialect. Names are bracketed:
// several (`total`, `auto`, `sum` ...) are words of the engine's SQL.
std::string CreateEngineTableSql(const schema::Table& table) {
  std::string sql = "create table " + std::string(table.name) + " (";
  for (const schema::Column& column : table.columns) {
    if (&column != &table.columns.front()) sql += ", ";
    sql += "[" + std::string(column.name) + "] " + EngineColumnType(column);
  }
  if (!table.key.empty()) sql += ", primary key ([" + std::string(table.key) + "])";
  return sql + ")";
}

// The tables of the business schema the order-import window finds in its file.
constexpr std::string_view kOrderTables[] = {"keldasys", "scale",     "que",        "supply",  "customer",
                                             "sale",     "product",   "tmpord",     "tmpord1", "order0",
                                             "order1",   "quotation", "quotation1", "invoice", "invoice1"};

bool IsOrderTable(std::string_view name) {
  for (std::string_view table : kOrderTables)
    if (table == name) return true;
  return false;
}

// Every column of the row gets a value: its own, else empty text or zero, as
// in a new business database.
void InsertInstallationRow(NewDatabaseFile& database, const schema::InstallationRow& row) {
  const schema::Table& table = schema::BusinessTable(row.table);
  std::string names;
  std::string markers;
  NamedValues values;
  for (const schema::Column& column : table.columns) {
    if (column.type == schema::ColumnType::AutoKey) continue;
    const std::string name(column.name);
    data::Variant value = column.type == schema::ColumnType::Text || column.type == schema::ColumnType::Memo
                              ? data::Variant(std::string())
                              : data::Variant(0);
    for (const schema::ColumnValue& given : row.values)
      if (given.column == column.name) value = given.value;
    names += (names.empty() ? "" : ", ") + ("[" + name + "]");
    markers += (markers.empty() ? ":" : ", :") + name;
    values.emplace_back(name, value);
  }
  database.Run("insert into " + std::string(table.name) + " (" + names + ") values (" + markers + ")",
               values);
}

}  // namespace

std::string SqliteConnectionString(const fs::path& databaseFile) {
  return "Driver=SQLite3;Database=" + databaseFile.string() + ";";
}

std::vector<ProviderRow> InstallationProviders(const fs::path& sqliteFile) {
  return {
      {"2", "Driver=FreeTDS;Server=localhost;Port=1433;Database=veltorent;"},
      {"3", SqliteConnectionString(sqliteFile)},
      {"4", "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent;"},
  };
}

void CreateControlDatabase(const fs::path& file, const std::vector<ProviderRow>& providers,
                           const std::string& hostConnectionString) {
  NewDatabaseFile database(file, kControlDatabasePassword);
  database.Run(std::string("create table provider ") + kProviderColumns);
  database.Run(std::string("create table provider_report ") + kProviderColumns);
  for (const ProviderRow& provider : providers)
    InsertProvider(database, "provider", provider.kind, provider.connectionString);
  InsertProvider(database, "provider_report", "2", hostConnectionString);
}

void CreateOrderDatabase(const fs::path& file) {
  NewDatabaseFile database(file, "", kOrderDatabasePageSize);
  // The branch window writes a branch number of one character into it; the
  // installation's own office is "000".
  database.Run("create table branch ([branch] varchar(3))");
  database.Run("insert into branch ([branch]) values (:branch)", {{"branch", std::string("000")}});
  for (std::string_view name : kOrderTables) database.Run(CreateEngineTableSql(schema::BusinessTable(name)));
  for (const schema::InstallationRow& row : schema::InstallationRows())
    if (IsOrderTable(row.table)) InsertInstallationRow(database, row);
}

void CreateTransferDatabase(const fs::path& file) { NewDatabaseFile database(file, ""); }

}  // namespace shell
