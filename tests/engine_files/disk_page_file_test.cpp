#include "dbengine/storage/file/disk_page_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::MessageOf;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using test_support::kPage0;
using test_support::kPageSize;


struct OpenResult {
  bool multiUser;
  bool needsRepair;
  bool readOnly;
};

class DiskPageFile : public test_support::EngineFilesTest {
protected:
  // A database with its first pages taken, as a creator leaves it.
  void CreateDatabase(const TLDBPassword& password = {}, std::int32_t pages = 3) {
    TLDBDiskPageFile file;
    file.CreateDatabase(path_, password, 8, kPageSize);
    for (std::int32_t i = 0; i < pages; ++i) file.AllocatePage();
  }

  OpenResult Open(TLDBDiskPageFile& file, const TLDBPassword& password = {}, bool multiUser = true,
                  bool exclusive = false, bool readOnly = false) {
    OpenResult result{multiUser, false, readOnly};
    file.OpenDatabase(path_, password, result.multiUser, exclusive, result.needsRepair, result.readOnly);
    return result;
  }

  void PatchFile(std::size_t offset, const Bytes& bytes) {
    Bytes content = ReadFileBytes(path_);
    std::copy(bytes.begin(), bytes.end(), content.begin() + offset);
    WriteFileBytes(path_, content);
  }

  // A new database opened by its owner, and read-only by a reader beside it.
  void OpenOwnerAndReader(TLDBDiskPageFile& owner, TLDBDiskPageFile& reader) {
    CreateDatabase();
    Open(owner, {}, false);
    ASSERT_TRUE(Open(reader, {}, false).readOnly);
  }

