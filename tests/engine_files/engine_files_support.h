#pragma once
// Shared pieces of the database file tests: a fresh folder per test, whole-file byte access,
// and the native error a piece of work raises.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"

namespace ldb::test_support {

using Bytes = std::vector<std::uint8_t>;

class EngineFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "ldb-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = PathOf("db.ldb");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
    }
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  // The database file most tests work on, inside the folder.
  std::string path_;
};

// File offset of page 0 (after the file header) and the page size of a file
// created with the defaults.
inline constexpr std::int64_t kPage0 = 380;
inline constexpr std::int32_t kPageSize = 4096;

// The number of the first page of the kind in a file created with the defaults, or -1.
inline std::int32_t FirstPageOfKind(const Bytes& file, std::uint16_t kind) {
  for (std::int64_t at = kPage0; at + kPageSize <= static_cast<std::int64_t>(file.size()); at += kPageSize)
    if (file[static_cast<std::size_t>(at + 8)] == (kind & 0xFF) && file[static_cast<std::size_t>(at + 9)] == (kind >> 8))
      return static_cast<std::int32_t>((at - kPage0) / kPageSize);
  return -1;
}

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The native error of the ELDBException that `work` raises, or 0 when it raises nothing.
template <class Work>
std::int32_t NativeErrorOf(Work&& work) {
  try {
    work();
  } catch (const ELDBException& e) {
    return e.NativeError();
  }
  return 0;
}

template <class Work>
std::string MessageOf(Work&& work) {
  try {
    work();
  } catch (const ELDBException& e) {
    return e.what();
  }
  return {};
}

// While one lives, closed files may hold lost space (pages marked in use that nothing holds)
// and extent-map entries out of step: for a test whose writer stops inside a transaction or
// whose commit is undone, which leaves the pages it took marked. Damage still fails the test.
class LostSpaceAllowed {
public:
  LostSpaceAllowed() { ++Depth(); }
  ~LostSpaceAllowed() { --Depth(); }
  LostSpaceAllowed(const LostSpaceAllowed&) = delete;
  LostSpaceAllowed& operator=(const LostSpaceAllowed&) = delete;

  static bool Active() { return Depth() > 0; }

private:
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
};

// The process that runs the tests. A child a test forks closes its connections while the test's
// own process may still be writing the file (pages its writer took are in use with nothing
// holding them yet), and a failure the child records never reaches the test: the file is
// walked where the test closes it.
inline const pid_t kTestProcess = ::getpid();

// A failure for each rule of its own that the closed file breaks, as the integrity walk finds,
// and for lost space where no writer stopped.
inline void ExpectClosedFileSound(const std::string& fileName, const std::string& password) {
  if (::getpid() != kTestProcess) return;
  // A file whose batch another process has not finished is not at rest.
  if (!std::filesystem::exists(fileName) || TLDBRollbackJournal::LeftOver(fileName)) return;
  try {
    FileIntegrityFindings findings = WalkFileIntegrity(fileName, TLDBPassword{password});
    if (LostSpaceAllowed::Active()) {
      findings.LostPages.clear();
      findings.ExtentsOutOfStep.clear();
    }
    for (const std::string& finding : findings.Sentences()) ADD_FAILURE() << fileName << ": " << finding;
  } catch (const ELDBException& error) {
    ADD_FAILURE() << fileName << " cannot be walked: " << error.Message();
  }
}

// Walks the whole file when it is destroyed, after whatever closes the file was destroyed
// before it: a test that closes a file it wrote finds out whether the file still keeps its
// own rules. The walk is armed once the file is open; a test that damages the file on
// purpose lets it be.
class ClosedFileCheck {
public:
  ClosedFileCheck(std::string fileName, std::string password)
      : fileName_(std::move(fileName)), password_(std::move(password)) {}
  ~ClosedFileCheck() {
    if (armed_) ExpectClosedFileSound(fileName_, password_);
  }
  ClosedFileCheck(const ClosedFileCheck&) = delete;
  ClosedFileCheck& operator=(const ClosedFileCheck&) = delete;

  void Arm() { armed_ = true; }
  void LeaveUnchecked() { armed_ = false; }

private:
  std::string fileName_;
  std::string password_;
  bool armed_ = false;
};

}  // namespace ldb::test_support
