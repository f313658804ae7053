#pragma once
// The small database the damage run works on, and what it should read from it: two tables
// with indexes, MEMO values compressed and BLOB values not, small and large, in a plain or an
// encrypted file.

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

// What the integrity walk and a repair make of a damaged file.
struct CheckAndRepair {
  bool sound = false;         // the walk found no damage
  bool repaired = false;      // the repair made its copy
  bool foreignRows = false;   // the copy holds a row that is no row of the seed
  // The copy holds a changed row just as the damaged file reads it, which the walk does not
  // name: bytes no rule of the file covers (an unindexed field, an uncompressed BLOB of a
  // plain file) read as they are.
  bool unruledRows = false;
  std::string detail;         // the first foreign row, or why the repair failed
};
// The walk's findings and the repair's log, a line each; the file is repaired in place.
std::string Explain(const std::string& path, const std::string& password);

// Walks the file, repairs it in place (the damaged file kept beside it) and reads the copy.
CheckAndRepair WalkAndRepair(const SeedDatabase& seed, const std::string& path);

// What the integrity walk finds in a file a killed writer left.
enum class KilledWalk : int { kSound = 0, kUnfinishedBatch = 1, kLeftByAStop = 2, kDamage = 3 };
KilledWalk WalkKilled(const std::string& path, const std::string& password);

// Adds `count` rows to items with ids from `firstId`, in one transaction, opening the file
// alone or shared with other programs; throws on failure.
void AddItemsInOneCommit(const std::string& path, const std::string& password, std::int64_t firstId, int count,
                         bool multiUser);
// The ids in items, or nullopt when the file cannot be read.
std::optional<std::vector<std::int64_t>> ItemIds(const std::string& path, const std::string& password,
                                                 std::string& detail);

}  // namespace damage_fuzz
