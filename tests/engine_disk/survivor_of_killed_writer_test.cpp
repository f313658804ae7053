// A program that keeps a shared file open while another program dies inside its commit, its
// journal live and its pages partly written: the survivor, without opening the file again, then
// reads, inserts and commits, or updates and commits, and sees either the rows committed before
// or the whole unfinished change, never a part of it; a fresh open reads what it read. The
// writer is a forked process that ends where a hook stops it (after a page write, after its
// header write, before its journal is emptied), or that kills itself with SIGKILL at one of its
// writes: the system lets its locks go, as it does of any process that dies. A third program,
// forked, may meet the journal first and be stopped part-way through its undo.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dbengine/storage/file/file_write_observer.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

// The rows of "stock": quantity by id.
using StockRows = std::map<std::int32_t, std::int32_t>;

// How the forked writer ends. It makes no expectations of its own, and the failures its copy of
// the test holds are the test's own, which the test reports itself: it ends with the code it
// means, where a child that checks something ends as tests/support/child_end.h says.
[[noreturn]] void EndWriter(int code) { ::_exit(code); }

// "stock": an id, a code indexed by "by_code", a quantity, and a BLOB that every fifth row fills.
void CreateStockTable(DiskConnection& connection, const std::string& name = "stock") {
  connection.Create(name,
                    *MakeFields({{"id", aftInteger}, {"code", aftString, 10}, {"qty", aftInteger}, {"doc", aftBlob}}),
                    *MakeIndexes({MakeIndex("by_code", {"code"})}));
}

void AppendStockRow(TestCursor& cursor, std::int32_t id, std::int32_t qty) {
  cursor.Append();
  cursor.SetInteger("id", id);
  cursor.SetText("code", "c" + std::to_string(id));
  cursor.SetInteger("qty", qty);
  if (id % 5 == 0)
    WriteBlob(cursor, 3, NoiseText(static_cast<std::size_t>(900 + id % 7 * 300), static_cast<std::uint32_t>(id)));
  cursor.PostRecord(true);
}

// Where the survivor's own ids begin: above any the writers add.
constexpr std::int32_t kSurvivorIds = 500000;

// A change of many rows, made the same way by the writer on the file and by the test on its
// model of the rows.
struct StockChange {
  enum class Kind { Insert, Update, Delete };
  Kind What;
  std::int32_t Round;

  const char* Name() const { return What == Kind::Insert ? "insert" : What == Kind::Update ? "update" : "delete"; }
  bool Touches(std::int32_t id) const {
    return What == Kind::Update ? id % 3 == Round % 3 : id % 4 == Round % 4;
  }
  // Past the writers' ids so far, below the survivor's.
  std::int32_t FirstNewId(const StockRows& rows) const {
    const auto survivors = rows.lower_bound(kSurvivorIds);
    return survivors == rows.begin() ? 1 : std::prev(survivors)->first + 1;
  }
  std::int32_t Inserted() const { return 16; }

  StockRows Applied(StockRows rows) const {
    if (What == Kind::Insert) {
      const std::int32_t first = FirstNewId(rows);
      for (std::int32_t id = first; id < first + Inserted(); ++id) rows[id] = Round;
    } else {
      for (auto row = rows.begin(); row != rows.end();) {
        if (!Touches(row->first)) {
          ++row;
        } else if (What == Kind::Update) {
          row->second += 1000;
          ++row;
        } else {
          row = rows.erase(row);
        }
      }
    }
    return rows;
  }
  // Made through `cursor` of `connection`, in a transaction left open for the commit.
  void Make(DiskConnection& connection, TestCursor& cursor, const StockRows& rows) const {
    connection.session.StartTransaction();
    if (!connection.LockForTransaction(cursor)) EndWriter(4);
    if (What == Kind::Insert) {
      const std::int32_t first = FirstNewId(rows);
      for (std::int32_t id = first; id < first + Inserted(); ++id) AppendStockRow(cursor, id, Round);
      return;
    }
    if (What == Kind::Update) {
      cursor.SetToBegin();
      while (cursor.GetRecord(grmNext) == grDone) {
        if (!Touches(*cursor.Integer("id"))) continue;
        cursor.SetInteger("qty", *cursor.Integer("qty") + 1000);
        cursor.PostRecord(false);
      }
      return;
    }
    // A delete moves the cursor on to the next row, which the walk's next step would pass
    // over: the walk starts again until it meets no row to delete.
    for (bool deleted = true; deleted;) {
      deleted = false;
      cursor.SetToBegin();
      while (cursor.GetRecord(grmNext) == grDone) {
        if (!Touches(*cursor.Integer("id"))) continue;
        cursor.DeleteRecord();
        deleted = true;
      }
    }
  }
};

