// A join read once, forward, makes each row as it is reached instead of holding its result,
// on a database file and in MEMORY: the rows and their order are those of the join's held
// result (read through its table, as a dataset reads a query), for every kind of join and
// with a grouping, a row limit, DISTINCT, an order, a derived table or a subquery on top; the
// memory the engine counts for such a query stays the same for more rows; and counting the
// rows of a join being walked leaves the walk where it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

class StreamedJoin : public StoreStatementFixture {
protected:
  StreamedJoin() {
    Run("create table " + t + " (id integer, grp integer, name varchar(20), primary key (id))");
    Run("create table " + u + " (grp integer, label varchar(20), primary key (grp))");
    // Groups 0..4 have a label, group 7 has none; label 9 has no rows; a null group matches nothing.
    for (int grp : {0, 1, 2, 3, 4, 9})
      Run("insert into " + u + " values (" + std::to_string(grp) + ", 'group " + std::to_string(grp) + "')");
    AddRows(1, 60);
  }

  void AddRows(int from, int to) {
    Run("start transaction");
    for (int id = from; id <= to; ++id) {
      const std::string grp = id % 13 == 0 ? "null" : id % 11 == 0 ? "7" : std::to_string(id % 5);
      Run("insert into " + t + " values (" + std::to_string(id) + ", " + grp + ", 'n" + std::to_string(id % 4) + "')");
    }
    Run("commit");
  }

  // The rows of the statement's result as its table holds them.
  Rows HeldResult(const std::string& sql) {
    processor.SetSQLText(sql);
    TLDBAO* rows = processor.Execute();
    Rows read;
    TLDBEngineTable& table = *rows->ResultTable();
    TLDBVariant value;
    for (table.First(); !table.Eof(); table.Next()) {
      Row& row = read.emplace_back();
      for (std::size_t column = 0; column < rows->VisibleLinks.size(); ++column) {
        table.GetFieldValue(static_cast<std::int32_t>(column), value);
        row.push_back(value.IsNull() ? "null" : value.AsString());
      }
    }
    processor.ReleaseRows();
    return read;
  }

  // Each query, walked, gives the rows of its held result in their order, and gives some.
  void ExpectWalkedAsHeld(const std::vector<std::string>& queries) {
    for (const std::string& sql : queries) {
      SCOPED_TRACE(sql);
      const Rows held = HeldResult(sql);
      ASSERT_FALSE(held.empty());
      EXPECT_EQ(Query(sql), held);
      processor.ReleaseRows();
    }
  }

  // The most the engine's memory manager counted while the query ran and its rows were walked.
  std::int64_t Peak(const std::string& sql, std::size_t expectedRows) {
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    EngineMemoryManager.ResetPeakAllocatedBytes();
    EXPECT_EQ(Query(sql).size(), expectedRows) << sql;
    const std::int64_t peak = EngineMemoryManager.PeakAllocatedBytes() - before;
    processor.ReleaseRows();
    return peak;
  }

  std::string On() const { return " on " + t + ".grp = " + u + ".grp"; }
};

TEST_P(StreamedJoin, AJoinWalkedGivesTheRowsOfItsHeldResultInTheirOrder) {
  const std::string columns = "select " + t + ".id, " + u + ".label from " + t;
  const std::vector<std::string> queries{
      columns + " inner join " + u + On(),
      columns + " left outer join " + u + On(),
      columns + " right outer join " + u + On(),
      columns + " full outer join " + u + On(),
      columns + " left outer join " + u + On() + " and " + u + ".grp > 1",
      columns + ", " + u + " where " + t + ".grp = " + u + ".grp and (name = 'n1' or label = 'group 2')",
      columns + " cross join " + u + " where " + t + ".id < 4",
      "select a.id, b.id, " + u + ".label from " + t + " a inner join " + t + " b on a.id = b.grp inner join " + u +
          " on b.grp = " + u + ".grp",
      "select " + t + ".id * 10, " + u + ".label from " + t + " inner join " + u + On() + " where " + t + ".id > 30",
      "select label, count(*), max(id) from " + t + " inner join " + u + On() + " group by label",
      "select count(*) from " + t + " inner join " + u + On(),
      "select top 7 " + t + ".id, " + u + ".label from " + t + " inner join " + u + On(),
      "select top 5 " + t + ".id, " + u + ".label from " + t + " inner join " + u + On() + " order by id desc",
      "select distinct name, label from " + t + " inner join " + u + On(),
      columns + " inner join " + u + On() + " order by label desc, id",
      "select * from (" + columns + " inner join " + u + On() + ") d where d.id > 50",
      "select id from " + t + " where grp in (select " + u + ".grp from " + u + " inner join " + t + " x on x.grp = " +
          u + ".grp where x.id < 3)"};
  ExpectWalkedAsHeld(queries);
}

