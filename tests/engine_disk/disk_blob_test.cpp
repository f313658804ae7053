// BLOB values of disk tables: stored on shared or own pages, compressed or not, read back
// after the file is opened again, and never freed while a record points to them.

#include <gtest/gtest.h>

#include <map>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kDocField = 1;

// Algorithm 0 goes with mode 0 and stores the values as they are; the other algorithm in use, 1,
// gets mode 6.
std::unique_ptr<TLDBFieldDefs> DocumentFields(std::uint8_t algorithm) {
  auto fields = MakeFields({{"id", aftInteger}, {"doc", aftBlob}});
  fields->GetFieldDef(kDocField).BLOBCompressionAlgorithm = algorithm;
  fields->GetFieldDef(kDocField).BLOBCompressionMode = algorithm == 0 ? 0 : 6;
  fields->GetFieldDef(kDocField).BLOBBlockSize = 8192;
  return fields;
}

// The ASSERT leaves only this helper, so a test that calls it carries on after a failed insert. An
// empty document skips WriteBlob and the field stays null.
void InsertDocument(TestCursor& cursor, std::int32_t id, const std::string& doc) {
  cursor.Append();
  cursor.SetInteger("id", id);
  if (!doc.empty()) WriteBlob(cursor, kDocField, doc);
  cursor.PostRecord(true);
  ASSERT_EQ(cursor.LastResult, crDone) << cursor.LastErrorMessage;
}

// id -> document of every record, in physical order.
std::map<std::int32_t, std::string> Documents(TestCursor& cursor) {
  // Keyed by id, so two records with the same id would show as one. The id must not be null, since
  // it is dereferenced unchecked.
  std::map<std::int32_t, std::string> documents;
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone) documents[*cursor.Integer("id")] = ReadBlob(cursor, kDocField);
  return documents;
}

std::int32_t PageCount(DiskConnection& connection) { return connection.database->DiskPageManager().GetPageCount(); }

class BlobValuesTest : public DiskDatabaseTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(BlobValuesTest, ValuesOfEverySizeComeBackAfterReopen) {
  const std::string path = PathOf("docs.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{"pw"});
  // Around the limit of a shared page (4031 stored bytes at the default page size), a value
  // that ends exactly at a page end, and values of many pages.
  const std::map<std::int32_t, std::string> written = {
      {1, ""},
      {2, "x"},
      {3, NoiseText(4031, 3)},
      {4, NoiseText(4032, 4)},
      {5, NoiseText(4024 + 4056, 5)},
      {6, NoiseText(50000, 6)},
      {7, std::string(30000, 'z')},
  };
  {
    DiskConnection connection(path, "pw");
    connection.Create("docs", *DocumentFields(GetParam()));
    TestCursor& cursor = connection.Open("docs");
    for (const auto& [id, doc] : written) InsertDocument(cursor, id, doc);
    // Checked before the file is closed and again after reopening, so a failure tells a bad write
    // from a value that did not survive on disk.
    EXPECT_EQ(Documents(cursor), written);
  }
  DiskConnection reopened(path, "pw");
  TestCursor& cursor = reopened.Open("docs");
  EXPECT_EQ(Documents(cursor), written);
  cursor.SetToBegin();
  // Records come in physical order here, so the first one is id 1, the record with the empty
  // document.
  ASSERT_EQ(cursor.GetRecord(grmNext), grDone);
  EXPECT_TRUE(IsFieldNull(kDocField, cursor.Buffer())) << "an empty value is stored as null";
}

// The returned names become the test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Compression, BlobValuesTest, ::testing::Values(std::uint8_t{0}, std::uint8_t{1}),
                         [](const auto& info) { return info.param == 0 ? std::string("None") : std::string("Zlib"); });

