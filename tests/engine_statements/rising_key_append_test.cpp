// Rows inserted mostly in rising key order, as numbers handed out one after another, go onto
// the last leaf of each unique index without a search from its root. A random run of such
// inserts, mixed with inserts below the highest key, inserts of keys already taken, deletes of
// the highest rows (which empty the last leaves), commits and rollbacks, must leave each index
// holding exactly the rows of a model, in key order, with every key taken refused: an integer
// primary key and a unique Thai text key. On a file and in MEMORY.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/index_reach.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// A Thai word and the id, zero-padded, so that the keys rise with the ids.
std::string KeyOf(std::int32_t id) {
  std::string digits = std::to_string(id);
  return "บ้าน" + std::string(7 - digits.size(), '0') + digits;
}

class RisingKeyAppend : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  RisingKeyAppend() : StatementSession(GetParam()) {}
  using StatementSession::Run;

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  std::string InsertOf(std::int32_t id, const std::string& key) const {
    return On("insert into $ values (" + std::to_string(id) + ", '" + key + "')");
  }

  // Through each index the ids in the index's order: the model's, which rise with their keys.
  void ExpectIndexesHold(const std::map<std::int32_t, std::string>& model, const std::string& when) {
    SCOPED_TRACE(when);
    Ints expected;
    for (const auto& [id, key] : model) expected.push_back(id);
    EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, 2), expected);
    TableCursor cursor(session, t);
    const TLDBIndexDefs& indexes = cursor->GetIndexDefs();
    for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
      cursor->SetIndexName(indexes.GetIndexDef(i).Name);
      EXPECT_EQ(cursor.Integers("id"), expected) << "in the order of " << indexes.GetIndexDef(i).Name;
    }
  }
};

TEST_P(RisingKeyAppend, EveryUniqueIndexHoldsTheModelsRowsInOrder) {
  RunOnNewTable(*this, "create table $ (id integer primary key, k varchar(40))", [&] {
    Run(On("create unique index $_k on $ (k)"));
    std::map<std::int32_t, std::string> committed;
    std::map<std::int32_t, std::string> current;
    std::int32_t next = 2;  // rising ids step by two, leaving room below the highest
    std::uint32_t seed = 4242;
    const auto draw = [&](std::uint32_t below) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % below;
    };
    Run("start transaction");
    for (std::int32_t step = 1; step <= 20000; ++step) {
      const std::uint32_t choice = draw(1000);
      if (choice < 880) {
        Run(InsertOf(next, KeyOf(next)));
        current[next] = KeyOf(next);
        next += 2;
      } else if (choice < 910 && !current.empty()) {
        // An odd id below the highest, where no row stands yet.
        const std::int32_t id = static_cast<std::int32_t>(draw(static_cast<std::uint32_t>(next / 2))) * 2 + 1;
        if (current.count(id) == 0) {
          Run(InsertOf(id, KeyOf(id)));
          current[id] = KeyOf(id);
        }
      } else if (choice < 940 && !current.empty()) {
        // A key taken, by the highest row or by another one: refused, nothing changes.
        const std::int32_t taken = draw(2) == 0 ? current.rbegin()->first : current.begin()->first;
        EXPECT_NE(CodeOfRun(InsertOf(taken, KeyOf(next))), 0) << "id " << taken << " taken";
        EXPECT_NE(CodeOfRun(InsertOf(next + 1, KeyOf(taken))), 0) << "key of " << taken << " taken";
      } else if (choice < 945 && !current.empty()) {
        // The highest rows go, emptying the last leaves.
        const std::int32_t count = static_cast<std::int32_t>(draw(300)) + 1;
        auto from = current.end();
        for (std::int32_t i = 0; i < count && from != current.begin(); ++i) --from;
        EXPECT_EQ(Run(On("delete from $ where id >= " + std::to_string(from->first))),
                  static_cast<std::int64_t>(std::distance(from, current.end())));
        current.erase(from, current.end());
      } else {
        // Rows of MEMORY take effect at once: a ROLLBACK there gives back no row.
        const bool commit = choice < 990 || !OnFile();
        Run(commit ? "commit" : "rollback");
        if (commit)
          committed = current;
        else
          current = committed;
        if (step % 16 == 0) ExpectIndexesHold(current, "after step " + std::to_string(step));
        Run("start transaction");
      }
    }
    Run("commit");
    ExpectIndexesHold(current, "at the end");
    session.SetConnected(false);
    session.SetConnected(true);
    ExpectIndexesHold(current, "after reopening");
  });
}

INSTANTIATE_TEST_SUITE_P(Stores, RisingKeyAppend, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::statements_test
