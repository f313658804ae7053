/*
 * Runs TLDBDatabaseFile against real files and compares its results, error numbers, messages and
 * the bytes on disk with what each test expects. The early tests cover opening, sharing, reading,
 * writing and resizing, followed by the search for a database header. The later ones lock byte
 * ranges through two handles on one file, or from a forked process, and check both what the holder
 * records and what another opener sees. Many tests walk a table of cases and build new handles
 * inside the loop, so that no lock or open state passes from one case to the next.
 */
#include "dbengine/storage/file/database_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "dbengine/storage/file/database_file_header.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::MessageOf;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr std::uint8_t kRead = TLDBDatabaseFile::kAccessRead;
constexpr std::uint8_t kReadWrite = TLDBDatabaseFile::kAccessReadWrite;
constexpr std::uint8_t kShareNone = TLDBDatabaseFile::kShareExclusive;
constexpr std::uint8_t kShareAll = TLDBDatabaseFile::kShareReadWrite;
constexpr std::uint8_t kShareRead = TLDBDatabaseFile::kShareRead;

class DatabaseFile : public test_support::EngineFilesTest {
protected:
  // Every call uses the same file name, so a test that calls it in a loop writes over the file of
  // the case before. The handles of that case must be gone by then, which is why loops declare
  // them in their bodies.
  std::string MakeFile(const Bytes& bytes) {
    const std::string path = PathOf("file.ldb");
    WriteFileBytes(path, bytes);
    return path;
  }
  // A new file of 100 bytes, open in each of `files` for reading and writing, shared with
  // every other opener: handles of several holders of its byte locks.
  void OpenSharedFile(std::initializer_list<TLDBDatabaseFile*> files) {
    const std::string path = MakeFile(Bytes(100));
    for (TLDBDatabaseFile* file : files) file->OpenFile(path, kReadWrite, kShareAll);
  }
};

TEST_F(DatabaseFile, OperationsRefusedInTheWrongState) {
  TLDBDatabaseFile file;
  char buffer[4];
  // The name is the one the message is expected to carry, not always the method called:
  // WriteBuffer on a closed file is refused under the name Seek.
  const std::vector<std::pair<const char*, std::function<void()>>> closedOperations = {
      {"Seek", [&] { file.Seek(0); }},
      {"GetSize", [&] { file.GetSize(); }},
      {"SetSize", [&] { file.SetSize(0); }},
      {"ReadBuffer", [&] { file.TryReadBuffer(buffer, 0, 4); }},
      {"Seek", [&] { file.WriteBuffer(buffer, EngineError::CannotWritePageBytes, 0, 4); }},
      {"LockByte", [&] { file.LockByte(TLDBFileRange::Byte(0)); }},
      {"CloseFile", [&] { file.CloseFile(); }},
  };
  for (const auto& [name, work] : closedOperations) {
    // The work runs twice, here for the text and below for the number. That is possible because a
    // refused operation leaves the file closed, so the second run meets the same state.
    const std::string message = MessageOf(work);
    EXPECT_NE(message.find(std::string("Cannot perform this operation (") + name + ") on a closed file"), std::string::npos)
        << message;
    EXPECT_EQ(NativeErrorOf(work), EngineError::FileClosed) << name;
  }
  // CreateFile leaves the handle open, so the next two calls are refused for the handle's own
  // state, whether they name another file or the one it already has.
  file.CreateFile(PathOf("a.ldb"));
  EXPECT_EQ(NativeErrorOf([&] { file.CreateFile(PathOf("b.ldb")); }), EngineError::FileOpen);
  EXPECT_EQ(NativeErrorOf([&] { file.OpenFile(PathOf("a.ldb"), kRead, kShareAll); }), EngineError::FileOpen);
}

