// Sessions of one process on threads of their own, sharing one table.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "support/memory_session.h"

namespace ldb::session_test {
namespace {

// Each thread adds its own ids through a session and cursor of its own; the table's lock keeps
// every insert whole, so no row is lost or doubled.
TEST_F(MemorySession, SessionsOnTwoThreadsAddToOneTableWithoutLosingARow) {
  constexpr std::int32_t kRowsEach = 400;
  constexpr std::int32_t kThreads = 2;
  CreateTable(session, table, *MakeFields({{"ID", aftInteger}}));
  std::vector<std::thread> threads;
  std::vector<std::int32_t> failures(kThreads, 0);
  for (std::int32_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      TLDBLocalSession own;
      own.DatabaseName = "MEMORY";
      own.SetConnected(true);
      {
        TableCursor cursor(own, table);
        for (std::int32_t i = 0; i < kRowsEach; ++i)
          if (cursor.Insert({{"ID", Int(t * kRowsEach + i)}}) != crDone) ++failures[t];
      }
      own.SetConnected(false);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<std::int32_t>(kThreads, 0));
  TableCursor reader(session, table);
  std::vector<std::int32_t> ids = reader.Integers("ID");
  std::sort(ids.begin(), ids.end());
  std::vector<std::int32_t> expected(kThreads * kRowsEach);
  for (std::int32_t i = 0; i < kThreads * kRowsEach; ++i) expected[i] = i;
  EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace ldb::session_test
