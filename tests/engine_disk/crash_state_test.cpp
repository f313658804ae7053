// Power losses rebuilt from a recorded writer. The writes, length changes, syncs and removals
// that a writer's file layer makes are recorded, per file; a crash state at a point of the
// record keeps everything up to each file's last sync before that point, and of what came
// after it either nothing, everything, or for each 512-byte sector any one of its versions
// and for the length any one of the lengths the file had (the header against the length in
// particular). Each state must open with exactly the rows of the last commit before the
// point, or of the commit in flight, and take new rows. No commit writes the database before
// its journal is synced. The writer commits a transaction that grows the file, rolls back one
// that grows it and cuts it again, commits deletions with insertions, commits updates that
// lengthen every record past its page's room (records stored at their length move to another
// page and leave a forward at home) with deletions, makes an index and commits rows that split
// the leaves of both indexes and a BLOB grown many times over, commits the deletion of most of
// those rows (their leaves merge) and of the grown BLOB, and leaves a growing transaction
// open. Every index of the table reaches its rows. A second writer commits a batch whose
// journal passes the length an emptied journal keeps, which cuts the journal back, and a small
// batch after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

using test_support::Bytes;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr std::int64_t kSector = 512;
constexpr std::size_t kDatabase = 0;
constexpr std::size_t kJournal = 1;

struct RecordedWrite {
  FileWrite::Kind What;
  std::size_t File;
  std::int64_t Offset;
  Bytes Data;
};

// The rows of each commit of the recorded writer and where in the record it started and ended.
struct RecordedCommit {
  std::size_t Start;
  std::size_t End;
  std::vector<std::int32_t> Rows;
};

struct Recording {
  std::vector<RecordedWrite> Writes;
  std::vector<RecordedCommit> Commits;
  std::vector<std::int32_t> RowsBefore;
};

// What the recorded writer does on "items", `commit` ending each of its transactions.
using WriterSteps = std::function<void(DiskConnection& connection, TestCursor& cursor, const std::function<void()>& commit)>;

Recording RecordWriter(const std::string& path, const std::string& password, bool multiUser, const WriterSteps& steps) {
  Recording record;
  const std::string journal = TLDBRollbackJournal::PathFor(path);
  SetFileWriteObserver([&](const FileWrite& write) {
    const std::size_t file = write.Path == path ? kDatabase : write.Path == journal ? kJournal : 2;
    if (file == 2 || write.What == FileWrite::Kind::Open || write.What == FileWrite::Kind::LookUp ||
        write.What == FileWrite::Kind::Read)
      return;
    record.Writes.push_back({write.What, file, write.Offset, Bytes(write.Bytes, write.Bytes + write.Count)});
  });
  {
    DiskConnection connection(path, password, multiUser);
    record.RowsBefore = ReadItemIds(connection).first;
    TestCursor& cursor = connection.Open("items");
    const auto commit = [&] {
      const std::size_t start = record.Writes.size();
      connection.session.Commit(true);
      record.Commits.push_back({start, record.Writes.size(), ReadItemIds(connection).first});
    };
    steps(connection, cursor, commit);
    SetFileWriteObserver({});
  }
  return record;
}

// The writer of the first sweep: commits of every kind, and a transaction left open.
void CommitsOfEveryKind(DiskConnection& connection, TestCursor& cursor, const std::function<void()>& commit) {
  connection.session.StartTransaction();
  InsertItems(cursor, 151, 200);
  commit();
  connection.session.StartTransaction();
  InsertItems(cursor, 201, 250);
  connection.session.Rollback();
  connection.session.StartTransaction();
  cursor.SetToBegin();
  for (int n = 0; n < 40 && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
  InsertItems(cursor, 251, 270);
  commit();
  connection.session.StartTransaction();
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone) {
    const std::int32_t id = *cursor.Integer("id");
    if (id % 9 == 0) {
      cursor.DeleteRecord();
      continue;
    }
    // A longer code, and a document where there was none: a null field takes no bytes.
    cursor.SetText("code", "k" + std::to_string(900000000 + id));
    if (id % 7 != 0) WriteBlob(cursor, 2, NoiseText(60, static_cast<std::uint32_t>(id)));
    cursor.PostRecord(false);
  }
  commit();
  // An index made (in a batch of its own, as an index is made only outside a transaction), and
  // enough rows that both indexes split their leaves (and a root leaf into a node over them);
  // a BLOB rewritten many times its size.
  cursor.AddIndex(MakeIndex("by_id", {"id"}));
  connection.session.StartTransaction();
  InsertItems(cursor, 1001, 1300);
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone && *cursor.Integer("id") != 140) {
  }
  WriteBlob(cursor, 2, NoiseText(30000, 140));
  cursor.PostRecord(false);
  commit();
  // Most of those rows go again, so that the leaves they emptied merge; and the grown BLOB
  // with its row.
  connection.session.StartTransaction();
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone) {
    const std::int32_t id = *cursor.Integer("id");
    if ((id > 1010 && id < 1290) || id == 140) cursor.DeleteRecord();
  }
  commit();
  connection.session.StartTransaction();
  InsertItems(cursor, 271, 320);
}