// What the rows read through the table and through its index show: the rows, and whether the
// index reaches exactly their ids.
struct StockRead {
  StockRows Rows;
  bool IndexAgrees = false;
};

StockRead ReadStock(DiskConnection& connection) {
  StockRead read;
  TestCursor& table = connection.Open("stock");
  table.SetToBegin();
  std::vector<std::int32_t> natural;
  while (table.GetRecord(grmNext) == grDone) {
    natural.push_back(*table.Integer("id"));
    read.Rows[natural.back()] = *table.Integer("qty");
  }
  std::sort(natural.begin(), natural.end());
  TestCursor& indexed = connection.Open("stock");
  indexed.SetIndexName("by_code");
  std::vector<std::int32_t> byCode = indexed.IntegersForward("id");
  std::sort(byCode.begin(), byCode.end());
  // Each id once, through the table and through the index alike.
  read.IndexAgrees = byCode == natural && natural.size() == read.Rows.size();
  connection.cursors.clear();
  return read;
}

// Where the writer stops inside its commit.
struct WriterStop {
  enum class Kind { AfterPageWrite, AfterHeaderWrite, BeforeJournalEnd, KilledAtWrite };
  Kind What;
  int Count = 0;  // the page write after which it stops, or the write at which it is killed

  std::string Name() const {
    switch (What) {
      case Kind::AfterPageWrite: return "after page write " + std::to_string(Count);
      case Kind::AfterHeaderWrite: return "after its header write";
      case Kind::BeforeJournalEnd: return "before its journal's end";
      case Kind::KilledAtWrite: return "killed at write " + std::to_string(Count);
    }
    return {};
  }
};

// What the survivor does once the writer is gone.
enum class SurvivorStep { Read, InsertAndCommit, UpdateAndCommit };

const char* NameOf(SurvivorStep step) {
  return step == SurvivorStep::Read ? "reads" : step == SurvivorStep::InsertAndCommit ? "inserts" : "updates";
}