  // A writer in a process of its own that opens the file shared and ends right after the page
  // write of its batch, its journal live: as a writer that dies inside its commit.
  void RunWriterDyingInItsBatch() {
    const pid_t writer = ::fork();
    if (writer == 0) {
      TLDBDiskPageFile dying;
      Open(dying);
      Bytes unfinished = PageOfText("unfinished");
      dying.RunBatchWrite([&] {
        dying.WritePage(3, unfinished.data(), true);
        ::_exit(0);
      });
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(TLDBRollbackJournal::LeftOver(path_));
  }

  // Whether any holder has the lock byte at `position`, asked through a handle of the test's own.
  bool ByteHeld(std::int64_t position) const {
    const int handle = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (handle < 0) return false;
    struct flock lock = ByteRangeLock(F_WRLCK, position, 1);
    const bool held = ::fcntl(handle, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(handle);
    return held;
  }

  static Bytes PageOfText(const std::string& text) {
    Bytes page(kPageSize, 0);
    PageHeader header;
    header.Type = static_cast<std::uint16_t>(PageType::TableRecord);
    header.ToBytes(page.data());
    std::copy(text.begin(), text.end(), page.begin() + kPageHeaderSize);
    return page;
  }
};

TEST_F(DiskPageFile, CreationWritesTheStartAreaAndTheFirstGrowthAddsSixPages) {
  TLDBDiskPageFile file;
  file.CreateDatabase(path_, {}, 8, kPageSize);
  EXPECT_EQ(std::filesystem::file_size(path_), 380u);
  EXPECT_EQ(file.AllocatePage(), 2);
  EXPECT_EQ(std::filesystem::file_size(path_), 24956u);
  EXPECT_EQ(file.GetPageCount(), 6);
}

TEST_F(DiskPageFile, UnknownCipherCodeOrPageGeometryIsRefusedBeforeAnythingIsWritten) {
  TLDBDiskPageFile file;
  EXPECT_EQ(NativeErrorOf([&] {
              file.CreateDatabase(path_, {"secret", 9}, 8, kPageSize);
            }),
            EngineError::UnknownCipher);
  EXPECT_EQ(NativeErrorOf([&] { file.CreateDatabase(path_, {}, 0, kPageSize); }), EngineError::InvalidPageGeometry);
  EXPECT_EQ(NativeErrorOf([&] { file.CreateDatabase(path_, {}, 8, 40); }), EngineError::InvalidPageGeometry);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_FALSE(file.IsOpened());
}

struct PasswordCase {
  const char* name;
  TLDBPassword created;
  TLDBPassword opened;
  EngineError error;
};

TEST_F(DiskPageFile, PasswordDecidesWhetherAnEncryptedFileOpens) {
  const std::vector<PasswordCase> cases = {
      {"right password", {"secret", kCipherRijndael128}, {"secret", kCipherRijndael128}, test_support::kNoEngineError},
      {"wrong password",
       {"secret", kCipherRijndael128},
       {"Secret", kCipherRijndael128},
       EngineError::IncorrectPassword},
      {"no password", {"secret", kCipherBlowfish}, {"", kCipherRijndael128}, EngineError::IncorrectPassword},
      {"the file's cipher rules",
       {"secret", kCipherSquare},
       {"secret", kCipherDESSingle},
       test_support::kNoEngineError},
      {"unencrypted file opens with any password", {}, {"anything", kCipherRijndael128}, test_support::kNoEngineError},
  };
  for (const PasswordCase& c : cases) {
    CreateDatabase(c.created);
    TLDBDiskPageFile file;
    EXPECT_EQ(NativeErrorOf([&] { Open(file, c.opened); }), c.error) << c.name;
    EXPECT_EQ(file.IsOpened(), c.error == test_support::kNoEngineError) << c.name;
    if (c.error == test_support::kNoEngineError && c.created.IsEncrypted()) {
      EXPECT_EQ(file.GetPassword().Cipher, c.created.Cipher) << c.name;
    }
  }
}

TEST_F(DiskPageFile, AnUnknownCipherCodeInTheFileIsRefusedAtOpen) {
  CreateDatabase({"secret", kCipherRijndael128});
  PatchFile(78, {9});
  TLDBDiskPageFile file;
  EXPECT_EQ(NativeErrorOf([&] { Open(file, {"secret", 0}); }), EngineError::UnknownCipher);
}

struct RepairCase {
  const char* name;
  std::uint8_t state;
  double version;
  bool needsRepair;
};

TEST_F(DiskPageFile, NeedsRepairWhenLeftInABatchOrOfTheOldFormat) {
  const std::vector<RepairCase> cases = {
      {"consistent, current", 2, 4.81, false},
      {"left in a batch of writes", 1, 4.81, true},
      {"old format", 2, 2.98, true},
      {"oldest format that needs no conversion", 2, 2.99, false},
  };
  for (const RepairCase& c : cases) {
    CreateDatabase();
    Bytes version(8);
    StoreLE(version.data(), c.version);
    PatchFile(18, version);
    PatchFile(42, {c.state});
    TLDBDiskPageFile file;
    EXPECT_EQ(Open(file).needsRepair, c.needsRepair) << c.name;
  }
}

TEST_F(DiskPageFile, WrongSignatureIsReportedWithWhatWasFound) {
  CreateDatabase();
  PatchFile(0, {'X'});
  TLDBDiskPageFile file;
  const std::string message = MessageOf([&] { Open(file); });
  EXPECT_NE(message.find("Invalid file format. Found signature: 'XOV0OVOZOZOVADOV', expected: 'VOV0OVOZOZOVADOV'"),
            std::string::npos)
      << message;
  EXPECT_FALSE(file.IsOpened());
}

struct DamagedStartCase {
  const char* name;
  std::size_t offset;
  Bytes bytes;
};

TEST_F(DiskPageFile, AStartAreaNoSoundFileHoldsIsAnInvalidFormat) {
  const std::vector<DamagedStartCase> cases = {
      {"header size other than 76", 16, {77, 0}},
      {"page too small for a page header", 26, {40, 0}},
      {"no pages per extent", 28, {0, 0}},
      {"more pages than the file holds", 30, {7, 0, 0, 0}},
      {"last used page beyond the page count", 34, {6, 0, 0, 0}},
      {"last used page below -1", 34, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"security block of another length", 76, {0x19, 0x01}},
      {"lock area without its lock bytes", 356, {2, 0}},
  };
  for (const DamagedStartCase& c : cases) {
    CreateDatabase();
    PatchFile(c.offset, c.bytes);
    TLDBDiskPageFile file;
    EXPECT_EQ(NativeErrorOf([&] { Open(file); }), EngineError::InvalidDatabaseFormat) << c.name;
    EXPECT_FALSE(file.IsOpened()) << c.name;
  }
}

TEST_F(DiskPageFile, ARunOfPagesIsWrittenAsEachPageAloneWouldBe) {
  const std::vector<std::pair<const char*, TLDBPassword>> cases = {{"plain", {}},
                                                                   {"encrypted", {"secret", kCipherRijndael128}}};
  for (const auto& [name, password] : cases) {
    CreateDatabase(password, 6);
    TLDBDiskPageFile file;
    Open(file, password);
    const std::vector<std::string> texts = {"first", "second", "third"};
    const auto pagesOf = [&] {
      std::vector<Bytes> pages;
      for (const std::string& text : texts) pages.push_back(PageOfText(text));
      return pages;
    };
    const std::int64_t runStart = kPage0 + 2 * kPageSize;
    const auto runBytes = [&] {
      const Bytes content = ReadFileBytes(path_);
      return Bytes(content.begin() + runStart, content.begin() + runStart + 3 * kPageSize);
    };
    std::vector<Bytes> alone = pagesOf();
    for (std::int32_t i = 0; i < 3; ++i) file.WritePage(2 + i, alone[i].data(), true);
    const Bytes writtenAlone = runBytes();
    std::vector<Bytes> together = pagesOf();
    std::vector<TLDBDiskPageFile::PageToWrite> run;
    for (Bytes& page : together) run.push_back({page.data(), true});
    file.WritePages(2, run.data(), run.size());
    EXPECT_EQ(runBytes(), writtenAlone) << name;
    EXPECT_EQ(together, alone) << name << ": the buffers hold plain data and the raised counters after";
    for (std::int32_t i = 0; i < 3; ++i) {
      Bytes page(kPageSize);
      ASSERT_TRUE(file.ReadPage(2 + i, page.data())) << name;
      EXPECT_EQ(page, alone[i]) << name << " page " << 2 + i;
    }
    file.CloseDatabase();
    std::filesystem::remove(path_);
  }
}

TEST_F(DiskPageFile, AHeaderAfterOtherBytesIsFoundAndEveryPositionCountsFromIt) {
  CreateDatabase();
  {
    TLDBDiskPageFile file;
    Open(file);
    Bytes page = PageOfText("moved");
    file.WritePage(3, page.data(), true);
  }
  Bytes content(1000, 'j');
  const Bytes database = ReadFileBytes(path_);
  content.insert(content.end(), database.begin(), database.end());
  WriteFileBytes(path_, content);
  TLDBDiskPageFile file;
  Open(file);
  EXPECT_EQ(file.Page0Position(), 1000 + kPage0);
  Bytes page(kPageSize);
  ASSERT_TRUE(file.ReadPage(3, page.data()));
  EXPECT_EQ(std::string(page.begin() + kPageHeaderSize, page.begin() + kPageHeaderSize + 5), "moved");
}

TEST_F(DiskPageFile, OpeningModesFollowWhoElseHasTheFile) {
  CreateDatabase();
  {
    TLDBDiskPageFile exclusive;
    const OpenResult result = Open(exclusive, {}, true, true);
    EXPECT_FALSE(exclusive.MultiUser()) << "an exclusive open is never multi-user";
    EXPECT_TRUE(result.multiUser) << "the caller's choice is left as it was";
    TLDBDiskPageFile other;
    EXPECT_EQ(NativeErrorOf([&] { Open(other); }), EngineError::CannotOpenFile);
  }
  {
    TLDBDiskPageFile first;
    Open(first, {}, false);
    TLDBDiskPageFile second;
    EXPECT_TRUE(Open(second, {}, false).readOnly) << "a second single-user opener reads only";
    EXPECT_TRUE(second.IsReadOnly());
    TLDBDiskPageFile third;
    EXPECT_FALSE(Open(third, {}, true).readOnly) << "a multi-user opener writes beside the others";
  }
  ::chmod(path_.c_str(), 0444);
  TLDBDiskPageFile file;
  const OpenResult result = Open(file, {}, true);
  EXPECT_TRUE(result.readOnly);
  EXPECT_FALSE(result.multiUser);
  EXPECT_EQ(NativeErrorOf([&] { file.WriteHeader(); }), EngineError::DatabaseFileInUse);
}

TEST_F(DiskPageFile, ObjectNumbersCountUpAndReadersDoNotAdvanceThem) {
  CreateDatabase();
  {
    TLDBDiskPageFile file;
    Open(file);
    EXPECT_EQ(file.GetNextObjectID(), 1);
    EXPECT_EQ(file.GetNextObjectID(), 2);
  }
  TLDBDiskPageFile reader;
  Open(reader, {}, true, false, true);
  for (int i = 0; i < 5; ++i) {
    const std::int32_t id = reader.GetNextObjectID();
    EXPECT_GE(id, 3);
    EXPECT_LT(id, 3 + 10000);
  }
  EXPECT_EQ(LoadLE<std::int32_t>(ReadFileBytes(path_).data() + 376), 2);
}

class EncryptedPages : public DiskPageFile, public ::testing::WithParamInterface<CipherCode> {};

TEST_P(EncryptedPages, PageDataIsStoredEncryptedAndReadBackPlain) {
  CreateDatabase({"pw", GetParam()});
  TLDBDiskPageFile file;
  Open(file, {"pw", GetParam()});
  Bytes page = PageOfText("rental contract 42");
  const Bytes plain = page;
  file.WritePage(3, page.data(), true);
  EXPECT_EQ(Bytes(page.begin() + kPageHeaderSize, page.end()), Bytes(plain.begin() + kPageHeaderSize, plain.end()))
      << "the buffer holds plain data after the write";
  const Bytes onDisk = ReadFileBytes(path_);
  const std::size_t at = kPage0 + 3 * kPageSize;
  EXPECT_NE(Bytes(onDisk.begin() + at + kPageHeaderSize, onDisk.begin() + at + kPageSize),
            Bytes(plain.begin() + kPageHeaderSize, plain.end()));
  EXPECT_EQ(onDisk[at + 20], GetParam());
  Bytes read(kPageSize);
  ASSERT_TRUE(file.ReadPage(3, read.data()));
  EXPECT_EQ(Bytes(read.begin() + kPageHeaderSize, read.end()), Bytes(plain.begin() + kPageHeaderSize, plain.end()));

  file.CloseDatabase();
  Bytes damaged = onDisk;
  damaged[at + 1000] ^= 0x01;
  WriteFileBytes(path_, damaged);
  Open(file, {"pw", GetParam()});
  EXPECT_EQ(NativeErrorOf([&] { file.ReadPage(3, read.data()); }), EngineError::PageChecksumMismatch);

  file.CloseDatabase();
  damaged = onDisk;
  damaged[at + 20] = 9;  // a cipher code that selects nothing must not pass the data through
  WriteFileBytes(path_, damaged);
  Open(file, {"pw", GetParam()});
  EXPECT_EQ(NativeErrorOf([&] { file.ReadPage(3, read.data()); }), EngineError::UnknownCipher);
}

INSTANTIATE_TEST_SUITE_P(Ciphers, EncryptedPages,
                         ::testing::Values(kCipherRijndael128, kCipherDESTriple, kCipherBlowfish, kCipherSquare));

TEST_F(DiskPageFile, FreeSpacePagesAreNeverEncrypted) {
  CreateDatabase({"pw", kCipherRijndael128}, 1);
  const Bytes onDisk = ReadFileBytes(path_);
  EXPECT_EQ(onDisk[kPage0 + kPageHeaderSize], 7) << "PFS page 0: pages 0 to 2 in use, stored plain";
  EXPECT_EQ(onDisk[kPage0 + kPageSize + kPageHeaderSize], 1) << "EAM page 0: extent 0 partly used";
}

TEST_F(DiskPageFile, ChangeCounterOfAWriteWrapsBeforeTheFreedMark) {
  CreateDatabase();
  TLDBDiskPageFile file;
  Open(file);
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, 1}, {5, 6}, {2147483643, 2147483644}, {2147483644, 0}, {kFreedPageChangeCounter, 0}};
  for (const auto& [before, after] : cases) {
    Bytes page = PageOfText("x");
    StoreLE(page.data() + 4, before);
    file.WritePage(3, page.data(), true);
    EXPECT_EQ(file.ReadPageChangeCounter(3), after) << before;
  }
}

