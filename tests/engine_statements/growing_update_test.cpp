// Rows that an UPDATE makes longer than their page has room for, on a database file (where they
// move and keep their record ids) and in MEMORY: every index and a scan keep finding each row
// once with its last values, through growing, shrinking, growing again and deleting.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

class GrowingUpdate : public StoreStatementFixture {
protected:
  static std::string Note(std::int32_t id, std::size_t length) {
    std::string note = "n" + std::to_string(id) + "-";
    while (note.size() < length) note += static_cast<char>('a' + note.size() % 26);
    return note.substr(0, length);
  }
  void Set(std::int32_t id, const std::string& assignments) {
    ASSERT_EQ(Run("update " + t + " set " + assignments + " where id = " + std::to_string(id)), 1) << id;
  }
};

TEST_P(GrowingUpdate, RowsGrownBeyondTheirPageStayFoundOnceThroughEveryIndexAndScan) {
  Run("create table " + t + " (id integer primary key, note varchar(250), tag varchar(10))");
  Run("create index " + t + "_tag on " + t + " (tag)");
  std::map<std::int32_t, std::pair<std::string, std::string>> rows;
  for (std::int32_t id = 1; id <= 400; ++id) {
    rows[id] = {Note(id, 6), "t" + std::to_string(id % 7)};
    Run("insert into " + t + " values (" + std::to_string(id) + ", '" + rows[id].first + "', '" + rows[id].second +
        "')");
  }
  for (std::int32_t id = 3; id <= 400; id += 3) Set(id, "note = '" + (rows[id].first = Note(id, 250)) + "'");
  for (std::int32_t id = 6; id <= 400; id += 6) Set(id, "note = '" + (rows[id].first = Note(id, 7)) + "'");
  for (std::int32_t id = 9; id <= 400; id += 9)
    Set(id, "note = '" + (rows[id].first = Note(id, 240)) + "', tag = '" + (rows[id].second = "g") + "'");
  EXPECT_EQ(Run("delete from " + t + " where id between 100 and 130"), 31);
  for (std::int32_t id = 100; id <= 130; ++id) rows.erase(id);

  Rows expected;
  std::int64_t tagged = 0;
  for (const auto& [id, row] : rows) {
    expected.push_back({std::to_string(id), row.first, row.second});
    tagged += row.second == "g" ? 1 : 0;
  }
  EXPECT_EQ(Query("select id, note, tag from " + t), expected);
  EXPECT_EQ(Query("select count(*) from " + t + " where tag = 'g'"), (Rows{{std::to_string(tagged)}}));
  for (const std::int32_t id : {3, 6, 9, 18, 99, 132, 399}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Query("select note, tag from " + t + " where id = " + std::to_string(id)),
              (Rows{{rows[id].first, rows[id].second}}));
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, GrowingUpdate, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
