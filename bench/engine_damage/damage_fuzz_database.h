#pragma once
// The small database the damage run works on, and what it should read from it: two tables
// with indexes, MEMO and BLOB values small and large, in a plain or an encrypted file.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace damage_fuzz {

// One row as the queries give it: the id and the other columns as text.
using Row = std::vector<std::string>;
// id -> row.
using Rows = std::map<std::int64_t, Row>;

struct QueryCheck {
  std::string sql;
  Rows expected;
};

struct SeedDatabase {
  std::string path;
  std::string password;
  std::vector<QueryCheck> checks;
};

// Creates the database at `path` and says what each check query must give.
SeedDatabase MakeSeedDatabase(const std::string& path, const std::string& password);

// What reading a damaged file gave.
enum class ReadOutcome : int {
  kRightRows = 0,
  kEngineError = 1,
  kWrongRows = 2,      // rows missing, added or twice, without an error
  kChangedValues = 3,  // the right rows, some value changed, without an error
  kOtherError = 4,     // something other than an engine error
};

// Opens the file and runs every check query.
ReadOutcome ReadAndCompare(const SeedDatabase& seed, const std::string& path, std::string& detail);

// Adds `count` rows to items with ids from `firstId`, in one transaction; throws on failure.
void AddItemsInOneCommit(const std::string& path, const std::string& password, std::int64_t firstId, int count);
// The ids in items, or nullopt when the file cannot be read.
std::optional<std::vector<std::int64_t>> ItemIds(const std::string& path, const std::string& password,
                                                 std::string& detail);

}  // namespace damage_fuzz
