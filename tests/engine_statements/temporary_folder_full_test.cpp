// An ORDER BY, a GROUP BY, a DISTINCT or a join that spills past the working memory into a
// temporary folder that refuses the writes (the system's file size limit here, a full folder in
// use) fails with 10125, and into one that cannot take a file at all (missing, or a path through
// a regular file) with 10104, each naming the folder and the system's error, on a database file
// and in MEMORY; nothing is left in the folder, the table keeps its rows and the same query then
// gives them.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr rlim_t kFileSizeLimit = 200 << 10;

class TemporaryFolderFull : public StoreStatementFixture {
protected:
  TemporaryFolderFull() {
    Run("create table " + t + " (id integer, name varchar(20), grp integer, primary key (id))");
    Run("create table " + u + " (grp integer, label varchar(20), primary key (grp))");
    Run("start transaction");
    for (int grp = 0; grp < 5; ++grp) Run("insert into " + u + " values (" + std::to_string(grp) + ", 'group')");
    for (int id = 1; id <= 16000; ++id)
      Run("insert into " + t + " values (" + std::to_string(id) + ", 'name " + std::to_string(id % 97) + "', " +
          std::to_string(id % 5) + ")");
    Run("commit");
    std::filesystem::create_directories(folder_);
  }
  ~TemporaryFolderFull() override {
    EngineMemoryManager.SetWorkingMemoryLimit(0);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The query's error with `folder` as the temporary folder; the message of a query that
  // succeeded is empty.
  std::string ErrorWithTemporaryFolder(const std::string& folder, const std::string& sql, int& code) {
    const char* before = std::getenv("TMPDIR");
    const std::string previous = before ? before : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    std::string message;
    code = 0;
    try {
      Query(sql);
    } catch (const ELDBException& e) {
      message = e.what();
      code = e.NativeError();
    }
    if (before)
      ::setenv("TMPDIR", previous.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    return message;
  }

  // The query's error with the temporary files in the folder, whose files may grow to the limit
  // only.
  std::string ErrorWithTheFolderRefusingWrites(const std::string& sql, int& code) {
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited{kFileSizeLimit, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const std::string message = ErrorWithTemporaryFolder(folder_, sql, code);
    rlimit lifted{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &lifted);
    std::signal(SIGXFSZ, previousSignal);
    return message;
  }

  std::vector<std::string> SpillingQueries() const {
    return {"select id, name from " + t + " order by name desc, id",
            "select id, count(*), min(name) from " + t + " group by id",
            "select distinct id, name from " + t,
            "select " + t + ".id, " + u + ".label from " + t + " inner join " + u + " on " + t + ".grp = " + u +
                ".grp order by " + u + ".label desc, " + t + ".id"};
  }

  const std::string folder_ = (std::filesystem::temp_directory_path() / GenerateUniqueName("spill")).string();
};

TEST_P(TemporaryFolderFull, ASpillThatTheFolderRefusesNamesTheFolderAndLeavesNothing) {
  for (const std::string& sql : SpillingQueries()) {
    SCOPED_TRACE(sql);
    EngineMemoryManager.SetWorkingMemoryLimit(64 << 10);
    const Rows rows = Query(sql);
    processor.ReleaseRows();
    int code = 0;
    const std::string message = ErrorWithTheFolderRefusingWrites(sql, code);
    EXPECT_EQ(code, static_cast<int>(EngineError::CannotWriteTemporaryData));
    EXPECT_NE(message.find("Cannot write to the temporary folder " + folder_ + ": "), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(Query("select count(*) from " + t), Rows{{"16000"}});
    EXPECT_EQ(Query(sql), rows);
    processor.ReleaseRows();
  }
}

TEST_P(TemporaryFolderFull, ASpillWhoseFolderCannotTakeAFileNamesTheFolderAndLeavesNothing) {
  const std::string regular = folder_ + "/regular";
  {
    std::ofstream file(regular);
  }
  const struct {
    std::string Folder;
    int Error;
  } folders[]{{folder_ + "/missing", ENOENT}, {regular + "/below", ENOTDIR}};
  for (const std::string& sql : SpillingQueries()) {
    EngineMemoryManager.SetWorkingMemoryLimit(64 << 10);
    const Rows rows = Query(sql);
    processor.ReleaseRows();
    for (const auto& folder : folders) {
      SCOPED_TRACE(sql + " in " + folder.Folder);
      int code = 0;
      const std::string message = ErrorWithTemporaryFolder(folder.Folder, sql, code);
      EXPECT_EQ(code, static_cast<int>(EngineError::CannotCreateStreamFile));
      EXPECT_NE(message.find("Cannot create a file in the temporary folder " + folder.Folder +
                             ": there is no such folder (" + std::strerror(folder.Error) + ")"),
                std::string::npos)
          << message;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
      EXPECT_EQ(Query("select count(*) from " + t), Rows{{"16000"}});
      EXPECT_EQ(Query(sql), rows);
      processor.ReleaseRows();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, TemporaryFolderFull, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
