#include "tests/support/write_lock_holder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/ado/ado_connection.h"

namespace testsupport {

WriteLockHolder::WriteLockHolder(const std::string& connectionString, std::chrono::milliseconds holdFor,
                                 const std::string& statement) {
  int begun[2];
  if (::pipe(begun) != 0) throw std::runtime_error("the lock holder needs a pipe");
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("the lock holder needs a process");
  if (pid_ == 0) {
    ::close(begun[0]);
    int exitCode = 1;
    try {
      ado::TADOConnection station;
      station.SetConnectionString(connectionString);
      station.BeginTrans();
      station.Execute(statement);
      const char byte = 1;
      if (::write(begun[1], &byte, 1) == 1) {
        std::this_thread::sleep_for(holdFor);
        station.CommitTrans();
        exitCode = 0;
      }
    } catch (...) {
    }
    ::_exit(exitCode);
  }
  ::close(begun[1]);
  char byte = 0;
  const bool started = ::read(begun[0], &byte, 1) == 1;
  ::close(begun[0]);
  if (!started) {
    Committed();
    throw std::runtime_error("the lock holder could not begin its transaction");
  }
}

WriteLockHolder::~WriteLockHolder() {
  if (pid_ > 0) Committed();
}

bool WriteLockHolder::Committed() {
  if (pid_ <= 0) return false;
  int status = 0;
  const bool committed = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
  return committed;
}

}  // namespace testsupport
