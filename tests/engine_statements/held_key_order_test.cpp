// A DELETE of many rows takes each index's entries out in the index's own order, whatever
// order its walk found the rows in: integer keys of every width, signed, with nulls and
// duplicates, descending, paired in one key (a largeint with an integer among the pairs),
// dates, case-insensitive text whose duplicates differ in case, and text whose key part keeps
// the column's longest value whole only just. Each index must afterwards reach exactly the rows a scan finds,
// committed, rolled back and alone, in the session and after the database is opened again,
// and the text index order them as one built anew over what is left; on a file and in MEMORY.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kTableRows = 2000;
constexpr std::int32_t kTableIndexes = 9;  // the primary key and eight more

// The values of row `id`; a column without a value is null.
struct RowValues {
  std::optional<std::int32_t> S;  // smallint, -100..99
  std::optional<std::int64_t> L;  // largeint, far outside 32 bits either way
  std::optional<std::int32_t> N;  // integer, -8..8
  std::string Code;               // K0..K49 and k0..k49
  // N0..N299 and n0..n299, every fourth value as long as its varchar(20) column allows.
  std::string Name;
};

RowValues ValuesOf(std::int32_t id) {
  RowValues row;
  if (id % 9 != 0) row.S = (id * 37) % 200 - 100;
  if (id % 7 != 0) row.L = std::int64_t{(id * 7919) % 1000 - 500} * 10'000'000'000;
  if (id % 5 != 0) row.N = id % 17 - 8;
  row.Code = (id % 2 == 0 ? "K" : "k") + std::to_string(id % 50);
  const std::string number = std::to_string(id % 300);
  const bool lower = id % 3 == 0;
  row.Name = id % 4 != 0 ? (lower ? "n" : "N") + number
                         : (lower ? "name-" : "Name-") + std::string(15 - number.size(), '.') + number;
  return row;
}

template <class T>
std::string SqlOf(const std::optional<T>& value) {
  return value ? std::to_string(*value) : "null";
}

struct DeleteCase {
  const char* Name;
  const char* Sql;  // '$' stands for the table
  std::function<bool(std::int32_t id, const RowValues&)> Deletes;
};

const DeleteCase kDeletes[] = {
    {"a range of the descending smallint key", "delete from $ where s >= -20 and s < 40",
     [](std::int32_t, const RowValues& row) { return row.S && *row.S >= -20 && *row.S < 40; }},
    {"the negative largeint keys", "delete from $ where l < 0",
     [](std::int32_t, const RowValues& row) { return row.L && *row.L < 0; }},
    {"the null keys of the integer pair", "delete from $ where n is null",
     [](std::int32_t, const RowValues& row) { return !row.N; }},
    {"one value of the pair's first integer", "delete from $ where n = -3",
     [](std::int32_t, const RowValues& row) { return row.N == -3; }},
    {"a text key in both cases", "delete from $ where code = 'k7'",
     [](std::int32_t, const RowValues& row) { return row.Code == "k7" || row.Code == "K7"; }},
    {"rows with a null in either of two keys", "delete from $ where s is null or l is null",
     [](std::int32_t, const RowValues& row) { return !row.S || !row.L; }},
    {"every third row, in primary key order", "delete from $ where id - (id / 3) * 3 = 0",
     [](std::int32_t id, const RowValues&) { return id % 3 == 0; }},
    {"a range of days", "delete from $ where d >= todate('2003-06-01', 'YYYY-MM-DD') and d < todate('2011-01-01', 'YYYY-MM-DD')",
     [](std::int32_t id, const RowValues&) {
       const std::int32_t year = 2000 + id % 30;
       const std::int32_t month = 1 + id % 12;
       return (year > 2003 || (year == 2003 && month >= 6)) && year < 2011;
     }},
    {"every row", "delete from $", [](std::int32_t, const RowValues&) { return true; }},
};

