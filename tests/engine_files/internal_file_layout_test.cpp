/*
 * Checks the byte layouts of internal files, the table list and the system directory purely in
 * memory, with no database opened. Contents are encoded behind a 10-byte header, cut into
 * page-sized areas and read back through a callback that hands out one area per index. The
 * directory types are filled, turned into bytes, compared at fixed offsets and often loaded again,
 * so a change of the stored format shows up here. Refused operations are compared by native error
 * code, where 0 means that nothing was raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/internal_file_contents.h"
#include "dbengine/storage/file/system_directory_entries.h"
#include "dbengine/storage/file/table_list.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::NativeErrorOf;

// Bytes of one page left for internal file data. The first page also carries the 10-byte file
// header, so it holds 4046 contents bytes and each later page 4056.
constexpr std::int32_t kDataSize = 4056;

// The pattern repeats every 251 bytes, which does not divide the page size, so bytes taken from a
// wrong page offset do not match by chance.
Bytes Contents(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31) % 251);
  return bytes;
}

// An index past the last area yields an empty span, which the reader takes as the end of the page
// chain.
Bytes ReadBack(const std::vector<Bytes>& areas, std::int32_t count) {
  return ReadInternalFile(
      [&](std::int32_t index) {
        return index < static_cast<std::int32_t>(areas.size()) ? std::span<const std::uint8_t>(areas[index])
                                                               : std::span<const std::uint8_t>();
      },
      count);
}

TEST(InternalFileLayout, HeaderBytes) {
  InternalFileHeader header;
  header.Size = 0x01020304;
  header.UncompressedSize = 0x0A0B0C0D;
  header.Compression = 1;
  const auto bytes = header.ToBytes();
  // The leading 10 is the header's own length. Both sizes follow in little-endian order, then the
  // compression byte.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{10, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 1}));
}

struct LayoutCase {
  std::size_t size;
  std::uint8_t algorithm;
  std::size_t pages;  // for uncompressed contents
};

TEST(InternalFileLayout, ContentsGoBehindTheHeaderAndComeBackWithOrWithoutCompression) {
  // 4046 contents bytes plus the header fill one page exactly (4056), and one byte more needs a
  // second. 10000 + 10 bytes exceed two pages (8112) and take three. The page counts of the
  // compressed rows are not compared.
  const std::vector<LayoutCase> cases = {{0, 0, 1},    {1, 0, 1},    {4046, 0, 1}, {4047, 0, 2},
                                         {10000, 0, 3}, {10000, 1, 0}, {10000, 2, 0}, {0, 1, 1}};
  for (const LayoutCase& c : cases) {
    const Bytes contents = Contents(c.size);
    const StoredInternalFile stored = EncodeInternalFile(contents, c.algorithm, 5);
    const auto areas = LayOutInternalFile(stored, kDataSize);
    if (c.algorithm == 0) {
      EXPECT_EQ(areas.size(), c.pages) << c.size;
    }
    EXPECT_EQ(areas[0][0], 10);
    // Offset 5 lies behind the length byte and the four-byte stored size, so this is the
    // uncompressed size, which is filled in even when the contents are not compressed.
    EXPECT_EQ(LoadLE<std::int32_t>(areas[0].data() + 5), static_cast<std::int32_t>(c.size));
    EXPECT_EQ(ReadBack(areas, static_cast<std::int32_t>(c.size)), contents)
        << c.size << " bytes, algorithm " << int(c.algorithm);
  }
  // The header exists in the first page only: the second area starts directly with contents, here
  // the value (4046 * 31) % 251 = 177.
  const auto areas = LayOutInternalFile(EncodeInternalFile(Contents(5000), 0, 0), kDataSize);
  EXPECT_EQ(areas[1][0], Contents(5000)[4046]) << "contents byte 4046 is the first of the second page";
}

TEST(InternalFileLayout, ReadingFailures) {
  const Bytes contents = Contents(9000);
  const auto plain = LayOutInternalFile(EncodeInternalFile(contents, 0, 0), kDataSize);
  EXPECT_EQ(ReadBack(plain, 100), Bytes(contents.begin(), contents.begin() + 100));
  EXPECT_EQ(NativeErrorOf([&] { ReadBack(plain, 9001); }), EngineError::InternalFileShorterThanRead);
  // 9000 bytes take three pages. The two kept here hold 2 * 4056 - 10 = 8102 contents bytes, so
  // reading 8000 succeeds while 9000 runs off the chain, although the header still promises 9000.
  const std::vector<Bytes> cutChain(plain.begin(), plain.begin() + 2);
  EXPECT_EQ(NativeErrorOf([&] { ReadBack(cutChain, 9000); }), EngineError::InternalFilePageChainBroken);
  EXPECT_EQ(NativeErrorOf([&] { ReadBack(cutChain, 8000); }), 0);

  auto compressed = LayOutInternalFile(EncodeInternalFile(contents, 1, 9), kDataSize);
  // Starting at 20 leaves the header intact and damages only compressed data. Even a read of the
  // first 100 bytes then fails.
  for (std::size_t i = 20; i < 40; ++i) compressed[0][i] ^= 0x55;
  EXPECT_EQ(NativeErrorOf([&] { ReadBack(compressed, 100); }), EngineError::TableFileDecompressionFailed);
}

TEST(TableList, EntryBytes) {
  TLDBTableList list;
  // The three page numbers are passed as locks, most updated, metadata, but stored in the reverse
  // order behind the table ID.
  list.AddTable(7, "stock", 30, 20, 10, false);
  const Bytes bytes = list.ToBytes();
  // An entry is a 256-byte name field, made of a length byte and 255 characters, followed by four
  // 32-bit numbers: 256 + 16 = 272.
  ASSERT_EQ(bytes.size(), 272u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{5, 's', 't', 'o', 'c', 'k'}));
  EXPECT_EQ(LoadLE<std::int32_t>(&bytes[256]), 7);
  EXPECT_EQ(LoadLE<std::int32_t>(&bytes[260]), 10) << "metadata";
  EXPECT_EQ(LoadLE<std::int32_t>(&bytes[264]), 20) << "most updated";
  EXPECT_EQ(LoadLE<std::int32_t>(&bytes[268]), 30) << "locks";
}

TEST(TableList, NamesAreFoundWithoutRegardToCaseAndCutTo255Characters) {
  TLDBTableList list;
  list.AddTable(1, "Stock", 3, 4, 5, false);
  EXPECT_EQ(list.FindTable("STOCK"), 0);
  EXPECT_EQ(NativeErrorOf([&] { list.AddTable(2, "stock", 6, 7, 8, false); }), EngineError::TableToAddExists);
  const std::string longName(300, 'n');
  list.AddTable(2, longName, 6, 7, 8, false);
  EXPECT_EQ(list.Entries()[1].Name, std::string(255, 'n'));
  // The name looked up is cut in the same way as the stored one, so the full 300 characters still
  // find the entry.
  EXPECT_TRUE(list.TableExists(longName));
  const TLDBTableList reloaded = TLDBTableList::FromBytes(list.ToBytes());
  EXPECT_EQ(reloaded.GetTableInfo("stock").LocksStart, 3);
  EXPECT_EQ(reloaded.GetTableInfo(longName).TableID, 2);
}

TEST(TableList, ChangesOfTablesThatDoNotExistOrWouldShadowAnother) {
  TLDBTableList list;
  list.AddTable(1, "rent", 1, 2, 3, false);
  list.AddTable(2, "stock", 4, 5, 6, false);
  list.AddTable(3, "provider", 7, 8, 9, false);
  EXPECT_EQ(NativeErrorOf([&] { list.GetTableInfo("missing"); }), EngineError::TableInfoNotFound);
  EXPECT_EQ(NativeErrorOf([&] { list.DeleteTable("missing"); }), EngineError::TableToDeleteNotListed);
  EXPECT_EQ(NativeErrorOf([&] { list.RenameTable("missing", "other"); }), EngineError::TableToRenameNotListed);
  EXPECT_EQ(NativeErrorOf([&] { list.RenameTable("rent", "STOCK"); }), EngineError::TableToAddExists);
  EXPECT_EQ(list.FindTable("rent"), 0) << "a refused rename changes nothing";
  // A table may take its own name in another case: the only match is the entry being renamed.
  list.RenameTable("rent", "RENT");
  list.DeleteTable("stock");
  // The old element shows that GetTablesList replaces the vector's contents instead of appending.
  std::vector<std::string> names{"left over"};
  list.GetTablesList(names);
  EXPECT_EQ(names, (std::vector<std::string>{"RENT", "provider"}));
}

TEST(TableList, AScratchMarkIsKeptInTheNameFieldsLastByteUntilTheTableIsRenamed) {
  TLDBTableList list;
  list.AddTable(1, "stock", 1, 1, 1, false);
  list.AddTable(2, "NEW_stock_12", 2, 2, 2, true);
  // A name of 255 characters fills the field up to byte 255, so its last 'n' stands where the mark
  // would go.
  list.AddTable(3, std::string(300, 'n'), 3, 3, 3, true);  // no room for the mark
  const Bytes bytes = list.ToBytes();
  EXPECT_EQ(bytes[255], 0) << "a user's table";
  EXPECT_EQ(bytes[272 + 255], 1);
  EXPECT_EQ(bytes[272 + 1], 'N') << "the name is stored as before";
  TLDBTableList reloaded = TLDBTableList::FromBytes(bytes);
  EXPECT_EQ(reloaded.ScratchTables(), (std::vector<std::string>{"NEW_stock_12"}));
  EXPECT_EQ(reloaded.GetTableInfo(std::string(255, 'n')).TableID, 3) << "its last character is no mark";
  // The name has to be free first, since renaming to a listed name is refused.
  reloaded.DeleteTable("stock");
  reloaded.RenameTable("NEW_stock_12", "stock");
  EXPECT_TRUE(TLDBTableList::FromBytes(reloaded.ToBytes()).ScratchTables().empty());
}

TEST(TableList, OnlyWholeEntriesAreRead) {
  TLDBTableList list;
  list.AddTable(1, "a", 1, 1, 1, false);
  Bytes bytes = list.ToBytes();
  // 372 bytes are one entry of 272 and a tail of 100, which is ignored.
  bytes.resize(bytes.size() + 100, 0);
  EXPECT_EQ(TLDBTableList::FromBytes(bytes).Entries().size(), 1u);
}

TEST(SystemDirectory, EntriesByKind) {
  SystemDirectoryEntries directory;
  directory.AddEntry(SystemFileKind::SessionsFile, 3);
  directory.AddEntry(SystemFileKind::TableList, 4);
  directory.AddEntry(SystemFileKind::TableList, 9);
  const Bytes bytes = directory.ToBytes();
  // Each entry takes five bytes: the kind, then a little-endian page number. Entries keep the
  // order in which they were added.
  EXPECT_EQ(bytes, (Bytes{2, 3, 0, 0, 0, 1, 4, 0, 0, 0, 1, 9, 0, 0, 0}));
  const SystemDirectoryEntries loaded = SystemDirectoryEntries::FromBytes(bytes);
  // With two entries of one kind the first wins, 4 and not 9. A kind without an entry gives -1.
  EXPECT_EQ(loaded.FindEntry(SystemFileKind::TableList), 4);
  EXPECT_EQ(loaded.FindEntry(SystemFileKind::SessionsFile), 3);
  EXPECT_EQ(SystemDirectoryEntries().FindEntry(SystemFileKind::TableList), -1);
}

}  // namespace
}  // namespace ldb
