#pragma once
// Disk database tests: a fresh folder per test, database files made through the create path
// of the disk storage, and sessions and cursors on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/disk/disk_table_data.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "tests/engine_access/fixture/test_cursor.h"
#include "tests/engine_access/fixture/test_database.h"
#include "tests/engine_disk/disk_session.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/noise_text.h"

namespace ldb::disk_test {

using access_test::MakeFields;
using access_test::MakeIndex;
using access_test::MakeIndexes;
using access_test::TestCursor;
using ldb::test_support::NativeErrorOf;

// How long the tests' writers and readers wait for each other's table locks, as the SQL
// layer's changes inside a transaction do.
inline constexpr TLDBLockWait kWriterWait{900, std::chrono::milliseconds(100)};

// One connection to a database file: its storage object and one session.
class DiskConnection {
public:
  DiskConnection(const std::string& fileName, const std::string& password, bool multiUser = false)
      : fileCheck(fileName, password), database(std::make_unique<TLDBDiskDatabaseData>()), session(*database) {
    database->DatabaseFileName = fileName;
    database->PasswordInfo.Password = password;
    session.MultiUser = multiUser;
    session.SetConnected(true);
    fileCheck.Arm();
  }
  ~DiskConnection() { cursors.clear(); }

  TestCursor& Open(const std::string& table) {
    cursors.push_back(std::make_unique<TestCursor>(session, table));
    cursors.back()->Open();
    return *cursors.back();
  }
  void Create(const std::string& table, const TLDBFieldDefs& fields, const TLDBIndexDefs& indexes = TLDBIndexDefs()) {
    TestCursor creator(session, table);
    creator.CreateTable(fields, indexes, TLDBConstraintDefs());
  }
  TLDBDiskTableData& Table(TestCursor& cursor) { return static_cast<TLDBDiskTableData&>(cursor.Table()); }
  // As the SQL layer's cursor does before it posts inside a transaction: the table's
  // transaction lock, which keeps other writers' commits off it until the transaction ends.
  bool LockForTransaction(TestCursor& cursor) {
    return Table(cursor).LockTable(session.SessionID, TableLockType::TransactionLock, kWriterWait);
  }