TEST_F(DiskPageFile, ARemovedPageIsMarkedFreedOnDiskAndFreePagesCannotBeRemoved) {
  CreateDatabase({}, 3);
  TLDBDiskPageFile file;
  Open(file);
  file.RemovePage(3);
  EXPECT_EQ(file.ReadPageChangeCounter(3), kFreedPageChangeCounter);
  EXPECT_EQ(NativeErrorOf([&] { file.RemovePage(0); }), EngineError::CannotDeleteFreeSpacePage);
  EXPECT_EQ(NativeErrorOf([&] { file.RemovePage(1); }), EngineError::CannotDeleteFreeSpacePage);
}

TEST_F(DiskPageFile, PageAddressingErrors) {
  CreateDatabase();
  TLDBDiskPageFile file;
  Open(file);
  Bytes bytes(100);
  EXPECT_EQ(NativeErrorOf([&] { file.GetPageOffset(-1); }), EngineError::InvalidPageNo);
  EXPECT_EQ(NativeErrorOf([&] { file.ReadPageBytes(bytes.data(), 2, 100, 4000); }), EngineError::ReadBeyondPageEnd);
  EXPECT_EQ(NativeErrorOf([&] { file.WritePageBytes(bytes.data(), 2, 100, 4000); }), EngineError::WriteBeyondPageEnd);
  EXPECT_EQ(NativeErrorOf([&] { file.ReadPageBytes(bytes.data(), 2, 96, 4000); }), 0);
  EXPECT_EQ(NativeErrorOf([&] { file.ReadPageBytes(bytes.data(), 50, 10, 0); }), EngineError::CannotReadPageBytes)
      << "beyond the file";
  Bytes page(kPageSize, 0);
  EXPECT_FALSE(file.ReadPage(50, page.data()));
  EXPECT_EQ(LoadLE<std::int32_t>(page.data() + 4), kFreedPageChangeCounter);
}

