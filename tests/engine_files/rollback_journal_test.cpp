// The rollback journal beside a database file: a batch of writes stopped after any page write
// (as a killed process stops) is undone by the next opener, byte for byte; an opener that can
// only read says what must be done; a journal whose start never reached the disk is dropped.
// The journal is used again from batch to batch without being cut: what earlier batches left
// behind a batch's own records is never put back, and a batch syncs three times; only a batch
// whose journal grew past the length kept cuts it to nothing after it, and the batches after it
// are undone from it all the same. Journals of the earlier layout are still undone. What a
// batch holds for its journal is the engine's counted memory.

#include "dbengine/storage/file/rollback_journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using test_support::kPageSize;

constexpr std::size_t kChangeCounterAt = 38;
constexpr std::size_t kStateByte = 42;
constexpr std::int32_t kFirstPage = 3;
constexpr std::int32_t kLastPage = 10;

// The new image of kFirstPage alone, as a batch is told it.
TLDBDiskPageFile::NewPageImages NewImageOfFirstPage(const Bytes& image) {
  return {[&image](const std::function<void(const TLDBDiskPageFile::NewPageImage&)>& visit) {
    visit({kFirstPage, image.data(), std::nullopt});
  }};
}

class RollbackJournal : public test_support::EngineFilesTest {
protected:
  void Open(TLDBDiskPageFile& file, const TLDBPassword& password, bool& needsRepair, bool readOnly = false) {
    bool multiUser = true;
    file.OpenDatabase(path_, password, multiUser, false, needsRepair, readOnly);
  }

  // In a writer's child process: the file opened, the child ending at once, as if killed, at
  // its `stopAfter`th page write (journal appends apart).
  void OpenStoppingAtPageWrite(TLDBDiskPageFile& file, const TLDBPassword& password, int stopAfter) {
    bool needsRepair = false;
    Open(file, password, needsRepair);
    SetPageWriteObserver([stopAfter, written = 0](std::int32_t pageNo) mutable {
      if (pageNo != kJournalAppend && ++written == stopAfter) testsupport::EndChild(0);
    });
  }

  // Every byte is as the batch found it but the header's state and change counter: the undo
  // raises the counter past the two values the batch wrote.
  static void ExpectUndone(Bytes after, const Bytes& before) {
    ASSERT_EQ(after.size(), before.size()) << "the pages taken in the batch are cut off again";
    EXPECT_EQ(LoadLE<std::int32_t>(after.data() + kChangeCounterAt), LoadLE<std::int32_t>(before.data() + kChangeCounterAt) + 2);
    std::copy(before.begin() + kChangeCounterAt, before.begin() + kStateByte + 1, after.begin() + kChangeCounterAt);
    EXPECT_TRUE(after == before) << "every other byte is as the first batch left it";
  }

  static Bytes PageOfText(const std::string& text, const std::string& atEnd = {}) {
    Bytes page(kPageSize, 0);
    PageHeader header;
    header.Type = static_cast<std::uint16_t>(PageType::TableRecord);
    header.ToBytes(page.data());
    std::copy(text.begin(), text.end(), page.begin() + kPageHeaderSize);
    std::copy(atEnd.begin(), atEnd.end(), page.end() - static_cast<std::ptrdiff_t>(kEndMarkSize));
    return page;
  }
  static constexpr std::size_t kEndMarkSize = 8;

