#pragma once
// Moving a shop's SQLite business database to a server database (kind "4").
//
// Every business table's rows are copied, column by column as they are
// stored (Thai text, amounts, the dates kept as text, the numbering counters
// of `que`), into the server database in one transaction, together with the
// tables themselves. A table is read in batches, so the copy's memory stays
// bounded whatever its size; each server key numbering goes on where
// SQLite's own would (after the highest key the table ever had). Before that
// transaction commits, each table's row count and the sums of its number
// columns (amounts, quantities) are compared on both sides; any difference
// or failure rolls everything back, leaving the server database as empty as
// it was. The SQLite file is only read.
//
// A file that is missing, no SQLite database or damaged is refused first,
// by that cause (sqlite_file_check.h). While it is read the file is locked
// against every other station (an exclusive SQLite transaction, rolled back
// at the end), and a file that another process of this machine holds open is
// refused: a station still running on it would go on writing there after the
// shop moved.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ado {
class TADOConnection;
}

namespace shell {

// The SQLite file is open in another station; nothing was written.
class SqliteFileInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The two sides differed after the copy; the server transaction was rolled back.
class CopyDiffers : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CopiedTable {
  std::string name;
  long rows = 0;
};

// Copies the SQLite business database `sqliteFile` into the connected,
// empty server database as above. `tableCopied` is told of each table as
// its copy is compared; `whileLocked` runs after the commit, before the
// SQLite file is unlocked. Raises SqliteFileUnusable (sqlite_file_check.h),
// SqliteFileInUse, ServerHoldsBusinessTables (server_database.h),
// CopyDiffers, or what either database raises; in each case the server
// database keeps no business table.
std::vector<CopiedTable> CopySqliteToServer(const std::filesystem::path& sqliteFile, ado::TADOConnection& server,
                                            const std::function<void(const CopiedTable&)>& tableCopied = {},
                                            const std::function<void()>& whileLocked = {});

}  // namespace shell
