#include "tests/support/forked_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

ForkedProcess::ForkedProcess(const std::function<int(int output)>& work) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("a process of its own needs a pipe");
  // What the parent has buffered is not written twice.
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    throw std::runtime_error("no process could be started");
  }
  if (pid_ == 0) {
    ::close(ends[0]);
    int exitCode = 1;
    try {
      exitCode = work(ends[1]);
    } catch (...) {
    }
    ::_exit(exitCode);
  }
  ::close(ends[1]);
  output_ = ends[0];
}

ForkedProcess::~ForkedProcess() { Succeeded(); }

bool ForkedProcess::Succeeded() {
  if (pid_ <= 0) return false;
  ::close(output_);
  output_ = -1;
  int status = 0;
  const bool succeeded = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
  return succeeded;
}

}  // namespace testsupport