class SurvivorOfKilledWriter : public DiskDatabaseTest {
protected:
  // Forks the writer, which opens the file beside the survivor, makes `change` of `rows` and
  // stops in its commit as `stop` says. True when it stopped there; false when its commit ended.
  static bool RunWriterUntilStopped(const std::string& path, const std::string& password, const StockChange& change,
                                    const StockRows& rows, const WriterStop& stop) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      int exitCode = 1;
      try {
        DiskConnection connection(path, password, true);
        TestCursor& cursor = connection.Open("stock");
        change.Make(connection, cursor, rows);
        int writes = 0;
        int pageWrites = 0;
        bool headerWritten = false;
        SetPageWriteObserver([&](std::int32_t pageNo) {
          if (stop.What == WriterStop::Kind::AfterPageWrite && pageNo != kJournalAppend && ++pageWrites == stop.Count)
            EndWriter(0);
        });
        SetFileWriteObserver([&](const FileWrite& write) {
          if (write.What == FileWrite::Kind::Write && ++writes == stop.Count &&
              stop.What == WriterStop::Kind::KilledAtWrite)
            ::kill(::getpid(), SIGKILL);
          if (write.Path != path) return;
          if (write.What == FileWrite::Kind::Write && write.Offset == 0) {
            headerWritten = true;
            if (stop.What == WriterStop::Kind::AfterHeaderWrite) EndWriter(0);
          }
          // The database's sync after the header, before the journal is emptied.
          if (write.What == FileWrite::Kind::Sync && headerWritten && stop.What == WriterStop::Kind::BeforeJournalEnd)
            EndWriter(0);
        });
        connection.session.Commit(true);
        exitCode = 2;
      } catch (...) {
      }
      EndWriter(exitCode);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(writer, &status, 0), writer);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return true;
    }
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || (code == 2 && stop.What == WriterStop::Kind::KilledAtWrite))
        << "writer ended with " << code;
    return code == 0;
  }

  // The survivor's step on `survivor`, which had the file open before the writer stopped, and
  // what it must read after: one of `candidates` as it stood (the rows before the writer's
  // change, or with all of it), with its own change. Returns the rows it read.
  static StockRows SurvivorSteps(DiskConnection& survivor, SurvivorStep step, const std::vector<StockRows>& candidates,
                                 std::int32_t round) {
    StockRows own;  // the survivor's own change, applied to the rows it built on
    bool raisedQuantities = false;
    if (step != SurvivorStep::Read) {
      TestCursor& cursor = survivor.Open("stock");
      survivor.session.StartTransaction();
      EXPECT_TRUE(survivor.LockForTransaction(cursor));
      if (step == SurvivorStep::InsertAndCommit) {
        for (std::int32_t id = kSurvivorIds + round * 5; id < kSurvivorIds + round * 5 + 5; ++id) {
          AppendStockRow(cursor, id, 7);
          EXPECT_EQ(cursor.LastResult, crDone);
          own[id] = 7;
        }
      } else {
        raisedQuantities = true;
        cursor.SetToBegin();
        while (cursor.GetRecord(grmNext) == grDone) {
          if (*cursor.Integer("id") % 5 != 0) continue;
          cursor.SetInteger("qty", *cursor.Integer("qty") + 7);
          cursor.PostRecord(false);
        }
      }
      survivor.session.Commit(true);
      survivor.cursors.clear();
    }
    const StockRead read = ReadStock(survivor);
    EXPECT_TRUE(read.IndexAgrees);
    bool found = false;
    std::string sizes;
    for (const StockRows& candidate : candidates) {
      sizes += " " + std::to_string(candidate.size());
      StockRows expected = candidate;
      for (const auto& [id, qty] : own) expected[id] = qty;
      if (raisedQuantities)
        for (auto& [id, qty] : expected)
          if (id % 5 == 0) qty += 7;
      found = found || read.Rows == expected;
    }
    EXPECT_TRUE(found) << NameOf(step) << ": " << read.Rows.size() << " rows, neither of the committed ones (" << sizes
                       << " rows before their own change) nor with the whole unfinished change";
    return read.Rows;
  }

  // A fresh open of the file reads `rows`.
  static void ExpectFreshOpenReads(const std::string& path, const std::string& password, const StockRows& rows) {
    DiskConnection fresh(path, password, true);
    const StockRead read = ReadStock(fresh);
    EXPECT_TRUE(read.IndexAgrees);
    EXPECT_EQ(read.Rows, rows) << "a fresh open";
  }

  // A new file whose "stock" holds `count` rows of quantity 1, committed.
  static StockRows MakeStockFile(const std::string& path, const std::string& password, std::int32_t count) {
    TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
    DiskConnection connection(path, password);
    CreateStockTable(connection);
    TestCursor& cursor = connection.Open("stock");
    connection.session.StartTransaction();
    StockRows rows;
    for (std::int32_t id = 1; id <= count; ++id) {
      AppendStockRow(cursor, id, 1);
      rows[id] = 1;
    }
    connection.session.Commit(true);
    return rows;
  }
};