TEST_F(DatabaseFile, BadArgumentsToCreateAndOpen) {
  // One handle serves all the refused calls. Had any of them left it open, the next would report
  // FileOpen instead of the expected error.
  TLDBDatabaseFile file;
  EXPECT_EQ(NativeErrorOf([&] { file.CreateFile(""); }), EngineError::BlankFileName);
  EXPECT_EQ(NativeErrorOf([&] { file.CreateFile("   "); }), EngineError::BlankFileName);
  // The file has to exist here, so that the two refusals that follow can come from the bad mode
  // values and not from a missing file.
  const std::string path = MakeFile(Bytes(10));
  EXPECT_EQ(NativeErrorOf([&] { file.OpenFile(path, 2, kShareAll); }), EngineError::UnknownAccessMode);
  EXPECT_EQ(NativeErrorOf([&] { file.OpenFile(path, kRead, 3); }), EngineError::UnknownShareMode);
  EXPECT_EQ(NativeErrorOf([&] { file.OpenFile(PathOf("missing.ldb"), kRead, kShareAll); }),
            EngineError::CannotOpenFile);
  EXPECT_FALSE(file.IsOpened());
}

struct ShareCase {
  const char* name;
  std::uint8_t firstAccess, firstShare, secondAccess, secondShare;
  bool secondAdmitted;
};

// Each case opens the file twice, and whether the second open succeeds depends on both sides: the
// first opener's share mode must allow the second's access, and the second's share mode must allow
// the access the first already has.
TEST_F(DatabaseFile, ShareModesKeepOtherOpenersOut) {
  const std::vector<ShareCase> cases = {
      {"exclusive keeps readers out", kReadWrite, kShareNone, kRead, kShareAll, false},
      {"exclusive reader keeps writers out", kRead, kShareNone, kReadWrite, kShareAll, false},
      {"two shared writers", kReadWrite, kShareAll, kReadWrite, kShareAll, true},
      {"shared for reading keeps writers out", kRead, kShareRead, kReadWrite, kShareAll, false},
      {"shared for reading lets readers in", kRead, kShareRead, kRead, kShareAll, true},
      {"opener that denies writing is kept out by a writer", kReadWrite, kShareAll, kRead, kShareRead, false},
      {"exclusive opener is kept out by any opener", kRead, kShareAll, kReadWrite, kShareNone, false},
  };
  const std::string path = MakeFile(Bytes(100));
  for (const ShareCase& c : cases) {
    TLDBDatabaseFile first;
    TLDBDatabaseFile second;
    first.OpenFile(path, c.firstAccess, c.firstShare);
    // An error number of 0 stands for an open that threw nothing.
    const std::int32_t error = NativeErrorOf([&] { second.OpenFile(path, c.secondAccess, c.secondShare); });
    EXPECT_EQ(error == 0, c.secondAdmitted) << c.name;
    EXPECT_EQ(second.IsOpened(), c.secondAdmitted) << c.name;
    if (!c.secondAdmitted) {
      EXPECT_EQ(error, EngineError::CannotOpenFile) << c.name;
      // The message is read from another attempt while the first opener still has the file, as the
      // error disappears once it closes.
      TLDBDatabaseFile again;
      EXPECT_NE(MessageOf([&] { again.OpenFile(path, c.secondAccess, c.secondShare); }).find("in use by another opener"),
                std::string::npos)
          << c.name;
    }
    first.CloseFile();
    // Once the first opener has gone, anyone may open the file.
    TLDBDatabaseFile third;
    // Tried for the refused cases alone, since an admitted second opener is still there and could
    // conflict. This open would also fail if one of the refused attempts had left a claim on the
    // file behind.
    if (!c.secondAdmitted) {
      EXPECT_NO_THROW(third.OpenFile(path, c.secondAccess, c.secondShare)) << c.name;
    }
  }
}

TEST_F(DatabaseFile, CreateReplacesAReadOnlyFileButNotOneInUse) {
  const std::string path = MakeFile(Bytes(50, 7));
  ::chmod(path.c_str(), 0444);
  {
    // The block ends this handle's life before the file is filled again and opened by the holder
    // below.
    TLDBDatabaseFile file;
    file.CreateFile(path);
    EXPECT_EQ(file.GetSize(), 0);
  }
  // The file is empty after the creation above. Filling it again lets the last check tell a
  // refused creation from one that emptied the file first.
  WriteFileBytes(path, Bytes(50, 7));
  TLDBDatabaseFile holder;
  // Even a holder that reads and shares everything prevents the creation, so replacing a file
  // needs it free of every opener.
  holder.OpenFile(path, kRead, kShareAll);
  TLDBDatabaseFile creator;
  EXPECT_EQ(NativeErrorOf([&] { creator.CreateFile(path); }), EngineError::CannotCreateFile);
  EXPECT_EQ(ReadFileBytes(path), Bytes(50, 7));
}

