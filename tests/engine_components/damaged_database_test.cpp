// Damaged database files read through SQL: each kind of damage gives the engine's error (or,
// where the damage touches nothing a query reads, the right rows), never a crash and never
// rows missing or made up; and a repair of a damaged file keeps every row it can read.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <set>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/page_header.h"
#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "support/database_folder.h"
#include "tests/engine_files/engine_files_support.h"

namespace ldb::components_test {
namespace {

using test_support::Bytes;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using Ids = std::set<std::int64_t>;

constexpr std::size_t kPage0 = 380;
constexpr std::size_t kPageSize = 4096;
constexpr std::size_t kPageDataStart = 40;

std::size_t PageCount(const Bytes& file) { return (file.size() - kPage0) / kPageSize; }
std::size_t PageAt(std::size_t page) { return kPage0 + page * kPageSize; }
std::uint16_t PageTypeOf(const Bytes& file, std::size_t page) { return LoadLE<std::uint16_t>(&file[PageAt(page) + 8]); }

std::vector<std::size_t> PagesOfType(const Bytes& file, PageType type) {
  std::vector<std::size_t> pages;
  for (std::size_t page = 0; page < PageCount(file); ++page)
    if (PageTypeOf(file, page) == static_cast<std::uint16_t>(type)) pages.push_back(page);
  return pages;
}

// One damaged copy for each page of the type, that page copied over the next of its type.
std::vector<Bytes> EachPageCopiedOverTheNext(const Bytes& file, PageType type) {
  const std::vector<std::size_t> pages = PagesOfType(file, type);
  std::vector<Bytes> damaged;
  for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
    damaged.push_back(file);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(PageAt(pages[i])), kPageSize,
                damaged.back().begin() + static_cast<std::ptrdiff_t>(PageAt(pages[i + 1])));
  }
  return damaged;
}

// The leaves of the tables' indexes that hold entries; leaves with 4-byte keys belong to the
// page lists of records and BLOBs.
std::vector<std::size_t> RecordIndexLeaves(const Bytes& file) {
  std::vector<std::size_t> leaves;
  for (const std::size_t page : PagesOfType(file, PageType::TableIndex)) {
    const std::size_t data = PageAt(page) + kPageDataStart;
    if (file[data + 1] != 0 && LoadLE<std::uint16_t>(&file[data + 12]) != 4 &&
        LoadLE<std::uint16_t>(&file[data + 14]) != 0)
      leaves.push_back(page);
  }
  return leaves;
}

// The file with the page number of the leaf's first record pointer given `topByte` as its
// top byte.
Bytes WithRecordPointerTopByte(const Bytes& file, std::size_t leaf, std::uint8_t topByte) {
  Bytes damaged = file;
  const std::size_t data = PageAt(leaf) + kPageDataStart;
  damaged[data + 18 + LoadLE<std::uint16_t>(&file[data + 12]) + 3] = topByte;
  return damaged;
}

// One damaged copy for each leaf of the tables' indexes.
std::vector<Bytes> EachRecordPointerWithTopByte(const Bytes& file, std::uint8_t topByte) {
  std::vector<Bytes> damaged;
  for (const std::size_t leaf : RecordIndexLeaves(file)) damaged.push_back(WithRecordPointerTopByte(file, leaf, topByte));
  return damaged;
}

struct DamageQuery {
  std::string sql;
  Ids expected;
};

// What a query gave on a damaged file: the engine's error is the only failure allowed, not
// one of the library's (std::bad_alloc from a size read off a page, std::out_of_range).
enum class Read { kRightRows, kError, kWrongRows, kNotAnEngineError };

// Runs a read, turning its failure into what kind of failure it was.
Read Classified(const std::function<Read()>& read) {
  try {
    return read();
  } catch (const ELDBException&) {
    return Read::kError;
  } catch (const data::EDatabaseError&) {
    return Read::kError;
  } catch (const std::exception&) {
    return Read::kNotAnEngineError;
  }
}