TEST_F(SurvivorOfKilledWriter, NeverBuildsOnTheStoppedWritersPagesWithoutOpeningTheFileAgain) {
  test_support::LostSpaceAllowed stoppedWriters;
  const std::vector<WriterStop> stops = {{WriterStop::Kind::AfterPageWrite, 1},
                                         {WriterStop::Kind::AfterPageWrite, 3},
                                         {WriterStop::Kind::AfterHeaderWrite},
                                         {WriterStop::Kind::BeforeJournalEnd}};
  const StockChange::Kind changes[] = {StockChange::Kind::Insert, StockChange::Kind::Update,
                                       StockChange::Kind::Delete};
  const SurvivorStep steps[] = {SurvivorStep::Read, SurvivorStep::InsertAndCommit, SurvivorStep::UpdateAndCommit};
  for (const std::string password : {"", "pw"}) {
    const std::string original = PathOf("original" + password + ".ldb");
    const StockRows before = MakeStockFile(original, password, 240);
    int tried = 0;
    for (const WriterStop& stop : stops) {
      for (const StockChange::Kind kind : changes) {
        // Of an encrypted file, whose pages are written whole, the change of rows in place.
        if (!password.empty() && kind != StockChange::Kind::Update) continue;
        for (const SurvivorStep step : steps) {
          const StockChange change{kind, 1};
          SCOPED_TRACE(std::string(password.empty() ? "" : "encrypted, ") + change.Name() + " stopped " + stop.Name() +
                       ", survivor " + NameOf(step));
          const std::string path = PathOf("case-" + std::to_string(tried++) + password + ".ldb");
          std::filesystem::copy_file(original, path);
          const auto runCase = [&] {
            StockRows read;
            {
              DiskConnection survivor(path, password, true);
              ASSERT_EQ(ReadStock(survivor).Rows, before) << "the survivor's cache holds the file before the change";
              ASSERT_TRUE(RunWriterUntilStopped(path, password, change, before, stop));
              ASSERT_TRUE(TLDBRollbackJournal::LeftOver(path)) << "the writer's journal is live";
              // The writer's journal holds its batch: the rows before it are the committed ones.
              read = SurvivorSteps(survivor, step, {before}, 1);
            }
            ExpectFreshOpenReads(path, password, read);
          };
          try {
            runCase();
          } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
          }
        }
      }
    }
  }
}

// Where the program undoing the dead writer's batch is stopped: at its write `Write` to the
// database file, or at its last (the header write that marks the file as put back, once the
// journal is gone).
struct UndoStop {
  int Write = 0;
  bool Last = false;

  std::string Name() const { return Last ? "its last write" : "write " + std::to_string(Write); }
};

// A third program beside the dead writer and the one undoing its batch.
struct ThirdProgramCase {
  UndoStop Stop;
  SurvivorStep Step;
  // It made a change of its own (to another table) in its transaction before the writer died.
  bool ChangedBefore;
  // What it must meet: its first read ends only once the undo was let go on (the undo's writes
  // were not all done), and its commit's error (0: it commits).
  bool Waits;
  std::int32_t CommitError;
};

// Forks the program that meets the dead writer's journal as it opens the file and undoes the
// batch; it tells through `told` as it stops itself with SIGSTOP at `stop`, and ends with 0
// once its open is done.
pid_t ForkUndoerStoppedAt(const std::string& path, const UndoStop& stop, int told) {
  const pid_t undoer = ::fork();
  if (undoer != 0) return undoer;
  int exitCode = 1;
  try {
    const std::string journal = TLDBRollbackJournal::PathFor(path);
    int writes = 0;
    bool journalGone = false;
    bool stopped = false;
    SetFileWriteObserver([&](const FileWrite& write) {
      if (write.What == FileWrite::Kind::Remove && write.Path == journal) journalGone = true;
      if (stopped || write.What != FileWrite::Kind::Write || write.Path != path) return;
      ++writes;
      if (stop.Last ? !(journalGone && write.Offset == 0) : writes != stop.Write) return;
      stopped = true;
      const char byte = 1;
      if (::write(told, &byte, 1) != 1) EndWriter(3);
      ::raise(SIGSTOP);
    });
    // Ends with the file open: a close would walk it while the third program uses it.
    DiskConnection undoing(path, "", true);
    EndWriter(stopped ? 0 : 2);
  } catch (...) {
  }
  EndWriter(exitCode);
}

// The rows of `table` by id.
std::vector<std::int32_t> IdsOf(DiskConnection& connection, const std::string& table) {
  TestCursor& cursor = connection.Open(table);
  std::vector<std::int32_t> ids = cursor.IntegersForward("id");
  connection.cursors.clear();
  return ids;
}