TEST_F(DatabaseFile, AReadThatRunsPastTheEndIsAFailedRead) {
  const std::string path = MakeFile(Bytes(100, 1));
  TLDBDatabaseFile file;
  file.OpenFile(path, kRead, kShareAll);
  Bytes buffer(50);
  // Bytes 50 to 99 end exactly at the file's end and can be read. The next read wants bytes 80 to
  // 129 of a file of 100; the 20 bytes that do exist do not make it a success.
  EXPECT_TRUE(file.TryReadBuffer(buffer.data(), 50, 50));
  EXPECT_FALSE(file.TryReadBuffer(buffer.data(), 80, 50));
  const std::string message =
      MessageOf([&] { file.ReadBuffer(buffer.data(), EngineError::CannotReadPageBytes, 80, 50); });
  EXPECT_NE(message.find("Cannot Read from file: '" + path + "' Position = 80, Count = 50"), std::string::npos) << message;
  EXPECT_NE(message.find("10474"), std::string::npos);
}

TEST_F(DatabaseFile, AFileOpenForReadingIsNotWritten) {
  const std::string path = MakeFile(Bytes(10, 1));
  TLDBDatabaseFile file;
  // The share mode allows others to write, so the refusals below come from the access this handle
  // asked for.
  file.OpenFile(path, kRead, kShareAll);
  const Bytes bytes(4, 9);
  EXPECT_EQ(NativeErrorOf([&] { file.WriteBuffer(bytes.data(), EngineError::CannotWritePageBytes, 0, 4); }),
            EngineError::CannotWritePageBytes);
  EXPECT_EQ(NativeErrorOf([&] { file.SetSize(0); }), EngineError::CannotTruncateFileToBytes);
  EXPECT_EQ(ReadFileBytes(path), Bytes(10, 1));
}

TEST_F(DatabaseFile, WritesLandAtTheirPositionWhereverTheFilePositionIs) {
  const std::string path = MakeFile(Bytes(10, 1));
  TLDBDatabaseFile file;
  file.OpenFile(path, kReadWrite, kShareAll);
  // Of ten ones, this turns bytes 6 to 8 into fives. The sevens then land at 12 and 13, leaving
  // zeros at 10 and 11, the eight lands at 0, and the write of no bytes at 3 changes nothing,
  // which gives 14 bytes.
  file.WriteBuffer(Bytes(3, 5).data(), EngineError::CannotWritePageBytes, 6, 3);
  // Puts the file position where no write is meant to go, so a write that followed it instead of
  // its own argument would show in the bytes.
  file.SetPosition(1);
  file.WriteBuffer(Bytes(2, 7).data(), EngineError::CannotWritePageBytes, 12,
                   2);  // past the end: the gap reads as zeros
  file.WriteBuffer(Bytes(1, 8).data(), EngineError::CannotWritePageBytes, 0, 1);
  file.WriteBuffer(Bytes().data(), EngineError::CannotWritePageBytes, 3, 0);
  EXPECT_EQ(ReadFileBytes(path), (Bytes{8, 1, 1, 1, 1, 1, 5, 5, 5, 1, 0, 0, 7, 7}));
  const std::string message =
      MessageOf([&] { file.WriteBuffer(Bytes(1, 9).data(), EngineError::CannotWritePages, -4, 1); });
  EXPECT_NE(message.find("Cannot Set File Position to -4"), std::string::npos) << message;
  file.CloseFile();
  file.OpenFile(path, kRead, kShareAll);
  file.SetPosition(2);
  // The position was set to 2, yet the message gives 5 in both of its position fields: the place
  // the write asked for. The size of 14 is what the writes above left.
  const std::string refused =
      MessageOf([&] { file.WriteBuffer(Bytes(4, 9).data(), EngineError::CannotWritePageBytes, 5, 4); });
  EXPECT_NE(refused.find("Cannot Write to file: '" + path + "' Position = 5, Count = 4, FilePosition = 5, FileSize = 14"),
            std::string::npos)
      << refused;
}

