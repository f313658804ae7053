// Rows looked up one at a time by their primary key read what the table holds, whether the
// lookup before them read another page or the same one: a row stored whole, one with nulls,
// one grown beyond its page's room (read through where it went), one shrunk back home, one
// deleted; every type of field. An UPDATE of one column after a read of others keeps the
// columns it did not set. On a database file, with records at their length and in fixed
// slots, and in MEMORY alike.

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

  // On a file, records too long for their length to pay keep fixed slots, one to a page.
  struct Layout {
    const char* Name;
    const std::string& Table;
    std::int32_t NoteSize;
  };
  std::vector<Layout> Layouts() const {
    return {{"records at their length", t, 250}, {"records in fixed slots", u, 3965}};
  }

  void Fill(const Layout& layout) {
    table_ = layout.Table;
    Run("create table " + table_ +
        " (id integer primary key, code varchar(20), qty integer, big largeint, small smallint, price float,"
        " cash money, done boolean, made date, tag char(4), note varchar(" + std::to_string(layout.NoteSize) +
        "), memo memo)");
    Run("start transaction");
    for (std::int32_t id = 1; id <= kLookedUpRows; ++id) {
      const std::string n = std::to_string(id);
      if (ShapeOf(id) == RowShape::WithNulls) {
        Run("insert into " + table_ + " (id, code, note) values (" + n + ", 'P" + n + "', '" + LookedUpNote(id, 40) + "')");
        continue;
      }
      Run("insert into " + table_ + " values (" + n + ", 'P" + n + "', " + std::to_string(id * 10) + ", " +
          std::to_string(5000000000LL + id) + ", " + std::to_string(id % 300) + ", " + n + ".5, " + n +
          ".25, " + (id % 2 == 0 ? "true" : "false") + ", todate('2024-02-" + std::to_string(id % 28 + 1) +
          "', 'YYYY-MM-DD'), 't" + std::to_string(id % 100) + "', '" + LookedUpNote(id, 40) + "', 'memo " + n + "')");
    }
    for (std::int32_t id = 7; id <= kLookedUpRows; id += 7)
      ASSERT_EQ(Run("update " + table_ + " set note = '" + LookedUpNote(id, 250) + "' where id = " + std::to_string(id)), 1);
    for (std::int32_t id = 14; id <= kLookedUpRows; id += 14)
      ASSERT_EQ(Run("update " + table_ + " set note = '" + LookedUpNote(id, 30) + "' where id = " + std::to_string(id)), 1);
    ASSERT_EQ(Run("delete from " + table_ + " where id between " + std::to_string(kLookedUpDeletedLow) + " and " +
                  std::to_string(kLookedUpDeletedHigh)),
              kLookedUpDeletedHigh - kLookedUpDeletedLow + 1);
    Run("commit");
  }

  Rows Lookup(std::int32_t id) {
    return Query(std::string("select ") + kColumns + " from " + table_ + " where id = " + std::to_string(id));
  }

  // Looks every row up in turn, after a row of another page, after itself and alone.
  void ExpectLookupsReadTheRows(const Layout& layout);

  std::string table_;  // the table Fill made
};

TEST_P(ReadByKey, EachRowLookedUpAfterAnotherPageOrItsOwnReadsWhatTheTableHolds) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.Name);
    ExpectLookupsReadTheRows(layout);
  }
}

void ReadByKey::ExpectLookupsReadTheRows(const Layout& layout) {
  Fill(layout);
  // The rows as a walk through the whole table reads them, page by page.
  std::map<std::string, std::vector<std::string>> walked;
  for (const auto& row : Query(std::string("select ") + kColumns + " from " + table_)) walked[row[0]] = row;
  ASSERT_EQ(walked.size(), static_cast<std::size_t>(kLookedUpRows - (kLookedUpDeletedHigh - kLookedUpDeletedLow + 1)));

  // What is looked up just before each row: a row 120 further on, on another page; the row
  // itself, which leaves its page held; nothing.
  enum class Before { AnotherPage, Itself, Nothing };
  const std::pair<Before, const char*> orders[] = {
      {Before::AnotherPage, "after a row of another page"}, {Before::Itself, "after itself"}, {Before::Nothing, "alone"}};
  for (const auto& [before, name] : orders) {
    SCOPED_TRACE(name);
    for (std::int32_t id = 1; id <= kLookedUpRows; ++id) {
      SCOPED_TRACE(id);
      if (before == Before::Itself) Lookup(id);
      if (before == Before::AnotherPage) Lookup((id + 119) % kLookedUpRows + 1);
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
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.Name);
    Fill(layout);
    for (const std::int32_t id : {1, 5, 7, 14, 120, kLookedUpRows}) {
      SCOPED_TRACE(id);
      const Rows before = Lookup(id);
      ASSERT_EQ(before.size(), 1u);
      const std::string n = std::to_string(id);
      EXPECT_EQ(Query("select id, qty from " + table_ + " where id = " + n), (Rows{{n, before[0][2]}}));
      ASSERT_EQ(Run("update " + table_ + " set qty = 1 where id = " + n), 1);
      std::vector<std::string> expected = before[0];
      expected[2] = "1";
      EXPECT_EQ(Lookup(id), Rows{expected});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ReadByKey, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