// Writer A dies inside its commit, its journal live; program S1 meets the journal and undoes
// the batch under the database lock, and is stopped part-way (as a process descheduled on a
// loaded machine or stopped by job control); program S2, open since before A died, then reads
// in a transaction, inserts or updates and commits, while S1 is let go on a second later. S2
// never reads on beside the half-restored file: while the undo's writes are under way its first
// read waits for it, and it reads the file as it was before A's change; a commit over changes
// it made before the file was put back writes nothing and raises 30512; a fresh open reads what
// was committed.
TEST_F(SurvivorOfKilledWriter, AThirdProgramWaitsForAnotherProgramsUndoAndNeverBuildsOnAHalfRestoredFile) {
  test_support::LostSpaceAllowed stoppedWriter;
  constexpr auto kUndoerLetGoAfter = std::chrono::seconds(1);
  constexpr int kUndoerStopsWithinMs = 30000;
  constexpr std::int32_t kCommitOverUndone = static_cast<std::int32_t>(EngineError::CommitOverUndoneBatch);
  const UndoStop first{1};
  const UndoStop third{3};
  const UndoStop last{0, true};
  const std::vector<ThirdProgramCase> cases = {
      {first, SurvivorStep::Read, false, true, 0},
      {first, SurvivorStep::InsertAndCommit, false, true, 0},
      {first, SurvivorStep::UpdateAndCommit, false, true, 0},
      {third, SurvivorStep::Read, false, true, 0},
      {third, SurvivorStep::InsertAndCommit, false, true, 0},
      {third, SurvivorStep::UpdateAndCommit, false, true, 0},
      {last, SurvivorStep::Read, false, false, 0},
      {last, SurvivorStep::InsertAndCommit, false, false, 0},
      {last, SurvivorStep::UpdateAndCommit, false, false, 0},
      {first, SurvivorStep::InsertAndCommit, true, true, kCommitOverUndone},
      {third, SurvivorStep::UpdateAndCommit, true, true, kCommitOverUndone},
      {last, SurvivorStep::Read, true, false, kCommitOverUndone},
  };
  const std::string original = PathOf("third-original.ldb");
  const StockRows before = MakeStockFile(original, "", 240);
  {
    DiskConnection creator(original, "");
    CreateStockTable(creator, "notes");
  }
  const StockChange change{StockChange::Kind::Update, 1};
  int tried = 0;
  for (const ThirdProgramCase& third : cases) {
    SCOPED_TRACE("undo stopped at " + third.Stop.Name() + ", third program " + NameOf(third.Step) +
                 (third.ChangedBefore ? " after a change of its own" : ""));
    const std::string path = PathOf("third-" + std::to_string(tried++) + ".ldb");
    std::filesystem::copy_file(original, path);
    StockRows committed = before;
    bool notesCommitted = false;
    {
      DiskConnection survivor(path, "", true);
      if (third.ChangedBefore) {
        ASSERT_EQ(ReadStock(survivor).Rows, before) << "the third program's cache holds the file before the change";
        TestCursor& notes = survivor.Open("notes");
        survivor.session.StartTransaction();
        ASSERT_TRUE(survivor.LockForTransaction(notes));
        AppendStockRow(notes, 1, 1);
      }
      ASSERT_TRUE(RunWriterUntilStopped(path, "", change, before, {WriterStop::Kind::BeforeJournalEnd}));
      ASSERT_TRUE(TLDBRollbackJournal::LeftOver(path));
      int told[2];
      ASSERT_EQ(::pipe(told), 0);
      const pid_t undoer = ForkUndoerStoppedAt(path, third.Stop, told[1]);
      ::close(told[1]);
      pollfd stopped{told[0], POLLIN, 0};
      char byte = 0;
      const bool undoerStopped = ::poll(&stopped, 1, kUndoerStopsWithinMs) == 1 && ::read(told[0], &byte, 1) == 1;
      ::close(told[0]);
      int status = 0;
      std::atomic<bool> letGo{false};
      {
        // Lets the undo go on however the third program's steps end.
        std::jthread resume([&] {
          std::this_thread::sleep_for(kUndoerLetGoAfter);
          letGo = true;
          ::kill(undoer, SIGCONT);
        });
        ASSERT_TRUE(undoerStopped) << "the undoing program never reached its stop";
        bool waited = false;
        StockRows read;
        const std::int32_t commitError = NativeErrorOf([&] {
          TestCursor& cursor = survivor.Open("stock");
          if (!third.ChangedBefore) survivor.session.StartTransaction();
          ASSERT_TRUE(survivor.LockForTransaction(cursor));
          cursor.SetToBegin();
          while (cursor.GetRecord(grmNext) == grDone) read[*cursor.Integer("id")] = *cursor.Integer("qty");
          waited = letGo;
          StockRows own = read;
          if (third.Step == SurvivorStep::InsertAndCommit) {
            for (std::int32_t id = kSurvivorIds; id < kSurvivorIds + 5; ++id) {
              AppendStockRow(cursor, id, 7);
              own[id] = 7;
            }
          } else if (third.Step == SurvivorStep::UpdateAndCommit) {
            cursor.SetToBegin();
            while (cursor.GetRecord(grmNext) == grDone) {
              const std::int32_t id = *cursor.Integer("id");
              if (id % 5 != 0) continue;
              cursor.SetInteger("qty", *cursor.Integer("qty") + 7);
              cursor.PostRecord(false);
              own[id] += 7;
            }
          }
          survivor.session.Commit(true);
          committed = own;
          notesCommitted = third.ChangedBefore;
        });
        survivor.cursors.clear();
        EXPECT_EQ(read, before) << "the third program's read in its transaction is not of the file put back";
        EXPECT_EQ(waited, third.Waits) << (waited ? "it waited for the undo" : "it read on while the undo was stopped");
        EXPECT_EQ(commitError, third.CommitError);
      }
      EXPECT_EQ(::waitpid(undoer, &status, 0), undoer);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the undoing program's open failed";
      EXPECT_EQ(ReadStock(survivor).Rows, committed) << "the third program after its commit";
    }
    ExpectFreshOpenReads(path, "", committed);
    DiskConnection fresh(path, "", true);
    EXPECT_EQ(IdsOf(fresh, "notes"), notesCommitted ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{})
        << "a change refused with its commit was written";
  }
}

