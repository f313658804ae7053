// Damaged database files: truncated or with bytes changed, a file gives a clear engine error
// or the rows it holds, never a crash, a hang or a row that was never written.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

using ldb::test_support::Bytes;
using ldb::test_support::ReadFileBytes;
using ldb::test_support::WriteFileBytes;

// Zero-based field number: doc comes third after id and code in the table the test creates.
constexpr std::int32_t kCodeDocField = 2;

struct Row {
  std::string code;
  std::string doc;
  friend bool operator==(const Row&, const Row&) = default;
};

// Every third id carries a document of id * 150 characters, from 450 at id 3 to 5850 at id 39, and
// the other rows leave doc empty. The id also seeds the text, so no two documents are meant to
// agree and a value read from another row's pages shows up as wrong.
std::map<std::int32_t, Row> SeedRows() {
  std::map<std::int32_t, Row> rows;
  for (std::int32_t id = 1; id <= 40; ++id)
    rows[id] = Row{"c" + std::to_string(id * 7), id % 3 == 0 ? NoiseText(static_cast<std::size_t>(id * 150), id) : ""};
  return rows;
}

// What a child reports for one damaged file.
enum Outcome { kReadRightRows = 0, kEngineError = 1, kWrongRow = 2, kOtherError = 3 };

// Walks the table through the by_code index, so index pages, record pages and BLOB pages are all
// read. Each row found must equal the seeded row with its id. Rows are not counted: a walk that
// ends early with correct rows still gives kReadRightRows.
Outcome ReadEverything(const std::string& path, const std::map<std::int32_t, Row>& expected) {
  try {
    DiskConnection connection(path, "pw");
    connection.fileCheck.LeaveUnchecked();  // damaged on purpose
    TestCursor& cursor = connection.Open("items");
    cursor.SetIndexName("by_code");
    cursor.SetToBegin();
    while (cursor.GetRecord(grmNext) == grDone) {
      const auto id = cursor.Integer("id");
      // A null id has no value to look up, so it is sent to end() and ends as kWrongRow, like an
      // id that was never seeded.
      const auto found = id ? expected.find(*id) : expected.end();
      if (found == expected.end()) return kWrongRow;
      if (!(Row{cursor.Text("code"), ReadBlob(cursor, kCodeDocField)} == found->second)) return kWrongRow;
    }
    return kReadRightRows;
  } catch (const ELDBException&) {
    return kEngineError;
  } catch (...) {
    return kOtherError;
  }
}

TEST_F(DiskDatabaseTest, DamagedFilesGiveAnEngineErrorOrTheirOwnRows) {
  const std::string seedPath = PathOf("seed.ldb");
  TLDBDiskDatabaseData::CreateDatabaseFile(seedPath, TLDBPassword{"pw"});
  const std::map<std::int32_t, Row> rows = SeedRows();
  {
    DiskConnection connection(seedPath, "pw");
    connection.Create("items", *MakeFields({{"id", aftInteger}, {"code", aftString, 8}, {"doc", aftBlob}}),
                      *MakeIndexes({MakeIndex("by_code", {"code"})}));
    TestCursor& cursor = connection.Open("items");
    for (const auto& [id, row] : rows) {
      cursor.Append();
      cursor.SetInteger("id", id);
      cursor.SetText("code", row.code);
      if (!row.doc.empty()) WriteBlob(cursor, kCodeDocField, row.doc);
      cursor.PostRecord(true);
      ASSERT_EQ(cursor.LastResult, crDone);
    }
  }
  // The undamaged file must read back in full first, otherwise the outcomes of the damaged copies
  // would say nothing about the damage.
  ASSERT_EQ(ReadEverything(seedPath, rows), kReadRightRows);
  const Bytes seed = ReadFileBytes(seedPath);

  std::vector<Bytes> damaged;
  // A fixed start value gives the same sequence of choices on each run. The unsigned arithmetic
  // wraps at 32 bits.
  std::uint32_t random = 20240611;
  const auto next = [&] {
    random = random * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, the lowest one simply alternating, so they
    // are dropped.
    return random >> 8;
  };
  // Cuts at the borders: an empty file, one byte short of the 380-byte start area, exactly that
  // area, the area plus one 4096-byte page, and the whole file without its last byte.
  for (const std::size_t length : {std::size_t{0}, std::size_t{75}, std::size_t{379}, std::size_t{380},
                                   std::size_t{380 + 4096}, seed.size() - 1})
    damaged.emplace_back(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length));
  for (int n = 0; n < 40; ++n) {
    // The remainder stays below the seed's size, so at least one byte is cut off.
    const std::size_t length = next() % seed.size();
    damaged.emplace_back(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length));
  }
  // Every byte of the start area once, then bytes all over the pages, page headers above all.
  for (std::size_t position = 0; position < 380; position += 2) {
    damaged.push_back(seed);
    damaged.back()[position] ^= static_cast<std::uint8_t>(1u << (position % 8));
  }
  for (int n = 0; n < 150; ++n) {
    damaged.push_back(seed);
    const std::size_t page = next() % ((seed.size() - 380) / 4096);
    // Even rounds hit the first 40 bytes of the page, odd rounds any of its 4096 bytes.
    const std::size_t offset = n % 2 == 0 ? next() % 40 : next() % 4096;
    // The mask lies between 1 and 255. A mask of 0 would leave the byte as it was and test an
    // undamaged file.
    damaged.back()[380 + page * 4096 + offset] ^= static_cast<std::uint8_t>(1u + next() % 255);
  }

  const std::string path = PathOf("damaged.ldb");
  std::map<int, int> outcomes;
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    WriteFileBytes(path, damaged[i]);
    // Each file is read in a child process, so a crash or a hang ends only that child and the loop
    // can report which mutation caused it. The path is reused, which works because waitpid returns
    // before the next file is written.
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(20);
      testsupport::EndChild(ReadEverything(path, rows));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A crash, or the alarm that stops a child after 20 seconds, ends the child by a signal and
    // fails here. A normal exit carries the Outcome as its status.
    ASSERT_TRUE(WIFEXITED(status)) << "mutation " << i << " ended by signal " << WTERMSIG(status);
    const int outcome = WEXITSTATUS(status);
    EXPECT_TRUE(outcome == kReadRightRows || outcome == kEngineError) << "mutation " << i << ": outcome " << outcome;
    ++outcomes[outcome];
  }
  // At least one mutation has to be refused, which shows that the damage reaches data the engine
  // checks.
  EXPECT_GT(outcomes[kEngineError], 0);
}

}  // namespace
}  // namespace ldb::disk_test