  // Pages 3 to 10 hold "first", committed.
  void CreateWithFirstBatch(const TLDBPassword& password) {
    TLDBDiskPageFile file;
    file.CreateDatabase(path_, password, 8, kPageSize);
    for (std::int32_t i = 0; i <= kLastPage; ++i) file.AllocatePage();
    file.RunBatchWrite([&] {
      for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
        Bytes bytes = PageOfText("first " + std::to_string(page));
        file.WritePage(page, bytes.data(), true);
      }
    });
  }

  // A child process writes "second" over pages 3 to 10 and takes new pages in one batch, and
  // ends as if killed right after its `stopAfter`-th page write; true when it was stopped. With
  // `imagesKnownEvery` n > 0 the batch is given the new images of every n-th page first, so
  // that the journal keeps only the parts of those pages that change, and all of the others.
  // Each page changes at its start and at its end, far apart; with `changesTold` the batch is
  // told those two ranges of each image it is given, and compares nothing else.
  bool RunStoppedSecondBatch(const TLDBPassword& password, int stopAfter, int imagesKnownEvery = 0,
                             bool changesTold = false) {
    const pid_t child = ::fork();
    if (child == 0) {
      TLDBDiskPageFile file;
      OpenStoppingAtPageWrite(file, password, stopAfter);
      TLDBDiskPageFile::PageNumbers pages;
      std::vector<Bytes> images;
      for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
        pages.push_back(page);
        images.push_back(PageOfText("second " + std::to_string(page), "far end"));
      }
      const ByteRange told[] = {{static_cast<std::int32_t>(kPageHeaderSize), 16},
                                {static_cast<std::int32_t>(kPageSize - kEndMarkSize), kEndMarkSize}};
      const TLDBDiskPageFile::NewPageImages newImages{
          [&](const std::function<void(const TLDBDiskPageFile::NewPageImage&)>& visit) {
            for (const std::int32_t page : pages) {
              const bool known = imagesKnownEvery > 0 && (page - kFirstPage) % imagesKnownEvery == 0;
              const auto changed = changesTold ? std::optional<std::span<const ByteRange>>(told) : std::nullopt;
              visit(known ? TLDBDiskPageFile::NewPageImage{page, images[page - kFirstPage].data(), changed}
                          : TLDBDiskPageFile::NewPageImage{page, nullptr, std::nullopt});
            }
          }};
      file.RunBatchWrite(
          [&] {
            for (std::int32_t page = kLastPage; page >= kFirstPage; --page)
              file.WritePage(page, images[page - kFirstPage].data(), true);
            // The file grows inside the batch too.
            for (int n = 0; n < 12; ++n) file.AllocatePage();
          },
          pages, {}, newImages);
      testsupport::EndChild(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string PageText(TLDBDiskPageFile& file, std::int32_t pageNo) {
    Bytes page(kPageSize, 0);
    EXPECT_TRUE(file.ReadPage(pageNo, page.data()));
    return std::string(reinterpret_cast<const char*>(page.data() + kPageHeaderSize));
  }
  std::string PageEndMark(TLDBDiskPageFile& file, std::int32_t pageNo) {
    Bytes page(kPageSize, 0);
    EXPECT_TRUE(file.ReadPage(pageNo, page.data()));
    return std::string(reinterpret_cast<const char*>(page.data() + kPageSize - kEndMarkSize));
  }

};

TEST_F(RollbackJournal, ABatchStoppedAfterAnyPageWriteIsUndoneByTheNextOpener) {
  for (const TLDBPassword& password : {TLDBPassword{}, TLDBPassword{"pw"}}) {
    // 8 stops after the last of the pages written over, with the new pages (and the free-space
    // pages they change) still to come; 1000 never stops.
    struct ImagesGiven {
      int KnownEvery;
      bool ChangesTold;
    };
    for (const ImagesGiven given : {ImagesGiven{0, false}, {1, false}, {2, false}, {1, true}, {2, true}})
    for (const int stopAfter : {1, 2, 5, 8, 9, 11, 1000}) {
      SCOPED_TRACE("encrypted " + std::to_string(password.IsEncrypted()) + ", images known of every " +
                   std::to_string(given.KnownEvery) + ". page, changes told " + std::to_string(given.ChangesTold) +
                   ", stop after " + std::to_string(stopAfter));
      std::filesystem::remove(path_);
      CreateWithFirstBatch(password);
      const Bytes before = ReadFileBytes(path_);
      const bool stopped = RunStoppedSecondBatch(password, stopAfter, given.KnownEvery, given.ChangesTold);
      ASSERT_EQ(stopped, stopAfter < 1000);
      EXPECT_EQ(TLDBRollbackJournal::LeftOver(path_), stopped);

      TLDBDiskPageFile file;
      bool needsRepair = false;
      Open(file, password, needsRepair);
      EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path_));
      if (stopped) {
        EXPECT_TRUE(needsRepair) << "the file still counts as not closed cleanly";
        ExpectUndone(ReadFileBytes(path_), before);
        EXPECT_EQ(PageText(file, kFirstPage), "first 3");
      } else {
        EXPECT_FALSE(needsRepair);
        EXPECT_EQ(PageText(file, kFirstPage), "second 3");
        EXPECT_EQ(PageText(file, kLastPage), "second 10");
        for (std::int32_t page = kFirstPage; page <= kLastPage; ++page)
          EXPECT_EQ(PageEndMark(file, page), "far end") << "page " << page << " is written at both its changes";
      }
      // The file takes the next batch as usual.
      file.RunBatchWrite([&] {
        Bytes bytes = PageOfText("third");
        file.WritePage(kFirstPage, bytes.data(), true);
      });
      EXPECT_EQ(PageText(file, kFirstPage), "third");
      EXPECT_EQ(PageText(file, kFirstPage + 1), stopped ? "first 4" : "second 4");
      file.CloseDatabase();
      EXPECT_FALSE(std::filesystem::exists(TLDBRollbackJournal::PathFor(path_))) << "the last writer removes it";
    }
  }
}

