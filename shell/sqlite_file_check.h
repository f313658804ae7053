#pragma once
// Whether a file is an SQLite database whole enough to be copied, said by
// its cause: missing, not an SQLite database at all (a text file, another
// program's file), or damaged (cut short, or pages SQLite's own check finds
// broken).

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ado {
class TADOConnection;
}

namespace shell {

// The file is missing, is no SQLite database, or is damaged; the message
// begins with the cause.
class SqliteFileUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file, which begins as an SQLite database, cannot be used as one for
// the reason `why`.
SqliteFileUnusable DamagedSqliteFile(const std::filesystem::path& file, const std::string& why);

// Checks what can be seen without SQLite: that the file exists and is not
// empty, begins as an SQLite database does and is as long as its header
// says. Raises SqliteFileUnusable.
void RefuseFileThatIsNoSqliteDatabase(const std::filesystem::path& file);

// Runs SQLite's quick check of every page over `connection` to `file`
// (best inside the transaction that locks it); raises SqliteFileUnusable
// naming the first fault found.
void RefuseDamagedSqliteDatabase(const std::filesystem::path& file, ado::TADOConnection& connection);

}  // namespace shell
