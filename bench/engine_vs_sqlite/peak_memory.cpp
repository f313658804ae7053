/*
 * The measured work runs in a forked child, and its results come back to the parent as raw doubles
 * through a pipe. PeakResidentBytes builds on NumbersFromChild, wrapping preparation, reset, work
 * and reading of the peak into one function that gives a single number. Every failure of the child
 * ends as an exit status other than 0, which the parent turns into an empty vector and then into
 * -1.
 */
#include "peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace bench {
namespace {

// Everything the channel holds until the writer closes it.
std::vector<double> ReadAll(int channel) {
  std::vector<double> numbers;
  double number;
  while (::read(channel, &number, sizeof number) == static_cast<ssize_t>(sizeof number)) numbers.push_back(number);
  return numbers;
}

bool WriteAll(int channel, const std::vector<double>& numbers) {
  const auto bytes = static_cast<ssize_t>(numbers.size() * sizeof(double));
  return ::write(channel, numbers.data(), static_cast<std::size_t>(bytes)) == bytes;
}

}  // namespace

// Writing 5 sets the peak resident size of the process back to its current size.
void ForgetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::int64_t PeakResidentSoFar() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The line gives kB: "VmHWM:    2048 kB" is read as 2048, since stoll skips the blanks and stops
  // at the unit, and gives 2097152 bytes.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  return -1;
}

std::vector<double> NumbersFromChild(const std::function<std::vector<double>()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return {};
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    bool done = false;
    try {
      done = WriteAll(channel[1], work());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "measured in a process of its own: %s\n", e.what());
    }
    // _exit does not flush stdio, so the child's own output has to be flushed here.
    std::fflush(nullptr);
    ::_exit(done ? 0 : 1);
  }
  ::close(channel[1]);
  std::vector<double> numbers = child < 0 ? std::vector<double>{} : ReadAll(channel[0]);
  ::close(channel[0]);
  int status = 0;
  // The wait comes after the pipe is drained: a child with more numbers than the pipe holds blocks
  // in write until they are read.
  if (child > 0) ::waitpid(child, &status, 0);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return numbers;
}

std::int64_t PeakResidentBytes(const PreparedWork& prepare) {
  const std::vector<double> peak = NumbersFromChild([&] {
    const std::function<void()> work = prepare();
    ForgetPeakResident();
    work();
    return std::vector<double>{static_cast<double>(PeakResidentSoFar())};
  });
  return peak.size() == 1 ? static_cast<std::int64_t>(peak.front()) : -1;
}

}  // namespace bench
