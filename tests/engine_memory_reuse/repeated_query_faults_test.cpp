// A query run again reuses the memory its run before freed: after the first run of a sort or a
// grouping of 100,000 rows on a database file, later runs take next to no new pages from the
// system, each of which would cost a page fault. Once the program has been idle for a while,
// what it kept goes back to the system, on a database file and in MEMORY alike.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "platform/process/resident_memory.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr int kRepeatedQueryRows = 100000;
constexpr int kRuns = 10;
// Far below the thousand and more pages a run of these queries takes when the memory it freed
// went back to the system.
constexpr long kMostFaultsOfALaterRun = 50;

// The most memory an idle program may keep of what its last query freed.
constexpr std::int64_t kMostKeptWhenIdle = std::int64_t{1} << 20;

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The time the engine's memory manager reads while a test has set it.
std::int64_t testNowNs = 0;
std::int64_t TestClock() noexcept { return testNowNs; }

// A table of kRepeatedQueryRows rows on the store given.
class RepeatedQuerySession : public StatementSession {
protected:
  explicit RepeatedQuerySession(Storage storage) : StatementSession(storage) {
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

class RepeatedQueryFaults : public ::testing::Test, public RepeatedQuerySession {
protected:
  RepeatedQueryFaults() : RepeatedQuerySession(Storage::File) {}
  using StatementSession::Run;  // not the test's own Run
};

class IdleProgramMemory : public ::testing::TestWithParam<Storage>, public RepeatedQuerySession {
protected:
  IdleProgramMemory() : RepeatedQuerySession(GetParam()) {
    testNowNs = std::int64_t{1} << 40;
    EngineMemoryManager.SetClock(TestClock);
  }
  ~IdleProgramMemory() override { EngineMemoryManager.SetClock(nullptr); }
  using StatementSession::Run;  // not the test's own Run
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

// After an ORDER BY of 100,000 rows read and let go, the memory its sort took stays for the next
// query; once the program has been idle for the unused time, it goes back when the program's
// event loop asks, or else when the next statement starts.
TEST_P(IdleProgramMemory, GivesBackWhatItsLastSortKeptOnceTheUnusedTimeHasPassed) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker's allocator holds freed memory back from reuse on purpose";
#endif
  const std::string sort = "select id, price from " + t + " order by price";
  enum class Asked { ByTheEventLoop, ByTheNextStatement };
  for (const Asked asked : {Asked::ByTheEventLoop, Asked::ByTheNextStatement}) {
    SCOPED_TRACE(asked == Asked::ByTheEventLoop ? "asked by the event loop" : "asked by the next statement");
    // The first run fills the page cache, which stays; what the heap kept of it goes.
    FaultsOfARun(sort, kRepeatedQueryRows);
    TLDBMemoryManager::GiveBackFreeMemory();
    const std::int64_t before = process::ResidentBytesNow();
    FaultsOfARun(sort, kRepeatedQueryRows);
    EXPECT_GT(process::ResidentBytesNow() - before, kMostKeptWhenIdle) << "the sort's memory stays for the next query";
    ASSERT_EQ(EngineMemoryManager.IdleMemoryDueInNs(), TLDBMemoryManager::kKeptUnusedNs);
    testNowNs += TLDBMemoryManager::kKeptUnusedNs - 1;
    EXPECT_FALSE(EngineMemoryManager.GiveBackIdleMemory());
    ++testNowNs;
    if (asked == Asked::ByTheEventLoop)
      EXPECT_TRUE(EngineMemoryManager.GiveBackIdleMemory());
    else
      EXPECT_EQ(Query("select id from " + t + " where id = 1").size(), 1u);
    EXPECT_LT(process::ResidentBytesNow() - before, kMostKeptWhenIdle);
    processor.ReleaseRows();
  }
}

// The bytes the heap holds for the program's blocks now.
std::int64_t HeapBytesInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

class DeleteMemory : public ::testing::TestWithParam<Storage>, public RepeatedQuerySession {
protected:
  DeleteMemory() : RepeatedQuerySession(GetParam()) {}
  using StatementSession::Run;  // not the test's own Run
};

// What a DELETE of a tenth of 100,000 rows and its commit leave the heap holding is memory the
// engine counts, so that its rules about memory see it: the lists and old page images a commit
// reuses stay within their kept room, counted, where an old image buffer of the largest commit's
// read, or the journaled parts of its pages, stayed with the heap unseen. Through a walk over
// every row and through the primary key, outside and inside a transaction.
TEST_P(DeleteMemory, WhatACommitKeepsIsCounted) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker's allocator keeps its own blocks beside the heap's";
#endif
  // What the heap may hold beside the count: the statement's own parse, and the few bytes each
  // block of the heap takes for itself.
  constexpr std::int64_t kMostUncounted = 32 << 10;
  struct Case {
    std::string Where;
    bool InATransaction;
    std::int64_t Deleted;
  };
  // qty takes each of its values on a row of every thousand following ids.
  for (const Case& c : {Case{"qty < 100", false, 10000}, Case{"qty >= 100 and qty < 200", true, 10000},
                        Case{"id > 50000 and id <= 60000", false, 8000}}) {
    SCOPED_TRACE(c.Where + (c.InATransaction ? " in a transaction" : ""));
    const std::int64_t heapBefore = HeapBytesInUse();
    const std::int64_t countedBefore = EngineMemoryManager.AllocatedBytes();
    if (c.InATransaction) Run("start transaction");
    EXPECT_EQ(Run("delete from " + t + " where " + c.Where), c.Deleted);
    if (c.InATransaction) Run("commit");
    const std::int64_t counted = EngineMemoryManager.AllocatedBytes() - countedBefore;
    EXPECT_NEAR(static_cast<double>(HeapBytesInUse() - heapBefore), static_cast<double>(counted),
                static_cast<double>(kMostUncounted));
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, DeleteMemory, ::testing::Values(Storage::File, Storage::Memory), StorageName);

INSTANTIATE_TEST_SUITE_P(BothStores, IdleProgramMemory, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