TEST_F(DiskDatabaseTest, ReplacedAndDeletedValuesGiveTheirPagesBack) {
  const std::string path = PathOf("docs.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("docs", *DocumentFields(0));
  TestCursor& cursor = connection.Open("docs");
  InsertDocument(cursor, 1, NoiseText(100, 1));
  InsertDocument(cursor, 2, NoiseText(20000, 2));
  // Each round expects the cursor on record 2 and leaves it there. It replaces that record's
  // value, adds record 3 and deletes it, then steps back from the end to the last record left,
  // which is 2 again. The first call can rely on this because record 2 was just inserted.
  const auto replaceAndChurn = [&](std::uint32_t rounds) {
    for (std::uint32_t round = 0; round < rounds; ++round) {
      // Loads the stored record into the buffer again, so the edit starts from its current BLOB
      // reference.
      ASSERT_EQ(cursor.GetRecord(grmCurrent), grDone);
      // 9000 characters need own pages and 300 fit on a shared one, so the value moves between the
      // two kinds of storage in each round.
      WriteBlob(cursor, kDocField, NoiseText(round % 2 == 0 ? 9000 : 300, round));
      // False updates the current record, where true would insert a new one.
      cursor.PostRecord(false);
      ASSERT_EQ(cursor.LastResult, crDone) << round;
      InsertDocument(cursor, 3, NoiseText(6000, round));
      cursor.DeleteRecord();
      ASSERT_EQ(cursor.LastResult, crDone);
      cursor.SetToEnd();
      ASSERT_EQ(cursor.GetRecord(grmPrior), grDone);
    }
  };
  // A new value is stored before the old one is freed, so the file grows once.
  replaceAndChurn(2);
  // Two rounds have used both value sizes once, so the file has already reached the size it needs.
  // The 30 rounds that follow may not add a page.
  const std::int32_t settled = PageCount(connection);
  replaceAndChurn(30);
  EXPECT_EQ(PageCount(connection), settled) << "pages of old values were not reused";
  // Record 1 is never edited. Its short value belongs on a shared page, so freeing the
  // neighbouring short values must leave it intact.
  EXPECT_EQ(Documents(cursor).at(1), NoiseText(100, 1));
}

TEST_F(DiskDatabaseTest, RecordPostedWithAnotherRecordsValueOwnsACopy) {
  const std::string path = PathOf("docs.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  DiskConnection connection(path, "");
  connection.Create("docs", *DocumentFields(0));
  TestCursor& cursor = connection.Open("docs");
  const std::string shared = NoiseText(7000, 9);
  InsertDocument(cursor, 1, shared);
  // The buffer still holds record 1 with its reference; posted again as a new record.
  cursor.SetInteger("id", 2);
  // No WriteBlob comes before this post, so the buffer still carries record 1's reference. The
  // engine has to store a second copy for record 2.
  cursor.PostRecord(true);
  ASSERT_EQ(cursor.LastResult, crDone);
  cursor.SetToBegin();
  ASSERT_EQ(cursor.GetRecord(grmNext), grDone);
  ASSERT_EQ(cursor.Integer("id"), 1);
  // Deleting record 1 frees its pages. If both records pointed to the same value, record 2 would
  // lose its document here.
  cursor.DeleteRecord();
  ASSERT_EQ(cursor.LastResult, crDone);
  EXPECT_EQ(Documents(cursor), (std::map<std::int32_t, std::string>{{2, shared}}));
}

TEST_F(DiskDatabaseTest, EmptiedTableKeepsAWorkingBlobStore) {
  const std::string path = PathOf("docs.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{"pw"});
  {
    DiskConnection connection(path, "pw");
    connection.Create("docs", *DocumentFields(1));
    TestCursor& cursor = connection.Open("docs");
    InsertDocument(cursor, 1, NoiseText(300, 1));
    InsertDocument(cursor, 2, NoiseText(9000, 2));
    // The table holds one short and one long value at this point, so emptying it must reset both
    // shared and own page storage. The inserts below then use both kinds again, and the reopened
    // file must show only those two records.
    cursor.EmptyTable();
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    InsertDocument(cursor, 3, NoiseText(200, 3));
    InsertDocument(cursor, 4, NoiseText(12000, 4));
  }
  DiskConnection reopened(path, "pw");
  TestCursor& cursor = reopened.Open("docs");
  EXPECT_EQ(Documents(cursor),
            (std::map<std::int32_t, std::string>{{3, NoiseText(200, 3)}, {4, NoiseText(12000, 4)}}));
}

}  // namespace
}  // namespace ldb::disk_test
