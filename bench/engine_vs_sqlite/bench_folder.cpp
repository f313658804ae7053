#include "bench_folder.h"

#include <unistd.h>

namespace bench {

BenchFolder::BenchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() /
            ("engine-vs-sqlite-" + std::to_string(::getpid()) + "-" + name)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