// Pages changed in several parts each, of every length a checksum's last steps meet, at the
// first byte after a page's header and at its last byte, as the batch is told them or as it
// finds them: stopped after its first page write, the batch is undone by the next opener from
// the parts' records alone; run through, every part is written.
TEST_F(RollbackJournal, PagesChangedInPartsOfAnyLengthAtTheirEdgesAreUndoneFromTheParts) {
  constexpr auto kFirstByte = static_cast<std::int32_t>(kPageHeaderSize);
  constexpr std::int32_t kEnd = kPageSize;
  struct Parts {
    const char* Name;
    std::vector<ByteRange> Changed;
  };
  const Parts cases[] = {
      {"a byte at each edge", {{kFirstByte, 1}, {kEnd - 1, 1}}},
      {"short of a step", {{kFirstByte, 15}, {700, 3}, {1500, 7}, {kEnd - 12, 12}}},
      {"whole steps and a byte past", {{kFirstByte, 16}, {700, 17}, {1500, 64}, {kEnd - 65, 65}}},
      {"long, with every kind of tail", {{kFirstByte, 200}, {1000, 333}, {2000, 1025}, {kEnd - 79, 79}}},
      {"more parts than are kept apart", {{kFirstByte, 5}, {600, 9}, {1200, 31}, {1800, 2}, {2400, 47}, {kEnd - 33, 33}}},
      {"all the page after its header", {{kFirstByte, kEnd - kFirstByte}}},
  };
  for (const Parts& parts : cases)
    for (const bool told : {true, false})
      for (const int stopAfter : {1, 1000}) {
        SCOPED_TRACE(std::string(parts.Name) + ", told " + std::to_string(told) + ", stop after " +
                     std::to_string(stopAfter));
        std::filesystem::remove(path_);
        CreateWithFirstBatch({});
        const Bytes before = ReadFileBytes(path_);
        // Every byte of a part differs from the one it replaces.
        std::vector<Bytes> images;
        for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
          Bytes image(before.begin() + test_support::kPage0 + std::int64_t{page} * kPageSize,
                      before.begin() + test_support::kPage0 + std::int64_t{page + 1} * kPageSize);
          for (const ByteRange& part : parts.Changed)
            for (std::int32_t at = part.Start; at < part.Start + part.Length; ++at)
              image[static_cast<std::size_t>(at)] ^= static_cast<std::uint8_t>(0x5A + at % 64);
          images.push_back(std::move(image));
        }
        const pid_t child = ::fork();
        if (child == 0) {
          TLDBDiskPageFile file;
          OpenStoppingAtPageWrite(file, {}, stopAfter);
          TLDBDiskPageFile::PageNumbers pages;
          for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) pages.push_back(page);
          const std::span<const ByteRange> changed(parts.Changed);
          const TLDBDiskPageFile::NewPageImages newImages{
              [&](const std::function<void(const TLDBDiskPageFile::NewPageImage&)>& visit) {
                for (const std::int32_t page : pages)
                  visit({page, images[page - kFirstPage].data(),
                         told ? std::optional<std::span<const ByteRange>>(changed) : std::nullopt});
              }};
          file.RunBatchWrite(
              [&] {
                for (std::int32_t page = kFirstPage; page <= kLastPage; ++page)
                  file.WritePage(page, images[page - kFirstPage].data(), true);
              },
              pages, {}, newImages);
          testsupport::EndChild(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the writer ended";
        ASSERT_EQ(WEXITSTATUS(status) == 0, stopAfter < 1000);

        if (stopAfter < 1000) {
          // Read as the layout says, with the library's CRC-32: the records of the batch (those
          // whose CRC holds, up to the first that does not) hold every byte changed.
          const Bytes journal = ReadFileBytes(TLDBRollbackJournal::PathFor(path_));
          const auto salt = ~LoadLE<std::uint32_t>(journal.data() + 16);
          std::vector<bool> held(before.size(), false);
          for (std::size_t at = 24; at + 16 <= journal.size();) {
            const auto offset = LoadLE<std::int64_t>(journal.data() + at);
            const auto length = LoadLE<std::int32_t>(journal.data() + at + 8);
            if (length <= 0 || at + 16 + static_cast<std::size_t>(length) > journal.size()) break;
            const uLong crc = crc32(crc32(salt, journal.data() + at, 12), journal.data() + at + 16,
                                    static_cast<uInt>(length));
            if (LoadLE<std::uint32_t>(journal.data() + at + 12) != static_cast<std::uint32_t>(~crc)) break;
            std::fill_n(held.begin() + offset, length, true);
            at += 16 + static_cast<std::size_t>(length);
          }
          for (std::int32_t page = kFirstPage; page <= kLastPage; ++page)
            for (const ByteRange& part : parts.Changed) {
              const std::int64_t at = test_support::kPage0 + std::int64_t{page} * kPageSize + part.Start;
              EXPECT_TRUE(std::all_of(held.begin() + at, held.begin() + at + part.Length, [](bool b) { return b; }))
                  << "page " << page << " part at " << part.Start;
            }
        }
        TLDBDiskPageFile file;
        bool needsRepair = false;
        Open(file, {}, needsRepair);
        file.CloseDatabase();
        const Bytes after = ReadFileBytes(path_);
        if (stopAfter < 1000) {
          ExpectUndone(after, before);
          continue;
        }
        for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
          const std::int64_t at = test_support::kPage0 + std::int64_t{page} * kPageSize;
          Bytes written(after.begin() + at, after.begin() + at + kPageSize);
          // The write raises the page's change counter, which the image did not show.
          std::copy_n(before.begin() + at + PageHeader::kChangeCounterOffset, 4,
                      written.begin() + PageHeader::kChangeCounterOffset);
          EXPECT_TRUE(written == images[page - kFirstPage]) << "page " << page;
        }
      }
}