TEST_F(DiskPageFile, GrowAndShrinkKeepHeaderAndFileSizeInStep) {
  CreateDatabase();
  TLDBDiskPageFile file;
  Open(file);
  file.GrowFile(0);
  file.ShrinkFile(7);
  EXPECT_EQ(file.GetPageCount(), 6) << "shrinking by more than the page count does nothing";
  file.GrowFile(4);
  file.WriteHeader();
  EXPECT_EQ(std::filesystem::file_size(path_), static_cast<std::uintmax_t>(kPage0 + 10 * kPageSize));
  file.TruncateFreePages();
  EXPECT_EQ(file.GetPageCount(), 5) << "pages after the last used one (4) go";
  EXPECT_EQ(std::filesystem::file_size(path_), static_cast<std::uintmax_t>(kPage0 + 5 * kPageSize));
}

TEST_F(DiskPageFile, HeaderReservedBytesSurviveEveryRewrite) {
  CreateDatabase();
  Bytes reserved(32);
  for (std::size_t i = 0; i < reserved.size(); ++i) reserved[i] = static_cast<std::uint8_t>(0xA0 + i);
  PatchFile(44, reserved);
  {
    TLDBDiskPageFile file;
    Open(file);
    for (int i = 0; i < 10; ++i) file.AllocatePage();
  }
  const Bytes content = ReadFileBytes(path_);
  EXPECT_EQ(Bytes(content.begin() + 44, content.begin() + 76), reserved);
}

