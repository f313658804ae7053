// A value the engine cannot read from its stream names the table and the field it was
// reading: a field definition cut short in a table's stored definitions, and a damaged
// compressed BLOB value.

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_header.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

using test_support::Bytes;
using test_support::kPage0;
using test_support::kPageSize;

constexpr std::size_t kInternalHeader = 10;

std::uint8_t* DataOfFirstPageOfKind(Bytes& file, std::uint16_t kind) {
  return file.data() + kPage0 + test_support::FirstPageOfKind(file, kind) * kPageSize + kPageHeaderSize;
}

// The error opening the table or reading its rows' BLOB values raises; none when all reads.
std::string ReadFailure(const std::string& path, const std::string& table) {
  DiskConnection connection(path, "");
  connection.fileCheck.LeaveUnchecked();  // damaged on purpose
  return test_support::MessageOf([&] {
    TestCursor& cursor = connection.Open(table);
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone)
      for (std::int32_t fieldNo = 0; fieldNo < cursor.FieldDefs.GetCount(); ++fieldNo)
        if (IsBlobBaseType(cursor.FieldDefs.GetFieldDef(fieldNo).BaseType)) ReadBlob(cursor, fieldNo);
  });
}

TEST_F(DiskDatabaseTest, DefinitionsCutShortInsideAFieldNameTheTableAndTheField) {
  MakeItemsFile(path_, "", 3);
  Bytes file = test_support::ReadFileBytes(path_);
  std::uint8_t* metadata = DataOfFirstPageOfKind(file, 8);
  ASSERT_EQ(metadata[9], 1) << "the definitions are ZLIB-compressed";
  Bytes plain(static_cast<std::size_t>(LoadLE<std::int32_t>(metadata + 5)));
  uLongf plainSize = plain.size();
  ASSERT_EQ(uncompress(plain.data(), &plainSize, metadata + kInternalHeader,
                       static_cast<uLong>(LoadLE<std::int32_t>(metadata + 1))),
            Z_OK);
  // Everything after the name of the second field goes: its object id cannot be read.
  const char name[] = "\x04" "code";
  const auto at = std::search(plain.begin(), plain.end(), name, name + 5);
  ASSERT_NE(at, plain.end());
  plain.erase(at + 5, plain.end());
  Bytes stored(compressBound(plain.size()));
  uLongf storedSize = stored.size();
  ASSERT_EQ(compress(stored.data(), &storedSize, plain.data(), plain.size()), Z_OK);
  StoreLE<std::int32_t>(metadata + 1, static_cast<std::int32_t>(storedSize));
  StoreLE<std::int32_t>(metadata + 5, static_cast<std::int32_t>(plain.size()));
  std::copy_n(stored.begin(), storedSize, metadata + kInternalHeader);
  test_support::WriteFileBytes(path_, file);

  const std::string failure = ReadFailure(path_, "items");
  EXPECT_NE(failure.find("Cannot read from stream"), std::string::npos) << failure;
  EXPECT_NE(failure.find("field 'code' - table 'items'"), std::string::npos) << failure;
  EXPECT_TRUE(failure.ends_with(std::to_string(static_cast<int>(EngineError::CannotReadObjectID)))) << failure;
}

TEST_F(DiskDatabaseTest, ADamagedCompressedBlobValueNamesTheTableAndTheField) {
  {
    TLDBDiskDatabaseData::CreateDatabaseFile(path_, TLDBPassword{});
    DiskConnection connection(path_, "");
    auto fields = MakeFields({{"n", aftInteger}, {"body", aftMemo}});
    fields->GetFieldDef(1).BLOBCompressionAlgorithm = 1;
    connection.Create("notes", *fields);
    TestCursor& cursor = connection.Open("notes");
    cursor.Append();
    cursor.SetInteger("n", 1);
    WriteBlob(cursor, 1, std::string(3000, 'x'));
    cursor.PostRecord(true);
  }
  Bytes file = test_support::ReadFileBytes(path_);
  // The shared page's first entry: count, entry header, block header, then the ZLIB stream.
  std::uint8_t* compressed = DataOfFirstPageOfKind(file, 11) + 2 + 22 + 20;
  for (int i = 2; i < 12; ++i) compressed[i] ^= 0x5A;
  test_support::WriteFileBytes(path_, file);

  const std::string failure = ReadFailure(path_, "notes");
  EXPECT_NE(failure.find("field 'body' - table 'notes'"), std::string::npos) << failure;
}

}  // namespace
}  // namespace ldb::disk_test