// A batch whose old images fill the journal's buffer several times over, stopped after its last
// page write: the next opener puts back the images of each of the journal's writes.
TEST_F(RollbackJournal, ABatchWhoseImagesTakeSeveralWritesOfTheJournalIsUndoneWhole) {
  constexpr std::int32_t kPages = 200;
  const auto textOf = [](const char* batch, std::int32_t page) { return batch + std::to_string(page); };
  TLDBDiskPageFile::PageNumbers pages(kPages);
  std::iota(pages.begin(), pages.end(), kFirstPage);
  // The pages are named to the batch, so that their images are journaled together before it.
  const auto writeAll = [&](TLDBDiskPageFile& file, const char* batch) {
    file.RunBatchWrite(
        [&] {
          for (const std::int32_t page : pages) {
            Bytes bytes = PageOfText(textOf(batch, page));
            file.WritePage(page, bytes.data(), true);
          }
        },
        pages);
  };
  {
    TLDBDiskPageFile file;
    file.CreateDatabase(path_, {}, 8, kPageSize);
    for (std::int32_t n = 0; n < kFirstPage + kPages; ++n) file.AllocatePage();
    writeAll(file, "first ");
  }
  const Bytes before = ReadFileBytes(path_);
  const pid_t child = ::fork();
  if (child == 0) {
    TLDBDiskPageFile file;
    OpenStoppingAtPageWrite(file, {}, kPages);
    writeAll(file, "second ");
    testsupport::EndChild(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the batch was not stopped";
  ASSERT_GE(std::filesystem::file_size(TLDBRollbackJournal::PathFor(path_)),
            static_cast<std::uintmax_t>(kPages) * kPageSize)
      << "the journal holds every image";

  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  ExpectUndone(ReadFileBytes(path_), before);
  for (const std::int32_t page : {kFirstPage, kFirstPage + kPages / 2, kFirstPage + kPages - 1})
    EXPECT_EQ(PageText(file, page), textOf("first ", page));
}

TEST_F(RollbackJournal, AWriteBeyondThePartsJournaledOfAPageFailsTheBatchWhichIsUndone) {
  CreateWithFirstBatch({});
  const Bytes before = ReadFileBytes(path_);
  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  Bytes second = PageOfText("second 3");
  const std::uint8_t other[] = {'x'};
  EXPECT_EQ(NativeErrorOf([&] {
              file.RunBatchWrite(
                  [&] {
                    file.WritePage(kFirstPage, second.data(), true);
                    // Far from the text that changed: its old byte is not in the journal.
                    file.WritePageBytes(other, kFirstPage, 1, 3000);
                  },
                  {kFirstPage}, {}, NewImageOfFirstPage(second));
            }),
            EngineError::PageWrittenBeyondJournaledParts);
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path_));
  EXPECT_EQ(PageText(file, kFirstPage), "first 3");
  file.CloseDatabase();
  ExpectUndone(ReadFileBytes(path_), before);
}

