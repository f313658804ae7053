#pragma once
// A fresh temporary folder per test, made the engine's temporary folder (TMPDIR) while the
// test runs, so the files a test makes can be counted and are removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ldb::test_support {

class TempFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) oldTmpDir_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "ldb-foundation-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("TMPDIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (oldTmpDir_) ::setenv("TMPDIR", oldTmpDir_->c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::filesystem::remove_all(folder_);
  }

  std::size_t FilesInFolder() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++count;
    return count;
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;

private:
  std::optional<std::string> oldTmpDir_;
};

}  // namespace ldb::test_support
