// Columns a SELECT takes from a table, on a database file and in MEMORY: each value the query
// gives is the stored field's value, read from the table itself, alike in type, null-ness,
// size and bytes, for every kind of field, whatever the select list's order, whether the
// filter goes to the table's cursor or is tested row by row, and through a join or a derived
// table; an outer join's missing rows still read null.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dbengine/sql/tables/engine_table.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

class SelectTableValues : public StoreStatementFixture {
protected:
  SelectTableValues() {
    Run("create table " + t +
        " (id integer primary key, si shortint, sm smallint, lg largeint, by byte, wd word,"
        " cd cardinal, fl float, sg single, mn money, lo boolean, dt date, tm time, ts timestamp,"
        " nm varchar(12), fx char(5), doc blob, note memo)");
    Run("insert into " + t + " values (1, -8, -1600, -5000000000, 200, 60000, 4000000000, 2.5,"
        " 0.25, 12.34, true, todate('2024-02-29', 'YYYY-MM-DD'), todate('23:59:58', 'HH24:NN:SS'),"
        " todate('2024-02-29 23:59:58', 'YYYY-MM-DD HH24:NN:SS'), 'twelve chars',"
        " 'ab', 'the document', 'a note')");
    Run("insert into " + t + " (id) values (2)");
    Run("insert into " + t + " values (3, 127, 32767, 9000000000000000000, 0, 0, 0, -1e300, -3.5,"
        " -0.01, false, todate('1900-01-01', 'YYYY-MM-DD'),"
        " todate('00:00:00', 'HH24:NN:SS'), todate('1900-01-01 00:00:00', 'YYYY-MM-DD HH24:NN:SS'), '', 'xyzzy', '', 'n')");
    Run("insert into " + t + " (id, nm, note) values (4, 'x', 'only a note')");
  }

  // Every row of t as the table gives its fields, in the order of `fields` (numbers of t's
  // fields), for the rows whose id is in `ids`, in id order.
  std::vector<std::vector<TLDBVariant>> Stored(const std::vector<std::int32_t>& fields,
                                               const std::vector<std::int32_t>& ids) {
    std::vector<std::vector<TLDBVariant>> rows;
    TLDBEngineTable table(session, t, false);
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
      TLDBVariant id;
      table.GetFieldValue(0, id);
      if (std::find(ids.begin(), ids.end(), id.AsInteger()) == ids.end()) continue;
      std::vector<TLDBVariant>& row = rows.emplace_back(fields.size());
      for (std::size_t i = 0; i < fields.size(); ++i) table.GetFieldValue(fields[i], row[i]);
    }
    return rows;
  }

  // The query's rows, each value copied as a caller reads it.
  std::vector<std::vector<TLDBVariant>> Selected(const std::string& sql) {
    processor.SetSQLText(sql);
    TLDBAO* rows = processor.Execute();
    std::vector<std::vector<TLDBVariant>> read;
    if (rows == nullptr) {
      ADD_FAILURE() << "no rows";
      return read;
    }
    for (rows->First(); !rows->Eof(); rows->Next()) {
      std::vector<TLDBVariant>& row = read.emplace_back(rows->VisibleLinks.size());
      for (std::size_t i = 0; i < row.size(); ++i) rows->GetFieldValue(row[i], rows->VisibleLinks[i], false);
    }
    return read;
  }

  static void ExpectAlike(const std::vector<std::vector<TLDBVariant>>& got,
                          const std::vector<std::vector<TLDBVariant>>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
      ASSERT_EQ(got[r].size(), expected[r].size());
      for (std::size_t c = 0; c < got[r].size(); ++c) {
        SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
        const TLDBVariant& value = got[r][c];
        const TLDBVariant& stored = expected[r][c];
        EXPECT_EQ(value.DataType(), stored.DataType());
        ASSERT_EQ(value.IsNull(), stored.IsNull());
        if (stored.IsNull()) continue;
        ASSERT_EQ(value.DataSize(), stored.DataSize());
        EXPECT_EQ(std::memcmp(value.Data(), stored.Data(), static_cast<std::size_t>(stored.DataSize())), 0);
      }
    }
  }
};

TEST_P(SelectTableValues, EveryFieldReadsAsStored) {
  std::vector<std::int32_t> all;
  for (std::int32_t i = 0; i < 18; ++i) all.push_back(i);
  struct Case {
    std::string Sql;
    std::vector<std::int32_t> Fields;
    std::vector<std::int32_t> Ids;
  };
  const std::vector<Case> cases = {
      {"select * from " + t + " order by id", all, {1, 2, 3, 4}},
      {"select note, nm, id, ts, fl, doc, lg from " + t + " where id >= 2 and id < 4",
       {17, 14, 0, 13, 7, 16, 3}, {2, 3}},
      // Tested row by row, not by the cursor.
      {"select mn, fx, si, dt from " + t + " where id * 2 > 4 or nm = 'x'", {9, 15, 1, 11}, {3, 4}},
      {"select id, id, wd from " + t + " where id = 3", {0, 0, 5}, {3}},
      {"select tm, lo, cd, [by], sg, sm from " + t + " where id <> 1", {12, 10, 6, 4, 8, 2}, {2, 3, 4}},
      // Through a join, from the side read row by row and from the side looked up.
      {"select b.note, a.ts, b.fl, a.doc, b.lg, a.nm, b.fx, a.mn from " + t + " a inner join " + t +
           " b on a.id = b.id order by a.id",
       {17, 13, 7, 16, 3, 14, 15, 9}, {1, 2, 3, 4}},
      // Through a derived table, whose rows the outer query reads as held.
      {"select d.* from (select * from " + t + " where id > 1) d order by d.id", all, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    ExpectAlike(Selected(c.Sql), Stored(c.Fields, c.Ids));
  }
}

TEST_P(SelectTableValues, AnOuterJoinsMissingRowsReadNull) {
  Run("create table " + u + " (id integer primary key, nm varchar(12))");
  Run("insert into " + u + " values (3, 'three')");
  processor.SetSQLText("select a.id, b.nm from " + t + " a left outer join " + u +
                       " b on a.id = b.id order by a.id");
  TLDBAO* rows = processor.Execute();
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> read;
  TLDBVariant id, name;
  for (rows->First(); !rows->Eof(); rows->Next()) {
    rows->GetFieldValue(id, rows->VisibleLinks[0], false);
    rows->GetFieldValue(name, rows->VisibleLinks[1], false);
    read.push_back(id.AsString() + ":" + (name.IsNull() ? "null" : name.AsString()));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"1:null", "2:null", "3:three", "4:null"}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, SelectTableValues, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
