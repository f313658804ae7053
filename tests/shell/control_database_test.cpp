// The local engine's dataset components as the start-up uses them, before the
// engine itself can read a database file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dbengine/sql/ldb_database.h"
#include "dbengine/sql/ldb_query.h"
#include "platform/data/errors.h"

namespace ldb {
namespace {

std::string OpenError(TLDBQuery& query) {
  try {
    query.Open();
  } catch (const data::EDatabaseError& error) {
    return error.what();
  }
  return "opened";
}

TEST(ControlDatabaseTest, OpeningAQueryReportsTheFileItCannotRead) {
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
  std::ofstream(file) << "not yet readable";
  EXPECT_NE(OpenError(query).find("Database open error"), std::string::npos);
  EXPECT_FALSE(query.Active());
  EXPECT_THROW(query.ExecSQL(), data::EDatabaseError);
  query.SetDatabaseName("elsewhere");
  EXPECT_EQ(OpenError(query), "Database 'elsewhere' not found");
  std::filesystem::remove_all(folder);
}

TEST(ControlDatabaseTest, TheStatementIsItsLinesJoinedAndItsMarkersAreParameters) {
  TLDBQuery query;
  query.SQL().Add(" select * from branch ");
  query.SQL().Add(" where branch = :Branch and note <> ':not' and b2 = :branch ");
  EXPECT_EQ(query.SQL().Text(), " select * from branch  where branch = :Branch and note <> ':not' and b2 = :branch ");
  query.ParamByName("BRANCH").SetAsString("001");
  EXPECT_EQ(query.ParamByName("branch").AsString(), "001");
  EXPECT_THROW(query.ParamByName("not"), data::EDatabaseError);
  query.SQL().Clear();
  EXPECT_THROW(query.ParamByName("branch"), data::EDatabaseError);
}

}  // namespace
}  // namespace ldb
