// An UPDATE that sets to null the text an index keeps cut short after a date: each row's
// entry moves to the end of its date's run (a descending text puts nulls last). Where the row
// was the first of its leaf, the separator before that leaf still holds the cut text, and the
// tree places the moved entry by the leaf's new first key, on the leaf before: the file keeps
// its rules all the same (walked when the test closes it), the index reaches every row in its
// order, here and after the database is opened again, finds each moved entry by its key and
// takes them out again; on a file and in MEMORY.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kDatedRows = 600;

// Day `id` from the first of January 2025, as the engine writes a date.
std::string DateOf(std::int32_t id) {
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2025} / 1 / 1} + std::chrono::days{id}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return std::string("todate('") + text + "', 'YYYY-MM-DD')";
}

struct NullBesideCutKeyCase {
  const char* Key;        // the index's columns
  bool NullsLast;         // whether the index orders a null text after the date's other texts
};

const NullBesideCutKeyCase kNullBesideCutKeys[] = {
    {"d, b desc", true},
    {"d, b desc nocase", true},
    {"d, b", false},
};

class NullBesideCutKey : public ThaiTextStatements {
protected:
  // Rows in rising date order, one a day, each with a Thai text of 24 characters that the
  // index cuts at 20.
  void Load() {
    Run("start transaction");
    for (std::int32_t id = 1; id <= kDatedRows; ++id)
      Run(On("insert into $ values (" + std::to_string(id) + ", " + DateOf(id) + ", 'สัญญาเช่าเลขที่2567-" +
             std::to_string(1000 + id) + "')"));
    Run("commit");
  }

  void SetFirstHalfOfTextsNull(const NullBesideCutKeyCase& c) {
    Run(On("create index $_db on $ (" + std::string(c.Key) + ")"));
    Load();
    EXPECT_EQ(Run(On("update $ set b = null where id < " + std::to_string(kDatedRows / 2))), kDatedRows / 2 - 1);
    std::vector<std::int32_t> inDateOrder;
    for (std::int32_t id = 1; id <= kDatedRows; ++id) inDateOrder.push_back(id);
    EXPECT_EQ(IdsInOrderOf("$_db"), inDateOrder) << "one row a date: the index orders them by date";
    for (std::int32_t id = 1; id < kDatedRows / 2; ++id)
      EXPECT_EQ(Query(On("select id from $ where d = " + DateOf(id) + " and b is null")), Rows{{std::to_string(id)}})
          << "the moved entry of row " << id << " found by its key";
    session.SetConnected(false);
    if (OnFile()) test_support::ExpectClosedFileSound(session.DatabaseFileName, "");
    session.SetConnected(true);
    ExpectEveryIndexHoldsHereAndReopened(*this, 1, kDatedRows);
    EXPECT_EQ(Run(On("insert into $ values (0, " + DateOf(kDatedRows / 4) + ", 'สัญญาเช่าเลขที่2567-0')")), 1);
    const std::vector<std::int32_t> ids = IdsInOrderOf("$_db");
    const auto at = std::find(ids.begin(), ids.end(), kDatedRows / 4);
    ASSERT_NE(at, ids.end());
    EXPECT_EQ(at == ids.begin() ? -1 : *(at - 1), c.NullsLast ? 0 : kDatedRows / 4 - 1)
        << "a text of the date goes before its null in a descending index, after it in an ascending one";
    EXPECT_EQ(Run(On("delete from $ where b is null")), kDatedRows / 2 - 1);
    ExpectEveryIndexHoldsHereAndReopened(*this, 1, kDatedRows / 2 + 2);
  }
};

TEST_P(NullBesideCutKey, NullTextsMovedPastTheirLeafsSeparatorKeepTheFileAndTheOrder) {
  for (const NullBesideCutKeyCase& c : kNullBesideCutKeys) {
    SCOPED_TRACE(c.Key);
    RunOnNewTable(*this, "create table $ (id integer, d date, b varchar(40))", [&] { SetFirstHalfOfTextsNull(c); });
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, NullBesideCutKey, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
