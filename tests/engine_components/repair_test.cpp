// Copying and repairing a database file: every table with its indexes and records reaches
// the copy; a repair replaces the file only with a complete copy and keeps the old one; a
// file left open by a process that died is offered for repair when it is opened.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "support/database_folder.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

using Strings = std::vector<std::string>;

class Repair : public DatabaseFolder {
 protected:
  Repair() : file(PathOf("data_velto.ldb")) {
    CreateFile("repair_setup", file, "pw",
               "create table goods (code varchar(10), qty integer, note memo);"
               "create unique index by_code on goods (code);"
               "insert into goods values ('B2', 5, null);"
               "insert into goods values ('A1', 2, null);"
               "create table empty_one (a integer)");
    Describe(database, "d_b", file, "pw");
    TLDBTable goods;
    goods.SetDatabaseName("d_b");
    goods.SetTableName("goods");
    goods.Open();
    goods.Edit();
    goods.FieldByName("note")->SetAsString(std::string(5000, 'n'));
    goods.Post();
    goods.Close();
    database.Close();
  }

  // code:qty:length of note, in the order of the index by_code.
  static Strings Rows(const std::string& alias) {
    TLDBTable goods;
    goods.SetDatabaseName(alias);
    goods.SetTableName("goods");
    goods.SetIndexName("by_code");
    goods.Open();
    Strings rows;
    for (; !goods.Eof(); goods.Next()) {
      rows.push_back(goods.FieldByName("code")->AsString() + ":" + goods.FieldByName("qty")->AsString() + ":" +
                     std::to_string(goods.FieldByName("note")->AsString().size()));
    }
    return rows;
  }

  const std::string file;
  TLDBDatabase database;
};

TEST_F(Repair, ACopyHasEveryTableIndexAndRecordUnderItsOwnPassword) {
  std::string log = "old text";
  std::vector<int> progress;
  TLDBDatabase::CopySettings settings;
  settings.Password.Password = "new";
  settings.Progress = [&](TLDBDatabase&, int percent, bool&) { progress.push_back(percent); };
  ASSERT_TRUE(database.CopyDatabase(PathOf("copy.ldb"), log, settings));
  EXPECT_EQ(log, "");
  EXPECT_EQ(progress.back(), 100);
  EXPECT_FALSE(database.Connected());
  EXPECT_FALSE(database.Exclusive());

  TLDBDatabase copy;
  Describe(copy, "copy", PathOf("copy.ldb"), "new");
  EXPECT_EQ(Rows("copy"), (Strings{"A1:2:0", "B2:5:5000"}));
  std::vector<std::string> tables;
  copy.GetTableNames(tables);
  EXPECT_EQ(tables.size(), 2u);
  TLDBQuery duplicate;
  duplicate.SetDatabaseName("copy");
  duplicate.SQL().Add("insert into goods values ('A1', 1, null)");
  EXPECT_THROW(duplicate.ExecSQL(), std::exception);  // the unique index came along
}

TEST_F(Repair, ACleanRepairReplacesTheFileAndKeepsTheOldOne) {
  int before = 0, after = 0;
  database.BeforeRepair = [&](TLDBDatabase&) { ++before; };
  database.AfterRepair = [&](TLDBDatabase&) { ++after; };
  EXPECT_EQ(database.RepairDatabase(), "");
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(std::filesystem::exists(file + ".bak"));
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  EXPECT_EQ(Rows("d_b"), (Strings{"A1:2:0", "B2:5:5000"}));
}

TEST_F(Repair, ARepairThatCannotCopyLeavesTheFileAndSaysWhy) {
  const auto size = std::filesystem::file_size(file);
  std::filesystem::create_directories(file + ".tmp/blocked");  // the copy cannot be made there
  const std::string problems = database.RepairDatabase();
  EXPECT_EQ(problems.rfind("Create database error: '", 0), 0u) << problems;
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
  EXPECT_EQ(Rows("d_b"), (Strings{"A1:2:0", "B2:5:5000"}));
  database.Close();
  std::string log;
  EXPECT_EQ(EngineCodeOf([&] { database.CopyDatabase(file + ".tmp", log, {}); }), EngineError::DatabaseCopyFailed);
  EXPECT_EQ(log.rfind("Create database error: '", 0), 0u);
}

// A process dies while it writes the file; the next open offers the repair.
TEST_F(Repair, AFileNotClosedCleanlyIsRepairedWhenTheUserAgrees) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    ::close(ready[0]);
    TLDBLocalSession session;
    session.DatabaseName = "dying";
    session.DatabaseFileName = file;
    session.Password.Password = "pw";
    session.MultiUser = true;
    session.SetConnected(true);
    static_cast<TLDBDiskDatabaseData*>(session.DatabaseData)->DiskPageManager().File().RunBatchWrite([&] {
      const char mark = 'x';
      (void)!::write(ready[1], &mark, 1);
      for (;;) ::pause();
    });
  }
  ::close(ready[1]);
  char mark = 0;
  ASSERT_EQ(::read(ready[0], &mark, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(::kill(writer, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);

  database.SetMultiUser(true);
  database.SetSilentMode(true);
  database.Open();  // silent: no question, no repair
  EXPECT_FALSE(std::filesystem::exists(file + ".bak"));
  database.Close();

  database.SetSilentMode(false);
  int asked = 0;
  database.OnNeedRepair = [&](TLDBDatabase&, bool& doRepair) {
    ++asked;
    doRepair = true;
  };
  database.Open();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(database.Connected());
  EXPECT_TRUE(std::filesystem::exists(file + ".bak"));
  EXPECT_EQ(Rows("d_b"), (Strings{"A1:2:0", "B2:5:5000"}));
  database.Close();
  database.Open();  // the repaired file opens without a question
  EXPECT_EQ(asked, 1);
}

// A writer that dies inside its transaction on a file shared between processes leaves the
// pages it took marked in use while nothing holds them: the repair names that lost space,
// and its copy has none.
TEST_F(Repair, ARepairNamesTheSpaceADeadWriterLostAndFreesIt) {
  database.SetMultiUser(true);
  const pid_t writer = ::fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    database.Open();
    database.StartTransaction();
    TLDBTable goods;
    goods.SetDatabaseName("d_b");
    goods.SetTableName("goods");
    goods.Open();
    for (int n = 0; n < 400; ++n) {
      goods.Append();
      goods.FieldByName("code")->SetAsString("N" + std::to_string(n));
      goods.FieldByName("note")->SetAsString(std::string(3000, 'n'));
      goods.Post();
    }
    testsupport::EndChild(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const TLDBPassword password{"pw"};
  const FileIntegrityFindings left = WalkFileIntegrity(file, password);
  EXPECT_EQ(left.Damage, Strings{});
  ASSERT_FALSE(left.LostPages.empty());

  const std::string report = database.RepairDatabase();
  EXPECT_NE(report.find("in use in the free-space map, but nothing holds them: lost space, which a repair frees"),
            std::string::npos)
      << report;
  EXPECT_EQ(Rows("d_b"), (Strings{"A1:2:0", "B2:5:5000"}));
  database.Close();
  EXPECT_EQ(WalkFileIntegrity(file, password).Sentences(), Strings{});
}

}  // namespace
}  // namespace ldb::components_test