// A walked join reads its children's values straight from where they keep them; each way a
// value comes otherwise gives it as the held result does: a key that is not an integer stored
// as one (a float, a text, a small integer against a large one), a null key or column, a
// missing child row, the held side's row against the walked side's record, a child that is
// not a table, a computed column and a column repeated.
TEST_P(StreamedJoin, ValuesReadOtherThanFromAnIntegerRecordFieldAreThoseOfTheHeldResult) {
  // Named afresh, as the MEMORY store outlives the test; dropped at its end.
  const std::string k = GenerateUniqueName("K");
  Run("create table " + k + " (id integer, f float, s varchar(10), small smallint, big largeint, note varchar(10), "
      "primary key (id))");
  Run("insert into " + k + " values (1, 1.0, 'n1', 1, 1, 'one')");
  Run("insert into " + k + " values (2, 2.5, 'x', 2, 2, null)");
  Run("insert into " + k + " values (3, null, null, null, null, 'three')");
  Run("insert into " + k + " values (4, 4.0, 'n0', 4, 4000000000, 'four')");
  const std::string from = " from " + t + " inner join " + k + " on ";
  const std::vector<std::string> queries{
      // Keys converted: a float, a text and integers of other sizes against the integer group.
      "select " + t + ".id, " + k + ".id, " + k + ".note" + from + k + ".f = " + t + ".grp",
      "select " + t + ".id, " + k + ".s, " + k + ".small" + from + k + ".small = " + t + ".grp",
      "select " + t + ".id, " + k + ".big" + from + k + ".big = " + t + ".grp",
      "select " + k + ".f, " + k + ".s, " + t + ".name" + from + k + ".s = " + t + ".name",
      // Nulls: columns of a matched row, a left row without a partner, a right row without one.
      "select " + t + ".id, " + k + ".f, " + k + ".s, " + k + ".note" + from + k + ".id = " + t + ".grp",
      "select " + t + ".id, " + k + ".f, " + k + ".note from " + t + " left outer join " + k + " on " + k +
          ".id = " + t + ".grp",
      "select " + t + ".id, " + t + ".grp, " + k + ".note from " + t + " right outer join " + k + " on " + k +
          ".id = " + t + ".grp",
      // Either side held, each read from its held row or from its table's record.
      "select " + k + ".note, " + t + ".name from " + k + " inner join " + t + " on " + k + ".id = " + t + ".grp",
      "select " + k + ".note, " + t + ".name from " + k + " left outer join " + t + " on " + k + ".id = " + t + ".grp",
      // A child that is itself a join or a derived table, a computed and a repeated column.
      "select d.id, d.note, " + u + ".label from (select " + t + ".id, " + t + ".grp, " + k + ".note" + from + k +
          ".id = " + t + ".grp) d inner join " + u + " on d.grp = " + u + ".grp",
      "select " + k + ".id + " + t + ".id, " + k + ".note, " + k + ".note, " + t + ".id" + from + k + ".id = " + t +
          ".grp"};
  ExpectWalkedAsHeld(queries);
  // A key of a null never matches, read as an integer or converted.
  EXPECT_EQ(Query("select count(*)" + from + k + ".small = " + t + ".grp and " + k + ".id = 3"), (Rows{{"0"}}));
  processor.ReleaseRows();
  EXPECT_EQ(Query("select count(*)" + from + k + ".f = " + t + ".grp and " + k + ".id = 3"), (Rows{{"0"}}));
  processor.ReleaseRows();
  Run("drop table " + k);
}

// Three times the rows take the same memory: only the smaller side (the labels) is held,
// where the whole result was before, under an aggregate or a row limit too (a GROUP BY holds
// the rows it groups, up to the working memory; see the working memory tests).
TEST_P(StreamedJoin, AJoinWalkedHoldsNoMoreMemoryForMoreRows) {
  const std::string join = " from " + t + " inner join " + u + On();
  // Each query with its row count: 0 for as many rows as the join gives.
  const std::vector<std::pair<std::string, std::size_t>> queries{
      {"select " + t + ".id, " + u + ".label, name" + join, 0},
      {"select count(*), max(" + t + ".id)" + join, 1},
      {"select top 100 " + t + ".id, " + u + ".label" + join, 100}};
  const auto peaks = [&] {
    const std::size_t joined = std::stoul(Query("select count(*)" + join).at(0).at(0));
    processor.ReleaseRows();
    std::vector<std::int64_t> peak;
    for (const auto& [sql, rows] : queries) peak.push_back(Peak(sql, rows == 0 ? joined : rows));
    return peak;
  };
  AddRows(61, 4000);
  const std::vector<std::int64_t> fewRows = peaks();
  AddRows(4001, 12000);
  const std::vector<std::int64_t> manyRows = peaks();
  for (std::size_t i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(queries[i].first);
    EXPECT_LT(manyRows[i], fewRows[i] + fewRows[i] / 4);
  }
}

TEST_P(StreamedJoin, CountingTheRowsOfAJoinBeingWalkedKeepsItsPlace) {
  const std::string sql = "select " + t + ".id, " + u + ".label from " + t + " left outer join " + u + On();
  const Rows all = Query(sql);
  processor.ReleaseRows();
  processor.SetSQLText(sql);
  TLDBAO& rows = *processor.Execute();
  for (int row = 0; row < 3; ++row) rows.Next();
  EXPECT_EQ(rows.RecordCount(), static_cast<std::int64_t>(all.size()));
  TLDBVariant value;
  Rows rest;
  for (; !rows.Eof(); rows.Next()) {
    Row& row = rest.emplace_back();
    for (std::int32_t linkNo : rows.VisibleLinks) {
      rows.GetFieldValue(value, linkNo, false);
      row.push_back(value.IsNull() ? "null" : value.AsString());
    }
  }
  EXPECT_EQ(rest, Rows(all.begin() + 3, all.end()));
  // Counted past its last row, the walk stays there.
  processor.SetSQLText(sql);
  TLDBAO& walked = *processor.Execute();
  while (!walked.Eof()) walked.Next();
  EXPECT_EQ(walked.RecordCount(), static_cast<std::int64_t>(all.size()));
  EXPECT_TRUE(walked.Eof());
}

INSTANTIATE_TEST_SUITE_P(BothStores, StreamedJoin, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
