/*
 * Starts a child with two pipes, one for what the work writes and one for what it raised, and
 * collects its end. The constructor forks and leaves the parent the two read ends; Succeeded()
 * closes the first, drains the second, waits, and marks the process as done. Whoever wants the
 * output has to read it before that call.
 */
#include "tests/support/forked_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

void WriteAll(int output, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    // A write may take only part of the text, so the next one goes on from there; on an error the
    // rest is dropped.
    const ssize_t wrote = ::write(output, text.data() + written, text.size() - written);
    if (wrote <= 0) return;
    written += static_cast<size_t>(wrote);
  }
}

// Stops at end of file, which comes once every write end is closed; the parent therefore closes
// its own copies after the fork.
std::string ReadAll(int input) {
  std::string text;
  char buffer[1024];
  for (ssize_t got; (got = ::read(input, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// The child's end as words, for a child that did not end with 0.
std::string EndOf(int status) {
  if (WIFSIGNALED(status)) return "the process was ended by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "the process ended with code " + std::to_string(WEXITSTATUS(status));
  return "the process ended abnormally";
}

}  // namespace

ForkedProcess::ForkedProcess(const std::function<int(int output)>& work) {
  int ends[2];
  int failureEnds[2];
  if (::pipe(ends) != 0) throw std::runtime_error("a process of its own needs a pipe");
  if (::pipe(failureEnds) != 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    throw std::runtime_error("a process of its own needs a pipe");
  }
  // What the parent has buffered is not written twice.
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) {
    for (int end : {ends[0], ends[1], failureEnds[0], failureEnds[1]}) ::close(end);
    throw std::runtime_error("no process could be started");
  }
  if (pid_ == 0) {
    ::close(ends[0]);
    ::close(failureEnds[0]);
    // Stands when the work raises, since the assignment is then never reached.
    int exitCode = 1;
    try {
      exitCode = work(ends[1]);
    } catch (const std::exception& e) {
      WriteAll(failureEnds[1], std::string("raised: ") + e.what());
    } catch (...) {
      WriteAll(failureEnds[1], "raised something other than an exception");
    }
    ::_exit(exitCode);
  }
  ::close(ends[1]);
  ::close(failureEnds[1]);
  output_ = ends[0];
  failureOutput_ = failureEnds[0];
}

// Reaps a child nobody waited for; after an earlier Succeeded() this does nothing, as pid_ is then
// -1.
ForkedProcess::~ForkedProcess() { Succeeded(); }

bool ForkedProcess::Succeeded() {
  if (pid_ <= 0) return false;
  ::close(output_);
  output_ = -1;
  // The child writes its failure just before it ends: read to the end first.
  failure_ = ReadAll(failureOutput_);
  ::close(failureOutput_);
  failureOutput_ = -1;
  int status = 0;
  const bool waited = ::waitpid(pid_, &status, 0) == pid_;
  const bool succeeded = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
  // What the work raised takes precedence; a child that merely returned 3 gives "the process ended
  // with code 3".
  if (!succeeded && failure_.empty()) failure_ = waited ? EndOf(status) : "the process could not be waited for";
  return succeeded;
}

}  // namespace testsupport
