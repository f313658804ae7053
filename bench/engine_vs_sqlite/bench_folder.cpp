#include "bench_folder.h"

#include <unistd.h>

namespace bench {
namespace {

// On the disk, as the program keeps its files: the system's temporary folder may be a memory
// file system, where a sync costs nothing and the durable commit would not be measured.
const std::filesystem::path kDiskFolder = "/var/tmp";

}  // namespace

BenchFolder::BenchFolder(const std::string& name)
    : path_(kDiskFolder / ("engine-vs-sqlite-" + std::to_string(::getpid()) + "-" + name)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

std::int64_t BenchFolder::Bytes() const {
  std::int64_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
    if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
  return bytes;
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
