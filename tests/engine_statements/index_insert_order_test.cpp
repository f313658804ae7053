// Rows inserted in rising, falling and random orders, and in rising runs among the rows of an
// earlier load, reach every index of their table whichever way each index's pages split or
// hand entries to their neighbours: a primary key, a text code, a number with runs of equal
// values and a descending text kept cut short, whose ties only the records decide. Checked
// after the commit, and after a rollback of the later rows, in the session and after the
// database is opened again. On a file and in MEMORY; the file is walked for its tree rules
// while it is closed in between.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

constexpr std::int32_t kOrderedRows = 3000;
constexpr std::int32_t kOrderedIndexes = 4;

Ints Rising() {
  Ints ids(kOrderedRows);
  for (std::int32_t i = 0; i < kOrderedRows; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
  return ids;
}

struct OrderCase {
  const char* Name;
  std::function<Ints()> Ids;  // 1..kOrderedRows in the order inserted
};

const OrderCase kOrders[] = {
    {"rising ids", Rising},
    {"falling ids",
     [] {
       Ints ids = Rising();
       std::reverse(ids.begin(), ids.end());
       return ids;
     }},
    {"falling runs of fifty, the runs rising",
     [] {
       Ints ids = Rising();
       for (auto run = ids.begin(); run != ids.end(); run += 50) std::reverse(run, run + 50);
       return ids;
     }},
    {"random ids",
     [] {
       Ints ids = Rising();
       std::uint32_t seed = 17;
       for (std::size_t i = ids.size() - 1; i > 0; --i) {
         seed = seed * 1103515245u + 12345u;
         std::swap(ids[i], ids[(seed >> 8) % (i + 1)]);
       }
       return ids;
     }},
    {"every eleventh id first, then the others rising",
     [] {
       Ints ids;
       for (std::int32_t id = 1; id <= kOrderedRows; id += 11) ids.push_back(id);
       for (std::int32_t id = 1; id <= kOrderedRows; ++id)
         if (id % 11 != 1) ids.push_back(id);
       return ids;
     }},
};

class IndexInsertOrder : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  IndexInsertOrder() : StatementSession(GetParam()) {}
  using StatementSession::Run;

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  static std::int32_t QtyOf(std::int32_t id) { return id * 7919 % 1000; }
  // The first 20 characters, all a cut key keeps, are the same in every row.
  static std::string LabelOf(std::int32_t id) { return "label of the row number " + std::to_string(id); }

  void Insert(Ints::const_iterator first, Ints::const_iterator last) {
    for (auto id = first; id != last; ++id) {
      const std::string n = std::to_string(*id);
      Run(On("insert into $ values (" + n + ", 'P" + n + "', " + std::to_string(QtyOf(*id)) + ", '" + LabelOf(*id) +
             "')"));
    }
  }

  // Through each index the rows a scan finds, and a search of each index for the keys of every
  // 29th row finds that row: the separators above the leaves lead to it.
  void ExpectEveryIndexHolds(Ints expected, const char* when) {
    SCOPED_TRACE(when);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, kOrderedIndexes), expected) << "table scan";
    std::map<std::int32_t, std::int32_t> rowsOfQty;
    for (const std::int32_t id : expected) ++rowsOfQty[QtyOf(id)];
    for (std::size_t i = 0; i < expected.size(); i += 29) {
      const std::int32_t id = expected[i];
      const Rows found{{std::to_string(id)}};
      EXPECT_EQ(Query(On("select id from $ where code = 'P" + std::to_string(id) + "'")), found);
      EXPECT_EQ(Query(On("select id from $ where label = '" + LabelOf(id) + "'")), found);
      EXPECT_EQ(Query(On("select count(*) from $ where qty = " + std::to_string(QtyOf(id)))),
                Rows{{std::to_string(rowsOfQty[QtyOf(id)])}});
    }
  }

  // The file, closed in between, keeps the tree rules the walk checks.
  void Reopen() {
    session.SetConnected(false);
    if (OnFile()) test_support::ExpectClosedFileSound(session.DatabaseFileName, session.Password.Password);
    session.SetConnected(true);
  }

  // The first third of the ids committed, then the others in a transaction that ends as asked.
  void InsertThen(const Ints& ids, bool commit) {
    Run(On("create index $_code on $ (code)"));
    Run(On("create index $_qty on $ (qty)"));
    Run(On("create index $_label on $ (label desc)"));
    const auto third = ids.begin() + kOrderedRows / 3;
    Run("start transaction");
    Insert(ids.begin(), third);
    Run("commit");
    Run("start transaction");
    Insert(third, ids.end());
    Run(commit ? "commit" : "rollback");
    // Rows of MEMORY take effect at once: a ROLLBACK there gives back no row.
    const Ints expected = commit || !OnFile() ? ids : Ints(ids.begin(), third);
    ExpectEveryIndexHolds(expected, "in the same session");
    Reopen();
    ExpectEveryIndexHolds(expected, "after reopening");
  }
};

TEST_P(IndexInsertOrder, EveryIndexReachesTheRowsAScanFinds) {
  for (const OrderCase& order : kOrders) {
    const Ints ids = order.Ids();
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kOrderedRows)) << order.Name;
    for (const bool commit : {true, false}) {
      SCOPED_TRACE(std::string(order.Name) + (commit ? ", committed" : ", rolled back"));
      RunOnNewTable(*this, "create table $ (id integer primary key, code varchar(20), qty integer, label varchar(40))",
                    [&] { InsertThen(ids, commit); });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, IndexInsertOrder, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