TEST_F(RollbackJournal, AJournalEmptiedByItsCommitIsNeitherPlayedBackNorInTheWayOfAReader) {
  CreateWithFirstBatch({});
  Bytes journal;
  {
    TLDBDiskPageFile file;
    bool needsRepair = false;
    Open(file, {}, needsRepair);
    file.RunBatchWrite([&] {
      Bytes bytes = PageOfText("second");
      file.WritePage(kFirstPage, bytes.data(), true);
    });
    journal = ReadFileBytes(TLDBRollbackJournal::PathFor(path_));
  }
  // The commit zeroed the header and left the old images behind it, as a writer killed right
  // after its commit leaves the journal.
  ASSERT_GT(journal.size(), 24u);
  EXPECT_TRUE(std::all_of(journal.begin(), journal.begin() + 24, [](std::uint8_t byte) { return byte == 0; }));
  WriteFileBytes(TLDBRollbackJournal::PathFor(path_), journal);
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path_));
  {
    TLDBDiskPageFile reader;
    bool needsRepair = false;
    Open(reader, {}, needsRepair, true);
    EXPECT_FALSE(needsRepair);
    EXPECT_EQ(PageText(reader, kFirstPage), "second");
  }
  TLDBDiskPageFile writer;
  bool needsRepair = false;
  Open(writer, {}, needsRepair);
  EXPECT_FALSE(needsRepair);
  EXPECT_EQ(PageText(writer, kFirstPage), "second");
  writer.CloseDatabase();
  EXPECT_FALSE(std::filesystem::exists(TLDBRollbackJournal::PathFor(path_))) << "the last writer removes it";
}

TEST_F(RollbackJournal, AnOpenerThatCanOnlyReadSaysTheFileMustBeOpenedForWriting) {
  CreateWithFirstBatch({});
  ASSERT_TRUE(RunStoppedSecondBatch({}, 3));
  const Bytes left = ReadFileBytes(path_);
  TLDBDiskPageFile file;
  bool needsRepair = false;
  const ELDBException refusal = test_support::CaughtFrom([&] { Open(file, {}, needsRepair, true); });
  EXPECT_EQ(refusal.NativeError(), EngineError::DatabaseFileLeftMidCommit);
  const std::string message = refusal.what();
  EXPECT_NE(message.find("left in the middle of a commit"), std::string::npos) << message;
  EXPECT_FALSE(file.IsOpened());
  EXPECT_TRUE(ReadFileBytes(path_) == left) << "nothing was changed";
  EXPECT_TRUE(TLDBRollbackJournal::LeftOver(path_));
}

TEST_F(RollbackJournal, AJournalWhoseStartNeverReachedTheDiskIsDroppedAndANewFileDropsAnOldJournal) {
  CreateWithFirstBatch({});
  const Bytes before = ReadFileBytes(path_);
  // A writer that died while the journal's header was being written had not yet written the
  // database.
  WriteFileBytes(TLDBRollbackJournal::PathFor(path_), Bytes{'L', 'D', 'B', 'J', 'R'});
  {
    TLDBDiskPageFile file;
    bool needsRepair = false;
    Open(file, {}, needsRepair);
    EXPECT_EQ(PageText(file, kFirstPage), "first 3");
  }
  Bytes after = ReadFileBytes(path_);
  after[kStateByte] = before[kStateByte];
  EXPECT_TRUE(after == before);
  EXPECT_FALSE(std::filesystem::exists(TLDBRollbackJournal::PathFor(path_)));

  ASSERT_TRUE(RunStoppedSecondBatch({}, 4));
  TLDBDiskPageFile created;
  created.CreateDatabase(path_, {}, 8, kPageSize);
  EXPECT_FALSE(std::filesystem::exists(TLDBRollbackJournal::PathFor(path_)))
      << "the journal of the file replaced must not be played onto the new one";
}

