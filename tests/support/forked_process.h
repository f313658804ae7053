#pragma once
// A part of a test run as a process of its own, as another station of the
// shop would be: fork() runs `work` in the child, which ends with the code
// `work` returns (1 when it raises). `work` writes what it has to say to the
// pipe it is given; the parent reads it from Output(). What `work` raised
// reaches the parent as Failure(), so that a test or benchmark can say why a
// station failed.

#include <sys/types.h>

#include <functional>
#include <string>

namespace testsupport {

class ForkedProcess {
 public:
  explicit ForkedProcess(const std::function<int(int output)>& work);
  ~ForkedProcess();
  ForkedProcess(const ForkedProcess&) = delete;
  ForkedProcess& operator=(const ForkedProcess&) = delete;

  // The read end of the child's pipe, open until the process is waited for.
  int Output() const { return output_; }
  // Waits for the child; whether it ended with 0. Later calls return false.
  bool Succeeded();
  // Once waited for: what `work` raised, or how the child ended when it did
  // not end with 0 by itself; empty when it ended with 0.
  const std::string& Failure() const { return failure_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int failureOutput_ = -1;
  std::string failure_;
};

}  // namespace testsupport
