#include "platform/process/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace process {

std::int64_t ResidentBytesNow() {
  // The second number of statm is the resident size in the system's pages.
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace process
