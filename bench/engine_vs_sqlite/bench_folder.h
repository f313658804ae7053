#pragma once
// BenchFolder: a folder of its own under /var/tmp (on the disk), named after the process and
// the given name, made empty and removed with everything in it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

class BenchFolder {
public:
  explicit BenchFolder(const std::string& name);
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The bytes of the files the folder holds.
  std::int64_t Bytes() const;

private:
  std::filesystem::path path_;
};

}  // namespace bench