class HeldKeyOrder : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  HeldKeyOrder() : StatementSession(GetParam()) {}
  using StatementSession::Run;

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  void Fill() {
    Run(On("create index $_s on $ (s desc)"));
    Run(On("create index $_l on $ (l)"));
    Run(On("create index $_ns on $ (n, s)"));
    Run(On("create index $_nd on $ (n desc, id)"));
    Run(On("create index $_ln on $ (l, n desc)"));
    Run(On("create index $_d on $ (d)"));
    Run(On("create index $_code on $ (code nocase)"));
    Run(On("create index $_name on $ (name)"));
    Run("start transaction");
    for (std::int32_t id = 1; id <= kTableRows; ++id) {
      const RowValues row = ValuesOf(id);
      char day[16];
      std::snprintf(day, sizeof day, "%04d-%02d-%02d", 2000 + id % 30, 1 + id % 12, 1 + id % 28);
      Run(On("insert into $ values (" + std::to_string(id) + ", " + SqlOf(row.S) + ", " + SqlOf(row.L) + ", " +
             SqlOf(row.N) + ", todate('" + day + "', 'YYYY-MM-DD'), '" + row.Code + "', '" + row.Name + "')"));
    }
    Run("commit");
  }

  void DeleteThen(const DeleteCase& change, ChangeEnd end) {
    Fill();
    std::int64_t deleted = 0;
    for (std::int32_t id = 1; id <= kTableRows; ++id) deleted += change.Deletes(id, ValuesOf(id)) ? 1 : 0;
    ASSERT_GT(deleted, 0) << "the case deletes nothing";
    const EndedChange ended = RunAndEnd(*this, On(change.Sql), end);
    EXPECT_EQ(ended.Rows, deleted);
    ExpectEveryIndexHoldsHereAndReopened(*this, kTableIndexes,
                                         static_cast<std::size_t>(ended.Undone ? kTableRows : kTableRows - deleted));
    const std::vector<std::int32_t> kept = IdsInOrderOf("$_name");
    Run(On("create index $_name_new on $ (name)"));
    EXPECT_EQ(IdsInOrderOf("$_name_new"), kept) << "the text index against one built anew";
  }

  std::vector<std::int32_t> IdsInOrderOf(const std::string& index) {
    TableCursor cursor(session, t);
    cursor->SetIndexName(On(index));
    return cursor.Integers("id");
  }
};

TEST_P(HeldKeyOrder, EveryIndexReachesTheRowsAScanFinds) {
  for (const DeleteCase& change : kDeletes) {
    for (const auto& [end, how] : kChangeEnds) {
      SCOPED_TRACE(std::string(change.Name) + how);
      RunOnNewTable(*this,
                    "create table $ (id integer primary key, s smallint, l largeint, n integer, d date, code varchar(10), "
                    "name varchar(20))",
                    [&] { DeleteThen(change, end); });
    }
  }
}

// Rows deleted one statement at a time, each found by a key: its entries leave at once, until
// the leaves run so empty that they merge. First the even rows and a range of the descending
// smallint key leave together, their leaves merging; then the rows whose keys stood next to
// that range go one at a time, found by the primary key (every third row, then the first 400
// rows in a row), by the descending smallint and by the case-insensitive text, whose
// duplicates the search passes over to reach the row.
TEST_P(HeldKeyOrder, RowsDeletedOneAtATimeByAKeyLeaveEveryIndex) {
  const auto inRange = [](std::int32_t id, const RowValues& row) {
    return id % 2 == 0 || (row.S && *row.S >= -20 && *row.S < 40);
  };
  // The even rows go first, so that the range's own removals change no page the change has
  // not changed yet.
  std::vector<std::string> deletes{"delete from $ where id - (id / 2) * 2 = 0", "delete from $ where s >= -20 and s < 40"};
  std::vector<std::int32_t> ids;
  for (std::int32_t s = 40; s < 46; ++s)
    for (std::int32_t id = 1; id <= kTableRows; ++id)
      if (ValuesOf(id).S == s) ids.push_back(id);
  for (std::int32_t id = 3; id <= kTableRows; id += 3) ids.push_back(id);
  for (std::int32_t id = 1; id <= 400; ++id) ids.push_back(id);
  std::vector<bool> gone(kTableRows + 1, false);
  std::int64_t expected = 0;
  for (std::int32_t id = 1; id <= kTableRows; ++id) gone[id] = inRange(id, ValuesOf(id));
  for (std::int32_t id = 1; id <= kTableRows; ++id) expected += gone[id] ? 1 : 0;
  for (const std::int32_t id : ids) {
    if (gone[id]) continue;
    gone[id] = true;
    ++expected;
    deletes.push_back("delete from $ where id = " + std::to_string(id));
  }
  ASSERT_FALSE(gone[1001] || gone[1507]) << "the rows found by other keys are still there";
  deletes.push_back("delete from $ where s = -63 and id = 1001");
  deletes.push_back("delete from $ where code = 'k7' and id = 1507");
  expected += 2;
  for (const auto& [end, how] : kChangeEnds) {
    SCOPED_TRACE(how);
    RunOnNewTable(*this,
                  "create table $ (id integer primary key, s smallint, l largeint, n integer, d date, code varchar(10), "
                  "name varchar(20))",
                  [&] {
                    Fill();
                    if (end != ChangeEnd::Alone) Run("start transaction");
                    std::int64_t rows = 0;
                    for (const std::string& sql : deletes) rows += Run(On(sql));
                    if (end != ChangeEnd::Alone) Run(end == ChangeEnd::Commit ? "commit" : "rollback");
                    EXPECT_EQ(rows, expected);
                    const bool undone = end == ChangeEnd::Rollback && OnFile();
                    ExpectEveryIndexHoldsHereAndReopened(
                        *this, kTableIndexes, static_cast<std::size_t>(undone ? kTableRows : kTableRows - rows));
                  });
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, HeldKeyOrder, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
