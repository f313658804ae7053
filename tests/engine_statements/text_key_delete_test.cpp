// A DELETE of most of a table whose index over text was built over the loaded rows: Thai
// texts, which order by the collation's weights (leading vowels, tone marks) and not by their
// bytes, beside Latin texts that differ in case or only at their 20th byte, and nulls. Built
// over loaded rows, the index's leaves are full, those of short texts narrow beside those of
// texts as long as the column; the DELETE empties leaves of long texts next to full narrow
// ones. Columns whose whole values the key keeps (varchar(19) and (20)) and one whose values
// it cuts (varchar(40)); ascending, descending and case-insensitive. Afterwards the index
// reaches the rows a scan finds, in the order an index built anew gives them, takes a new
// row, and does so again after the database is opened again; on a file (walked for its rules
// when the test closes it) and in MEMORY.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kThaiLoadedRows = 4000;

// Texts that share their first 19 characters and differ at the 20th, in case or in a Thai
// letter, leading vowel or tone mark; short Thai words that differ in their vowels and tone
// marks alone; Latin words that differ in case or punctuation.
std::vector<std::string> ThaiAndCaseTexts() {
  std::vector<std::string> texts;
  for (const char* last : {"A", "a", "B", "b", "0", "9", "-", "_", " ", "Z", "z"})
    texts.push_back(std::string("Contract-2567-00001") + last);
  texts.insert(texts.end(), {"contract-2567-00001A", "CONTRACT-2567-00001A"});
  for (const char* last : {"ก", "ข", "เ", "แ", "่", "้", "a", "A", "1"})
    texts.push_back(std::string("สัญญาเช่าเลขที่2567") + last);
  texts.insert(texts.end(), {"เก่ง", "เก้ง", "เกง", "แก่", "ไก่", "ไก", "alpha", "Alpha", "ALPHA", "alpha-", "a b", "a-b"});
  return texts;
}

// The value of row `id` as SQL: one in 25 rows null, the others drawn from the texts.
std::string ThaiKeyValueOf(std::int32_t id) {
  static const std::vector<std::string> kTexts = ThaiAndCaseTexts();
  if (id % 25 == 0) return "null";
  return "'" + kTexts[static_cast<std::size_t>(id * 7919 % 9973) % kTexts.size()] + "'";
}

struct ThaiKeyDeleteCase {
  const char* Column;  // the column's type
  const char* Key;     // the index's column
};

const ThaiKeyDeleteCase kThaiKeyDeletes[] = {
    {"varchar(19)", "a"}, {"varchar(19)", "a desc"}, {"varchar(19)", "a nocase"},
    {"varchar(20)", "a"}, {"varchar(20)", "a desc"}, {"varchar(20)", "a nocase"},
    {"varchar(40)", "a"}, {"varchar(40)", "a desc"}, {"varchar(40)", "a nocase"},
};

const char* const kThaiRangeCondition = "a >= 'เก่ง' and a <= 'Contract-2567-00001b'";

class ThaiKeyDelete : public ThaiTextStatements {
protected:
  void Load() {
    Run("start transaction");
    for (std::int32_t id = 1; id <= kThaiLoadedRows; ++id)
      Run(On("insert into $ values (" + std::to_string(id) + ", " + ThaiKeyValueOf(id) + ")"));
    Run("commit");
  }

  std::int64_t CountWhere(const std::string& condition) {
    const Rows rows = Query(On("select count(*) from $ where " + condition));
    return rows.size() == 1 ? std::stoll(rows[0][0]) : -1;
  }

  void DeleteRangeThroughBuiltIndex(const ThaiKeyDeleteCase& c) {
    Load();
    // Counted before the index exists, by a scan.
    const std::int64_t inRange = CountWhere(kThaiRangeCondition);
    ASSERT_GT(inRange, kThaiLoadedRows / 2) << "the range holds most of the table";
    Run(On("create index $_a on $ (" + std::string(c.Key) + ")"));
    EXPECT_EQ(Run(On(std::string("delete from $ where ") + kThaiRangeCondition)), inRange);
    const std::size_t left = static_cast<std::size_t>(kThaiLoadedRows - inRange);
    ExpectEveryIndexHoldsHereAndReopened(*this, 1, left);
    EXPECT_EQ(CountWhere(kThaiRangeCondition), 0);
    EXPECT_EQ(Run(On("insert into $ values (" + std::to_string(kThaiLoadedRows + 1) + ", 'เก่ง')")), 1);
    ExpectEveryIndexHoldsHereAndReopened(*this, 1, left + 1);
    const std::vector<std::int32_t> kept = IdsInOrderOf("$_a");
    Run(On("create index $_b on $ (" + std::string(c.Key) + ")"));
    EXPECT_EQ(IdsInOrderOf("$_b"), kept) << "the index against one built anew";
  }
};

TEST_P(ThaiKeyDelete, RangeDeleteLeavesABuiltIndexAsANewOne) {
  for (const ThaiKeyDeleteCase& c : kThaiKeyDeletes) {
    SCOPED_TRACE(std::string(c.Column) + " indexed as " + c.Key);
    RunOnNewTable(*this, std::string("create table $ (id integer, a ") + c.Column + ")",
                  [&] { DeleteRangeThroughBuiltIndex(c); });
  }
}

// An UPDATE that changes a key only where its index's order does not look (letter case in a
// case-insensitive index, a mark the collation weighs less than letters) writes the entries
// anew: each holds its record's key, as the walk of the closed file checks.
TEST_P(ThaiKeyDelete, AnUpdateTheOrderDoesNotSeeRewritesTheEntries) {
  RunOnNewTable(*this, "create table $ (id integer, a varchar(20))", [&] {
    Run(On("create index $_a on $ (a nocase)"));
    Run(On("create index $_b on $ (a desc)"));
    Load();
    Run(On("update $ set a = 'CONTRACT-2567-00001A' where a = 'contract-2567-00001A'"));
    Run(On("update $ set a = 'ALPHA' where a = 'alpha' or a = 'Alpha'"));
    Run(On("update $ set a = 'เก่ง' where a = 'เก้ง'"));
    EXPECT_EQ(CountWhere("a = 'alpha' or a = 'Alpha' or a = 'contract-2567-00001A' or a = 'เก้ง'"), 0);
    session.SetConnected(false);
    if (OnFile()) test_support::ExpectClosedFileSound(session.DatabaseFileName, "");
    session.SetConnected(true);
    ExpectEveryIndexHoldsHereAndReopened(*this, 2, kThaiLoadedRows);
  });
}

INSTANTIATE_TEST_SUITE_P(Stores, ThaiKeyDelete, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