  // First, so that it walks the file after the session and the database have closed it.
  test_support::ClosedFileCheck fileCheck;
  std::unique_ptr<TLDBDiskDatabaseData> database;
  DiskSession session;
  std::vector<std::unique_ptr<TestCursor>> cursors;
};

// The plain value of a BLOB field of the cursor's record.
inline std::string ReadBlob(TestCursor& cursor, std::int32_t fieldNo) {
  auto stream = cursor.Table().CreateBlobStream(cursor, fieldNo, 1);
  std::string value(static_cast<std::size_t>(stream->GetSize()), '\0');
  stream->Read(value.data(), static_cast<std::int32_t>(value.size()));
  return value;
}

inline void WriteBlob(TestCursor& cursor, std::int32_t fieldNo, const std::string& value) {
  TLDBMemoryStream stream;
  stream.Write(value.data(), static_cast<std::int32_t>(value.size()));
  cursor.Table().WriteBlob(cursor, fieldNo, stream);
}

using testsupport::NoiseText;

class DiskDatabaseTest : public ldb::test_support::EngineFilesTest {};

// Appends rows whose "id" runs from `from` to `to`.
inline void InsertIds(TestCursor& cursor, std::int32_t from, std::int32_t to) {
  for (std::int32_t id = from; id <= to; ++id) {
    cursor.Append();
    cursor.SetInteger("id", id);
    cursor.PostRecord(true);
    EXPECT_EQ(cursor.LastResult, crDone);
  }
}

inline std::vector<std::int32_t> IdsFromTo(std::int32_t from, std::int32_t to) {
  std::vector<std::int32_t> ids(static_cast<std::size_t>(to - from + 1));
  std::iota(ids.begin(), ids.end(), from);
  return ids;
}

// "items": an id, a code indexed by "by_code" and a BLOB that every seventh row fills.
inline void CreateItemsTable(DiskConnection& connection) {
  connection.Create("items", *MakeFields({{"id", aftInteger}, {"code", aftString, 10}, {"doc", aftBlob}}),
                    *MakeIndexes({MakeIndex("by_code", {"code"})}));
}

inline void InsertItems(TestCursor& cursor, std::int32_t from, std::int32_t to) {
  for (std::int32_t id = from; id <= to; ++id) {
    cursor.Append();
    cursor.SetInteger("id", id);
    cursor.SetText("code", "k" + std::to_string(100000 - id));
    if (id % 7 == 0) WriteBlob(cursor, 2, NoiseText(static_cast<std::size_t>(id * 40), static_cast<std::uint32_t>(id)));
    cursor.PostRecord(true);
  }
}

// A new file whose "items" hold the ids 1 to `rows`, committed.
inline void MakeItemsFile(const std::string& path, const std::string& password, std::int32_t rows) {
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
  DiskConnection connection(path, password);
  CreateItemsTable(connection);
  TestCursor& cursor = connection.Open("items");
  connection.session.StartTransaction();
  InsertItems(cursor, 1, rows);
  connection.session.Commit(true);
}

// The ids of "items" in the table's order and read through the index on code, each sorted.
inline std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> ReadItemIds(DiskConnection& connection) {
  TestCursor& table = connection.Open("items");
  std::vector<std::int32_t> natural = table.IntegersForward("id");
  std::sort(natural.begin(), natural.end());
  TestCursor& indexed = connection.Open("items");
  indexed.SetIndexName("by_code");
  std::vector<std::int32_t> byCode = indexed.IntegersForward("id");
  std::sort(byCode.begin(), byCode.end());
  return {natural, byCode};
}

// Through each index of "items" the ids `natural` (sorted).
inline void ExpectEveryIndexReaches(DiskConnection& connection, const std::vector<std::int32_t>& natural) {
  const TLDBIndexDefs& indexes = connection.Open("items").GetIndexDefs();
  for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
    TestCursor& indexed = connection.Open("items");
    indexed.SetIndexName(indexes.GetIndexDef(i).Name);
    std::vector<std::int32_t> reached = indexed.IntegersForward("id");
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, natural) << "through " << indexes.GetIndexDef(i).Name;
  }
}

// What an open after a stopped writer must find: the file opens, holds through the table and
// through each of its indexes exactly one of `candidates` (sorted id lists), takes ten rows in a commit,
// the first with a BLOB for which the file must grow, and holds them after a reopen.
inline void ExpectOneOfAndTakesRows(const std::string& path, const std::string& password,
                                    const std::vector<std::vector<std::int32_t>>& candidates) {
  try {
    std::size_t found = 0;
    {
      DiskConnection connection(path, password);
      const auto [natural, byCode] = ReadItemIds(connection);
      EXPECT_EQ(natural, byCode);
      ExpectEveryIndexReaches(connection, natural);
      EXPECT_TRUE(std::find(candidates.begin(), candidates.end(), natural) != candidates.end())
          << natural.size() << " rows";
      found = natural.size();
      TestCursor& cursor = connection.Open("items");
      connection.session.StartTransaction();
      for (std::int32_t id = 90001; id <= 90010; ++id) {
        cursor.Append();
        cursor.SetInteger("id", id);
        cursor.SetText("code", "new" + std::to_string(id));
        if (id == 90001) WriteBlob(cursor, 2, NoiseText(80000, 1));
        cursor.PostRecord(true);
      }
      connection.session.Commit(true);
    }
    DiskConnection connection(path, password);
    const auto [natural, byCode] = ReadItemIds(connection);
    EXPECT_EQ(natural.size(), found + 10);
    EXPECT_EQ(byCode.size(), found + 10);
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

}  // namespace ldb::disk_test
