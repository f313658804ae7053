/*
 * Pins the stored format of a database file byte by byte: the 380-byte start area of a new file,
 * plain and encrypted, the page header, and the page type codes with their names. The file tests
 * create a database, close it and compare the raw bytes read back, so a changed field shows even
 * when the engine would still read its own output. The page header and page type tests need no
 * file and work on buffers and codes in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;

// A stretch of the expected file; the field text serves only to name the stretch when a comparison
// fails.
struct ByteRun {
  const char* field;
  std::size_t offset;
  Bytes bytes;
};

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

class FileFormat : public test_support::EngineFilesTest {
protected:
  // The file is closed before it is read, and no page is allocated, so the bytes are those of the
  // start area alone. The arguments 8 and 4096 come back in the expected runs at offsets 28 and
  // 26.
  Bytes CreateAndRead(const TLDBPassword& password) {
    TLDBDiskPageFile file;
    file.CreateDatabase(PathOf("db.ldb"), password, 8, 4096);
    file.CloseDatabase();
    return ReadFileBytes(PathOf("db.ldb"));
  }
};

TEST_F(FileFormat, NewFileStartAreaIsLaidOutByteForByte) {
  const Bytes file = CreateAndRead({});
  // Has to stop the test on a mismatch, since the loop below forms iterators up to byte 380.
  ASSERT_EQ(file.size(), 380u);
  // The runs adjoin without gaps, so every byte is compared. Numbers are stored low byte first:
  // 0x18, 0x01 is 280. The two area lengths count their own two bytes: 76 + 280 = 356, where the
  // lock area starts, and 356 + 20 = 380.
  const std::vector<ByteRun> expected = {
      {"signature", 0, Text("VOV0OVOZOZOVADOV")},
      {"header size 76", 16, {0x4C, 0x00}},
      {"format version 4.81", 18, {0x3D, 0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0x13, 0x40}},
      {"page size 4096", 26, {0x00, 0x10}},
      {"pages per extent 8", 28, {0x08, 0x00}},
      {"page count 0", 30, {0, 0, 0, 0}},
      {"last used page -1", 34, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"change counter 0", 38, {0, 0, 0, 0}},
      {"state consistent", 42, {0x02}},
      {"not encrypted", 43, {0x00}},
      {"page checks cover page header and number", 44, {0x01}},
      {"header reserved", 45, Bytes(31, 0)},
      {"security block length 280", 76, {0x18, 0x01}},
      {"cipher code, reserved, check block, CRC, reserved", 78, Bytes(278, 0)},
      {"lock area length 20", 356, {0x14, 0x00}},
      {"lock bytes", 358, Bytes(18, 0)},
      {"next object id 0", 376, {0, 0, 0, 0}},
  };
  for (const ByteRun& run : expected) {
    EXPECT_EQ(Bytes(file.begin() + run.offset, file.begin() + run.offset + run.bytes.size()), run.bytes) << run.field;
  }
}

TEST_F(FileFormat, EncryptedFileKeepsItsCipherAndAnEncryptedCheckBlockWithThePlainBlocksCrc) {
  const Bytes file = CreateAndRead({"secret", kCipherTwofish128});
  EXPECT_EQ(file[43], 0xFF);
  EXPECT_EQ(file[78], kCipherTwofish128);
  Bytes check(file.begin() + 80, file.begin() + 336);
  // The top byte is cast before its shift because a byte is promoted to int, where a value of 128
  // or more would reach the sign bit.
  const std::uint32_t storedCrc = file[336] | file[337] << 8 | file[338] << 16 | static_cast<std::uint32_t>(file[339]) << 24;
  // Decrypts in place; the stored CRC is that of the plain block, so it can only be compared
  // afterwards.
  DecryptBuffer(kCipherTwofish128, check.data(), 256, "secret");
  EXPECT_EQ(EngineCrc32(0, check.data(), 256), storedCrc);
  EXPECT_TRUE(std::all_of(check.begin(), check.end(), [](std::uint8_t b) { return b <= 254; }));
  EXPECT_EQ(Bytes(file.begin() + 340, file.begin() + 356), Bytes(16, 0));
}

TEST(PageHeaderLayout, FreshHeaderBytes) {
  // The filler occurs nowhere in the expected bytes, so a byte that ToBytes leaves unwritten shows
  // up.
  Bytes page(40, 0xAA);
  PageHeader().ToBytes(page.data());
  const Bytes expected = {0x4C, 0x44, 0x42, 0x50,  // "LDBP"
                          0, 0, 0, 0,              // change counter
                          0, 0,                    // page type
                          0xFF, 0xFF, 0xFF, 0xFF,  // next page
                          0, 0, 0, 0,              // data CRC
                          0, 0, 0, 0,              // reserved, cipher code, reserved
                          0xFF, 0xFF, 0xFF, 0xFF,  // owning table
                          0xFF, 0xFF, 0xFF, 0xFF,  // reserved -1
                          0, 0,                    // reserved
                          0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(page, expected);
}

TEST(PageHeaderLayout, EveryFieldSurvivesARoundTrip) {
  Bytes page(40);
  // Gives 40 distinct values, none of them 0, so swapped fields and bytes left at the zero of the
  // copy are both noticed, reserved ones included.
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i * 7 + 3);
  Bytes copy(40);
  PageHeader::FromBytes(page.data()).ToBytes(copy.data());
  EXPECT_EQ(copy, page);
}

TEST(PageTypes, NamesByCode) {
  const std::vector<std::string_view> names = {
      "Unknown Page",       "Empty Page",       "EAM Page",           "PFS Page",
      "FileSystemDirectory Page", "ActiveSessionList Page", "TableList Page", "TableLocks Page",
      "TableMetaData Page", "TableMostUpdated Page", "TableRecord Page", "TableBlob Page",
      "TableIndex Page"};
  for (std::uint16_t code = 0; code < names.size(); ++code) EXPECT_EQ(PageTypeName(code), names[code]);
  EXPECT_EQ(NativeErrorOf([] { PageTypeName(13); }), EngineError::UnknownPageType);
  // An unknown found type raises its own error, not the one the caller passed.
  EXPECT_EQ(NativeErrorOf([] { CheckPageType(13, 2, EngineError::CannotReadExtentMapToFindFreePage); }),
            EngineError::UnknownPageType);
}

TEST(PageTypes, CheckPageTypeRaisesTheCallersCodeWithBothNames) {
  EXPECT_EQ(NativeErrorOf([] { CheckPageType(3, 3, EngineError::CannotReadExtentMapToFindFreePage); }), 0);
  const std::string message =
      test_support::MessageOf([] { CheckPageType(3, 2, EngineError::CannotReadExtentMapToUpdateExtent); });
  // The found type is the first argument and the wanted one the second: 3 is PFS, 2 is EAM.
  EXPECT_NE(message.find("Wrong page type. Found 'PFS Page', but wanted: 'EAM Page'"), std::string::npos) << message;
  EXPECT_NE(message.find("30428"), std::string::npos);
}

}  // namespace
}  // namespace ldb