class DamagedDatabase : public DatabaseFolder {
 protected:
  // customers: 60 rows with MEMO notes; items: 400 rows with BLOB documents, indexed by
  // customer and by code.
  void CreateSeed(const std::string& password) {
    seed = PathOf(password.empty() ? "seed-plain.ldb" : "seed-encrypted.ldb");
    const std::string alias = password.empty() ? "seed_plain" : "seed_encrypted";
    CreateFile(alias, seed, password,
               "create table customers (id integer, name varchar(20), note memo);"
               "create index by_name on customers (name);"
               "create table items (id integer, cust integer, code varchar(10), doc blob);"
               "create index by_cust on items (cust);"
               "create unique index by_code on items (code)");
    {
      // One commit for all rows; MEMO and BLOB values go in through the table component.
      TLDBDatabase database;
      Describe(database, alias, seed, password);
      database.Open();
      database.StartTransaction();
      TLDBTable customers;
      customers.SetDatabaseName(alias);
      customers.SetTableName("customers");
      customers.Open();
      for (int id = 1; id <= 60; ++id) {
        customers.Append();
        customers.FieldByName("id")->SetAsInteger(id);
        customers.FieldByName("name")->SetAsString("name" + std::to_string(id));
        if (id % 3 == 0) customers.FieldByName("note")->SetAsString(std::string(static_cast<std::size_t>(id * 40), 'm'));
        customers.Post();
      }
      customers.Close();
      TLDBTable items;
      items.SetDatabaseName(alias);
      items.SetTableName("items");
      items.Open();
      for (int id = 1; id <= 400; ++id) {
        items.Append();
        items.FieldByName("id")->SetAsInteger(id);
        items.FieldByName("cust")->SetAsInteger(id % 60);
        items.FieldByName("code")->SetAsString("c" + std::to_string(id));
        if (id % 5 == 0) items.FieldByName("doc")->SetAsString(std::string(static_cast<std::size_t>(300 + id * 9), 'd'));
        items.Post();
      }
      items.Close();
      database.Commit(true);
      database.Close();
    }
    seedPassword = password;
    queries.clear();
    Ids customers, items, withCustomer, fromC2;
    for (int id = 1; id <= 60; ++id) customers.insert(id);
    for (int id = 1; id <= 400; ++id) {
      items.insert(id);
      if (id % 60 >= 1) withCustomer.insert(id);
      if ("c" + std::to_string(id) >= "c2") fromC2.insert(id);
    }
    queries = {{"select id from customers", customers},
               {"select id from items", items},
               {"select id from items where cust >= 1", withCustomer},
               {"select id from items where code >= 'c2'", fromC2}};
  }

  // Writes a file damaged on purpose; the damage is what the test reads, so the folder's
  // files are not walked when it goes.
  void WriteDamaged(const std::string& path, const Bytes& damaged) {
    WriteFileBytes(path, damaged);
    LeaveFilesUnwalked();
  }

  // Runs every query on the damaged bytes; each must give an error or its right rows.
  std::vector<Read> ReadDamaged(const Bytes& damaged) {
    const std::string path = PathOf("damaged-" + std::to_string(++files) + ".ldb");
    WriteDamaged(path, damaged);
    TLDBDatabase database;
    Describe(database, "damaged_" + std::to_string(files), path, seedPassword);
    database.SetSilentMode(true);
    std::vector<Read> reads;
    for (const DamageQuery& query : queries) {
      reads.push_back(Classified([&] {
        TLDBQuery select;
        select.SetDatabaseName("damaged_" + std::to_string(files));
        select.SQL().Add(query.sql);
        select.Open();
        Ids ids;
        std::size_t rows = 0;
        for (; !select.Eof(); select.Next()) {
          ids.insert(select.Fields()[0]->AsInteger());
          ++rows;
        }
        return ids == query.expected && rows == ids.size() ? Read::kRightRows : Read::kWrongRows;
      }));
    }
    // The MEMO and BLOB values, through the table component: in the table's order and in the
    // order of an index.
    reads.push_back(ReadTable("damaged_" + std::to_string(files), "customers", "", "note", 60, [](int id) {
      return id % 3 == 0 ? std::string(static_cast<std::size_t>(id * 40), 'm') : std::string();
    }));
    reads.push_back(ReadTable("damaged_" + std::to_string(files), "items", "by_code", "doc", 400, [](int id) {
      return id % 5 == 0 ? std::string(static_cast<std::size_t>(300 + id * 9), 'd') : std::string();
    }));
    database.Close();
    return reads;
  }