TEST_F(DiskPageFile, ABatchOfWritesRaisesTheChangeCounterOnceAndAFailedOneIsUndoneAtOnce) {
  CreateDatabase();
  TLDBDiskPageFile file;
  Open(file);
  Bytes page = PageOfText("batch");
  const auto header = [&] {
    const Bytes content = ReadFileBytes(path_);
    return Bytes(content.begin(), content.begin() + DatabaseFileHeader::kSize);
  };
  const Bytes headerBefore = header();
  file.RunBatchWrite([&] {
    EXPECT_EQ(header(), headerBefore)
        << "the header is written once, as the batch ends";
    file.WritePage(3, page.data(), true);
    file.WritePage(4, page.data(), true);
    EXPECT_EQ(file.AllocatePage(), 5) << "the database lock nests";
  });
  Bytes content = ReadFileBytes(path_);
  EXPECT_EQ(LoadLE<std::int32_t>(content.data() + 38), 1);
  EXPECT_EQ(content[42], DatabaseFileHeader::kStateConsistent);
  EXPECT_EQ(LoadLE<std::int32_t>(content.data() + 34), 5) << "the header read again keeps the new page";

  // The failed batch wrote a page and grew the file before it failed: both are undone before
  // the error leaves, and the header is the one the last batch wrote but for its change
  // counter, which the undo raises past the two values the failed batch used.
  Bytes before = ReadFileBytes(path_);
  Bytes changed = PageOfText("failed");
  EXPECT_EQ(NativeErrorOf([&] {
              file.RunBatchWrite([&] {
                file.WritePage(3, changed.data(), true);
                file.GrowFile(4);
                throw ELDBException(EngineError::CannotWritePages, "write failed");
              });
            }),
            EngineError::CannotWritePages);
  StoreLE<std::int32_t>(before.data() + 38, 3);
  EXPECT_EQ(ReadFileBytes(path_), before);
  EXPECT_EQ(file.GetDatabaseHeader().ChangeCounter, 3);
  EXPECT_EQ(file.GetDatabaseHeader().PageCount, LoadLE<std::int32_t>(before.data() + 30));
  Bytes read(kPageSize);
  ASSERT_TRUE(file.ReadPage(3, read.data()));
  EXPECT_EQ(Bytes(read.begin() + kPageHeaderSize, read.end()), Bytes(page.begin() + kPageHeaderSize, page.end()));
  TLDBDiskPageFile other;
  EXPECT_FALSE(Open(other).needsRepair);
  EXPECT_TRUE(other.LockDatabase()) << "the lock was released after the failure";
}

// A file's readers give their processor up now and then only while they see another program's
// commits (TLDBReadersGiveWay): a program's own commits, or none, leave its readers reading on.
TEST_F(DiskPageFile, ReadersGiveWayOnlyOnceTheySeeAnotherProgramsCommit) {
  CreateDatabase();
  Bytes page = PageOfText("commit");
  const auto givesWay = [](const TLDBDiskPageFile& file) {
    return file.ReadersGiveWay().YieldsAt(std::chrono::steady_clock::now(), {});
  };
  {
    SCOPED_TRACE("a file other programs share");
    TLDBDiskPageFile writer;
    TLDBDiskPageFile reader;
    Open(writer);
    Open(reader);
    ASSERT_TRUE(reader.ReadSettledChangeCounter());
    ASSERT_TRUE(writer.ReadSettledChangeCounter());
    EXPECT_FALSE(givesWay(reader)) << "no commit yet";
    for (int commit = 0; commit < 2; ++commit)
      writer.RunBatchWrite([&] { writer.WritePage(3, page.data(), true); });
    ASSERT_TRUE(writer.ReadSettledChangeCounter());
    EXPECT_FALSE(givesWay(writer)) << "the writer's own commits";
    ASSERT_TRUE(reader.ReadSettledChangeCounter());
    EXPECT_TRUE(givesWay(reader)) << "another program's commits";
    reader.RunBatchWrite([&] { reader.WritePage(4, page.data(), true); });
    ASSERT_TRUE(writer.ReadSettledChangeCounter());
    EXPECT_TRUE(givesWay(writer)) << "another program's commit after the writer's own";
  }
  {
    SCOPED_TRACE("a file its owner writes");
    TLDBDiskPageFile owner;
    TLDBDiskPageFile reader;
    Open(owner, {}, false);
    ASSERT_TRUE(Open(reader, {}, false).readOnly);
    reader.BeginOwnedRead();
    reader.EndOwnedRead();
    EXPECT_FALSE(givesWay(reader)) << "no batch since the reader opened the file";
    owner.RunBatchWrite([&] { owner.WritePage(3, page.data(), true); });
    reader.BeginOwnedRead();
    reader.EndOwnedRead();
    EXPECT_TRUE(givesWay(reader)) << "the owner's batch";
  }
}

