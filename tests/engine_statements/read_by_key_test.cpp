// Rows looked up one at a time by their primary key read what the table holds, whether the
// lookup before them read another page or the same one: a row stored whole, one with nulls,
// one grown beyond its page's room (read through where it went), one shrunk back home, one
// deleted; every type of field. An UPDATE of one column after a read of others keeps the
// columns it did not set. On a database file and in MEMORY alike.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kLookedUpRows = 240;
constexpr std::int32_t kLookedUpDeletedLow = 100;
constexpr std::int32_t kLookedUpDeletedHigh = 109;

// What a row became after it was first written.
enum class RowShape { Whole, WithNulls, Grown, ShrunkHome, Deleted };

RowShape ShapeOf(std::int32_t id) {
  if (id >= kLookedUpDeletedLow && id <= kLookedUpDeletedHigh) return RowShape::Deleted;
  if (id % 14 == 0) return RowShape::ShrunkHome;
  if (id % 7 == 0) return RowShape::Grown;
  if (id % 5 == 0) return RowShape::WithNulls;
  return RowShape::Whole;
}

std::string LookedUpNote(std::int32_t id, std::size_t length) {
  std::string note = "n" + std::to_string(id) + "-";
  while (note.size() < length) note += static_cast<char>('a' + note.size() % 26);
  return note.substr(0, length);
}

class ReadByKey : public StoreStatementFixture {
protected:
  static constexpr const char* kColumns = "id, code, qty, big, small, price, cash, done, made, tag, note, memo";

  void Fill() {
    Run("create table " + t +
        " (id integer primary key, code varchar(20), qty integer, big largeint, small smallint, price float,"
        " cash money, done boolean, made date, tag char(4), note varchar(250), memo memo)");
    Run("start transaction");
    for (std::int32_t id = 1; id <= kLookedUpRows; ++id) {
      const std::string n = std::to_string(id);
      if (ShapeOf(id) == RowShape::WithNulls) {
        Run("insert into " + t + " (id, code, note) values (" + n + ", 'P" + n + "', '" + LookedUpNote(id, 40) + "')");
        continue;
      }
      Run("insert into " + t + " values (" + n + ", 'P" + n + "', " + std::to_string(id * 10) + ", " +
          std::to_string(5000000000LL + id) + ", " + std::to_string(id % 300) + ", " + n + ".5, " + n +
          ".25, " + (id % 2 == 0 ? "true" : "false") + ", todate('2024-02-" + std::to_string(id % 28 + 1) +
          "', 'YYYY-MM-DD'), 't" + std::to_string(id % 100) + "', '" + LookedUpNote(id, 40) + "', 'memo " + n + "')");
    }
    for (std::int32_t id = 7; id <= kLookedUpRows; id += 7)
      ASSERT_EQ(Run("update " + t + " set note = '" + LookedUpNote(id, 250) + "' where id = " + std::to_string(id)), 1);
    for (std::int32_t id = 14; id <= kLookedUpRows; id += 14)
      ASSERT_EQ(Run("update " + t + " set note = '" + LookedUpNote(id, 30) + "' where id = " + std::to_string(id)), 1);
    ASSERT_EQ(Run("delete from " + t + " where id between " + std::to_string(kLookedUpDeletedLow) + " and " +
                  std::to_string(kLookedUpDeletedHigh)),
              kLookedUpDeletedHigh - kLookedUpDeletedLow + 1);
    Run("commit");
  }

  Rows Lookup(std::int32_t id) {
    return Query(std::string("select ") + kColumns + " from " + t + " where id = " + std::to_string(id));
  }
};

TEST_P(ReadByKey, EachRowLookedUpAfterAnotherPageOrItsOwnReadsWhatTheTableHolds) {
  Fill();
  // The rows as a walk through the whole table reads them, page by page.
  std::map<std::string, std::vector<std::string>> walked;
  for (const auto& row : Query(std::string("select ") + kColumns + " from " + t)) walked[row[0]] = row;
  ASSERT_EQ(walked.size(), static_cast<std::size_t>(kLookedUpRows - (kLookedUpDeletedHigh - kLookedUpDeletedLow + 1)));

  struct Order {
    const char* Name;
    std::int32_t Before;  // the row looked up just before each, by its distance; 0 for none
  };
  // Rows 120 apart lie on other pages; the row itself leaves its page held.
  const Order orders[] = {{"after a row of another page", 120}, {"after itself", kLookedUpRows}, {"alone", 0}};
  for (const Order& order : orders) {
    SCOPED_TRACE(order.Name);
    for (std::int32_t id = 1; id <= kLookedUpRows; ++id) {
      SCOPED_TRACE(id);
      if (order.Before == kLookedUpRows)
        Lookup(id);
      else if (order.Before != 0)
        Lookup((id + order.Before - 1) % kLookedUpRows + 1);
      const Rows found = Lookup(id);
      const RowShape shape = ShapeOf(id);
      if (shape == RowShape::Deleted) {
        EXPECT_TRUE(found.empty());
        continue;
      }
      ASSERT_EQ(found.size(), 1u);
      const std::vector<std::string>& row = found[0];
      EXPECT_EQ(row, walked[std::to_string(id)]);
      EXPECT_EQ(row[1], "P" + std::to_string(id));
      EXPECT_EQ(row[2], shape == RowShape::WithNulls ? "null" : std::to_string(id * 10));
      const std::size_t noteLength =
          shape == RowShape::Grown ? 250 : shape == RowShape::ShrunkHome ? 30 : 40;
      EXPECT_EQ(row[10], LookedUpNote(id, noteLength));
      EXPECT_EQ(row[11], shape == RowShape::WithNulls ? "null" : "memo " + std::to_string(id));
    }
  }
}

TEST_P(ReadByKey, AnUpdateOfOneColumnAfterAReadOfOthersKeepsTheColumnsItDidNotSet) {
  Fill();
  for (const std::int32_t id : {1, 5, 7, 14, 120, kLookedUpRows}) {
    SCOPED_TRACE(id);
    const Rows before = Lookup(id);
    ASSERT_EQ(before.size(), 1u);
    const std::string n = std::to_string(id);
    EXPECT_EQ(Query("select id, qty from " + t + " where id = " + n), (Rows{{n, before[0][2]}}));
    ASSERT_EQ(Run("update " + t + " set qty = 1 where id = " + n), 1);
    std::vector<std::string> expected = before[0];
    expected[2] = "1";
    EXPECT_EQ(Lookup(id), Rows{expected});
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ReadByKey, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