TEST_F(DatabaseFile, PartsWrittenTogetherLandOneAfterTheOtherAndFailAsOneWriteDoes) {
  const std::string path = MakeFile(Bytes(10, 1));
  TLDBDatabaseFile file;
  file.OpenFile(path, kReadWrite, kShareAll);
  Bytes first(3, 5);
  Bytes second(4, 6);
  // The entries point into the two vectors and own nothing, so both vectors must stay alive and
  // keep their size until the last write from them.
  const std::vector<iovec> parts = {{first.data(), first.size()}, {second.data(), second.size()}};
  // The fives take bytes 2 to 4 and the sixes 5 to 8, so the one at byte 9 survives. The second
  // call puts them at 12 to 14 and 15 to 18, and the file ends at 19 bytes.
  file.WriteBuffers(parts, EngineError::CannotWritePages, 2);
  file.WriteBuffers(parts, EngineError::CannotWritePages, 12);  // past the end: the gap reads as zeros
  EXPECT_EQ(ReadFileBytes(path), (Bytes{1, 1, 5, 5, 5, 6, 6, 6, 6, 1, 0, 0, 5, 5, 5, 6, 6, 6, 6}));
  file.CloseFile();
  file.OpenFile(path, kRead, kShareAll);
  // The failure is reported with the count of the first part, 3, and not with the 7 bytes of both
  // parts together.
  const std::string refused = MessageOf([&] { file.WriteBuffers(parts, EngineError::CannotWritePages, 5); });
  EXPECT_NE(refused.find("Cannot Write to file: '" + path + "' Position = 5, Count = 3"), std::string::npos) << refused;
  EXPECT_EQ(NativeErrorOf([&] { file.WriteBuffers(parts, EngineError::CannotWritePages, 5); }),
            EngineError::CannotWritePages);
  EXPECT_EQ(ReadFileBytes(path).size(), 19u);
}

TEST_F(DatabaseFile, SetSizeGrowsAndTruncates) {
  TLDBDatabaseFile file;
  file.CreateFile(PathOf("a.ldb"));
  file.SetSize(5000);
  EXPECT_EQ(file.GetSize(), 5000);
  // Growing the file also moves the file position to its new end, so code that goes on reading or
  // writing from the position must set it first.
  EXPECT_EQ(file.GetPosition(), 5000);
  file.SetSize(12);
  EXPECT_EQ(file.GetSize(), 12);
}

// The bytes of a new file's header. Another size can be put in its size field to make a header
// whose signature is right but which the search has to pass over.
Bytes HeaderBytes(std::int16_t headerSize = DatabaseFileHeader::kSize) {
  DatabaseFileHeader header = DatabaseFileHeader::ForNewFile();
  header.HeaderSize = headerSize;
  const auto bytes = header.ToBytes();
  return Bytes(bytes.begin(), bytes.end());
}

// One file content for the header search: the pieces are laid over a file of filler bytes, and the
// position counts only where a header is to be found.
struct SearchCase {
  const char* name;
  std::vector<std::pair<std::size_t, Bytes>> pieces;  // position, bytes
  std::size_t fileSize;
  bool found;
  std::int64_t position;
};

