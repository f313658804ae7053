/*
 * Checks how memory, file and temporary streams read, write, seek and resize at their edges, and
 * which code and message each checked transfer raises when it falls short. Counting makes the test
 * bytes, Fill puts them into a stream, and ContentsOf reads a stream back without moving its
 * position, so a test can compare contents and still assert positions afterwards. The fixture
 * tests depend on TMPDIR pointing at a folder of their own, where they count the files left
 * behind. Failures are caught as ELDBException and compared by code and by message text, so a
 * change of wording or of a code number shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <numeric>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/file_stream.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/streams/temporary_stream.h"
#include "tests/engine_storage/foundation/temp_folder.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The code of a checked step whose failure the test does not look at.
constexpr EngineError kUncheckedStep = static_cast<EngineError>(1);

// Byte i is (i * 7 + 3) modulo 256: 3, 10, 17 and so on. As 7 is odd, no value repeats within 256
// bytes, so a block copied from a wrong offset shows up. A shorter result is the beginning of a
// longer one, which lets a test compare ranges of two calls.
std::vector<std::uint8_t> Counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// Reads from the start whatever the current position is, then puts the position back. The count
// returned by Read is not looked at: a short read leaves zeros at the end of the vector, which the
// caller's comparison then has to catch.
std::vector<std::uint8_t> ContentsOf(TLDBStream& stream) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetSize()));
  const std::int64_t position = stream.GetPosition();
  stream.SetPosition(0);
  if (!bytes.empty()) stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.SetPosition(position);
  return bytes;
}

// Empties the stream first, so no old bytes remain behind shorter new ones. The position ends up
// after the last byte written; a test that needs another one sets it after this call.
void Fill(TLDBStream& stream, const std::vector<std::uint8_t>& bytes) {
  stream.SetSize(0);
  stream.SetPosition(0);
  WriteStreamBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream, kUncheckedStep);
}

// A memory stream takes any position, past the end or even below zero, and answers reads there
// with 0 bytes instead of an error.
TEST(MemoryStreamTest, ReadWriteAndSeekAtTheEdges) {
  TLDBMemoryStream stream;
  const std::vector<std::uint8_t> data = Counting(10);
  EXPECT_EQ(stream.Write(data.data(), 10), 10);
  EXPECT_EQ(stream.GetSize(), 10);

  std::uint8_t buffer[20];
  EXPECT_EQ(stream.Seek(20, SeekOrigin::Beginning), 20);
  EXPECT_EQ(stream.Read(buffer, 5), 0);
  // Three before the end of 10 bytes is 7, so a request for 20 bytes gets the 3 that are left and
  // the position returns to 10.
  EXPECT_EQ(stream.Seek(-3, SeekOrigin::End), 7);
  EXPECT_EQ(stream.Read(buffer, 20), 3);
  EXPECT_EQ(stream.Read(buffer, 0), 0);

  // From position 10, 20 back gives -10, which the stream keeps. Reading and writing there
  // transfer nothing, and the size must not change.
  EXPECT_EQ(stream.Seek(-20, SeekOrigin::Current), -10);
  EXPECT_EQ(stream.Read(buffer, 5), 0);
  EXPECT_EQ(stream.Write(data.data(), 5), 0);
  EXPECT_EQ(stream.GetSize(), 10);

  // Writing past the end extends the stream over the gap: 15 + 2 makes 17. Bytes 10 to 14 were
  // never written and their values are not checked.
  stream.SetPosition(15);
  EXPECT_EQ(stream.Write(data.data(), 2), 2);
  EXPECT_EQ(stream.GetSize(), 17);
  // The memory block is exactly as large as the stream, with no spare room, by the memory
  // manager's own measure.
  EXPECT_EQ(EngineMemoryManager.GetMemSize(stream.Memory()), 17);
  EXPECT_EQ(stream.Memory()[15], data[0]);

  // The position was 17 after the last write; shrinking pulls it back to the new end, 4. At size 0
  // the stream holds no block at all, so Memory() is null.
  stream.SetSize(4);
  EXPECT_EQ(stream.GetPosition(), 4);
  stream.SetSize(0);
  EXPECT_EQ(stream.Memory(), nullptr);
  EXPECT_EQ(stream.GetPosition(), 0);
}

// The constructor gets only the pointer, so the size 6 has to come from what the memory manager
// knows of the block. The block must therefore be one made by GetMem. The test does not free it
// after handing it over.
TEST(MemoryStreamTest, AdoptsAnEngineBlock) {
  void* block = EngineMemoryManager.GetMem(6);
  std::memcpy(block, "abcdef", 6);
  TLDBMemoryStream stream(block);
  EXPECT_EQ(stream.GetSize(), 6);
  // One byte more than is read, all zero, so the text is terminated for the string comparison.
  char text[7] = {};
  EXPECT_EQ(stream.Read(text, 6), 6);
  EXPECT_STREQ(text, "abcdef");
}

// Gives the file tests a fresh folder with PathOf and FilesInFolder; a derived class is used so
// that they run under their own suite name.
class FileStreamTest : public test_support::TempFolderTest {};

TEST_F(FileStreamTest, CreateOpenAndResize) {
  const std::string name = PathOf("data.bin");
  {
    // The second argument tells whether the file is removed on close. False keeps it, so it can be
    // opened again below, after this block has closed it.
    TLDBFileStream stream(name, false, TLDBFileStream::kCreateMode);
    const std::vector<std::uint8_t> data = Counting(100);
    EXPECT_EQ(stream.Write(data.data(), 100), 100);
    // Shrinking moves the position from 100 to the new end, 40, while growing to 60 leaves it
    // there.
    stream.SetSize(40);
    EXPECT_EQ(stream.GetPosition(), 40);
    EXPECT_EQ(stream.GetSize(), 40);
    stream.SetSize(60);
    EXPECT_EQ(stream.GetPosition(), 40);
    // Unlike a memory stream, a file stream refuses a position below zero: Seek returns -1 and the
    // position stays.
    EXPECT_EQ(stream.Seek(-1, SeekOrigin::Beginning), -1);
    EXPECT_EQ(stream.GetPosition(), 40);
  }
  TLDBFileStream reader(name, false, TLDBFileStream::kOpenRead);
  EXPECT_EQ(reader.GetSize(), 60);
  std::uint8_t byte = 0;
  // Byte 39 is the last one that survived the cut to 40. Its value is 39 * 7 + 3 = 276, stored as
  // 20.
  reader.SetPosition(39);
  EXPECT_EQ(reader.Read(&byte, 1), 1);
  EXPECT_EQ(byte, Counting(40)[39]);
  // A read-only file takes no bytes: a short write, not an error of the stream.
  EXPECT_EQ(reader.Write(&byte, 1), 0);
}

// Creating fails because the parent folder does not exist, and opening fails because that mode
// does not create an absent file. Both messages end with the number of the error code, and the one
// for opening also gives the mode.
TEST_F(FileStreamTest, FailuresToCreateOrOpen) {
  try {
    TLDBFileStream stream(PathOf("missing/x.bin"), false, TLDBFileStream::kCreateMode);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::CannotCreateStreamFile);
    EXPECT_EQ(std::string(e.what()), "Cannot create file. FileName = " + PathOf("missing/x.bin") +
                                         " - Native error: 10104");
  }
  try {
    TLDBFileStream stream(PathOf("absent.bin"), false, TLDBFileStream::kOpenReadWrite);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::CannotOpenStreamFile);
    EXPECT_EQ(std::string(e.what()), "Cannot open file. FileName = " + PathOf("absent.bin") +
                                         ", Mode = 2 - Native error: 10105");
  }
}

// A file removed on close leaves the folder as it opens; a new temporary file is made and
// opened in one step and never stands in the folder at all.
TEST_F(FileStreamTest, FilesRemovedOnCloseLeaveNothingInTheFolder) {
  {
    TLDBFileStream named(PathOf("named.bin"), true, TLDBFileStream::kCreateMode);
    TLDBFileStream temporary(TLDBFileStream::kNewTemporaryFile);
    TLDBFileStream another(TLDBFileStream::kNewTemporaryFile);
    // FileName still gives a path in the temporary folder, although no entry of that name stands
    // there.
    EXPECT_THAT(temporary.FileName(), StartsWith(PathOf("ZOR")));
    EXPECT_NE(temporary.FileName(), another.FileName());
    // Counted while all three streams are open. The writes below then show that a file without a
    // folder entry remains usable through its handle.
    EXPECT_EQ(FilesInFolder(), 0u);
    const std::vector<std::uint8_t> data = Counting(10);
    for (TLDBFileStream* stream : {&named, &temporary}) {
      EXPECT_EQ(stream->Write(data.data(), 10), 10);
      EXPECT_EQ(ContentsOf(*stream), data);
    }
  }
  EXPECT_EQ(FilesInFolder(), 0u);
}

// A temporary folder that cannot take a file fails naming the folder and the system's error,
// also for a spilling temporary stream, and makes no file anywhere.
TEST_F(FileStreamTest, ATemporaryFolderThatCannotTakeAFileIsNamed) {
  {
    // A regular file where a folder is needed makes the path "regular/below" fail with ENOTDIR,
    // while a folder that is simply absent gives ENOENT.
    std::ofstream regular(PathOf("regular"));
  }
  const struct {
    std::string Folder;
    int Error;
  } cases[]{{PathOf("missing"), ENOENT}, {PathOf("regular/below"), ENOTDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Folder);
    ::setenv("TMPDIR", c.Folder.c_str(), 1);
    const std::string named = "Cannot create a file in the temporary folder " + c.Folder +
                              ": there is no such folder (" + std::strerror(c.Error) + "). FileName = ";
    // The same failure is reached in two ways: by asking for a temporary file directly, and by
    // writing one byte more than kMemoryLimit to a temporary stream that may spill.
    for (const auto& make : std::vector<std::function<void()>>{
             [] { TLDBFileStream stream(TLDBFileStream::kNewTemporaryFile); },
             [] {
               TLDBTemporaryStream stream(false);
               const std::vector<std::uint8_t> data(TLDBTemporaryStream::kMemoryLimit + 1, 5);
               stream.Write(data.data(), static_cast<std::int32_t>(data.size()));
             }}) {
      try {
        make();
        ADD_FAILURE() << "no error";
      } catch (const ELDBException& e) {
        EXPECT_EQ(e.Error(), EngineError::CannotCreateStreamFile);
        EXPECT_THAT(e.what(), StartsWith(named));
      }
    }
  }
  ::setenv("TMPDIR", folder_.c_str(), 1);
  // The one entry is "regular", made by the test itself; none of the failed attempts added
  // another.
  EXPECT_EQ(FilesInFolder(), 1u);
}

// Needs the private TMPDIR because a stream that spills makes its file there.
class TemporaryStreamTest : public test_support::TempFolderTest {};

// Follows one stream from memory to a file: exactly kMemoryLimit bytes still stay in memory, and
// one more written byte causes the move.
TEST_F(TemporaryStreamTest, MovesToAFileOnlyPastTheLimit) {
  TLDBTemporaryStream stream;
  const std::vector<std::uint8_t> data = Counting(TLDBTemporaryStream::kMemoryLimit);
  WriteStreamBuffer(data.data(), static_cast<std::int32_t>(data.size()), stream, kUncheckedStep);
  EXPECT_TRUE(stream.InMemory());
  EXPECT_EQ(stream.FileName(), "");

  // The byte overwrites position 100, so the size stays at kMemoryLimit, and yet this write moves
  // the stream. Position and contents must come along: the byte lands at 100 and the position
  // becomes 101.
  stream.SetPosition(100);
  const std::uint8_t extra = 0xEE;
  EXPECT_EQ(stream.Write(&extra, 1), 1);
  EXPECT_FALSE(stream.InMemory());
  EXPECT_THAT(stream.FileName(), StartsWith(PathOf("ZOR")));
  EXPECT_EQ(stream.GetPosition(), 101);
  EXPECT_EQ(stream.GetSize(), TLDBTemporaryStream::kMemoryLimit);
  std::vector<std::uint8_t> expected = data;
  expected[100] = extra;
  EXPECT_EQ(ContentsOf(stream), expected);
  // Unlinked at once: the data lives only in the open handle.
  EXPECT_EQ(FilesInFolder(), 0u);

  // Shrinking far below the limit does not bring the data back into memory.
  stream.SetSize(10);
  EXPECT_FALSE(stream.InMemory());
  EXPECT_EQ(stream.GetSize(), 10);
}

// Built with true, the stream keeps 5 MiB in memory; with false, as in the folder failure test
// above, it may spill to a file.
TEST_F(TemporaryStreamTest, MemoryOnlyNeverMakesAFile) {
  TLDBTemporaryStream stream(true);
  const std::vector<std::uint8_t> data = Counting(5 * 1048576);
  WriteStreamBuffer(data.data(), static_cast<std::int32_t>(data.size()), stream, kUncheckedStep);
  EXPECT_TRUE(stream.InMemory());
  EXPECT_EQ(FilesInFolder(), 0u);
  EXPECT_EQ(ContentsOf(stream), data);
}

// Saving copies the whole source, not just the part after its position 17, and restores both
// positions. With blocks of 100 the 250 bytes take three steps, reported as 0, 40, 80 and 100
// percent, and a closing 100 follows.
TEST(StreamCopyTest, SaveToStreamAppendsAndKeepsPositions) {
  TLDBMemoryStream source, destination;
  Fill(source, Counting(250));
  source.SetPosition(17);
  Fill(destination, {1, 2, 3});
  destination.SetPosition(3);
  source.SetBlockSize(100);
  std::vector<double> progress;
  source.SetOnProgress([&](TLDBStream& sender, double percent) {
    EXPECT_EQ(&sender, &source);
    progress.push_back(percent);
  });
  source.SaveToStream(destination);
  EXPECT_EQ(source.GetPosition(), 17);
  EXPECT_EQ(destination.GetPosition(), 3);
  std::vector<std::uint8_t> expected{1, 2, 3};
  const std::vector<std::uint8_t> body = Counting(250);
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(ContentsOf(destination), expected);
  EXPECT_THAT(progress, ElementsAre(0, 40, 80, 100, 100));

  // With nothing to copy, progress still reports a start and an end, and the destination keeps its
  // 3 + 250 bytes.
  TLDBMemoryStream empty;
  progress.clear();
  empty.SetOnProgress([&](TLDBStream&, double percent) { progress.push_back(percent); });
  empty.SaveToStream(destination);
  EXPECT_THAT(progress, ElementsAre(0, 100));
  EXPECT_EQ(destination.GetSize(), 253);
}

// The arguments are count, then offset: 10 bytes from offset 5 are bytes 5 to 14. Blocks of 3 do
// not divide 10, so the last transfer must be cut to 1 byte. The old 100 bytes of the target are
// replaced.
TEST(StreamCopyTest, LoadFromStreamRangeTakesExactlyTheRange) {
  TLDBMemoryStream source, target;
  Fill(source, Counting(40));
  source.SetPosition(33);
  Fill(target, Counting(100));
  target.SetPosition(80);
  target.SetBlockSize(3);
  target.LoadFromStreamRange(source, 10, 5);
  const std::vector<std::uint8_t> all = Counting(40);
  EXPECT_EQ(ContentsOf(target), std::vector<std::uint8_t>(all.begin() + 5, all.begin() + 15));
  EXPECT_EQ(source.GetPosition(), 33);
  // The target's position is put back to 80 although only 10 bytes are left in it.
  EXPECT_EQ(target.GetPosition(), 80);

  // Without a range the whole source is taken, regardless of its position 33.
  target.LoadFromStream(source);
  EXPECT_EQ(ContentsOf(target), all);
}

TEST(StreamCopyTest, FailuresCarryTheirCodes) {
  // Each step gets the source first and the destination second. The block size that counts is that
  // of the stream whose method is called: the source when saving, the destination when loading.
  struct Case {
    const char* name;
    std::function<void(TLDBMemoryStream&, TLDBMemoryStream&)> step;
    EngineError code;
  };
  const Case cases[] = {
      {"save, block size 0",
       [](auto& s, auto& d) {
         s.SetBlockSize(0);
         s.SaveToStream(d);
       },
       EngineError::StreamBlockSizeZeroToSave},
      {"load, block size 0",
       [](auto& s, auto& d) {
         d.SetBlockSize(0);
         d.LoadFromStream(s);
       },
       EngineError::StreamBlockSizeZeroToLoad},
      {"load beyond the source", [](auto& s, auto& d) { d.LoadFromStreamRange(s, 50, 0); },
       EngineError::CannotReadStreamToLoad},
  };
  for (const Case& c : cases) {
    // New streams for each case, since a step may leave a block size of 0 behind.
    TLDBMemoryStream source, destination;
    Fill(source, Counting(20));
    try {
      c.step(source, destination);
      ADD_FAILURE() << c.name;
    } catch (const ELDBException& e) {
      EXPECT_EQ(e.NativeError(), c.code) << c.name;
    }
  }
}

// The raised code is the one the caller passed in. The message gives the position before the
// transfer: 8 bytes wanted at 6 of 10 yield 4, yet it says 6.
TEST(CheckedStreamIoTest, ShortTransfersRaiseTheCallersCode) {
  TLDBMemoryStream stream;
  Fill(stream, Counting(10));
  stream.SetPosition(6);
  std::uint8_t buffer[8];
  try {
    ReadStreamBuffer(buffer, 8, stream, EngineError::CannotReadValueType);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::CannotReadValueType);
    EXPECT_STREQ(e.what(),
                 "Cannot read from stream. Position = 6, Stream size = 10, Block size = 8, Bytes Read = 4"
                 " - Native error: 10183");
  }
  stream.SetPosition(10);
  EXPECT_THROW(ReadStreamBuffer(buffer, 1, stream, kUncheckedStep), ELDBException);
  // 2 + 8 reaches exactly the end, which is a full read and raises nothing.
  stream.SetPosition(2);
  ReadStreamBuffer(buffer, 8, stream, kUncheckedStep);
  EXPECT_EQ(stream.GetPosition(), 10);

  // At a negative position the memory stream writes 0 bytes, which the checked write turns into an
  // error.
  stream.SetPosition(-1);
  try {
    WriteStreamBuffer(buffer, 2, stream, EngineError::CannotSaveBits);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot write to stream. Position = -1, Stream size = 10, Block size = 2, Bytes Write = 0"
                 " - Native error: 10398");
  }
}

// Position 30 lies beyond the 12 bytes and is accepted; -4 is refused. The message then shows the
// wanted position next to the actual one, still 30.
TEST_F(FileStreamTest, PositionCheckReportsWantedActualAndSize) {
  TLDBFileStream stream(PathOf("p.bin"), true, TLDBFileStream::kCreateMode);
  const std::vector<std::uint8_t> data = Counting(12);
  stream.Write(data.data(), 12);
  SetStreamPositionChecked(stream, kUncheckedStep, 30);
  EXPECT_EQ(stream.GetPosition(), 30);
  try {
    SetStreamPositionChecked(stream, EngineError::BlobStartPositionUnreachable, -4);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_STREQ(e.what(), "Cannot set stream position to -4. Position = 30, Size = 12 - Native error: 10080");
  }
}

}  // namespace
}  // namespace ldb

namespace ldb {
namespace {

// A write to an engine's temporary file that the system refuses names the temporary folder and
// the system's error, and says so when the folder is full (a device without room refuses it).
TEST(TemporaryFileWriteTest, ARefusedWriteNamesTheFolderAndTheSystemsError) {
  // On Linux this device opens normally but fails each write with ENOSPC. The false matters: the
  // device must not be removed on close.
  TLDBFileStream full("/dev/full", false, TLDBFileStream::kOpenReadWrite);
  const std::vector<std::uint8_t> data(100, 7);
  try {
    WriteTemporaryFileBuffer(data.data(), 100, full);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), static_cast<std::int32_t>(EngineError::CannotWriteTemporaryData));
    // The folder is taken from the stream's file name, /dev, and not from TMPDIR.
    EXPECT_THAT(e.what(), ::testing::StartsWith("Cannot write to the temporary folder /dev: the folder is full (" +
                                                std::string(std::strerror(ENOSPC)) + ")"));
  }
}

}  // namespace
}  // namespace ldb
