#pragma once
// Another station holding the write lock of a business database: a process of
// its own begins a transaction, runs one statement in it, and commits after
// a while. The constructor returns once the transaction has begun.
//
//   WriteLockHolder other(connectionString, std::chrono::seconds(2),
//                         "insert into stock values ('OTHER', 1)");
//   ... this process tries to write meanwhile ...
//   EXPECT_TRUE(other.Committed());

#include <chrono>
#include <string>

#include "tests/support/forked_process.h"

namespace testsupport {

class WriteLockHolder {
 public:
  WriteLockHolder(const std::string& connectionString, std::chrono::milliseconds holdFor,
                  const std::string& statement);

  // Waits for the process; whether it committed.
  bool Committed() { return process_.Succeeded(); }

 private:
  ForkedProcess process_;
};

}  // namespace testsupport