TEST_F(DatabaseFile, HeaderSearchFindsTheFirstHeaderAnywhere) {
  const Bytes sig(DatabaseFileHeader::kSignature.begin(), DatabaseFileHeader::kSignature.end());
  // Starting the header at 9983 instead of 9990 moves the break between two windows from the
  // signature to the size field. A search that reads window by window has to carry over enough
  // bytes for both.
  const std::vector<SearchCase> cases = {
      {"at the start", {{0, HeaderBytes()}}, 1000, true, 0},
      {"after other bytes", {{25, HeaderBytes()}}, 1000, true, 25},
      {"signature across the first window's end", {{9990, HeaderBytes()}}, 12000, true, 9990},
      {"size field across the first window's end", {{9983, HeaderBytes()}}, 12000, true, 9983},
      {"in the third window", {{19970, HeaderBytes()}}, 22000, true, 19970},
      {"the first of two", {{300, HeaderBytes()}, {700, HeaderBytes()}}, 1000, true, 300},
      {"a size field other than 76 does not count", {{0, HeaderBytes(77)}, {500, HeaderBytes()}}, 1000, true, 500},
      {"no signature anywhere", {}, 30000, false, 0},
      {"signature at the very end without a size field", {{984, sig}}, 1000, false, 0},
  };
  for (const SearchCase& c : cases) {
    Bytes content(c.fileSize, 'x');
    // The copy does not make the content longer, so a new case must keep the position plus the
    // length of each piece within the file size.
    for (const auto& [at, bytes] : c.pieces) std::copy(bytes.begin(), bytes.end(), content.begin() + at);
    content.resize(c.fileSize);
    const std::string path = MakeFile(content);
    TLDBDatabaseFile file;
    file.OpenFile(path, kRead, kShareAll);
    // A position in the middle shows two things: headers at 0 and 25 are found although they lie
    // before it, and the search puts the position back whether or not it finds one.
    file.SetPosition(123);
    const auto [found, position] = file.FindDatabaseHeader();
    EXPECT_EQ(found, c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(position, c.position) << c.name;
    }
    EXPECT_EQ(file.GetPosition(), 123) << c.name;
  }
}

TEST_F(DatabaseFile, ByteLocksAreExclusiveEvenForTheirOwnHolder) {
  TLDBDatabaseFile first;
  TLDBDatabaseFile second;
  OpenSharedFile({&first, &second});
  EXPECT_TRUE(first.LockByte(TLDBFileRange::Byte(360)));
  EXPECT_FALSE(first.LockByte(TLDBFileRange::Byte(360))) << "the same holder again";
  // The range covers bytes 358 to 361. One held byte inside it is enough to refuse the whole
  // range.
  EXPECT_FALSE(first.LockByte({.Position = 358, .Count = 4})) << "a range over the held byte";
  EXPECT_FALSE(second.LockByte(TLDBFileRange::Byte(360))) << "another holder";
  EXPECT_TRUE(second.IsByteLocked(360));
  EXPECT_FALSE(second.IsByteLocked(361));
  EXPECT_TRUE(second.LockByte(TLDBFileRange::Byte(361))) << "testing a byte leaves it free";
  EXPECT_TRUE(first.LockByte(TLDBFileRange::Byte(5000000))) << "beyond the end of the file";
  EXPECT_FALSE(second.UnlockByte(TLDBFileRange::Byte(360))) << "a lock the holder does not have";
  // Bytes 360 and 361 include the held byte, but a release has to name the same start and length
  // as the lock. The refused release also leaves the lock in place, as the next line lets it go
  // successfully.
  EXPECT_FALSE(first.UnlockByte({.Position = 360, .Count = 2})) << "not the range that was locked";
  EXPECT_TRUE(first.UnlockByte(TLDBFileRange::Byte(360)));
  EXPECT_TRUE(second.LockByte(TLDBFileRange::Byte(360)));
  // The second handle holds bytes 360 and 361 here and releases neither itself, so the first can
  // take 360 below only if closing dropped them.
  second.CloseFile();
  EXPECT_TRUE(first.LockByte(TLDBFileRange::Byte(360))) << "closing releases the holder's locks";
  EXPECT_FALSE(first.LocksUnsupported());
}

