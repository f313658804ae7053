// A cursor walking a disk table reads one record page for many records, and the storage keeps
// that page between the reads. Whatever happens to the page between two steps — a change by
// another cursor, by this session's transaction and its rollback, by another session's
// transaction, the page leaving the cache, or pages freed by deletes and their numbers taken
// again — the next read gives what the table holds for this session then.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// Rows of 300 characters: a dozen to a record page.
void InsertLongRows(TestCursor& cursor, std::int32_t from, std::int32_t to) {
  for (std::int32_t id = from; id <= to; ++id) {
    cursor.Append();
    cursor.SetInteger("id", id);
    cursor.SetText("note", std::string(300, static_cast<char>('a' + id % 26)));
    cursor.PostRecord(true);
    ASSERT_EQ(cursor.LastResult, crDone);
  }
}

// Deletes the rows whose id lies in [from, to], each found from the start of the table.
void DeleteIds(TestCursor& writer, std::int32_t from, std::int32_t to) {
  writer.SetToBegin();
  while (writer.GetRecord(grmNext) == grDone) {
    const std::int32_t id = *writer.Integer("id");
    if (id < from || id > to) continue;
    writer.DeleteRecord();
    ASSERT_EQ(writer.LastResult, crDone);
    writer.SetToBegin();
  }
}

// The record pages the rows whose id lies in [from, to] are on.
std::set<std::int32_t> PagesOf(TestCursor& cursor, std::int32_t from, std::int32_t to) {
  std::set<std::int32_t> pages;
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone)
    if (const std::int32_t id = *cursor.Integer("id"); id >= from && id <= to) pages.insert(cursor.RecordID.PageNo);
  return pages;
}

std::vector<std::int32_t> Joined(std::vector<std::int32_t> first, const std::vector<std::int32_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Record pages emptied by deletes are freed; rows inserted in the same transaction, and after
// it, take pages whose numbers may be the freed ones, as record pages or as index pages. A
// walk and a read through the index that stand on a page between the changes read what the
// table holds at each step: never a row of a freed page, nor a page's former image.
TEST_F(DiskDatabaseTest, ReadsBetweenChangesThatFreeAndReuseRecordPagesGiveTheTablesRows) {
  enum class Ending { Commit, Rollback, CommitAndReopen };
  struct Case {
    const char* name;
    Ending ending;
  };
  const Case cases[] = {
      {"committed", Ending::Commit},
      {"rolled back", Ending::Rollback},
      {"committed, the file opened again", Ending::CommitAndReopen},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = PathOf(std::string(test.name) + ".ldb");
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
    auto connection = std::make_unique<DiskConnection>(path, "");
    connection->Create("stock", *MakeFields({{"id", aftInteger}, {"note", aftString, 300}}),
                       *MakeIndexes({MakeIndex("by_id", {"id"})}));
    InsertLongRows(connection->Open("stock"), 1, 100);
    // The pages only rows 1 to 40 are on, which their deletion frees.
    std::set<std::int32_t> emptied = PagesOf(connection->Open("stock"), 1, 40);
    for (const std::int32_t pageNo : PagesOf(connection->Open("stock"), 41, 100)) emptied.erase(pageNo);
    ASSERT_GE(emptied.size(), 2u);

    TestCursor* walk = &connection->Open("stock");
    TestCursor* indexed = &connection->Open("stock");
    indexed->SetIndexName("by_id");
    // Both stand on the table's first row, its page kept for their next step.
    const auto standOnFirst = [&] {
      walk->SetToBegin();
      ASSERT_EQ(walk->GetRecord(grmNext), grDone);
      indexed->SetToBegin();
      ASSERT_EQ(indexed->GetRecord(grmNext), grDone);
    };
    const auto expectRows = [&](const std::vector<std::int32_t>& ids, const char* when) {
      SCOPED_TRACE(when);
      std::vector<std::int32_t> walked = walk->IntegersForward("id");
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, ids);
      EXPECT_EQ(indexed->IntegersForward("id"), ids);
    };
    standOnFirst();
    ASSERT_EQ(walk->Integer("id"), 1);

    connection->session.StartTransaction();
    TestCursor& writer = connection->Open("stock");
    DeleteIds(writer, 1, 40);
    // The walk's next step from the page its row left, and the first rows found anew.
    EXPECT_NE(walk->GetRecord(grmCurrent), grDone);
    ASSERT_EQ(walk->GetRecord(grmNext), grDone);
    EXPECT_GT(walk->Integer("id"), 40);
    standOnFirst();
    EXPECT_GT(walk->Integer("id"), 40);
    EXPECT_EQ(indexed->Integer("id"), 41);
    InsertLongRows(writer, 101, 130);
    EXPECT_EQ(walk->GetRecord(grmCurrent), grDone);
    expectRows(IdsFromTo(41, 130), "inside the transaction");
    for (const std::int32_t pageNo : PagesOf(writer, 101, 130))
      EXPECT_EQ(emptied.count(pageNo), 0u) << "page " << pageNo << " freed in the transaction took its rows";

    standOnFirst();
    const bool commits = test.ending != Ending::Rollback;
    if (commits)
      connection->session.Commit(true);
    else
      connection->session.Rollback();
    const std::vector<std::int32_t> ended = commits ? IdsFromTo(41, 130) : IdsFromTo(1, 100);
    EXPECT_EQ(walk->GetRecord(grmNext), grDone);
    expectRows(ended, "after the transaction");

    if (test.ending == Ending::CommitAndReopen) {
      connection.reset();
      connection = std::make_unique<DiskConnection>(path, "");
      walk = &connection->Open("stock");
      indexed = &connection->Open("stock");
      indexed->SetIndexName("by_id");
    }
    // Rows enough to take the freed numbers, with the reads standing on a page meanwhile.
    standOnFirst();
    TestCursor& refill = connection->Open("stock");
    InsertLongRows(refill, 201, 260);
    const std::vector<std::int32_t> refilled = Joined(ended, IdsFromTo(201, 260));
    ASSERT_EQ(walk->GetRecord(grmNext), grDone);
    EXPECT_TRUE(std::binary_search(refilled.begin(), refilled.end(), *walk->Integer("id")));
    ASSERT_EQ(indexed->GetRecord(grmNext), grDone);
    EXPECT_EQ(indexed->Integer("id"), ended[1]);
    expectRows(refilled, "after the refill");
    if (commits) {
      std::set<std::int32_t> reused;
      for (const std::int32_t pageNo : PagesOf(refill, 201, 260))
        if (emptied.count(pageNo) != 0) reused.insert(pageNo);
      EXPECT_FALSE(reused.empty()) << "no freed page number was taken again";
    }
    connection.reset();
    DiskConnection reopened(path, "");
    TestCursor& check = reopened.Open("stock");
    std::vector<std::int32_t> stored = check.IntegersForward("id");
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, refilled) << "in the file";
  }
}

}  // namespace
}  // namespace ldb::disk_test