TEST_F(RollbackJournal, RecordsOfEarlierBatchesBehindABatchStoppedInItsWritesAreNotPutBack) {
  CreateWithFirstBatch({});
  const pid_t child = ::fork();
  if (child == 0) {
    TLDBDiskPageFile file;
    bool needsRepair = false;
    Open(file, {}, needsRepair);
    // The first batch leaves the images of all its pages behind its emptied header; the second
    // writes one page of the same size, so that its records end where the next of the first's
    // begins.
    file.RunBatchWrite([&] {
      for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
        Bytes bytes = PageOfText("second " + std::to_string(page));
        file.WritePage(page, bytes.data(), true);
      }
    });
    SetPageWriteObserver([](std::int32_t pageNo) {
      if (pageNo != kJournalAppend) testsupport::EndChild(0);
    });
    file.RunBatchWrite([&] {
      Bytes bytes = PageOfText("third");
      file.WritePage(kFirstPage, bytes.data(), true);
    });
    testsupport::EndChild(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(TLDBRollbackJournal::LeftOver(path_));
  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  for (std::int32_t page = kFirstPage; page <= kLastPage; ++page)
    EXPECT_EQ(PageText(file, page), "second " + std::to_string(page));
}

TEST_F(RollbackJournal, AJournalOfTheEarlierLayoutIsUndone) {
  CreateWithFirstBatch({});
  const std::int64_t databaseSize = static_cast<std::int64_t>(std::filesystem::file_size(path_));
  const std::int64_t offset = test_support::kPage0 + static_cast<std::int64_t>(kFirstPage) * kPageSize;
  Bytes journal(24, 0);
  const std::string mark = "LDBJRNL1";
  std::copy(mark.begin(), mark.end(), journal.begin());
  StoreLE(journal.data() + 8, databaseSize);
  StoreLE(journal.data() + 16, EngineCrc32(0, journal.data(), 16));
  Bytes record(16, 0);
  StoreLE(record.data(), offset);
  StoreLE(record.data() + 8, kPageSize);
  const Bytes image = PageOfText("before");
  StoreLE(record.data() + 12, EngineCrc32(EngineCrc32(0, record.data(), 12), image.data(), kPageSize));
  journal.insert(journal.end(), record.begin(), record.end());
  journal.insert(journal.end(), image.begin(), image.end());
  WriteFileBytes(TLDBRollbackJournal::PathFor(path_), journal);
  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  EXPECT_EQ(PageText(file, kFirstPage), "before");
  EXPECT_EQ(PageText(file, kFirstPage + 1), "first " + std::to_string(kFirstPage + 1));
}

TEST_F(RollbackJournal, ABatchSyncsThreeTimesAndLeavesTheLengthOfItsJournalAlone) {
  CreateWithFirstBatch({});
  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  // As a commit runs it: the page it writes over is named up front.
  const auto writeOnePage = [&](const std::string& text) {
    file.RunBatchWrite(
        [&] {
          Bytes bytes = PageOfText(text);
          file.WritePage(kFirstPage, bytes.data(), true);
        },
        {kFirstPage});
  };
  // The journal file is made and its name synced once, by a batch longer than those after it.
  file.RunBatchWrite([&] {
    for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) {
      Bytes bytes = PageOfText("warm");
      file.WritePage(page, bytes.data(), true);
    }
  });
  const std::uintmax_t journalLength = std::filesystem::file_size(TLDBRollbackJournal::PathFor(path_));
  int syncs = 0;
  SetFileWriteObserver([&](const FileWrite& write) {
    if (write.What == FileWrite::Kind::Sync) ++syncs;
    EXPECT_NE(write.What, FileWrite::Kind::Resize);
  });
  for (int batch = 0; batch < 5; ++batch) writeOnePage("batch " + std::to_string(batch));
  SetFileWriteObserver({});
  EXPECT_EQ(syncs, 15);
  EXPECT_EQ(std::filesystem::file_size(TLDBRollbackJournal::PathFor(path_)), journalLength);
  EXPECT_EQ(PageText(file, kFirstPage), "batch 4");
}