TEST_F(DatabaseFile, RangesTakenAndLetGoOverAndOverAreHeldAsAModelSays) {
  // A writer takes and lets go of ranges commit after commit, among others it holds, taken
  // before and after them: what the holder holds, as it and the system tell, follows a plain
  // model through thousands of random takes and releases, dozens held at once.
  TLDBDatabaseFile holder;
  TLDBDatabaseFile other;
  OpenSharedFile({&holder, &other});
  std::map<std::int64_t, std::int32_t> model;  // first byte to length; ranges of 1 to 3 bytes
  // Ranges are taken as half open. One of 3 bytes at 1000 overlaps byte 1002, since 1002 < 1003,
  // but not byte 1003, so neighbours that touch do not conflict.
  const auto overlapsModel = [&](std::int64_t position, std::int32_t count) {
    return std::any_of(model.begin(), model.end(), [&](const auto& range) {
      return position < range.first + range.second && range.first < position + count;
    });
  };
  // The fixed seed repeats the same sequence on each run, so the step number in a failure can be
  // reached again.
  std::mt19937 random(20261215);
  for (int step = 0; step < 4000; ++step) {
    const std::int64_t position = 1000 + std::uniform_int_distribution<std::int64_t>(0, 299)(random);
    const auto count = std::uniform_int_distribution<std::int32_t>(1, 3)(random);
    // Two steps in three try to take a range and one in three to release one. The number held
    // therefore climbs until most takes meet something held.
    if (random() % 3 != 0) {
      const bool free = !overlapsModel(position, count);
      ASSERT_EQ(holder.LockByte({.Position = position, .Count = count}), free) << "step " << step;
      if (free) model.emplace(position, count);
    } else {
      // A release is granted only where a held range starts at this byte with this very length. A
      // range of 3 bytes at 1000 is released neither by 2 bytes at 1000 nor by 1 byte at 1001.
      const auto found = model.find(position);
      const bool held = found != model.end() && found->second == count;
      ASSERT_EQ(holder.UnlockByte({.Position = position, .Count = count}), held) << "step " << step;
      if (held) model.erase(found);
    }
    // The full comparison asks about 303 bytes through both handles, so it is made at every 97th
    // step. The last possible range starts at 1299 and ends at 1301, which leaves byte 1302 as one
    // that must stay free.
    if (step % 97 == 0) {
      for (std::int64_t byte = 1000; byte < 1303; ++byte) {
        ASSERT_EQ(holder.HoldsAnyOf(TLDBFileRange::Byte(byte)), overlapsModel(byte, 1))
            << "byte " << byte << " step " << step;
        ASSERT_EQ(other.IsRegionLockedByOthers(TLDBFileRange::Byte(byte)), overlapsModel(byte, 1))
            << "byte " << byte << " step " << step;
      }
    }
  }
  // Makes sure the run really reached many ranges held at once; with few of them the comparisons
  // above would prove little.
  EXPECT_GT(model.size(), 64u);
}

