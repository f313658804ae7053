// The local engine's dataset components as the start-up uses them: the errors of a file
// that cannot be read, and the statement's lines and parameters.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/data/errors.h"

namespace ldb {
namespace {

// Checks the query component directly, without any form. One test ties a query to a database by
// name and tries to open it on a missing file and then on foreign content; OpenError turns the
// exception into text, and "opened" stands for success. The other needs no database, because it
// only looks at the joined statement and the parameters found in it.
std::string OpenError(TLDBQuery& query) {
  try {
    query.Open();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "opened";
}

TEST(ControlDatabaseTest, OpeningAQueryReportsAFileItCannotRead) {
  // The process id keeps the folders of test processes running side by side apart.
  const auto folder = std::filesystem::temp_directory_path() / ("ldb_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "data_control.ldb").string();
  TLDBDatabase database;
  database.SetDatabaseName("control");
  database.SetDatabaseFileName(file);
  TLDBQuery query;
  query.SetDatabaseName("CONTROL");  // aliases ignore letter case
  query.SQL().Add(" select * from provider ");

  EXPECT_EQ(OpenError(query), "Database file '" + file + "' does not exist");
  // The same query is tried again now that the file exists. Only the failure is required here, not
  // a certain message.
  std::ofstream(file) << "not a database file";
  EXPECT_NE(OpenError(query), "opened");
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(database.Connected());
  EXPECT_THROW(query.ExecSQL(), std::exception);
  std::filesystem::remove_all(folder);
}

TEST(ControlDatabaseTest, TheStatementIsItsLinesJoinedAndItsMarkersAreParameters) {
  TLDBQuery query;
  query.SQL().Add(" select * from branch ");
  query.SQL().Add(" where branch = :Branch and note <> ':not' and b2 = :branch ");
  // Nothing is put between the lines: the two blanks before "where" are the end of the first line
  // and the start of the second.
  EXPECT_EQ(query.SQL().Text(), " select * from branch  where branch = :Branch and note <> ':not' and b2 = :branch ");
  query.ParamByName("BRANCH").SetAsString("001");
  EXPECT_EQ(query.ParamByName("branch").AsString(), "001");
  // The marker inside the quoted text is data, so no parameter may exist under its name.
  EXPECT_THROW(query.ParamByName("not"), data::EDatabaseError);
  query.SQL().Clear();
  EXPECT_THROW(query.ParamByName("branch"), data::EDatabaseError);
}

}  // namespace
}  // namespace ldb
