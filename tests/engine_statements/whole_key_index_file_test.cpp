// A file an earlier engine wrote, before index leaves could be narrow: a table of 400 items
// with an index on a text code and one on a descending text kept cut short. Its indexes keep
// whole keys on every leaf while rows are added, changed and removed through them (the
// integrity walk, run on the closed file, holds such an index's leaves to whole keys), and an
// index made on the file now beside them works as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/earlier_file.h"
#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kEarlierFileBytes = 123260;

class WholeKeyIndexFile : public ::testing::Test, public StatementSession {
protected:
  using StatementSession::Run;

  WholeKeyIndexFile() : StatementSession(Storage::File) {
    OpenEarlierFile(*this, VELTORENT_WHOLE_KEY_INDEX_FILE, kEarlierFileBytes);
  }

  static std::string LabelOf(std::int32_t id) { return "label of the row number " + std::to_string(id); }

  // Through each index the rows a scan finds, and a search of each text index finds its row.
  void ExpectIndexesHold(std::int32_t indexes, std::size_t rows) {
    const std::vector<std::int32_t> ids = ExpectEveryIndexReachesScannedIds(session, "items", indexes);
    EXPECT_EQ(ids.size(), rows);
    for (std::size_t i = 0; i < ids.size(); i += 17) {
      const std::string id = std::to_string(ids[i]);
      EXPECT_EQ(Query("select id from items where code = 'P" + id + "'"), Rows{{id}});
      EXPECT_EQ(Query("select id from items where label = '" + LabelOf(ids[i]) + "'"), Rows{{id}});
    }
  }

  void Reopen() {
    session.SetConnected(false);
    test_support::ExpectClosedFileSound(session.DatabaseFileName, session.Password.Password);
    session.SetConnected(true);
  }
};

TEST_F(WholeKeyIndexFile, ItsIndexesKeepWholeKeysThroughChangesAndANewIndexWorksBesideThem) {
  ExpectIndexesHold(3, 400);

  Run("start transaction");
  for (std::int32_t id = 401; id <= 1500; ++id)
    Run("insert into items values (" + std::to_string(id) + ", 'P" + std::to_string(id) + "', '" + LabelOf(id) + "')");
  Run("commit");
  EXPECT_EQ(Run("delete from items where id >= 300 and id < 900"), 600);
  EXPECT_EQ(Run("update items set code = code || 'x' where id < 100"), 99);
  for (std::int32_t id = 1; id < 100; ++id)
    EXPECT_EQ(Run("update items set code = 'P" + std::to_string(id) + "' where id = " + std::to_string(id)), 1);
  ExpectIndexesHold(3, 900);
  Reopen();
  ExpectIndexesHold(3, 900);

  Run("create index items_code_again on items (code desc)");
  for (std::int32_t id = 300; id < 900; ++id)
    Run("insert into items values (" + std::to_string(id) + ", 'P" + std::to_string(id) + "', '" + LabelOf(id) + "')");
  ExpectIndexesHold(4, 1500);
  Reopen();
  ExpectIndexesHold(4, 1500);

  // Emptied, each tree starts again from a root leaf of its own layout.
  EXPECT_EQ(Run("delete from items"), 1500);
  for (std::int32_t id = 1; id <= 300; ++id)
    Run("insert into items values (" + std::to_string(id) + ", 'P" + std::to_string(id) + "', '" + LabelOf(id) + "')");
  ExpectIndexesHold(4, 300);
  Reopen();
  ExpectIndexesHold(4, 300);
}

}  // namespace
}  // namespace ldb::statements_test
