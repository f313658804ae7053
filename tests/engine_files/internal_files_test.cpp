/*
 * Exercises internal files inside a real database file: where their bytes land on disk, and how
 * byte locks, session slots and table locks behave between several openers. The fixtures create an
 * encrypted database, then open it again through one or more disk page files; the internal file
 * objects work on top of those. Layout is checked by reading the raw file beside the engine,
 * locking by letting one opener try what another holds. An internal file has to be created or
 * opened before use, and other objects reach it through its start page.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "dbengine/storage/file/active_sessions_file.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/internal_db_direct_access_file.h"
#include "dbengine/storage/file/internal_file_header.h"
#include "dbengine/storage/file/table_locks_file.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::MessageOf;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;
using test_support::kPage0;
using test_support::kPageSize;


// Gives each test a fresh encrypted database, closed after creation and opened again for multiple
// users through file_.
class InternalFiles : public test_support::EngineFilesTest {
protected:
  void SetUp() override {
    EngineFilesTest::SetUp();
    file_.CreateDatabase(path_, {"pw", kCipherRijndael128}, 8, kPageSize);
    file_.CloseDatabase();
    OpenShared(file_);
  }

  // Every opener uses the same path and password, so further page files see the same database. The
  // two flags are handed over because the call takes them; their values are not looked at.
  void OpenShared(TLDBDiskPageFile& file, bool multiUser = true) {
    bool needsRepair = false;
    bool readOnly = false;
    file.OpenDatabase(path_, {"pw", kCipherRijndael128}, multiUser, false, needsRepair, readOnly);
  }

  // Reads the file itself, not a page held by the engine. The offset counts from the start of the
  // page, page header included, and the page number is widened before multiplying so that the
  // product cannot overflow 32 bits.
  std::uint8_t ByteOnDisk(std::int32_t page, std::int32_t offset) {
    return ReadFileBytes(path_)[kPage0 + static_cast<std::int64_t>(page) * kPageSize + offset];
  }

  TLDBDiskPageFile file_;
};

TEST_F(InternalFiles, ContentsStartAfterTheInternalFileHeaderAndContinueInTheNextPage) {
  TLDBInternalDBDirectAccessFile file(file_, PageType::TableLocks);
  file.Create(6000);
  const std::int32_t first = file.StartPage();
  const Bytes content = ReadFileBytes(path_);
  // The internal file header sits directly behind the page header of the first page. 6000 is
  // 0x1770, stored as 0x70, 0x17. The uncompressed size stays 0 in a file created for direct
  // access.
  const Bytes header(content.begin() + kPage0 + first * kPageSize + kPageHeaderSize,
                     content.begin() + kPage0 + first * kPageSize + kPageHeaderSize + 10);
  EXPECT_EQ(header, (Bytes{10, 0x70, 0x17, 0, 0, 0, 0, 0, 0, 0})) << "header size 10, size 6000, no compression";
  EXPECT_EQ(InternalFileHeader::PagesForSize(6000, 4056), 2);
  EXPECT_EQ(InternalFileHeader::PagesForSize(0, 4056), 1);
  EXPECT_EQ(InternalFileHeader::PagesForSize(4046, 4056), 1);
  EXPECT_EQ(InternalFileHeader::PagesForSize(4047, 4056), 2);

  const std::uint8_t marker = 0x5A;
  file.DirectWriteBuffer(&marker, 1, 4046);
  // The page header holds the number of the next page at offset 10. Following it, rather than
  // assuming first + 1, keeps the test valid wherever the second page was allocated.
  const std::int32_t second = LoadLE<std::int32_t>(ReadFileBytes(path_).data() + kPage0 + first * kPageSize + 10);
  EXPECT_EQ(ByteOnDisk(second, kPageHeaderSize), marker) << "contents byte 4046 is the first of the second page";

  // The record-lock slot of slot 174 of 500 (positions 4044 to 4049) spans both pages.
  const Bytes record = {1, 2, 3, 4, 5, 6};
  // With 500 slots the records start at 6 * 500 = 3000, and slot 174 adds 1044, giving 4044. Bytes
  // 1 and 2 fill the end of the first page; 3 to 6 go to the start of the second, where 3 replaces
  // the marker.
  file.DirectWriteBuffer(record.data(), 6, 4044);
  EXPECT_EQ(ByteOnDisk(first, kPageSize - 2), 1);
  EXPECT_EQ(ByteOnDisk(first, kPageSize - 1), 2);
  EXPECT_EQ(ByteOnDisk(second, kPageHeaderSize + 3), 6);
  Bytes back(6);
  // A second object knows only the start page, so it has to get the size from the stored header
  // and the second page from the chain.
  TLDBInternalDBDirectAccessFile reopened(file_, PageType::TableLocks);
  reopened.Open(first);
  reopened.DirectReadBuffer(back.data(), 6, 4044);
  EXPECT_EQ(back, record);
  EXPECT_EQ(reopened.GetSize(), 6000);
}

TEST_F(InternalFiles, DirectFilePagesAreStoredPlainInAnEncryptedDatabase) {
  TLDBInternalDBDirectAccessFile file(file_, PageType::ActiveSessionList);
  file.Create(100);
  // The header length and the low byte of the size can be read straight from disk, although the
  // database was created with a cipher.
  EXPECT_EQ(ByteOnDisk(file.StartPage(), kPageHeaderSize), 10);
  EXPECT_EQ(ByteOnDisk(file.StartPage(), kPageHeaderSize + 1), 100);
}

TEST_F(InternalFiles, DirectFileErrors) {
  TLDBInternalDBDirectAccessFile file(file_, PageType::ActiveSessionList);
  Bytes buffer(10);
  // Each of these calls needs an open file, and the error message has to name the method that was
  // refused.
  const std::vector<std::pair<const char*, std::function<void()>>> closed = {
      {"GetSize", [&] { file.GetSize(); }},
      {"DirectReadBuffer", [&] { file.DirectReadBuffer(buffer.data(), 1, 0); }},
      {"DirectWriteBuffer", [&] { file.DirectWriteBuffer(buffer.data(), 1, 0); }},
      {"LockFile", [&] { file.LockFile(); }},
      {"IsRegionLocked", [&] { file.IsRegionLocked(0, 1); }},
  };
  for (const auto& [name, work] : closed) {
    EXPECT_EQ(NativeErrorOf(work), EngineError::InternalFileClosed) << name;
    EXPECT_NE(MessageOf(work).find(std::string("(") + name + ") on closed internal file"), std::string::npos) << name;
  }
  file.Create(100);
  EXPECT_EQ(NativeErrorOf([&] { file.Create(100); }), EngineError::InternalFileAlreadyExists);
  // 95 + 10 passes the end at 100. Writing and reading report this with different codes.
  EXPECT_EQ(NativeErrorOf([&] { file.DirectWriteBuffer(buffer.data(), 10, 95); }),
            EngineError::WriteBeyondInternalFileEnd);
  EXPECT_EQ(NativeErrorOf([&] { file.DirectReadBuffer(buffer.data(), 10, 95); }),
            EngineError::SeekBeyondInternalFileEnd);
  EXPECT_EQ(NativeErrorOf([&] { file.LockByte(101); }), EngineError::SeekBeyondInternalFileEnd);
  // A write that ends exactly at the size, 90 + 10 = 100, is allowed.
  EXPECT_EQ(NativeErrorOf([&] { file.DirectWriteBuffer(buffer.data(), 10, 90); }), 0);

  TLDBInternalDBDirectAccessFile wrongType(file_, PageType::TableLocks);
  EXPECT_EQ(NativeErrorOf([&] { wrongType.Open(file.StartPage()); }), EngineError::WrongPageType);
  // A refused Open leaves the object closed, not half attached to the page.
  EXPECT_FALSE(wrongType.IsOpen());
}

TEST_F(InternalFiles, DeletingADirectFileGivesItsPagesBack) {
  TLDBInternalDBDirectAccessFile file(file_, PageType::TableLocks);
  file.Create(6000);
  const std::int32_t first = file.StartPage();
  file.Delete();
  EXPECT_FALSE(file.IsOpen());
  // A freed page is recognised by a special change counter, and the next file created starts on
  // that same page.
  EXPECT_EQ(file_.ReadPageChangeCounter(first), kFreedPageChangeCounter);
  TLDBInternalDBDirectAccessFile again(file_, PageType::TableLocks);
  again.Create(6000);
  EXPECT_EQ(again.StartPage(), first);
}

// A locks file of two pages, and the same file as a second opener of the database sees it.
class TwoPageLocksFile : public InternalFiles {
protected:
  // The file must exist before the second opener can open it by its start page.
  void SetUp() override {
    InternalFiles::SetUp();
    locks_.Create(6000);
    OpenShared(secondOpener_);
    seen_.Open(locks_.StartPage());
  }

  TLDBInternalDBDirectAccessFile locks_{file_, PageType::TableLocks};
  // Declared before seen_, which is constructed from it: members are initialised in the order of
  // declaration. Both openers live in one process and still exclude each other, so a lock belongs
  // to the opener and not to the process.
  TLDBDiskPageFile secondOpener_;
  TLDBInternalDBDirectAccessFile seen_{secondOpener_, PageType::TableLocks};
};

TEST_F(TwoPageLocksFile, RegionLocksAreTestedPageByPage) {
  EXPECT_FALSE(seen_.IsRegionLocked(4000, 100));
  // The second page begins at contents byte 4046, so the region 4000 to 4099 crosses the boundary
  // and 4090 lies behind it.
  EXPECT_TRUE(locks_.LockByte(4090));
  EXPECT_TRUE(seen_.IsRegionLocked(4000, 100)) << "a byte in the second page";
  // This region ends at 4089, one byte before the held one. An empty region counts as unlocked.
  EXPECT_FALSE(seen_.IsRegionLocked(4000, 90));
  EXPECT_FALSE(seen_.IsRegionLocked(4000, 0));
  EXPECT_TRUE(seen_.IsByteLocked(4090));
  // The file lock is separate from the byte locks: byte 4090 stays held throughout, yet the second
  // opener gets the file lock as soon as it is released.
  EXPECT_TRUE(locks_.LockFile());
  EXPECT_FALSE(seen_.LockFile());
  EXPECT_TRUE(locks_.UnlockFile());
  EXPECT_TRUE(seen_.LockFile());
}

TEST_F(TwoPageLocksFile, RegionsAreLockedPageByPageAndAllOrNothing) {
  ASSERT_TRUE(seen_.LockByte(4090));
  // The region covers 3000 to 4999 and is split at 4046. The part in the first page is free, so it
  // has to be given back when the second part is refused.
  EXPECT_FALSE(locks_.LockRegion(3000, 2000)) << "a byte of the second page is held";
  EXPECT_TRUE(seen_.LockByte(3000)) << "the refused region keeps no part of the first page";
  ASSERT_TRUE(seen_.UnlockByte(3000));
  ASSERT_TRUE(seen_.UnlockByte(4090));

  ASSERT_TRUE(locks_.LockRegion(3000, 2000));
  // The first byte, one in the second page and the last byte are held, while the neighbours 2999
  // and 5000 are not, so the split neither loses nor adds a byte.
  for (const std::int32_t byte : {3000, 4090, 4999}) EXPECT_FALSE(seen_.LockByte(byte)) << byte;
  for (const std::int32_t byte : {2999, 5000}) {
    EXPECT_TRUE(seen_.LockByte(byte)) << byte;
    EXPECT_TRUE(seen_.UnlockByte(byte)) << byte;
  }
  EXPECT_FALSE(locks_.LockByte(4090)) << "its own holder cannot take a byte of it again";
  EXPECT_TRUE(locks_.UnlockRegion(3000, 2000));
  EXPECT_FALSE(locks_.UnlockRegion(3000, 2000)) << "a region no longer held";
  EXPECT_TRUE(seen_.LockByte(4090));
}

// Adds a sessions file with three slots and closes the database again, so that each test decides
// who opens it and in which mode. start_ is the page by which the openers find the file.
class SessionsFile : public InternalFiles {
protected:
  void SetUp() override {
    InternalFiles::SetUp();
    TLDBActiveSessionsFile sessions(file_);
    start_ = sessions.Create(3);
    file_.CloseDatabase();
  }
  std::int32_t start_ = -1;
};

TEST_F(SessionsFile, EachMultiUserSessionHoldsTheFirstFreeSlot) {
  TLDBDiskPageFile a;
  TLDBDiskPageFile b;
  TLDBDiskPageFile c;
  TLDBDiskPageFile d;
  OpenShared(a);
  OpenShared(b);
  OpenShared(c);
  OpenShared(d);
  TLDBActiveSessionsFile first(a);
  TLDBActiveSessionsFile second(b);
  TLDBActiveSessionsFile third(c);
  TLDBActiveSessionsFile fourth(d);
  // Opening the sessions file takes no slot. Only ConnectSession does, so four openers can attach
  // to three slots.
  for (TLDBActiveSessionsFile* sessions : {&first, &second, &third, &fourth}) sessions->Open(start_);
  EXPECT_EQ(first.SlotCount(), 3);
  EXPECT_EQ(first.ConnectSession(), 0);
  EXPECT_EQ(second.ConnectSession(), 1);
  EXPECT_EQ(third.ConnectSession(), 2);
  EXPECT_EQ(NativeErrorOf([&] { fourth.ConnectSession(); }), EngineError::TooManySessions);
  first.DisconnectSession(0);
  // The slot given up is reused: the search starts from slot 0 each time.
  EXPECT_EQ(fourth.ConnectSession(), 0);
  // The second session holds slot 1. Slot 0 now belongs to the fourth, and a session can release
  // only what it holds itself.
  EXPECT_EQ(NativeErrorOf([&] { second.DisconnectSession(0); }), EngineError::CannotDisconnectSession)
      << "a slot the session does not hold";
}

TEST_F(SessionsFile, ASingleUserOpenerHoldsEverySlot) {
  TLDBDiskPageFile single;
  OpenShared(single, false);
  TLDBActiveSessionsFile singleSessions(single);
  singleSessions.Open(start_);
  // The 0 returned here is no claim on slot 0. A single-user opener keeps others out only by
  // LockAllSessions.
  EXPECT_EQ(singleSessions.ConnectSession(), 0) << "no slot lock in a single-user database";
  ASSERT_TRUE(singleSessions.LockAllSessions());

  TLDBDiskPageFile multi;
  OpenShared(multi);
  TLDBActiveSessionsFile multiSessions(multi);
  multiSessions.Open(start_);
  EXPECT_EQ(NativeErrorOf([&] { multiSessions.ConnectSession(); }), EngineError::TooManySessions);

  singleSessions.UnlockAllSessions();
  EXPECT_EQ(multiSessions.ConnectSession(), 0);
  TLDBDiskPageFile late;
  OpenShared(late, false);
  TLDBActiveSessionsFile lateSessions(late);
  lateSessions.Open(start_);
  // The multi-user session still holds slot 0, and one held slot is enough to refuse the whole
  // set.
  EXPECT_FALSE(lateSessions.LockAllSessions()) << "someone uses the database: the single-user opener reads only";
  // Slot 0 is still taken by this opener's first connection, so the next free one is 1. Had the
  // refused attempt kept slot 1, the answer would differ.
  EXPECT_EQ(multiSessions.ConnectSession(), 1) << "the failed attempt took no slot";
}

TEST_F(InternalFiles, ASingleUserOpenerHoldsEverySlotOfASessionsFileOverTwoPages) {
  // One byte per slot makes 6000 slots cross into a second page, which the three-slot file of the
  // other tests never does.
  const std::int32_t start = TLDBActiveSessionsFile(file_).Create(6000);
  TLDBDiskPageFile single;
  TLDBDiskPageFile multi;
  OpenShared(single, false);
  OpenShared(multi);
  TLDBActiveSessionsFile singleSessions(single);
  TLDBActiveSessionsFile multiSessions(multi);
  singleSessions.Open(start);
  multiSessions.Open(start);
  // A session's slot byte on the second page, as any program holds its slot.
  TLDBInternalDBDirectAccessFile slots(multi, PageType::ActiveSessionList);
  slots.Open(start);
  // Slot 5999 is the last one, so the first page is entirely free when LockAllSessions meets the
  // conflict.
  ASSERT_TRUE(slots.LockByte(5999));
  EXPECT_FALSE(singleSessions.LockAllSessions());
  EXPECT_EQ(multiSessions.ConnectSession(), 0) << "the refused attempt holds no slot of the first page";
  // Both slots must be free before the next attempt, as either would refuse it.
  multiSessions.DisconnectSession(0);
  ASSERT_TRUE(slots.UnlockByte(5999));

  ASSERT_TRUE(singleSessions.LockAllSessions());
  EXPECT_EQ(NativeErrorOf([&] { multiSessions.ConnectSession(); }), EngineError::TooManySessions);
  EXPECT_FALSE(slots.LockByte(5999)) << "a slot of the second page";
  singleSessions.UnlockAllSessions();
  EXPECT_TRUE(slots.LockByte(5999));
  EXPECT_EQ(multiSessions.ConnectSession(), 0);
}

TEST_F(SessionsFile, AnotherProcessGetsTheNextSlot) {
  TLDBDiskPageFile mine;
  OpenShared(mine);
  TLDBActiveSessionsFile sessions(mine);
  sessions.Open(start_);
  ASSERT_EQ(sessions.ConnectSession(), 0);
  // Runs a session in a child process and returns the slot it got through the exit status, or -1
  // if the child did not exit normally. The child opens the database for itself instead of using
  // the parent's objects.
  const auto slotOfChild = [&] {
    const pid_t child = ::fork();
    if (child == 0) {
      TLDBDiskPageFile theirs;
      OpenShared(theirs);
      TLDBActiveSessionsFile childSessions(theirs);
      childSessions.Open(start_);
      // The child does not disconnect first. Its slot is freed by the end of the process, which is
      // why the second child gets slot 1 again.
      testsupport::EndChild(childSessions.ConnectSession());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(slotOfChild(), 1);
  EXPECT_EQ(slotOfChild(), 1) << "the ended process's slot is free again";
  // Once the parent gives up slot 0, a child finds that one first.
  sessions.DisconnectSession(0);
  EXPECT_EQ(slotOfChild(), 0);
}

TEST_F(InternalFiles, TableLocksFileSizeAndPositions) {
  TLDBTableLocksFile hundred(file_);
  hundred.Create(100);
  EXPECT_EQ(hundred.SlotCount(), 100);
  TLDBInternalDBDirectAccessFile raw(file_, PageType::TableLocks);
  raw.Open(hundred.GetStartPageNo());
  // A locks file takes 12 bytes per slot, so 100 slots make 1200.
  EXPECT_EQ(raw.GetSize(), 1200);

  ASSERT_TRUE(hundred.LockRecordSlot(7, RecordID{0x01020304, 0x0506}));
  Bytes stored(6);
  // The records begin at 6 * slots, six bytes each, so slot 7 is at 600 + 42 = 642. A record is a
  // four-byte and a two-byte number, both little-endian.
  raw.DirectReadBuffer(stored.data(), 6, 6 * 100 + 6 * 7);
  EXPECT_EQ(stored, (Bytes{4, 3, 2, 1, 6, 5}));
  // The byte at 5 * slots + slot, here 507, is locked along with the record. raw shares its page
  // file with hundred, so the test also reports locks held by the same opener.
  EXPECT_TRUE(raw.IsByteLocked(5 * 100 + 7));
  EXPECT_TRUE(hundred.LockTableByte(7, TableLockType::WriteLock));
  EXPECT_TRUE(raw.IsByteLocked(4 * 100 + 7));
  // The write lock on slot 7 keeps out an exclusive lock on that slot, even for the object that
  // holds it.
  EXPECT_FALSE(hundred.LockTableByte(7, TableLockType::ExclusiveLock));
  // Slots run from 0 to 99, so the slot count itself is already out of range.
  EXPECT_EQ(NativeErrorOf([&] { hundred.LockTableByte(100, TableLockType::ReadLock); }),
            EngineError::TableLockSlotUnavailable);

  TLDBTableLocksFile closed(file_);
  // On a closed locks file each method has its own code. GetStartPageNo uses the one named for the
  // sessions file.
  EXPECT_EQ(NativeErrorOf([&] { closed.GetStartPageNo(); }), EngineError::SessionsFileNotOpen);
  EXPECT_EQ(NativeErrorOf([&] { closed.LockTableByte(0, TableLockType::ReadLock); }),
            EngineError::LocksFileClosedToLockTable);
  EXPECT_EQ(NativeErrorOf([&] { closed.IsLockedByOthers(0, TableLockType::ReadLock); }),
            EngineError::LocksFileClosedToTestTableLock);
}

}  // namespace
}  // namespace ldb