// A file as a power loss leaves it: the bytes and length its last sync made durable, and of
// what followed, each sector's and the length's version picked by `pick(n)` from the n it had
// (0 the durable one, n - 1 the newest).
class FileVersions {
public:
  explicit FileVersions(Bytes durable)
      : durable_(std::move(durable)), current_(durable_), lengths_{static_cast<std::int64_t>(durable_.size())} {}

  void Apply(const RecordedWrite& write) {
    switch (write.What) {
      case FileWrite::Kind::Write: {
        const auto end = static_cast<std::size_t>(write.Offset) + write.Data.size();
        if (current_.size() < end) Resize(static_cast<std::int64_t>(end));
        std::copy(write.Data.begin(), write.Data.end(), current_.begin() + write.Offset);
        for (std::int64_t sector = write.Offset / kSector; sector * kSector < static_cast<std::int64_t>(end); ++sector)
          KeepSectorVersion(sector);
        break;
      }
      case FileWrite::Kind::Resize:
        Resize(write.Offset);
        break;
      case FileWrite::Kind::Sync:
        *this = FileVersions(current_);
        break;
      case FileWrite::Kind::Remove:
        *this = FileVersions(Bytes());
        break;
      case FileWrite::Kind::Open:
      case FileWrite::Kind::LookUp:
      case FileWrite::Kind::Look:
      case FileWrite::Kind::Read:
        break;
    }
  }

  // With `newestLength` the file has the length it was last given, whatever its sectors hold.
  template <class Pick>
  Bytes AfterPowerLoss(Pick&& pick, bool newestLength = false) const {
    const std::int64_t length = newestLength ? lengths_.back() : lengths_[pick(lengths_.size())];
    Bytes bytes(static_cast<std::size_t>(length), 0);
    std::copy_n(durable_.begin(), std::min(durable_.size(), bytes.size()), bytes.begin());
    for (const auto& [sector, versions] : sectors_) {
      const Bytes& version = versions[pick(versions.size())];
      for (std::int64_t at = sector * kSector; at < (sector + 1) * kSector && at < length; ++at)
        bytes[at] = version[at - sector * kSector];
    }
    return bytes;
  }

private:
  void Resize(std::int64_t length) {
    current_.resize(static_cast<std::size_t>(length), 0);
    lengths_.push_back(length);
  }

  // The sector as `bytes` hold it, zeros past their end.
  static Bytes SectorOf(const Bytes& bytes, std::int64_t sector) {
    Bytes version(kSector, 0);
    for (std::int64_t i = 0; i < kSector && sector * kSector + i < static_cast<std::int64_t>(bytes.size()); ++i)
      version[i] = bytes[sector * kSector + i];
    return version;
  }

  void KeepSectorVersion(std::int64_t sector) {
    std::vector<Bytes>& versions = sectors_[sector];
    if (versions.empty()) versions.push_back(SectorOf(durable_, sector));
    versions.push_back(SectorOf(current_, sector));
  }

  Bytes durable_;
  Bytes current_;
  std::vector<std::int64_t> lengths_;
  std::map<std::int64_t, std::vector<Bytes>> sectors_;
};

