// An index built over a loaded table holds exactly the entries, in the same order, as an index
// of the same columns that took the rows one by one as they were inserted: text of printable
// characters and Thai text, with and without case, integers below and above zero, floats,
// nulls, runs of equal keys, descending columns, several columns, a text kept cut short and a
// key wide enough for a tree of three levels; rows that grew beyond their page's room, and a
// table with rows deleted among the others. Built in one sorted batch and, with a small
// working memory, in many; a unique index whose duplicates fall into different batches is
// refused all the same. On a file, whose trees are walked for their rules once it is closed,
// and in MEMORY.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kLoadedRows = 3000;
// Of the rows loaded, every fifth grows (the fuller pages move it elsewhere) and every
// eleventh is deleted.
constexpr std::int32_t kGrownEvery = 5;
constexpr std::int32_t kDeletedEvery = 11;
constexpr std::int32_t kKeptRows = kLoadedRows - kLoadedRows / kDeletedEvery;
// A working memory far below the entries of the table: they go in many batches.
constexpr std::int64_t kBatchSplittingMemory = 16 << 10;

// The columns of each pair of indexes compared.
const std::vector<std::string> kIndexColumns{
    "code",
    "qty",
    "qty desc",
    "name",
    "name nocase",
    "name desc",
    "amount",
    "label desc",
    "qty desc, code",
    "name desc nocase, qty, id",
    "note, label, name, code",
};

class BuiltIndexOrder : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  BuiltIndexOrder() : StatementSession(GetParam()) {}
  using StatementSession::Run;
  ~BuiltIndexOrder() override { EngineMemoryManager.SetWorkingMemoryLimit(0); }

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
  // Values that repeat, differ only in case, sort by punctuation or lie outside printable
  // ASCII (Thai), with nulls among them.
  static std::string NameOf(std::int32_t id) {
    static const std::vector<std::string> kNames{"alpha", "Alpha", "ALPHA", "beta-2", "beta 2", "beta2",
                                                 "กรุงเทพ", "ขอนแก่น", "เชียงใหม่", "", "a", "zeta",
                                                 "alphabetical", "ALPHABETICALLY", "alphabetic"};
    if (id % 19 == 0) return "null";
    const std::string& name = kNames[static_cast<std::size_t>(id) % kNames.size()];
    return Quoted(id % 3 == 0 ? name : name + std::to_string(id % 37));
  }
  static std::string RowOf(std::int32_t id) {
    const std::string n = std::to_string(id);
    const std::string code = id % 13 == 0 ? "null" : Quoted("P" + std::to_string(id % 1700));
    const std::string qty = id % 17 == 0 ? "null" : std::to_string(id * 7919 % 1000 - 300);  // some below zero
    const std::string amount = id % 23 == 0 ? "null" : std::to_string(id * 104729 % 5000) + ".25";
    // The first 20 characters, all a cut key keeps, are the same in most rows.
    const std::string label = Quoted("label of the row number " + std::to_string(id % 900));
    const std::string note = Quoted(std::string(150, 'n') + std::to_string(id % 50));
    return n + ", " + code + ", " + qty + ", " + NameOf(id) + ", " + amount + ", " + label + ", " + note;
  }

  // Rows inserted in a shuffled order of ids, so that the stored order is no key's order.
  void InsertRows() {
    std::vector<std::int32_t> ids(kLoadedRows);
    for (std::int32_t i = 0; i < kLoadedRows; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
    std::uint32_t seed = 29;
    for (std::size_t i = ids.size() - 1; i > 0; --i) {
      seed = seed * 1103515245u + 12345u;
      std::swap(ids[i], ids[(seed >> 8) % (i + 1)]);
    }
    Run("start transaction");
    for (const std::int32_t id : ids) Run(On("insert into $ values (" + RowOf(id) + ")"));
    Run("commit");
  }

  void GrowAndDeleteRows() {
    const auto multiplesOf = [](std::int32_t step) {
      const std::string n = std::to_string(step);
      return " where id / " + n + " * " + n + " = id";
    };
    Run(On("update $ set note = '" + std::string(160, 'g') + "'" + multiplesOf(kGrownEvery)));
    Run(On("delete from $" + multiplesOf(kDeletedEvery)));
  }

  // The ids in the order of the index.
  std::vector<std::int32_t> IdsThrough(const std::string& index) {
    TableCursor cursor(session, t);
    cursor->SetIndexName(index);
    return cursor.Integers("id");
  }

  void ExpectBuiltAsInserted(const char* when) {
    SCOPED_TRACE(when);
    for (std::size_t i = 0; i < kIndexColumns.size(); ++i) {
      const std::string suffix = std::to_string(i);
      const std::vector<std::int32_t> inserted = IdsThrough(t + "_inserted" + suffix);
      EXPECT_EQ(inserted.size(), static_cast<std::size_t>(kKeptRows)) << kIndexColumns[i];
      EXPECT_EQ(IdsThrough(t + "_built" + suffix), inserted) << kIndexColumns[i];
    }
  }
};

