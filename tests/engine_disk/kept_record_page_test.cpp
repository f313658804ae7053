// A cursor walking a disk table reads one record page for many records, and the storage keeps
// that page between the reads. Whatever happens to the page between two steps — a change by
// another cursor, by this session's transaction and its rollback, by another session's
// transaction, or the page leaving the cache — the next read gives what the table holds for
// this session then.

#include <gtest/gtest.h>

#include "dbengine/storage/pages/page_manager.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

// Rewrites the qty of the record with that id, found from the start of the table.
void SetQty(TestCursor& writer, std::int32_t id, std::int32_t qty) {
  writer.SetToBegin();
  while (writer.GetRecord(grmNext) == grDone)
    if (writer.Integer("id") == id) {
      writer.SetInteger("qty", qty);
      writer.PostRecord(false);
      ASSERT_EQ(writer.LastResult, crDone);
      return;
    }
  FAIL() << "no record with id " << id;
}

TEST_F(DiskDatabaseTest, AWalkReadsWhatItsPageHoldsAfterEachChangeBetweenItsSteps) {
  struct Case {
    const char* name;
    bool otherSession;
    bool inTransaction;
    bool commit;
    std::int32_t qtySeenDuring;  // by the walk's next step, the change made
    std::int32_t qtySeenAfter;   // read again once the change was committed or rolled back
  };
  const Case cases[] = {
      {"another cursor of the session", false, false, true, 7, 7},
      {"the session's transaction, committed", false, true, true, 7, 7},
      {"the session's transaction, rolled back", false, true, false, 7, 0},
      {"another session's transaction, committed", true, true, true, 0, 7},
      {"another session's transaction, rolled back", true, true, false, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = PathOf(std::string(test.name) + ".ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    DiskConnection connection(path, "");
    DiskSession other(*connection.database);
    other.SetConnected(true);
    connection.Create("stock", *MakeFields({{"id", aftInteger}, {"qty", aftInteger}}));
    TestCursor& reader = connection.Open("stock");
    for (std::int32_t id = 1; id <= 20; ++id) {
      reader.Append();
      reader.SetInteger("id", id);
      reader.SetInteger("qty", 0);
      reader.PostRecord(true);
    }
    DiskSession& changing = test.otherSession ? other : connection.session;
    TestCursor writer(changing, "stock");
    writer.Open();

    reader.SetToBegin();
    ASSERT_EQ(reader.GetRecord(grmNext), grDone);
    ASSERT_EQ(reader.Integer("id"), 1);
    if (test.inTransaction) changing.StartTransaction();
    SetQty(writer, 2, 7);
    ASSERT_EQ(reader.GetRecord(grmNext), grDone);
    EXPECT_EQ(reader.Integer("id"), 2);
    EXPECT_EQ(reader.Integer("qty"), test.qtySeenDuring);
    if (test.inTransaction) {
      if (test.commit)
        changing.Commit(true);
      else
        changing.Rollback();
    }
    ASSERT_EQ(reader.GetRecord(grmCurrent), grDone);
    EXPECT_EQ(reader.Integer("qty"), test.qtySeenAfter);
    ASSERT_EQ(reader.GetRecord(grmNext), grDone);
    EXPECT_EQ(reader.Integer("id"), 3);
  }
}

TEST_F(DiskDatabaseTest, AWalkReadsRightWhenItsPageLeftTheCacheBetweenItsSteps) {
  const std::int32_t defaultLimit = TLDBPageManager::DefaultPageCacheLimit();
  // A cache of a few pages, which a walk over another table empties of the first one's page.
  TLDBPageManager::SetDefaultPageCacheLimit(4);
  struct RestoreLimit {
    std::int32_t pages;
    ~RestoreLimit() { TLDBPageManager::SetDefaultPageCacheLimit(pages); }
  } restore{defaultLimit};
  const std::string path = PathOf("shop.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("stock", *MakeFields({{"id", aftInteger}}));
  connection.Create("log", *MakeFields({{"id", aftInteger}, {"note", aftString, 200}}));
  TestCursor& reader = connection.Open("stock");
  InsertIds(reader, 1, 20);
  TestCursor& log = connection.Open("log");
  InsertIds(log, 1, 300);

  reader.SetToBegin();
  std::vector<std::int32_t> seen;
  while (reader.GetRecord(grmNext) == grDone) {
    seen.push_back(*reader.Integer("id"));
    ASSERT_EQ(log.IntegersForward("id").size(), 300u);
    ASSERT_EQ(reader.GetRecord(grmCurrent), grDone);
    EXPECT_EQ(reader.Integer("id"), seen.back());
  }
  EXPECT_EQ(seen, IdsFromTo(1, 20));
}

}  // namespace
}  // namespace ldb::disk_test