// Records the writer on a copy of `original` and rebuilds power losses at points of its record
// (just before each sync, the most writes unsynced, and spread between them), each state
// with none, all or any of the unsynced writes kept: every state opens with the rows of the
// last commit before its point or of the one in flight, and takes new rows; with
// `newestLengths` also states of any of the writes with each file at the length it was last
// given (a journal cut back, its database half written). A commit writes nothing of the
// database before its journal is on the disk. Answers the states tried.
int SweepPowerLosses(const std::string& original, const std::string& password, bool multiUser, std::size_t commits,
                     const WriterSteps& steps, std::mt19937& random, bool newestLengths = false) {
  const Bytes originalBytes = ReadFileBytes(original);
  const std::string recorded = original + ".recorded";
  WriteFileBytes(recorded, originalBytes);
  std::filesystem::remove(TLDBRollbackJournal::PathFor(recorded));
  const Recording record = RecordWriter(recorded, password, multiUser, steps);
  EXPECT_EQ(record.Commits.size(), commits);
  for (const RecordedCommit& commit : record.Commits) {
    const auto first = std::find_if(record.Writes.begin() + commit.Start, record.Writes.begin() + commit.End,
                                    [](const RecordedWrite& write) {
                                      return write.What == FileWrite::Kind::Sync || write.File == kDatabase;
                                    });
    EXPECT_NE(first, record.Writes.begin() + commit.End);
    if (first != record.Writes.begin() + commit.End) {
      EXPECT_EQ(first->File, kJournal) << "commit from write " << commit.Start;
    }
  }

  std::vector<std::size_t> points;
  const std::size_t stride = std::max<std::size_t>(1, record.Writes.size() / 40);
  for (std::size_t at = 0; at <= record.Writes.size(); ++at)
    if (at % stride == 0 || at == record.Writes.size() || record.Writes[at].What == FileWrite::Kind::Sync)
      points.push_back(at);

  int states = 0;
  std::array<FileVersions, 2> files{FileVersions(originalBytes), FileVersions(Bytes())};
  std::size_t applied = 0;
  for (const std::size_t point : points) {
    for (; applied < point; ++applied) files[record.Writes[applied].File].Apply(record.Writes[applied]);
    std::vector<std::vector<std::int32_t>> candidates{record.RowsBefore};
    for (const RecordedCommit& commit : record.Commits) {
      if (commit.End <= point) candidates = {commit.Rows};
      else if (commit.Start < point) candidates.push_back(commit.Rows);
    }
    constexpr const char* kAtNewestLengths = "any at the newest lengths";
    std::vector<std::string> variants{"none", "all", "any", "any"};
    if (newestLengths) variants.push_back(kAtNewestLengths);
    for (const std::string& variant : variants) {
      SCOPED_TRACE(std::string("password '") + password + (multiUser ? "', multi-user" : "', single-user") +
                   ", state after " + std::to_string(point) + " of " + std::to_string(record.Writes.size()) +
                   " writes, unsynced writes kept: " + variant);
      const auto pick = [&](std::size_t versions) -> std::size_t {
        if (variant[0] == 'n') return 0;
        if (variant[0] == 'a' && variant[1] == 'l') return versions - 1;
        return std::uniform_int_distribution<std::size_t>(0, versions - 1)(random);
      };
      const std::string path = original + ".crashed";
      const bool newest = variant == kAtNewestLengths;
      WriteFileBytes(path, files[kDatabase].AfterPowerLoss(pick, newest));
      const Bytes journal = files[kJournal].AfterPowerLoss(pick, newest);
      std::filesystem::remove(TLDBRollbackJournal::PathFor(path));
      if (!journal.empty()) WriteFileBytes(TLDBRollbackJournal::PathFor(path), journal);
      ExpectOneOfAndTakesRows(path, password, candidates);
      ++states;
      if (::testing::Test::HasFailure()) return states;
    }
  }
  return states;
}

TEST_F(DiskDatabaseTest, APowerLossAtAnyPointOfAWriterLeavesTheLastOrTheCommitInFlight) {
  // Pages the writer took for its transaction may stay marked in use after the power loss.
  test_support::LostSpaceAllowed stoppedWriters;
  std::mt19937 random(4811);
  int states = 0;
  // A file another process may share writes its free-space pages and counters at once; one
  // that nobody shares keeps them until the commit.
  const std::vector<std::pair<std::string, bool>> cases = {{"", false}, {"pw", false}, {"", true}};
  for (const auto& [password, multiUser] : cases) {
    const std::string original = PathOf("original" + password + ".ldb");
    if (!std::filesystem::exists(original)) MakeItemsFile(original, password, 150);
    states += SweepPowerLosses(original, password, multiUser, 5, CommitsOfEveryKind, random);
    if (HasFailure()) return;
  }
  EXPECT_GT(states, 200);
}

