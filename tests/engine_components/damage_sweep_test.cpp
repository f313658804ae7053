// A sweep of damage over a small plain file: one page of each kind, a byte of it changed at a
// time. Whatever a change does, a file on which a read fails is never called sound by the
// integrity walk, and the repair of a file the walk finds damaged holds no row that is not a
// row of the file before the damage (a BLOB value it could not read left empty and named);
// where the walk finds nothing, the change is to bytes no rule of the file covers, and the
// repair keeps the rows as the file reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "platform/data/field.h"
#include "support/database_folder.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/noise_text.h"

namespace ldb::components_test::damage_sweep {
namespace {

using test_support::Bytes;
using testsupport::NoiseText;
using Row = std::vector<std::string>;
using Rows = std::map<std::int64_t, Row>;

constexpr std::size_t kPage0 = 380;
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kPageHeader = 40;

// The rows of the database's one table (goods, by whatever name the file gives it) by id:
// code, qty, note, picture ("<null>" for a null).
Rows ReadGoods(TLDBDatabase& database) {
  std::vector<std::string> tables;
  database.GetTableNames(tables);
  if (tables.size() != 1) return {};
  TLDBTable goods;
  goods.SetDatabaseName(database.DatabaseName());
  goods.SetTableName(tables[0]);
  goods.Open();
  Rows rows;
  for (; !goods.Eof(); goods.Next()) {
    Row row;
    for (const char* name : {"code", "qty", "note", "pic"}) {
      data::TField* field = goods.FieldByName(name);
      row.push_back(field->IsNull() ? "<null>" : field->AsString());
    }
    if (!rows.emplace(goods.FieldByName("id")->AsInteger(), std::move(row)).second) rows[-1] = {"twice"};
  }
  goods.Close();
  return rows;
}

class DamageSweep : public DatabaseFolder {
 protected:
  DamageSweep() : seed(PathOf("seed.ldb")) {
    CreateFile("sweep_seed", seed, "",
               "create table goods (id integer, code varchar(8), qty integer,"
               " note memo blobcompressionalgorithm zlib blobcompressionmode 6, pic blob);"
               "create unique index by_id on goods (id);"
               "create index by_code on goods (code)");
    TLDBDatabase database;
    Describe(database, "sweep_seed", seed, "");
    database.Open();
    database.StartTransaction();
    TLDBTable goods;
    goods.SetDatabaseName("sweep_seed");
    goods.SetTableName("goods");
    goods.Open();
    for (int id = 1; id <= 40; ++id) {
      goods.Append();
      goods.FieldByName("id")->SetAsInteger(id);
      goods.FieldByName("code")->SetAsString("g" + std::to_string(1000 - id));
      goods.FieldByName("qty")->SetAsInteger(id * 3);
      // Small values share pages; one of each field takes pages of its own.
      if (id % 3 == 0) goods.FieldByName("note")->SetAsString(NoiseText(id == 30 ? 9000 : 150 + id * 20, id));
      if (id % 4 == 0) goods.FieldByName("pic")->SetAsString(NoiseText(id == 32 ? 6000 : 100 + id * 10, id + 99));
      goods.Post();
    }
    goods.Close();
    database.Commit(true);
    original = ReadGoods(database);
    database.Close();
    LeaveFilesUnwalked();
  }