TEST_P(BuiltIndexOrder, HoldsTheEntriesOfRowByRowInsertsInTheirOrder) {
  for (const bool manyBatches : {false, true}) {
    SCOPED_TRACE(manyBatches ? "many batches" : "one batch");
    EngineMemoryManager.SetWorkingMemoryLimit(manyBatches ? kBatchSplittingMemory : 0);
    RunOnNewTable(*this,
                  "create table $ (id integer primary key, code varchar(20), qty integer, name varchar(20), "
                  "amount float, label varchar(40), note varchar(160))",
                  [&] {
                    for (std::size_t i = 0; i < kIndexColumns.size(); ++i)
                      Run(On("create index $_inserted" + std::to_string(i) + " on $ (" + kIndexColumns[i] + ")"));
                    InsertRows();
                    GrowAndDeleteRows();
                    for (std::size_t i = 0; i < kIndexColumns.size(); ++i)
                      Run(On("create index $_built" + std::to_string(i) + " on $ (" + kIndexColumns[i] + ")"));
                    ExpectBuiltAsInserted("in the same session");
                    session.SetConnected(false);
                    if (OnFile()) test_support::ExpectClosedFileSound(session.DatabaseFileName, {});
                    session.SetConnected(true);
                    ExpectBuiltAsInserted("after reopening");
                  });
  }
}

TEST_P(BuiltIndexOrder, UniqueIndexOverDuplicatesInDifferentBatchesIsRefused) {
  constexpr int kUniqueViolated = static_cast<int>(EngineError::UniqueViolatedOrColumnFieldIdUnwritable);
  EngineMemoryManager.SetWorkingMemoryLimit(kBatchSplittingMemory);
  RunOnNewTable(*this, "create table $ (id integer primary key, code varchar(20), qty integer)", [&] {
    Run("start transaction");
    // Codes rise with the ids but for the last row, which takes the first row's code.
    for (std::int32_t id = 1; id <= kLoadedRows; ++id)
      Run(On("insert into $ values (" + std::to_string(id) + ", 'C" + std::to_string(id == kLoadedRows ? 1 : id + 10000) +
             "', " + std::to_string(id) + ")"));
    Run("commit");
    EXPECT_EQ(CodeOfRun(On("create unique index $_code on $ (code)")), 0) << "every code differs";
    Run(On("drop index $.$_code"));
    Run(On("update $ set code = 'C10001' where id = " + std::to_string(kLoadedRows)));
    EXPECT_EQ(CodeOfRun(On("create unique index $_code on $ (code)")), kUniqueViolated);
    TableCursor cursor(session, t);
    EXPECT_EQ(cursor->GetIndexDefs().GetCount(), 1) << "the primary key's index alone: none is left of the refused one";
    EXPECT_EQ(Query(On("select count(*) from $ where code = 'C10001'")), (Rows{{"2"}}));
  });
}

INSTANTIATE_TEST_SUITE_P(Stores, BuiltIndexOrder, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