TEST_F(DatabaseFile, WhatAHolderRecordsAsHeldFollowsWhatTheSystemGranted) {
  // A lock is recorded where the system granted it and a release forgets it where the system
  // let it go, neither where it refused: a range taken, let go of and taken again within one
  // statement keeps another holder out, and one refused is neither held nor let go of later.
  struct Step {
    // The last field is the result the call must return, so a step that is meant to be refused
    // carries false and does not fail the test.
    bool byOther;
    bool take;  // else a release
    std::int32_t count;
    std::int64_t position;
    bool granted;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool holds360;  // by the holder, at the end
  };
  // The length comes before the position here and in the release below, so take(kHolder, 3, 359,
  // false) means bytes 359 to 361.
  const auto take = [](bool byOther, std::int32_t count, std::int64_t position, bool granted) {
    return Step{byOther, true, count, position, granted};
  };
  const auto letGo = [](bool byOther, std::int32_t count, std::int64_t position, bool granted) {
    return Step{byOther, false, count, position, granted};
  };
  constexpr bool kHolder = false;
  constexpr bool kOther = true;
  // In each case the other handle must have let go of byte 360 by the end. The closing checks
  // expect it to be able to take the byte whenever the holder does not have it.
  const Case cases[] = {
      {"taken, let go of and taken again",
       {take(kHolder, 1, 360, true), letGo(kHolder, 1, 360, true), take(kHolder, 1, 360, true)},
       true},
      {"refused while another holds it",
       {take(kOther, 1, 360, true), take(kHolder, 1, 360, false), letGo(kHolder, 1, 360, false),
        letGo(kOther, 1, 360, true)},
       false},
      {"refused, then taken once the other lets go",
       {take(kOther, 1, 360, true), take(kHolder, 1, 360, false), letGo(kOther, 1, 360, true),
        take(kHolder, 1, 360, true)},
       true},
      {"let go of as another range",
       {take(kHolder, 1, 360, true), letGo(kHolder, 2, 360, false), letGo(kHolder, 1, 359, false)},
       true},
      {"refused over a range held beside it",
       {take(kHolder, 1, 361, true), take(kHolder, 3, 359, false), take(kHolder, 1, 360, true)},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLDBDatabaseFile holder;
    TLDBDatabaseFile other;
    OpenSharedFile({&holder, &other});
    for (const Step& step : c.steps) {
      TLDBDatabaseFile& file = step.byOther ? other : holder;
      // Stops at the first wrong answer, because the later steps of a case build on the locks the
      // earlier ones left.
      ASSERT_EQ(step.take ? file.LockByte({.Position = step.position, .Count = step.count})
                         : file.UnlockByte({.Position = step.position, .Count = step.count}),
                step.granted);
    }
    // The holder's own record and the system's view through the other handle are asked separately,
    // so that a lock known to just one of them is noticed.
    EXPECT_EQ(holder.HoldsAnyOf(TLDBFileRange::Byte(360)), c.holds360);
    EXPECT_EQ(other.IsRegionLockedByOthers(TLDBFileRange::Byte(360)), c.holds360);
    EXPECT_EQ(other.LockByte(TLDBFileRange::Byte(360)), !c.holds360)
        << "another holder is kept out exactly while it is held";
    // Comes last because it changes the state: released any earlier, the byte would look free to
    // the other handle.
    EXPECT_EQ(holder.UnlockByte(TLDBFileRange::Byte(360)), c.holds360);
  }
}

TEST_F(DatabaseFile, TwoBytesLetGoOfAtOnceLeaveWhatLiesBetweenThemHeld) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, std::int32_t>> held;  // first byte, length
    std::int64_t second;                                     // let go of with byte 100
    // The expected result of the call. False does not mean that nothing was released: with byte
    // 110 held and byte 100 not, the call returns false and 110 is free afterwards.
    bool bothHeld;
    std::vector<std::int64_t> stillHeld;
  };
  const Case cases[] = {
      {"nothing between", {{100, 1}, {110, 1}}, 110, true, {}},
      {"side by side", {{100, 1}, {101, 1}}, 101, true, {}},
      {"a byte between", {{100, 1}, {105, 1}, {110, 1}}, 110, true, {105}},
      {"a range between", {{100, 1}, {102, 7}, {110, 1}}, 110, true, {102, 108}},
      {"ranges around them", {{90, 10}, {100, 1}, {110, 1}, {111, 5}}, 110, true, {90, 99, 111, 115}},
      {"the first not held", {{110, 1}}, 110, false, {}},
      {"the first held within a longer range", {{100, 3}, {110, 1}}, 110, false, {100, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLDBDatabaseFile holder;
    TLDBDatabaseFile other;
    OpenSharedFile({&holder, &other});
    for (const auto& [position, count] : c.held) ASSERT_TRUE(holder.LockByte({.Position = position, .Count = count}));
    EXPECT_EQ(holder.UnlockTwoBytes(100, c.second), c.bothHeld);
    // Both named bytes are checked also where the call returned false. Held as part of 100 to 102,
    // byte 100 stays held, as the release does not match that range, while byte 110 still goes.
    for (const std::int64_t byte : {std::int64_t{100}, c.second}) {
      const bool kept = std::find(c.stillHeld.begin(), c.stillHeld.end(), byte) != c.stillHeld.end();
      EXPECT_EQ(holder.HoldsAnyOf(TLDBFileRange::Byte(byte)), kept) << byte;
      EXPECT_EQ(other.IsRegionLockedByOthers(TLDBFileRange::Byte(byte)), kept) << byte;
    }
    // For longer ranges the cases list the first and last byte, such as 102 and 108 for 7 bytes at
    // 102, so a range cut short at either end is seen.
    for (const std::int64_t byte : c.stillHeld) {
      EXPECT_TRUE(holder.HoldsAnyOf(TLDBFileRange::Byte(byte))) << byte;
      EXPECT_TRUE(other.IsRegionLockedByOthers(TLDBFileRange::Byte(byte))) << byte;
    }
  }
}

TEST_F(DatabaseFile, ByteLocksKeepAnotherProcessOut) {
  const std::string path = MakeFile(Bytes(100));
  TLDBDatabaseFile holder;
  holder.OpenFile(path, kReadWrite, kShareAll);
  ASSERT_TRUE(holder.LockByte(TLDBFileRange::Byte(360)));
  // Asks from a forked process whether a byte can be locked: 1 if it was, 0 if it was refused, and
  // -1 if the child did not exit normally, which matches neither expectation.
  const auto childSees = [&](std::int64_t position) {
    const pid_t child = ::fork();
    if (child == 0) {
      // The child opens the file for itself, to be a holder of its own instead of using the handle
      // inherited from the parent. It must also end within this branch, or it would run the rest
      // of the test as a second copy.
      TLDBDatabaseFile other;
      other.OpenFile(path, kReadWrite, kShareAll);
      testsupport::EndChild(other.LockByte(TLDBFileRange::Byte(position)) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(childSees(360), 0);
  EXPECT_EQ(childSees(361), 1);
  holder.UnlockByte(TLDBFileRange::Byte(360));
  EXPECT_EQ(childSees(360), 1);
}


// A wait for another holder's lock ends at its deadline with nothing left behind: no thread
// stays asleep on the lock, to take it for a moment when it goes and refuse whoever asks then,
// and the caller's signal mask is as it was. The wait ends even where the caller blocks every
// signal.
TEST_F(DatabaseFile, AWaitForAnotherHoldersLockLeavesNothingBehind) {
  TLDBDatabaseFile holder;
  TLDBDatabaseFile waiter;
  OpenSharedFile({&holder, &waiter});
  // Linux lists one entry per thread of the process in this directory. The iterator can be walked
  // once, so each count opens the directory anew.
  const auto threads = [] {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
  };
  // A joined thread may stay listed for a moment while the system finishes its exit.
  const auto threadsSettleAt = [&](std::ptrdiff_t wanted) {
    // Waits up to 100 times 10 ms, about a second, and then returns the count as it is, so a
    // thread that stays shows up as a failed comparison and not as a hang.
    for (int tries = 0; tries < 100 && threads() != wanted; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return threads();
  };
  struct Case {
    const char* name;
    bool signalsBlocked;
    int releasedAfterMs;  // negative: the lock stays past the deadline
  };
  const Case cases[] = {{"the deadline passes", false, -1},
                        {"the deadline passes, the caller blocking every signal", true, -1},
                        {"the lock goes before the deadline", false, 50},
                        {"the lock goes, the caller blocking every signal", true, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(holder.LockByte(TLDBFileRange::Byte(360)));
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // Done after the assertion above, which could leave the test early, and before the releaser
    // starts, so that thread inherits the blocked signals too. The previous mask is filled in just
    // in this case, hence the same condition where it is restored.
    if (c.signalsBlocked) ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    // Counted before the releaser exists. It has to be joined before the count is compared, or it
    // would pass for a thread the wait left behind.
    const auto before = threads();
    std::thread releaser;
    if (c.releasedAfterMs >= 0) {
      releaser = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.releasedAfterMs));
        holder.UnlockByte(TLDBFileRange::Byte(360));
      });
    }
    sigset_t maskBefore;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore);
    // The release after 50 ms comes well within the 300 ms allowed, so true means the lock went in
    // time and false that the deadline ended the wait.
    const bool freed =
        waiter.WaitWhileRegionLocked(TLDBFileRange::Byte(360),
                                     std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    if (releaser.joinable()) releaser.join();
    EXPECT_EQ(threadsSettleAt(before), before);
    sigset_t maskAfter;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter);
    // The masks are compared signal by signal, as sigset_t has no comparison of its own.
    for (int signal = 1; signal <= SIGRTMAX; ++signal)
      EXPECT_EQ(sigismember(&maskAfter, signal), sigismember(&maskBefore, signal)) << "signal " << signal;
    if (c.signalsBlocked) ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    EXPECT_EQ(freed, c.releasedAfterMs >= 0);
    // After a deadline the holder still has the byte; in the other cases the releaser has already
    // let it go.
    if (!freed) holder.UnlockByte(TLDBFileRange::Byte(360));
    EXPECT_TRUE(waiter.LockByte(TLDBFileRange::Byte(360))) << "nothing holds the range once its holder lets it go";
    // Frees the byte again, as the next case begins with the holder taking it through the same two
    // handles.
    EXPECT_TRUE(waiter.UnlockByte(TLDBFileRange::Byte(360)));
  }
}
}  // namespace
}  // namespace ldb