  const std::string seed;
  Rows original;
};

// One page of each kind the file writes, and each page of BLOB values (shared and of its own).
std::vector<std::size_t> SweptPages(const Bytes& file) {
  std::vector<std::size_t> pages;
  std::set<std::uint16_t> kinds{static_cast<std::uint16_t>(PageType::Unknown)};
  for (std::size_t page = 0; kPage0 + (page + 1) * kPageSize <= file.size(); ++page) {
    const auto kind = LoadLE<std::uint16_t>(&file[kPage0 + page * kPageSize + PageHeader::kPageTypeOffset]);
    if (kind == static_cast<std::uint16_t>(PageType::TableBlob) || kinds.insert(kind).second) pages.push_back(page);
  }
  return pages;
}

TEST_F(DamageSweep, NoReadFailsOnAFileTheWalkCallsSoundAndNoRepairHoldsAForeignRow) {
  const Bytes file = test_support::ReadFileBytes(seed);
  ASSERT_EQ(original.size(), 40u);
  // Page header fields, the heads of the structures in the data area, and bytes inside it.
  const std::size_t offsets[] = {8,  10, 22, 26, kPageHeader, kPageHeader + 2, kPageHeader + 6,
                                 kPageHeader + 12, kPageHeader + 14, kPageHeader + 24, kPageHeader + 300};
  const std::string path = PathOf("damaged.ldb");
  int damaged = 0, failedReads = 0, repaired = 0;
  for (const std::size_t page : SweptPages(file)) {
    for (const std::size_t offset : offsets) {
      Bytes bytes = file;
      bytes[kPage0 + page * kPageSize + offset] ^= 0x11;
      const std::string what = "page " + std::to_string(page) + " byte " + std::to_string(offset);
      for (const char* ending : {"", ".bak", ".tmp"}) std::filesystem::remove(path + ending);
      test_support::WriteFileBytes(path, bytes);
      bool sound = false;  // a file the walk cannot open is no sound file
      try {
        sound = WalkFileIntegrity(path, TLDBPassword{}).Damage.empty();
      } catch (const ELDBException&) {
      }
      std::optional<Rows> read;
      {
        TLDBDatabase database;
        Describe(database, "sweep_damaged", path, "");
        database.SetSilentMode(true);
        try {
          read = ReadGoods(database);
        } catch (const std::exception&) {
        }
        database.Close();
      }
      ++damaged;
      if (!read || read->size() != original.size() || read->contains(-1)) {
        ++failedReads;
        EXPECT_FALSE(sound) << what << ": a read fails, yet the walk calls the file sound";
      }
      if (sound && read == original) continue;  // the change touched nothing a repair could show
      TLDBDatabase database;
      Describe(database, "sweep_damaged", path, "");
      database.SetSilentMode(true);
      std::string log;
      try {
        log = database.RepairDatabase();
      } catch (const std::exception&) {
      }
      if (!std::filesystem::exists(path + ".bak")) continue;  // no copy could be made
      ++repaired;
      for (const auto& [id, row] : ReadGoods(database)) {
        const auto before = original.find(id);
        if (before != original.end() && before->second == row) continue;
        if (sound) {
          EXPECT_TRUE(read && read->contains(id) && read->at(id) == row)
              << what << ": the repair of a file the walk calls sound changes row " << id;
          continue;
        }
        // A value that could not be read is left empty, and the log names it.
        bool emptied = before != original.end();
        for (std::size_t column = 0; emptied && column < row.size(); ++column)
          emptied = row[column] == before->second[column] || (column >= 2 && row[column] == "<null>");
        EXPECT_TRUE(emptied && log.find("cannot be read and is left empty") != std::string::npos)
            << what << ": the repair holds row " << id << ", which is no row of the file before the damage\n"
            << log;
      }
      database.Close();
    }
  }
  // The sweep reaches what it is for: reads that fail, and repairs made.
  EXPECT_GT(failedReads, damaged / 10);
  EXPECT_GT(repaired, failedReads / 2);
}

// The repair's log names what it keeps out of its copy: the record an index keys other than it
// holds, and the BLOB value it cannot read.
TEST_F(DamageSweep, ARepairNamesEachRecordItLeavesOutAndEachValueItLeavesEmpty) {
  Bytes bytes = test_support::ReadFileBytes(seed);
  const auto pageOf = [&](std::size_t at) { return (at - kPage0) / kPageSize; };
  const auto kindAt = [&](std::size_t page) {
    return LoadLE<std::uint16_t>(&bytes[kPage0 + page * kPageSize + PageHeader::kPageTypeOffset]);
  };
  // The code of id 1 in its record, changed behind the index on code.
  const std::string code = "g999";
  std::size_t at = kPage0;
  while ((at = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).find(code, at + 1)) !=
             std::string_view::npos &&
         kindAt(pageOf(at)) != static_cast<std::uint16_t>(PageType::TableRecord)) {
  }
  ASSERT_NE(at, std::string_view::npos);
  bytes[at + 3] = 'X';
  // The first compressed note on a shared page: entry count, entry header, block header, then
  // the ZLIB stream, whose first byte is 0x78.
  bool noteDamaged = false;
  for (std::size_t page = 0; !noteDamaged && kPage0 + (page + 1) * kPageSize <= bytes.size(); ++page) {
    std::uint8_t* data = &bytes[kPage0 + page * kPageSize + kPageHeader];
    if (kindAt(page) != static_cast<std::uint16_t>(PageType::TableBlob) || data[2 + 22 + 20] != 0x78) continue;
    data[2 + 22 + 20 + 10] ^= 0x40;
    noteDamaged = true;
  }
  ASSERT_TRUE(noteDamaged);
  const std::string path = PathOf("damaged.ldb");
  test_support::WriteFileBytes(path, bytes);

  TLDBDatabase database;
  Describe(database, "kept_out", path, "");
  database.SetSilentMode(true);
  const std::string log = database.RepairDatabase();
  EXPECT_NE(log.find("Table 'goods': the record at page " + std::to_string(pageOf(at)) + " slot 0 is left out: its "
                     "index entries disagree with it"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("its value of field 'note' cannot be read and is left empty"), std::string::npos) << log;
  const Rows copy = ReadGoods(database);
  EXPECT_EQ(copy.size(), original.size() - 1);
  EXPECT_FALSE(copy.contains(1));
  int emptied = 0;
  for (const auto& [id, row] : copy) {
    if (row == original.at(id)) continue;
    EXPECT_EQ(row[2], "<null>") << "row " << id;
    EXPECT_EQ(++emptied, 1) << "row " << id;
  }
  EXPECT_EQ(emptied, 1);
  database.Close();
}

}  // namespace
}  // namespace ldb::components_test::damage_sweep