  static Read ReadTable(const std::string& alias, const std::string& name, const std::string& index,
                        const std::string& valueField, int rowCount, const std::function<std::string(int)>& valueOf) {
    return Classified([&] {
      TLDBTable table;
      table.SetDatabaseName(alias);
      table.SetTableName(name);
      table.SetIndexName(index);
      table.Open();
      Ids ids;
      bool right = true;
      for (; !table.Eof(); table.Next()) {
        const auto id = table.FieldByName("id")->AsInteger();
        right = right && ids.insert(id).second && table.FieldByName(valueField)->AsString() == valueOf(static_cast<int>(id));
      }
      return right && ids.size() == static_cast<std::size_t>(rowCount) && *ids.begin() == 1 && *ids.rbegin() == rowCount
                 ? Read::kRightRows
                 : Read::kWrongRows;
    });
  }

  std::string seed;
  std::string seedPassword;
  std::vector<DamageQuery> queries;
  int files = 0;
};

struct DamageCase {
  const char* name;
  bool encrypted;
  // Damages the file's bytes; false when the file has no place for this damage.
  std::function<std::vector<Bytes>(const Bytes&)> damage;
};

TEST_F(DamagedDatabase, EveryKindOfDamageGivesTheEngineErrorNeverACrashOrWrongRows) {
  const std::vector<DamageCase> cases = {
      {"a record pointer made negative, on each leaf of the tables' indexes in turn", false,
       [](const Bytes& file) { return EachRecordPointerWithTopByte(file, 0xCB); }},
      {"a record pointer sent far past the file, on each leaf of the tables' indexes in turn", false,
       [](const Bytes& file) { return EachRecordPointerWithTopByte(file, 0x7F); }},
      {"the owning-table field of each record page in turn", false,
       [](const Bytes& file) {
         std::vector<Bytes> damaged;
         for (const std::size_t page : PagesOfType(file, PageType::TableRecord)) {
           damaged.push_back(file);
           damaged.back()[PageAt(page) + 22] ^= 0x01;
         }
         return damaged;
       }},
      {"a record page copied over another record page", true,
       [](const Bytes& file) { return EachPageCopiedOverTheNext(file, PageType::TableRecord); }},
      {"an index page copied over another index page", true,
       [](const Bytes& file) { return EachPageCopiedOverTheNext(file, PageType::TableIndex); }},
      {"the file cut short", false,
       [](const Bytes& file) {
         std::vector<Bytes> damaged;
         for (const std::size_t length : {file.size() / 2, file.size() - kPageSize / 2, kPage0 + 3 * kPageSize})
           damaged.emplace_back(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
         return damaged;
       }},
      {"the header of each BLOB page zeroed", false,
       [](const Bytes& file) {
         std::vector<Bytes> damaged;
         for (const std::size_t page : PagesOfType(file, PageType::TableBlob)) {
           damaged.push_back(file);
           std::fill_n(damaged.back().begin() + static_cast<std::ptrdiff_t>(PageAt(page) + kPageDataStart), 32, 0);
         }
         return damaged;
       }},
  };
  for (const bool encrypted : {false, true}) {
    CreateSeed(encrypted ? "pw" : "");
    const Bytes file = ReadFileBytes(seed);
    for (const Read read : ReadDamaged(file)) ASSERT_EQ(read, Read::kRightRows) << "the undamaged file reads right";
    for (const DamageCase& c : cases) {
      if (c.encrypted != encrypted) continue;
      SCOPED_TRACE(c.name);
      const std::vector<Bytes> damaged = c.damage(file);
      ASSERT_FALSE(damaged.empty()) << "the seed file has no place for this damage";
      int errors = 0;
      for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::vector<Read> reads = ReadDamaged(damaged[i]);
        for (std::size_t q = 0; q < reads.size(); ++q) {
          EXPECT_TRUE(reads[q] == Read::kRightRows || reads[q] == Read::kError)
              << "file " << i << ": " << (q < queries.size() ? queries[q].sql : "the table component's read " + std::to_string(q));
          errors += reads[q] == Read::kError ? 1 : 0;
        }
      }
      EXPECT_GT(errors, 0) << "no query noticed the damage";
    }
  }
}