// A batch whose journal passes the length an emptied journal keeps cuts the journal once it is
// emptied, and the next batch writes it anew over whatever length a power loss left: a power
// loss in the large batch, after its emptied header, after the cut or in the small batch after
// it leaves the last commit or the one in flight.
TEST_F(DiskDatabaseTest, APowerLossAroundAJournalCutBackLeavesTheLastOrTheCommitInFlight) {
  test_support::LostSpaceAllowed stoppedWriters;
  std::mt19937 random(5003);
  constexpr std::size_t kDocument = 600 << 10;
  constexpr std::int32_t kDocuments = 8;  // their old images pass the length kept
  const std::string original = PathOf("large batch.ldb");
  MakeItemsFile(original, "", 150);
  const std::string journal = TLDBRollbackJournal::PathFor(original + ".recorded");
  const WriterSteps steps = [&](DiskConnection& connection, TestCursor& cursor, const std::function<void()>& commit) {
    connection.session.StartTransaction();
    for (std::int32_t id = 401; id < 401 + kDocuments; ++id) {
      cursor.Append();
      cursor.SetInteger("id", id);
      cursor.SetText("code", "d" + std::to_string(id));
      WriteBlob(cursor, 2, NoiseText(kDocument, static_cast<std::uint32_t>(id)));
      cursor.PostRecord(true);
    }
    commit();
    // Each document written over with another as long, and rows besides.
    connection.session.StartTransaction();
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone) {
      const std::int32_t id = *cursor.Integer("id");
      if (id % 10 == 0) {
        cursor.DeleteRecord();
        continue;
      }
      if (id < 401) continue;
      WriteBlob(cursor, 2, NoiseText(kDocument, static_cast<std::uint32_t>(id) + 1000));
      cursor.PostRecord(false);
    }
    InsertItems(cursor, 501, 520);
    commit();
    EXPECT_EQ(std::filesystem::file_size(journal), 0u) << "the large batch's journal is cut";
    connection.session.StartTransaction();
    InsertItems(cursor, 521, 530);
    commit();
    EXPECT_GT(std::filesystem::file_size(journal), 0u);
    EXPECT_LT(std::filesystem::file_size(journal), static_cast<std::uintmax_t>(TLDBRollbackJournal::kKeptJournalBytes));
  };
  EXPECT_GT(SweepPowerLosses(original, "", false, 3, steps, random, true), 100);
}

TEST_F(DiskDatabaseTest, AWritersOpenClearsTheExtentMapPastTheCountedPages) {
  // A rollback that cuts the file back leaves the extent map's entries past the new end as a
  // power loss found them; a later growth counts those pages again, all free, without reading
  // the entries. The writer that opens the file next clears them.
  const std::string path = PathOf("stale extent entries.ldb");
  MakeItemsFile(path, "", 150);
  Bytes bytes = ReadFileBytes(path);
  const auto load = [&](std::size_t at, std::size_t size) {
    std::int64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::int64_t{bytes[at + i]} << (8 * i);
    return value;
  };
  const std::int64_t pageSize = load(26, 2);
  const std::int64_t pagesPerExtent = load(28, 2);
  const std::int64_t counted = load(30, 4);
  // Page 1, the first extent map, two bits per extent after the 40-byte page header: each
  // extent wholly past the counted pages, as far again as they go, says some are in use.
  const std::int64_t firstStale = counted / pagesPerExtent + 1;
  const std::int64_t endStale = 2 * counted / pagesPerExtent;
  const auto entryByte = [&](std::int64_t extent) { return static_cast<std::size_t>(380 + pageSize + 40 + extent / 4); };
  for (std::int64_t extent = firstStale; extent < endStale; ++extent)
    bytes[entryByte(extent)] |= static_cast<std::uint8_t>(1u << (2 * (extent % 4)));
  WriteFileBytes(path, bytes);

  { DiskConnection writer(path, ""); }
  bytes = ReadFileBytes(path);
  ASSERT_EQ(load(30, 4), counted);
  for (std::int64_t extent = firstStale; extent < endStale; ++extent)
    EXPECT_EQ((bytes[entryByte(extent)] >> (2 * (extent % 4))) & 3, 0) << "extent " << extent;
  std::vector<std::int32_t> rows(150);
  for (std::int32_t id = 1; id <= 150; ++id) rows[static_cast<std::size_t>(id - 1)] = id;
  ExpectOneOfAndTakesRows(path, "", {rows});
}

}  // namespace
}  // namespace ldb::disk_test
