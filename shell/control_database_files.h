#pragma once
// The local database files an installation comes with, written through the
// local engine's SQL:
//   data_control.ldb  in the data folder, under the start-up's password:
//                     `provider` (database kind -> business connection string)
//                     and `provider_report` (row "2": the host's connection
//                     string), which the program reads but never inserts into
//   data_velto.ldb    in the working directory, without a password: the
//                     branch row and the order-import window's copies of the
//                     trade tables with the settings rows it reads
//   data_tranfer.ldb  in the working directory, without a password and
//                     empty: the stock card works on a table in memory, but
//                     the engine opens the named file before any statement

#include <filesystem>
#include <string>
#include <vector>

namespace shell {

inline constexpr const char* kControlDatabaseFile = "data_control.ldb";
inline constexpr const char* kControlDatabaseName = "control";
inline constexpr const char* kControlDatabasePassword = "mowt7283";
inline constexpr const char* kOrderDatabaseFile = "data_velto.ldb";
inline constexpr const char* kTransferDatabaseFile = "data_tranfer.ldb";

// The `provider` row of one database kind.
struct ProviderRow {
  std::string kind;  // "2", "3" or "4" (App_Database.txt)
  std::string connectionString;
};

// The connection string the program opens an SQLite business database file with.
std::string SqliteConnectionString(const std::filesystem::path& databaseFile);

// The rows of a new installation: kind "3" on the SQLite file of the data
// folder, kinds "4" (PostgreSQL) and "2" (SQL Server) on a database named
// "veltorent" on this machine, for the shop to point elsewhere. The reserved
// kind "1" has no row.
std::vector<ProviderRow> InstallationProviders(const std::filesystem::path& sqliteFile);

// The host of the upload windows until the shop sets its own.
inline constexpr const char* kInstallationHostConnectionString =
    "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent_host;";

// Each writes a new file and raises std::filesystem::filesystem_error, before
// writing anything, when the file exists; otherwise raises what the engine
// raises, and the caller removes what was written.
void CreateControlDatabase(const std::filesystem::path& file, const std::vector<ProviderRow>& providers,
                           const std::string& hostConnectionString);
void CreateOrderDatabase(const std::filesystem::path& file);
void CreateTransferDatabase(const std::filesystem::path& file);

}  // namespace shell
