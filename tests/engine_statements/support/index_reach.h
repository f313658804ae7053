#pragma once
// What the statement tests of index upkeep share: requests on the test's table, a case per
// fresh table, and the check that through each index of a table the session reaches exactly
// the rows a scan of the table finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/values/engine_code_page.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {

// The request with every '$' replaced by `table`.
inline std::string OnTable(std::string sql, const std::string& table) {
  for (std::size_t at = sql.find('$'); at != std::string::npos; at = sql.find('$', at + table.size()))
    sql.replace(at, 1, table);
  return sql;
}

// A store's statement tests over Thai texts: requests written in UTF-8, '$' standing for the
// test's table, reach the engine in its code page, as the dataset components hand them over.
class ThaiTextStatements : public StoreStatementFixture {
protected:
  std::string On(std::string sql) const { return Utf8ToEngineNarrow(OnTable(std::move(sql), t)); }

  // The table's ids in the order of `index` ('$' standing for the table).
  std::vector<std::int32_t> IdsInOrderOf(const std::string& index) {
    TableCursor cursor(session, t);
    cursor->SetIndexName(On(index));
    return cursor.Integers("id");
  }
};

// Runs `body` on the table `create` makes ('$' standing for t), then drops it. A case that
// fails with an error leaves the others to run.
inline void RunOnNewTable(StatementSession& s, const std::string& create, const std::function<void()>& body) {
  s.Run(OnTable(create, s.t));
  try {
    body();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
    if (s.session.InTransaction) s.Run("rollback");
  }
  s.Run(OnTable("drop table $", s.t));
}

// A code of 60 characters and more, quoted: long codes make each leaf of an index over them
// hold few entries, so that changes reach many leaves.
inline std::string LongCode(const std::string& tail) { return "'" + std::string(60, 'c') + tail + "'"; }

// Inserts, in one transaction, the rows `first` to `last` of a table (id, grp, code) ('$'
// standing for `table`): group id % 4 and a long code made of 100000 + id.
inline void InsertLongCodeRows(StatementSession& s, const std::string& table, std::int32_t first, std::int32_t last) {
  s.Run("start transaction");
  for (std::int32_t id = first; id <= last; ++id)
    s.Run(OnTable("insert into $ values (" + std::to_string(id) + ", " + std::to_string(id % 4) + ", " +
                      LongCode(std::to_string(100000 + id)) + ")",
                  table));
  s.Run("commit");
}

// How a change's transaction ends: committed, rolled back, or the statement's own.
enum class ChangeEnd { Commit, Rollback, Alone };

// Every end, with the words a case's trace gives it.
inline constexpr std::array<std::pair<ChangeEnd, const char*>, 3> kChangeEnds{
    {{ChangeEnd::Commit, ", committed"}, {ChangeEnd::Rollback, ", rolled back"}, {ChangeEnd::Alone, ", alone"}}};

// The rows a change touched, and whether its end gave them back.
struct EndedChange {
  std::int64_t Rows = 0;
  bool Undone = false;
};

// Runs `sql` in a transaction that ends as `end`, or alone in its own.
inline EndedChange RunAndEnd(StatementSession& s, const std::string& sql, ChangeEnd end) {
  if (end != ChangeEnd::Alone) s.Run("start transaction");
  const std::int64_t rows = s.Run(sql);
  if (end != ChangeEnd::Alone) s.Run(end == ChangeEnd::Commit ? "commit" : "rollback");
  // Rows of MEMORY take effect at once: a ROLLBACK there gives back no row.
  return {rows, end == ChangeEnd::Rollback && s.OnFile()};
}

// The ids a scan of `table` finds, sorted; through each of its `indexCount` indexes the
// session must reach the same.
inline std::vector<std::int32_t> ExpectEveryIndexReachesScannedIds(TLDBLocalSession& session, const std::string& table,
                                                                   std::int32_t indexCount) {
  TableCursor cursor(session, table);
  std::vector<std::int32_t> scanned = cursor.Integers("id");
  std::sort(scanned.begin(), scanned.end());
  const TLDBIndexDefs& indexes = cursor->GetIndexDefs();
  EXPECT_EQ(indexes.GetCount(), indexCount);
  for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
    const std::string name = indexes.GetIndexDef(i).Name;
    cursor->SetIndexName(name);
    std::vector<std::int32_t> reached = cursor.Integers("id");
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, scanned) << "through index " << name << ": " << reached.size() << " of " << scanned.size();
  }
  return scanned;
}

// Through each of the test table's `indexCount` indexes the rows a scan finds, `rows` of them,
// in the session and again after reopening it.
inline void ExpectEveryIndexHoldsHereAndReopened(StatementSession& s, std::int32_t indexCount, std::size_t rows) {
  EXPECT_EQ(ExpectEveryIndexReachesScannedIds(s.session, s.t, indexCount).size(), rows) << "in the same session";
  s.session.SetConnected(false);
  s.session.SetConnected(true);
  EXPECT_EQ(ExpectEveryIndexReachesScannedIds(s.session, s.t, indexCount).size(), rows) << "after reopening";
}

}  // namespace ldb::statements_test
