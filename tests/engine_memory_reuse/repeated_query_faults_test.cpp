// A query run again reuses the memory its run before freed: after the first run of a sort or a
// grouping of 100,000 rows on a database file, later runs take next to no new pages from the
// system, each of which would cost a page fault.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr int kRepeatedQueryRows = 100000;
constexpr int kRuns = 10;
// Far below the thousand and more pages a run of these queries takes when the memory it freed
// went back to the system.
constexpr long kMostFaultsOfALaterRun = 50;

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

class RepeatedQueryFaults : public ::testing::Test, public StatementSession {
protected:
  RepeatedQueryFaults() : StatementSession(Storage::File) {
    Run("create table " + t + " (id integer, code varchar(20), qty integer, price float, cat integer, primary key (id))");
    Run("start transaction");
    processor.SetSQLText("insert into " + t + " values (:id, :code, :qty, :price, :cat)");
    for (int id = 1; id <= kRepeatedQueryRows; ++id) {
      const std::int64_t n = id;
      processor.Params.Clear();
      Param("id").SetAsLargeInt(n);
      Param("code").SetAsString("P" + std::to_string(n));
      Param("qty").SetAsLargeInt(n * 7919 % 1000);
      Param("price").SetAsDouble(static_cast<double>(n * 104729 % 100000) / 100.0);
      Param("cat").SetAsLargeInt(n % 100);
      processor.ExecSQL();
    }
    processor.Params.Clear();
    Run("commit");
  }

  using StatementSession::Run;  // not the test's own Run

  TLDBSQLParam& Param(const char* name) {
    TLDBSQLParam& param = processor.Params.AddParam();
    param.Name = name;
    return param;
  }

  // The minor page faults of reading all the query's rows and letting go of them.
  long FaultsOfARun(const std::string& sql, std::size_t expectedRows) {
    const long before = MinorFaults();
    EXPECT_EQ(Query(sql).size(), expectedRows);
    processor.ReleaseRows();
    return MinorFaults() - before;
  }
};

TEST_F(RepeatedQueryFaults, LaterRunsOfASortAndAGroupingTakeNoNewPages) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker's allocator holds freed memory back from reuse on purpose";
#endif
  struct Case {
    std::string Sql;
    std::size_t Rows;
  };
  for (const Case& query : {Case{"select id, price from " + t + " order by price", kRepeatedQueryRows},
                            Case{"select cat, sum(qty) from " + t + " group by cat", 100}}) {
    SCOPED_TRACE(query.Sql);
    FaultsOfARun(query.Sql, query.Rows);
    for (int run = 2; run <= kRuns; ++run) {
      const long faults = FaultsOfARun(query.Sql, query.Rows);
      EXPECT_LE(faults, kMostFaultsOfALaterRun) << "run " << run;
    }
  }
}

}  // namespace
}  // namespace ldb::statements_test
