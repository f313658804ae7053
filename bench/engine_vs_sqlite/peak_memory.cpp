#include "peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace bench {
namespace {

// Writing 5 sets the peak resident size of the process back to its current size.
void ForgetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::int64_t PeakSoFar() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  return -1;
}

std::int64_t MeasureInChild(const PreparedWork& prepare) {
  try {
    const std::function<void()> work = prepare();
    ForgetPeak();
    work();
    return PeakSoFar();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peak memory: %s\n", e.what());
    return -1;
  }
}

}  // namespace

std::int64_t PeakResidentBytes(const PreparedWork& prepare) {
  int channel[2];
  if (::pipe(channel) != 0) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const std::int64_t peak = MeasureInChild(prepare);
    const bool written = ::write(channel[1], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::int64_t peak = -1;
  if (child < 0 || ::read(channel[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) peak = -1;
  ::close(channel[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return peak;
}

}  // namespace bench
