// The file map's own reader (ldb_file_dump, written from dbengine/FILE_FORMAT.md alone) reads
// files the engine wrote, plain and encrypted, and a file whose writer died inside a commit
// with its journal left beside it (of this layout or the earlier one), to the same rows as the
// engine reads from them.

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "tests/engine_disk/disk_test_support.h"
#include "tests/support/child_end.h"

namespace ldb::disk_test {
namespace {

using Rows = std::vector<std::string>;

struct DumpResult {
  int exitCode = -1;
  std::string output;
};

DumpResult RunDump(const std::string& path, const std::string& password, const std::string& command) {
  std::string line = std::string(VELTORENT_FILE_DUMP) + " '" + path + "'";
  if (!password.empty()) line += " --password '" + password + "'";
  line += " " + command + " 2>&1";
  DumpResult result;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[65536];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, read);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The tool's rows of the table, each line one record, sorted.
Rows DumpedRows(const std::string& path, const std::string& password, const std::string& table) {
  const DumpResult dump = RunDump(path, password, "rows " + table);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  Rows rows;
  for (std::size_t start = 0; start < dump.output.size();) {
    const std::size_t end = dump.output.find('\n', start);
    rows.push_back(dump.output.substr(start, end - start));
    start = end == std::string::npos ? dump.output.size() : end + 1;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The engine's rows of the table, each value printed as the tool prints it, sorted.
Rows EngineRows(const std::string& path, const std::string& password, const std::string& table) {
  DiskConnection connection(path, password);
  TestCursor& cursor = connection.Open(table);
  Rows rows;
  TLDBVariant value;
  cursor.SetToBegin();
  while (cursor.GetRecord(grmNext) == grDone) {
    std::string row;
    for (std::int32_t fieldNo = 0; fieldNo < cursor.FieldDefs.GetCount(); ++fieldNo) {
      if (fieldNo > 0) row += '\t';
      const std::uint8_t type = cursor.FieldDefs.GetFieldDef(fieldNo).BaseType;
      cursor.GetFieldValue(value, fieldNo, false);
      if (value.IsNull())
        row += "null";
      else if (type == bdtBlob)
        row += Hex(ReadBlob(cursor, fieldNo));
      else if (type == bdtMemo)
        row += ReadBlob(cursor, fieldNo);
      else if (type == bdtWideString)
        row += EngineWideToUtf8(value.AsWideString());
      else
        row += value.AsString();
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// "notes": more kinds of stored values, Thai text in a wide column, and a long MEMO compressed
// with ZLIB in blocks.
void AddNotes(const std::string& path, const std::string& password) {
  DiskConnection connection(path, password);
  auto fields = MakeFields(
      {{"n", aftSmallInt}, {"big", aftLargeInt}, {"amount", aftFloat}, {"body", aftMemo}, {"title", aftWideString, 12}});
  TLDBFieldDef& body = fields->GetFieldDef(3);
  body.BLOBCompressionAlgorithm = 1;
  body.BLOBBlockSize = 16384;
  connection.Create("notes", *fields, *MakeIndexes({MakeIndex("by_big", {"big"})}));
  TestCursor& cursor = connection.Open("notes");
  connection.session.StartTransaction();
  for (std::int32_t n = 1; n <= 40; ++n) {
    cursor.Append();
    cursor.SetInteger("n", n - 20);
    TLDBVariant big;
    big.SetAsLargeInt(std::int64_t{n} * 3'000'000'007LL);
    cursor.Set("big", big);
    TLDBVariant amount;
    amount.SetAsDouble(n * 0.25);
    cursor.Set("amount", amount);
    TLDBVariant title;
    title.SetAsWideString(n % 2 == 0 ? u"ชุดเช่า " + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)) : u"");
    cursor.Set("title", title);
    if (n % 3 != 0) {
      std::string text;
      while (text.size() < static_cast<std::size_t>(n == 1 ? 82'890 : n * 50)) text += "row " + std::to_string(n) + " note ";
      text.resize(n == 1 ? 82'890 : static_cast<std::size_t>(n * 50));
      WriteBlob(cursor, 3, text);
    }
    cursor.PostRecord(true);
  }
  connection.session.Commit(true);
}

// Starts a commit that adds, deletes and changes rows of "items" in another process, which
// dies after its tenth page write, leaving the journal of the commit beside the file.
void DieInsideACommit(const std::string& path, const std::string& password) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    try {
      DiskConnection connection(path, password);
      TestCursor& cursor = connection.Open("items");
      connection.session.StartTransaction();
      InsertItems(cursor, 1001, 1300);
      cursor.SetToBegin();
      for (int n = 0; n < 50 && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
      int written = 0;
      SetPageWriteObserver([&](std::int32_t pageNo) {
        if (pageNo != kJournalAppend && ++written == 10) testsupport::EndChild(0);
      });
      connection.session.Commit(true);
    } catch (...) {
    }
    testsupport::EndChild(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer did not stop inside its commit";
  ASSERT_TRUE(TLDBRollbackJournal::LeftOver(path));
}

// Rewrites the live journal of the file in the earlier layout (mark LDBJRNL1, no salt, every
// checksum started from 0), as a writer of an earlier version left it.
void RewriteJournalInTheEarlierLayout(const std::string& path) {
  const std::string journalPath = TLDBRollbackJournal::PathFor(path);
  const test_support::Bytes journal = test_support::ReadFileBytes(journalPath);
  ASSERT_GE(journal.size(), 24u);
  ASSERT_EQ(std::string(journal.begin(), journal.begin() + 8), "LDBJRNL2");
  const auto salt = LoadLE<std::uint32_t>(journal.data() + 16);
  test_support::Bytes earlier(journal.begin(), journal.begin() + 24);
  std::copy_n("LDBJRNL1", 8, earlier.begin());
  StoreLE(earlier.data() + 16, EngineCrc32(0, earlier.data(), 16));
  StoreLE(earlier.data() + 20, std::uint32_t{0});
  for (std::size_t at = 24; at + 16 <= journal.size();) {
    const std::uint8_t* record = journal.data() + at;
    const auto length = LoadLE<std::int32_t>(record + 8);
    if (length <= 0 || at + 16 + static_cast<std::size_t>(length) > journal.size() ||
        LoadLE<std::uint32_t>(record + 12) != EngineCrc32(EngineCrc32(salt, record, 12), record + 16, length))
      break;
    const std::size_t start = earlier.size();
    earlier.insert(earlier.end(), record, record + 16 + length);
    StoreLE(earlier.data() + start + 12, EngineCrc32(EngineCrc32(0, record, 12), record + 16, length));
    at += 16 + static_cast<std::size_t>(length);
  }
  ASSERT_GT(earlier.size(), 24u) << "the journal holds no record";
  test_support::WriteFileBytes(journalPath, earlier);
}

// Where two rows part, and 60 bytes of each from there.
std::string WhereRowsPart(const std::string& dumped, const std::string& engine) {
  const std::size_t at = std::mismatch(dumped.begin(), dumped.end(), engine.begin(), engine.end()).first - dumped.begin();
  return "at byte " + std::to_string(at) + ", dumped: " + dumped.substr(at, 60) + "\nread by the engine: " +
         engine.substr(at, 60);
}

// The same rows on both sides; a difference is shown where its first row parts.
void ExpectSameRows(const Rows& dumped, const Rows& engine) {
  ASSERT_EQ(dumped.size(), engine.size());
  const auto [fromDump, fromEngine] = std::mismatch(dumped.begin(), dumped.end(), engine.begin());
  if (fromDump != dumped.end()) ADD_FAILURE() << "the first row that differs, " << WhereRowsPart(*fromDump, *fromEngine);
}

struct DumpCase {
  const char* name;
  const char* password;
  bool liveJournal;
  bool earlierJournalLayout = false;
};

TEST_F(DiskDatabaseTest, TheFileMapReaderReadsTheRowsTheEngineReads) {
  for (const DumpCase& c : {DumpCase{"plain", "", false}, DumpCase{"encrypted", "map secret", false},
                            DumpCase{"plain with a live journal", "", true},
                            DumpCase{"encrypted with a live journal", "map secret", true},
                            DumpCase{"plain with a live journal of the earlier layout", "", true, true}}) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(std::string(c.name) + ".ldb");
    MakeItemsFile(path, c.password, 400);
    AddNotes(path, c.password);
    std::optional<test_support::LostSpaceAllowed> stoppedWriter;
    if (c.liveJournal) {
      DieInsideACommit(path, c.password);
      if (c.earlierJournalLayout) RewriteJournalInTheEarlierLayout(path);
      stoppedWriter.emplace();
    }

    const DumpResult pages = RunDump(path, c.password, "pages");
    ASSERT_EQ(pages.exitCode, 0) << pages.output;
    EXPECT_EQ(pages.output.find("journal images put back 0") == std::string::npos, c.liveJournal) << pages.output;
    EXPECT_EQ(pages.output.find("decrypted") != std::string::npos, *c.password != '\0');
    const DumpResult tables = RunDump(path, c.password, "tables");
    EXPECT_NE(tables.output.find("table items id"), std::string::npos) << tables.output;
    EXPECT_NE(tables.output.find("index by_big root"), std::string::npos) << tables.output;
    EXPECT_NE(tables.output.find("narrow-leaves on code"), std::string::npos) << "the text index's kind: " << tables.output;
    const Rows dumpedItems = DumpedRows(path, c.password, "items");
    const Rows dumpedNotes = DumpedRows(path, c.password, "notes");

    const Rows engineItems = EngineRows(path, c.password, "items");
    EXPECT_EQ(engineItems.size(), 400u);
    ExpectSameRows(dumpedItems, engineItems);
    ExpectSameRows(dumpedNotes, EngineRows(path, c.password, "notes"));
    EXPECT_EQ(dumpedNotes.size(), 40u);
  }
}

TEST_F(DiskDatabaseTest, TheFileMapReaderTellsARestructuresScratchCopyFromAUsersTable) {
  MakeItemsFile(path_, "", 10);
  {
    DiskConnection connection(path_, "");
    connection.Create("NEW_items_1", *MakeFields({{"id", aftInteger}}));
    TestCursor scratch(connection.session, "NEW_items_5");
    scratch.CreatesScratchTable = true;
    scratch.CreateTable(*MakeFields({{"id", aftInteger}}), TLDBIndexDefs(), TLDBConstraintDefs());
  }
  const DumpResult tables = RunDump(path_, "", "tables");
  ASSERT_EQ(tables.exitCode, 0) << tables.output;
  EXPECT_NE(tables.output.find("table NEW_items_5 scratch id"), std::string::npos) << tables.output;
  EXPECT_NE(tables.output.find("table NEW_items_1 id"), std::string::npos) << tables.output;
  EXPECT_NE(tables.output.find("table items id"), std::string::npos) << tables.output;
}

// The pages of a file that hold nothing but the freed mark in their change counter: pages the
// file grew by and a batch took and gave back before it ever wrote them.
std::vector<std::int32_t> PagesFreedUnwritten(const std::string& path) {
  const test_support::Bytes file = test_support::ReadFileBytes(path);
  const auto pageSize = LoadLE<std::uint16_t>(file.data() + 26);
  const auto pageCount = LoadLE<std::int32_t>(file.data() + 30);
  std::vector<std::int32_t> pages;
  for (std::int32_t pageNo = 0; pageNo < pageCount; ++pageNo) {
    const std::uint8_t* page = file.data() + 380 + static_cast<std::size_t>(pageNo) * pageSize;
    const bool otherwiseZero = std::all_of(page, page + 4, [](std::uint8_t b) { return b == 0; }) &&
                               std::all_of(page + 8, page + pageSize, [](std::uint8_t b) { return b == 0; });
    if (otherwiseZero && LoadLE<std::int32_t>(page + 4) == kFreedPageChangeCounter) pages.push_back(pageNo);
  }
  return pages;
}

TEST_F(DiskDatabaseTest, TheFileMapReaderReadsAPageFreedBeforeItWasWritten) {
  // One batch grows the file by the rows it adds and deletes the first of them again: the
  // record pages they emptied go back free before the batch wrote them.
  MakeItemsFile(path_, "", 10);
  {
    DiskConnection connection(path_, "");
    TestCursor& cursor = connection.Open("items");
    connection.session.StartTransaction();
    InsertItems(cursor, 11, 600);
    cursor.SetToBegin();
    for (int n = 0; n < 300 && cursor.GetRecord(grmNext) == grDone; ++n) cursor.DeleteRecord();
    connection.session.Commit(true);
  }
  const std::vector<std::int32_t> freed = PagesFreedUnwritten(path_);
  ASSERT_FALSE(freed.empty()) << "the batch left no page freed before it was written";

  const DumpResult pages = RunDump(path_, "", "pages");
  ASSERT_EQ(pages.exitCode, 0) << pages.output;
  const std::string line = "\n" + std::to_string(freed.front()) + "\tkind 0\tnext 0\ttable 0\n";
  EXPECT_NE(pages.output.find(line), std::string::npos) << pages.output;
  ExpectSameRows(DumpedRows(path_, "", "items"), EngineRows(path_, "", "items"));
}

TEST_F(DiskDatabaseTest, TheFileMapReaderRefusesAWrongPasswordByThePageCheck) {
  MakeItemsFile(path_, "right", 10);
  const DumpResult dump = RunDump(path_, "wrong", "rows items");
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_NE(dump.output.find("fails the page's check"), std::string::npos) << dump.output;
}

}  // namespace
}  // namespace ldb::disk_test