// A record pointer far past the file is damage on the index page that holds it: reading
// through it names that page, and nothing is sized by the number.
TEST_F(DamagedDatabase, ARecordPointerPastTheFileNamesItsIndexPage) {
  CreateSeed("");
  const Bytes file = ReadFileBytes(seed);
  const std::size_t leaf = RecordIndexLeaves(file).back();
  const std::string path = PathOf("far-pointer.ldb");
  WriteDamaged(path, WithRecordPointerTopByte(file, leaf, 0x7F));
  TLDBDatabase database;
  Describe(database, "far_pointer", path, "");
  database.SetSilentMode(true);
  int named = 0;
  for (const char* sql : {"select id from customers where name >= 'name'", "select id from items where cust >= 1",
                          "select id from items where code >= 'c2'"}) {
    const std::string message = MessageOf([&] {
      TLDBQuery select;
      select.SetDatabaseName("far_pointer");
      select.SQL().Add(sql);
      select.Open();
      for (; !select.Eof(); select.Next()) {
      }
    });
    if (message.empty()) continue;
    EXPECT_NE(message.find("Native error: 20154"), std::string::npos) << sql << ": " << message;
    named += message.find("Cannot read page " + std::to_string(leaf) + ".") != std::string::npos ? 1 : 0;
  }
  EXPECT_GT(named, 0) << "no read named the damaged index page " << leaf;
  database.Close();
}

TEST_F(DamagedDatabase, ARepairKeepsEveryRowItCanStillReadAndReportsTheRest) {
  CreateSeed("pw");
  Bytes file = ReadFileBytes(seed);
  // One record page of items can no longer be decrypted.
  std::size_t damagedPage = 0;
  for (const std::size_t page : PagesOfType(file, PageType::TableRecord)) damagedPage = page;
  file[PageAt(damagedPage) + kPageDataStart + 100] ^= 0x5A;
  const std::string path = PathOf("to-repair.ldb");
  WriteFileBytes(path, file);

  TLDBDatabase database;
  Describe(database, "to_repair", path, "pw");
  database.SetSilentMode(true);
  const std::string report = database.RepairDatabase();
  EXPECT_EQ(report.rfind("File check: page " + std::to_string(damagedPage) +
                             ", held by the records of items, cannot be read: Decrypt page error",
                         0),
            0u)
      << report;
  EXPECT_NE(report.find("Table 'items': "), std::string::npos) << report;
  EXPECT_NE(report.find("records could not be read"), std::string::npos) << report;
  EXPECT_TRUE(std::filesystem::exists(path + ".bak")) << "the original stays";
  EXPECT_TRUE(ReadFileBytes(path + ".bak") == file);

  TLDBQuery count;
  count.SetDatabaseName("to_repair");
  count.SQL().Add("select id from items");
  count.Open();
  Ids ids;
  for (; !count.Eof(); count.Next()) ids.insert(count.Fields()[0]->AsInteger());
  count.Close();
  // Two record pages hold the 400 rows: only the damaged one's are lost.
  EXPECT_GT(ids.size(), 200u) << "the rows of every other page are there";
  EXPECT_LT(ids.size(), 400u);
  EXPECT_NE(report.find(std::to_string(400 - ids.size()) + " of 400 records"), std::string::npos) << report;
  TLDBQuery customers;
  customers.SetDatabaseName("to_repair");
  customers.SQL().Add("select id from customers");
  customers.Open();
  int rows = 0;
  for (; !customers.Eof(); customers.Next()) ++rows;
  EXPECT_EQ(rows, 60);
  // The repaired file takes new rows through its indexes.
  Run("to_repair", "insert into items values (1000, 1, 'new', null)");
  database.Close();
}

}  // namespace
}  // namespace ldb::components_test