// Writers killed at a write of their commits one after the other, on one file that the survivor
// keeps open throughout: VELTORENT_SURVIVOR_KILL_POINTS sets how many kill points (200 unless set,
// a quarter of them in an encrypted file).
TEST_F(SurvivorOfKilledWriter, KeepsTheFileWholeThroughWritersKilledAtRandomWrites) {
  test_support::LostSpaceAllowed killedWriters;
  const char* asked = std::getenv("VELTORENT_SURVIVOR_KILL_POINTS");
  const int killPoints = asked != nullptr ? std::atoi(asked) : 200;
  for (const std::string password : {"", "pw"}) {
    SCOPED_TRACE(password.empty() ? "plain" : "encrypted");
    const std::string path = PathOf("swept" + password + ".ldb");
    StockRows rows = MakeStockFile(path, password, 60);
    std::mt19937 random(password.empty() ? 7 : 11);
    DiskConnection survivor(path, password, true);
    int killed = 0;
    int completed = 0;
    const int wanted = password.empty() ? killPoints - killPoints / 4 : killPoints / 4;
    // About one writer in five passes its kill point and ends its commit: a hook that stopped
    // killing fails the test within the cap instead of running on.
    const std::int32_t lastRound = 2 * wanted + 20;
    for (std::int32_t round = 1; killed < wanted && round <= lastRound && !HasFailure(); ++round) {
      const auto kind = static_cast<StockChange::Kind>(random() % 3);
      const StockChange change{kind, round};
      // Past its last write a commit ends: a kill point then becomes a commit that ended.
      const WriterStop stop{WriterStop::Kind::KilledAtWrite, static_cast<int>(1 + random() % 12)};
      const auto step = static_cast<SurvivorStep>(random() % 3);
      SCOPED_TRACE(std::string(change.Name()) + " " + stop.Name() + ", survivor " + NameOf(step) + ", round " +
                   std::to_string(round));
      const bool stopped = RunWriterUntilStopped(path, password, change, rows, stop);
      (stopped ? killed : completed)++;
      // Killed after its journal was emptied, the writer's commit counts whole.
      std::vector<StockRows> candidates = {change.Applied(rows)};
      if (stopped) candidates.insert(candidates.begin(), rows);
      try {
        rows = SurvivorSteps(survivor, step, candidates, round);
        if (round % 40 == 0) ExpectFreshOpenReads(path, password, rows);
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    }
    EXPECT_TRUE(killed == wanted || HasFailure())
        << "the writers stopped being killed: " << killed << " of " << wanted << " killed, " << completed
        << " commits ended";
    ExpectFreshOpenReads(path, password, rows);
    std::cout << (password.empty() ? "plain" : "encrypted") << ": " << killed << " writers killed in their commits, "
              << completed << " commits ended\n";
  }
}

}  // namespace
}  // namespace ldb::disk_test
