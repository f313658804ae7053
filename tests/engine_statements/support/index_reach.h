#pragma once
// What the statement tests of index upkeep share: requests on the test's table, a case per
// fresh table, and the check that through each index of a table the session reaches exactly
// the rows a scan of the table finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "support/statement_fixture.h"

namespace ldb::statements_test {

// The request with every '$' replaced by `table`.
inline std::string OnTable(std::string sql, const std::string& table) {
  for (std::size_t at = sql.find('$'); at != std::string::npos; at = sql.find('$', at + table.size()))
    sql.replace(at, 1, table);
  return sql;
}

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

}  // namespace ldb::statements_test
