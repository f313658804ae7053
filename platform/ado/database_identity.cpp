#include "platform/ado/database_identity.h"

#include <odbcinst.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ado/ado_error.h"
#include "platform/ado/connection_string.h"
#include "platform/text/ascii_case.h"

namespace ado {

namespace {

// An attribute of the ODBC string; for one it does not give, that of the data
// source it names (odbc.ini), as the driver manager completes the string.
class Attributes {
 public:
  explicit Attributes(std::string odbc) : odbc_(std::move(odbc)), dataSource_(OdbcAttribute(odbc_, "DSN")) {}

  std::string Get(std::string_view keyword) const {
    std::string value = OdbcAttribute(odbc_, keyword);
    if (!value.empty() || dataSource_.empty()) return value;
    std::array<char, 1024> stored{};
    const std::string key(keyword);
    SQLGetPrivateProfileString(dataSource_.c_str(), key.c_str(), "", stored.data(), static_cast<int>(stored.size()),
                               "odbc.ini");
    return stored.data();
  }

 private:
  std::string odbc_;
  std::string dataSource_;
};

// How each known family is named in an identity, and the port its servers
// take when a string gives none.
struct FamilyTraits {
  DriverFamily family;
  std::string_view name;
  std::string_view usualPort;
};
constexpr std::array<FamilyTraits, 4> kFamilies{{
    {DriverFamily::PostgreSql, "postgresql", "5432"},
    {DriverFamily::Sqlite, "sqlite", ""},
    {DriverFamily::SqlServer, "sqlserver", "1433"},
    {DriverFamily::MariaDb, "mariadb", "3306"},
}};

const FamilyTraits* TraitsOf(DriverFamily family) {
  for (const FamilyTraits& traits : kFamilies)
    if (traits.family == family) return &traits;
  return nullptr;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "05432" and "5432" are one port.
std::string NormalPort(std::string port, DriverFamily family) {
  if (port.empty()) return family == DriverFamily::Other ? port : std::string(TraitsOf(family)->usualPort);
  if (!AllDigits(port)) return port;
  port.erase(0, std::min(port.find_first_not_of('0'), port.size() - 1));
  return port;
}

std::string NormalServer(std::string_view server) {
  std::string name = text::AsciiLowerCase(server);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  if (name.size() > 1 && name.back() == '.') name.pop_back();
  constexpr std::array<std::string_view, 4> kLoopbackNames{"", "localhost", "127.0.0.1", "::1"};
  if (std::find(kLoopbackNames.begin(), kLoopbackNames.end(), name) != kLoopbackNames.end()) return "localhost";
  return name;
}

// A database file by the path it resolves to: links, "..", repeated separators
// and the working directory of a relative path taken out.
std::string CanonicalFile(const std::string& file) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
  return error ? file : canonical.string();
}

}  // namespace

DatabaseIdentity IdentityOf(std::string_view connectionString) {
  std::string odbc;
  try {
    odbc = OdbcConnectionString(connectionString);
  } catch (const EADOError&) {
    // A string no connection can be made with reaches no database but its own text.
    return {"", "", "", std::string(connectionString)};
  }
  const Attributes attributes(odbc);
  const std::string driver = attributes.Get("Driver");
  const DriverFamily family = FamilyOfDriver(driver);
  DatabaseIdentity identity;
  identity.driver = family == DriverFamily::Other ? text::AsciiLowerCase(driver) : std::string(TraitsOf(family)->name);
  std::string database = attributes.Get("Database");
  if (family == DriverFamily::Sqlite) {
    identity.database = CanonicalFile(database);
    return identity;
  }
  std::string server = attributes.Get("Server");
  if (server.empty()) server = attributes.Get("Servername");
  identity.server = NormalServer(server);
  identity.port = NormalPort(attributes.Get("Port"), family);
  // SQL Server's database names are compared without case; PostgreSQL's and
  // MariaDB's are not.
  identity.database = family == DriverFamily::SqlServer ? text::AsciiLowerCase(database) : database;
  return identity;
}

}  // namespace ado
