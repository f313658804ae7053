// DELETE and UPDATE take out and move the entries of every index of their table: a unique
// primary key, a key whose runs of equal values span several leaves, a unique descending
// case-insensitive text key, and a composite key with nulls. A DELETE of many rows takes the
// entries out of each index together, leaf by leaf, once its rows are gone; a DELETE of one
// row takes its entries out at once. After the commit, after a rollback, and after a
// statement run outside a transaction, each index reaches exactly the rows a scan of the
// table finds, in the session and after the database is opened again. On a file and in
// MEMORY; files are walked for their tree rules when the test closes them.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kRows = 3000;
constexpr std::int32_t kIndexes = 4;

struct ChangeCase {
  const char* Name;
  const char* Sql;  // '$' stands for the table
  std::int64_t Rows;  // the rows it changes
};

const ChangeCase kChanges[] = {
    {"delete of one key's run over several leaves", "delete from $ where grp = 1", 1000},
    {"delete of a primary key range", "delete from $ where id >= 500 and id < 2100", 1600},
    {"delete of a text range of the descending case-insensitive key", "delete from $ where code < 'c2'", 1111},
    {"delete of the null keys of a composite index", "delete from $ where a is null", 600},
    {"delete of one composite key", "delete from $ where a = 3 and b = 'b4'", 23},
    {"delete of one row by its primary key, both its composite columns null", "delete from $ where id = 1500", 1},
    {"delete of one row by its unique text key", "delete from $ where code = 'C2222'", 1},
    {"delete of every row", "delete from $", kRows},
    {"delete of every other row", "delete from $ where grp <> 1 and id - (id / 2) * 2 = 0", 1000},
    {"delete of all but every tenth row", "delete from $ where id - (id / 10) * 10 <> 0", 2700},
    {"delete of the unique text key's first values", "delete from $ where code >= 'c2'", 1889},
    {"update of the key the statement searches by", "update $ set grp = grp + 10 where grp = 2", 1000},
    {"update of the primary key", "update $ set id = id + 100000 where grp = 0", 1000},
    {"update of the text key's case only", "update $ set code = lower(code) where id < 700", 699},
    {"update of the text key", "update $ set code = 'x' || code where grp = 1", 1000},
    {"update of composite keys to null", "update $ set a = null, b = null where id >= 1000", 2001},
    {"update of composite keys from null", "update $ set a = id where a is null", 600},
};

class IndexEntryRemoval : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  IndexEntryRemoval() : StatementSession(GetParam()) {}
  using StatementSession::Run;

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  // Every fifth row has no a, every fourth no b; codes alternate in case.
  void Fill() {
    Run(On("create index $_grp on $ (grp)"));
    Run(On("create unique index $_code on $ (code desc nocase)"));
    Run(On("create index $_ab on $ (a, b)"));
    Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id) {
      const std::string a = id % 5 == 0 ? "null" : std::to_string(id % 7);
      const std::string b = id % 4 == 0 ? "null" : "'b" + std::to_string(id % 11) + "'";
      Run(On("insert into $ values (" + std::to_string(id) + ", " + std::to_string(id % 3) + ", '" +
             (id % 2 == 0 ? "C" : "c") + std::to_string(id) + "', " + a + ", " + b + ")"));
    }
    Run("commit");
  }

  // The change in a transaction that ends as asked, or alone in its own, checked in the
  // session and after reopening.
  void ChangeThen(const ChangeCase& change, ChangeEnd end) {
    Fill();
    const EndedChange ended = RunAndEnd(*this, On(change.Sql), end);
    EXPECT_EQ(ended.Rows, change.Rows);
    const bool deleted = std::string(change.Sql).starts_with("delete");
    ExpectEveryIndexHoldsHereAndReopened(*this, kIndexes,
                                         static_cast<std::size_t>(deleted && !ended.Undone ? kRows - change.Rows : kRows));
  }
};

TEST_P(IndexEntryRemoval, EveryIndexReachesTheRowsAScanFinds) {
  for (const ChangeCase& change : kChanges) {
    for (const auto& [end, how] : kChangeEnds) {
      SCOPED_TRACE(std::string(change.Name) + how);
      RunOnNewTable(*this,
                    "create table $ (id integer primary key, grp integer, code varchar(30), a integer, b varchar(20))",
                    [&] { ChangeThen(change, end); });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, IndexEntryRemoval, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