TEST_F(RollbackJournal, ABatchWhoseJournalPassedTheLengthKeptCutsItAndLaterBatchesAreUndoneFromIt) {
  CreateWithFirstBatch({});
  TLDBDiskPageFile file;
  bool needsRepair = false;
  Open(file, {}, needsRepair);
  const std::string journal = TLDBRollbackJournal::PathFor(path_);
  // Pages enough that their old images pass the length kept.
  std::vector<std::int32_t> pages;
  for (std::int32_t page = kFirstPage; page <= kLastPage; ++page) pages.push_back(page);
  while (static_cast<std::int64_t>(pages.size()) * kPageSize <= TLDBRollbackJournal::kKeptJournalBytes)
    pages.push_back(file.AllocatePage());
  file.RunBatchWrite([&] {
    for (const std::int32_t page : pages) {
      Bytes bytes = PageOfText("over " + std::to_string(page));
      file.WritePage(page, bytes.data(), true);
    }
  });
  EXPECT_EQ(std::filesystem::file_size(journal), 0u);
  // A batch that fails in its writes after the cut is undone from the journal it wrote anew.
  Bytes second = PageOfText("second");
  EXPECT_EQ(NativeErrorOf([&] {
              file.RunBatchWrite(
                  [&] {
                    for (std::size_t n = 1; n < pages.size(); n += 100) {
                      Bytes bytes = PageOfText("failed");
                      file.WritePage(pages[n], bytes.data(), true);
                    }
                    file.WritePage(kFirstPage, second.data(), true);
                    // Far from the text that changed: its old byte is not in the journal.
                    const std::uint8_t other[] = {'x'};
                    file.WritePageBytes(other, kFirstPage, 1, 3000);
                  },
                  {kFirstPage}, {}, NewImageOfFirstPage(second));
            }),
            EngineError::PageWrittenBeyondJournaledParts);
  for (std::size_t n = 0; n < pages.size(); n += 100)
    EXPECT_EQ(PageText(file, pages[n]), "over " + std::to_string(pages[n]));
  EXPECT_EQ(PageText(file, pages.back()), "over " + std::to_string(pages.back()));
  // A short batch leaves its journal's length as it is.
  file.RunBatchWrite([&] { file.WritePage(kFirstPage, second.data(), true); }, {kFirstPage});
  const std::uintmax_t shortJournal = std::filesystem::file_size(journal);
  EXPECT_GT(shortJournal, 0u);
  EXPECT_LT(shortJournal, static_cast<std::uintmax_t>(TLDBRollbackJournal::kKeptJournalBytes));
  EXPECT_EQ(PageText(file, kFirstPage), "second");
}

// What a batch holds for its journal (the blocks saved, their old images as read, the records
// gathered for a write) is counted as the engine's memory, so that its rules about memory see
// it, and a batch of many pages gives it back as it ends.
TEST_F(RollbackJournal, WhatABatchHoldsForItsJournalIsCountedAndALargeBatchGivesItBack) {
  constexpr std::int32_t kPages = 200;
  TLDBDiskPageFile::PageNumbers pages(kPages);
  std::iota(pages.begin(), pages.end(), kFirstPage);
  TLDBDiskPageFile file;
  file.CreateDatabase(path_, {}, 8, kPageSize);
  for (std::int32_t n = 0; n < kFirstPage + kPages; ++n) file.AllocatePage();
  const auto writeAll = [&](const std::string& batch) {
    std::vector<Bytes> images;
    for (const std::int32_t page : pages) images.push_back(PageOfText(batch + std::to_string(page)));
    file.RunBatchWrite(
        [&] {
          for (std::size_t n = 0; n < pages.size(); ++n) file.WritePage(pages[n], images[n].data(), true);
        },
        pages);
  };
  // The pages are in the file, so that the next batch journals their old images.
  writeAll("first ");
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  EngineMemoryManager.ResetPeakAllocatedBytes();
  writeAll("second ");
  EXPECT_GE(EngineMemoryManager.PeakAllocatedBytes() - before, std::int64_t{kPages} * kPageSize / 4)
      << "the old images read and the records gathered are counted";
  EXPECT_LT(EngineMemoryManager.AllocatedBytes() - before, std::int64_t{kPages} * kPageSize / 16)
      << "a large batch's buffers go back";
  EXPECT_EQ(PageText(file, kFirstPage + kPages - 1), "second " + std::to_string(kFirstPage + kPages - 1));
}

}  // namespace
}  // namespace ldb