TEST_F(DiskPageFile, TheDatabaseLockNestsAndKeepsOthersOut) {
  CreateDatabase();
  TLDBDiskPageFile first;
  TLDBDiskPageFile second;
  Open(first);
  Open(second);
  EXPECT_TRUE(first.LockDatabase());
  EXPECT_TRUE(first.LockDatabase());
  EXPECT_FALSE(second.LockDatabase());
  EXPECT_EQ(NativeErrorOf([&] { second.GetPageCount(); }), EngineError::DatabaseLocked);
  EXPECT_TRUE(first.UnlockDatabase());
  EXPECT_FALSE(second.LockDatabase()) << "still held once";
  EXPECT_TRUE(first.UnlockDatabase());
  EXPECT_TRUE(second.LockDatabase());
  EXPECT_TRUE(second.UnlockDatabase());
  EXPECT_FALSE(second.UnlockDatabase()) << "not held";
}

// A reader of an owned file that waits through the owner's batch for the database lock waits
// in line, its mark held where every opener of the file looks for it: the owner's next batch,
// asked for at once, finds the mark and lets the reader in first, however short the batch and
// however slow the reader is to wake. Asleep until the batch ended, unmarked, the reader would
// still be waking when the owner took the lock again.
TEST_F(DiskPageFile, AReaderOfAnOwnedFileWaitingThroughABatchReadsBeforeTheOwnersNext) {
  constexpr std::int64_t kReadersInLineByte = 0x7FFFFFFFFFFF0012;
  TLDBDiskPageFile owner;
  TLDBDiskPageFile reader;
  ASSERT_NO_FATAL_FAILURE(OpenOwnerAndReader(owner, reader));
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::atomic<bool> read{false};
    std::atomic<bool> failed{false};
    std::thread readerThread;
    bool inLine = false;
    owner.RunBatchWrite([&] {
      readerThread = std::thread([&] {
        try {
          reader.BeginOwnedRead();
          read = true;
          reader.EndOwnedRead();
        } catch (const ELDBException&) {
          failed = true;
        }
      });
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!(inLine = ByteHeld(kReadersInLineByte)) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    bool readFirst = false;
    owner.RunBatchWrite([&] { readFirst = read.load(); });
    readerThread.join();
    EXPECT_TRUE(inLine) << "the reader held no mark while it waited through the batch";
    EXPECT_FALSE(failed);
    EXPECT_TRUE(readFirst) << "the owner's next batch went before the reader that waited through its last";
  }
}

// Readers of an owned file share the database lock: a second reads while the first holds it.
// Each taking it whole, they would take turns, and readers of the file would get no more reads
// done together than one alone.
TEST_F(DiskPageFile, ReadersOfAnOwnedFileReadAtOnce) {
  CreateDatabase();
  TLDBDiskPageFile owner;
  TLDBDiskPageFile first;
  TLDBDiskPageFile second;
  Open(owner, {}, false);
  ASSERT_TRUE(Open(first, {}, false).readOnly);
  ASSERT_TRUE(Open(second, {}, false).readOnly);
  first.BeginOwnedRead();
  std::atomic<bool> read{false};
  std::thread secondReader([&] {
    second.BeginOwnedRead();
    read = true;
    second.EndOwnedRead();
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!read && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool readBeside = read;
  first.EndOwnedRead();
  secondReader.join();
  EXPECT_TRUE(readBeside) << "the second reader waited for the first";
  EXPECT_TRUE(owner.LockDatabase()) << "the readers left the lock held";
  owner.UnlockDatabase();
}

// Readers of an owned file may keep the shared database lock without a break between them: the
// owner's change outside a batch (a page freed) marks itself waiting, the readers step back, and
// it goes ahead of their next reads. Trying again now and then, it would find the lock free only
// in a gap between two readers, which may never come.
TEST_F(DiskPageFile, AnOwnersChangeOutsideABatchGoesAheadOfReadersThatShareTheLock) {
  constexpr std::int64_t kWriterWaitingByte = 0x7FFFFFFFFFFF0011;
  TLDBDiskPageFile owner;
  TLDBDiskPageFile reader;
  ASSERT_NO_FATAL_FAILURE(OpenOwnerAndReader(owner, reader));
  reader.BeginOwnedRead();
  std::atomic<bool> freed{false};
  std::thread change([&] {
    owner.RemovePage(4);
    freed = true;
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool marked = false;
  while (!(marked = ByteHeld(kWriterWaitingByte)) && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(freed) << "the change took the lock the reader holds";
  reader.EndOwnedRead();
  change.join();
  EXPECT_TRUE(marked) << "the owner waited for the reader without marking itself waiting";
  EXPECT_TRUE(freed);
}

// The owner of a file takes the database lock only once its batch's journal is synced: a reader
// reads through that sync, finds the file as the last batch left it, and does not take the
// journal beside it for one left by a writer gone mid-commit. Once the batch has ended, the
// reader learns of it.
TEST_F(DiskPageFile, AReaderOfAnOwnedFileReadsWhileTheOwnersJournalIsSynced) {
  TLDBDiskPageFile owner;
  TLDBDiskPageFile reader;
  ASSERT_NO_FATAL_FAILURE(OpenOwnerAndReader(owner, reader));
  Bytes before = PageOfText("before");
  Bytes after = PageOfText("after");
  owner.RunBatchWrite([&] { owner.WritePage(3, before.data(), true); });
  reader.BeginOwnedRead();
  reader.EndOwnedRead();

  const std::string journal = TLDBRollbackJournal::PathFor(path_);
  bool synced = false;
  bool lockFree = false;
  Bytes readInSync(kPageSize);
  SetFileWriteObserver([&](const FileWrite& write) {
    if (synced || write.What != FileWrite::Kind::Sync || write.Path != journal) return;
    synced = true;
    // Tried without waiting: a lock the owner held would keep the read waiting for it.
    lockFree = reader.LockDatabase();
    if (!lockFree) return;
    reader.UnlockDatabase();
    EXPECT_FALSE(reader.BeginOwnedRead());
    reader.ReadPage(3, readInSync.data());
    reader.EndOwnedRead();
  });
  owner.RunBatchWrite([&] { owner.WritePage(3, after.data(), true); }, {3});
  SetFileWriteObserver({});
  ASSERT_TRUE(synced);
  EXPECT_TRUE(lockFree) << "the owner held the database lock while its journal was synced";
  if (lockFree) {
    EXPECT_EQ(Bytes(readInSync.begin() + kPageHeaderSize, readInSync.end()),
              Bytes(before.begin() + kPageHeaderSize, before.end()));
  }
  Bytes readAfter(kPageSize);
  EXPECT_TRUE(reader.BeginOwnedRead()) << "the batch that ended was not noticed";
  reader.ReadPage(3, readAfter.data());
  reader.EndOwnedRead();
  EXPECT_EQ(Bytes(readAfter.begin() + kPageHeaderSize, readAfter.end()),
            Bytes(after.begin() + kPageHeaderSize, after.end()));
}

// A program sharing a file looks for a journal left by a dead writer before each settled read:
// while the journal stays as the last read of its header found it (long enough after its last
// change), the look reads the header no more; a batch a writer then leaves in it, however soon
// after the last look, is found and undone.
TEST_F(DiskPageFile, ASettledReadReadsTheJournalsHeaderOnlyOnceTheJournalChanged) {
  CreateDatabase({}, 6);
  TLDBDiskPageFile writer;
  TLDBDiskPageFile survivor;
  Open(writer);
  Open(survivor);
  Bytes committed = PageOfText("committed");
  writer.RunBatchWrite([&] { writer.WritePage(3, committed.data(), true); });
  const std::string journal = TLDBRollbackJournal::PathFor(path_);
  ASSERT_TRUE(std::filesystem::exists(journal)) << "the writer keeps its emptied journal";
  // Well past the journal's last change, whatever the system's clock tick.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int headerReads = 0;
  SetFileWriteObserver([&](const FileWrite& write) {
    if (write.Path == journal && write.What == FileWrite::Kind::Look) ++headerReads;
  });
  for (int read = 0; read < 10; ++read) ASSERT_TRUE(survivor.ReadSettledChangeCounter());
  SetFileWriteObserver({});
  EXPECT_EQ(headerReads, 1);

  int toldOfPutBacks = 0;
  survivor.TellWhenPutBack([&] { ++toldOfPutBacks; });
  ASSERT_NO_FATAL_FAILURE(RunWriterDyingInItsBatch());
  survivor.ReadSettledChangeCounter();
  EXPECT_EQ(toldOfPutBacks, 1) << "the batch left in the journal was not found";
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path_));
  Bytes read(kPageSize);
  ASSERT_TRUE(survivor.ReadPage(3, read.data()));
  EXPECT_EQ(Bytes(read.begin() + kPageHeaderSize, read.end()),
            Bytes(committed.begin() + kPageHeaderSize, committed.end()));
}

// A reader of an owned file looks at the journal beside it before each of its reads, through
// the journal it found at its first look: the looks after it open nothing by the journal's name
// and look nothing up. A journal the last writer removed, and one a writer gone mid-commit then
// left in its place, is found by its name again.
TEST_F(DiskPageFile, AReaderOfAnOwnedFileLooksAtTheJournalThroughTheFileItFound) {
  TLDBDiskPageFile owner;
  TLDBDiskPageFile reader;
  ASSERT_NO_FATAL_FAILURE(OpenOwnerAndReader(owner, reader));
  Bytes page = PageOfText("page");
  owner.RunBatchWrite([&] { owner.WritePage(3, page.data(), true); });
  const std::string journal = TLDBRollbackJournal::PathFor(path_);
  ASSERT_TRUE(std::filesystem::exists(journal));
  reader.BeginOwnedRead();
  reader.EndOwnedRead();

  int walks = 0;
  SetFileWriteObserver([&](const FileWrite& write) {
    if (write.Path == journal && (write.What == FileWrite::Kind::Open || write.What == FileWrite::Kind::LookUp))
      ++walks;
  });
  for (int read = 0; read < 10; ++read) {
    reader.BeginOwnedRead();
    reader.EndOwnedRead();
  }
  SetFileWriteObserver({});
  EXPECT_EQ(walks, 0);

  owner.CloseDatabase();
  ASSERT_FALSE(std::filesystem::exists(journal)) << "the last writer removes the emptied journal";
  WriteFileBytes(journal, Bytes(kPageSize, 0x5A));
  EXPECT_EQ(NativeErrorOf([&] { reader.BeginOwnedRead(); }), EngineError::DatabaseFileLeftMidCommit)
      << "the journal left in place of the removed one was not found";
}

// Of a file shared with other programs, a writer that dies inside its batch leaves its journal
// live and its pages partly written, and its locks go with it: the first program to meet the
// journal undoes the batch under the database lock, before it reads anything, whether it reads
// settled, changes the file outside a batch or begins a batch (which then writes nothing, and
// raises: what it was to write may have been read from the batch undone). A reader that may
// not write the file cannot undo the batch and is refused. The dead writer is a forked process
// that ends right after its page write.
TEST_F(DiskPageFile, TheFirstToMeetTheBatchOfAWriterThatDiedUndoesItBeforeReading) {
  struct Meeting {
    const char* name;
    std::function<void(TLDBDiskPageFile& survivor, TLDBDiskPageFile& reader)> meet;
    std::int32_t error;  // raised by the meeting, or 0
  };
  Bytes ownPage = PageOfText("survivor's");
  const std::vector<Meeting> meetings = {
      {"a settled read", [](TLDBDiskPageFile& survivor, TLDBDiskPageFile&) { survivor.ReadSettledChangeCounter(); }, 0},
      {"an allocation", [](TLDBDiskPageFile& survivor, TLDBDiskPageFile&) { survivor.AllocatePage(); }, 0},
      {"a batch",
       [&](TLDBDiskPageFile& survivor, TLDBDiskPageFile&) {
         survivor.RunBatchWrite([&] { survivor.WritePage(4, ownPage.data(), true); });
       },
       static_cast<std::int32_t>(EngineError::CommitOverUndoneBatch)},
      {"a read-only reader's settled read",
       [](TLDBDiskPageFile&, TLDBDiskPageFile& reader) { reader.ReadSettledChangeCounter(); },
       static_cast<std::int32_t>(EngineError::DatabaseFileLeftMidCommit)},
  };
  for (const Meeting& meeting : meetings) {
    SCOPED_TRACE(meeting.name);
    CreateDatabase({}, 6);
    Bytes committed = PageOfText("committed");
    {
      TLDBDiskPageFile creator;
      Open(creator);
      creator.RunBatchWrite([&] {
        creator.WritePage(3, committed.data(), true);
        creator.WritePage(4, committed.data(), true);
      });
    }
    const Bytes before = ReadFileBytes(path_);
    TLDBDiskPageFile survivor;
    TLDBDiskPageFile reader;
    Open(survivor);
    int survivorToldOfPutBacks = 0;
    survivor.TellWhenPutBack([&] { ++survivorToldOfPutBacks; });
    ASSERT_TRUE(Open(reader, {}, true, false, true).readOnly);
    ASSERT_NO_FATAL_FAILURE(RunWriterDyingInItsBatch());

    EXPECT_EQ(NativeErrorOf([&] { meeting.meet(survivor, reader); }), meeting.error);
    const bool undone = meeting.error != static_cast<std::int32_t>(EngineError::DatabaseFileLeftMidCommit);
    EXPECT_EQ(TLDBRollbackJournal::LeftOver(path_), !undone);
    EXPECT_EQ(survivorToldOfPutBacks, undone ? 1 : 0);
    if (!undone) {
      survivor.ReadSettledChangeCounter();
      EXPECT_EQ(survivorToldOfPutBacks, 1);
    }
    // The pages of the batches as the last that ended left them, change counters and all.
    const Bytes after = ReadFileBytes(path_);
    const auto pages = [](const Bytes& file) {
      return Bytes(file.begin() + kPage0 + 3 * kPageSize, file.begin() + kPage0 + 5 * kPageSize);
    };
    EXPECT_EQ(pages(after), pages(before));
    Bytes read(kPageSize);
    ASSERT_TRUE(survivor.ReadPage(3, read.data()));
    EXPECT_EQ(Bytes(read.begin() + kPageHeaderSize, read.end()),
              Bytes(committed.begin() + kPageHeaderSize, committed.end()));
    survivor.CloseDatabase();
    reader.CloseDatabase();
    std::filesystem::remove(path_);
  }
}

}  // namespace
}  // namespace ldb
