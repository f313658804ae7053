#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "dbengine/storage/file/active_sessions_file.h"
#include "dbengine/storage/file/database_table_lock_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/table_locks_file.h"
#include "tests/engine_files/engine_files_support.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// A damaged database file is bad input: whatever its bytes, using it ends in an ELDBException
// or in success, never in a crash, a hang or another kind of failure.
class DamagedFile : public test_support::EngineFilesTest, public ::testing::WithParamInterface<TLDBPassword> {
protected:
  static constexpr int kMutations = 300;
  static constexpr std::uint16_t kPageSize = 512;

  void SetUp() override {
    EngineFilesTest::SetUp();
    TLDBDiskPageFile file;
    file.CreateDatabase(path_, GetParam(), 8, kPageSize);
    TLDBActiveSessionsFile sessions(file);
    sessionsStart_ = sessions.Create(20);
    TLDBTableLocksFile locks(file);
    locksStart_ = locks.Create(20);
    Bytes page(kPageSize, 0);
    for (int i = 0; i < 6; ++i) {
      const std::int32_t pageNo = file.AllocatePage();
      PageHeader header;
      header.Type = static_cast<std::uint16_t>(PageType::TableRecord);
      header.ToBytes(page.data());
      for (std::size_t b = kPageHeaderSize; b < page.size(); ++b) page[b] = static_cast<std::uint8_t>(b * i);
      file.WritePage(pageNo, page.data(), true);
    }
    file.GetNextObjectID();
    file.CloseDatabase();
    seed_ = ReadFileBytes(path_);
  }

  // What an opener does with a file: open it, read every page, take a session slot and a table
  // lock, take and give back a page and an object number.
  void UseDatabase() {
    TLDBDiskPageFile file;
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    file.OpenDatabase(path_, GetParam(), multiUser, false, needsRepair, readOnly);
    Bytes page(file.PageSize());
    for (std::int32_t pageNo = 0; pageNo < file.GetDatabaseHeader().PageCount; ++pageNo) {
      // Whole pages are read for the record pages; the free-space pages are read by their
      // manager, the direct internal files byte by byte, and free pages not at all.
      file.ReadPageBytes(page.data(), pageNo, kPageHeaderSize, 0);
      const auto type = static_cast<PageType>(PageHeader::FromBytes(page.data()).Type);
      if (type == PageType::TableRecord) file.ReadPage(pageNo, page.data());
    }
    TLDBActiveSessionsFile sessions(file);
    sessions.Open(sessionsStart_);
    const std::int32_t slot = sessions.ConnectSession();
    TLDBTableLocksFile locks(file);
    locks.Open(locksStart_);
    TLDBDatabaseTableLockManager manager(locks.SlotCount(), file);
    if (manager.LockTable(slot, TableLockType::ReadLock, false, TLDBLockWait{1, std::chrono::milliseconds(1)}, locks)) {
      manager.UnlockTable(slot, TableLockType::ReadLock, false, false, locks);
    }
    sessions.DisconnectSession(slot);
    file.RemovePage(file.AllocatePage());
    file.GetNextObjectID();
  }

  std::int32_t sessionsStart_ = -1;
  std::int32_t locksStart_ = -1;
  Bytes seed_;
};

TEST_P(DamagedFile, TheUndamagedSeedIsUsable) {
  EXPECT_NO_THROW(UseDatabase());
}

TEST_P(DamagedFile, FlippedBytesAndTruncationsGiveAnEngineErrorOrNothing) {
  std::mt19937 random(20261212);
  int engineErrors = 0;
  for (int mutation = 0; mutation < kMutations; ++mutation) {
    Bytes damaged = seed_;
    std::string what;
    if (mutation % 5 == 4) {
      const std::size_t length = std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random);
      damaged.resize(length);
      what = "truncated to " + std::to_string(length);
    } else {
      const int flips = std::uniform_int_distribution<int>(1, 4)(random);
      for (int i = 0; i < flips; ++i) {
        // Half of the flips hit the start area and the page headers, where the structure is.
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random);
        if (random() % 2 == 0) {
          const std::size_t page = std::uniform_int_distribution<std::size_t>(0, 12)(random);
          at = page == 0 ? random() % 380 : 380 + (page - 1) * kPageSize + random() % (kPageHeaderSize + 16);
          at = std::min(at, damaged.size() - 1);
        }
        const auto mask = static_cast<std::uint8_t>(1u << (random() % 8));
        damaged[at] ^= mask;
        what += "byte " + std::to_string(at) + " ^ " + std::to_string(mask) + "; ";
      }
    }
    WriteFileBytes(path_, damaged);
    try {
      UseDatabase();
    } catch (const ELDBException&) {
      ++engineErrors;
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": " << e.what();
    }
  }
  EXPECT_GT(engineErrors, kMutations / 10) << "damage is noticed";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
                         ::testing::Values(TLDBPassword{}, TLDBPassword{"secret", kCipherRijndael128}),
                         [](const auto& info) { return info.param.IsEncrypted() ? "Encrypted" : "Plain"; });

}  // namespace
}  // namespace ldb
