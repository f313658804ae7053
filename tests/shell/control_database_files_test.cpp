// The local database files of an installation, read back through the engine
// as the start-up, the host windows and the branch window read them.

#include "shell/control_database_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/temporary/temporary_database_data.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// The rows of a SELECT on a database file, as text ("null" for a null).
Rows Select(const fs::path& file, const std::string& password, const std::string& sql) {
  ldb::TemporaryDatabaseData();  // ORDER BY sorts in the shared temporary store
  ldb::TLDBLocalSession session;
  // A generated name for each read keeps sessions opened one after another in the same test from
  // sharing a database name.
  session.DatabaseName = ldb::GenerateUniqueName("read");
  session.DatabaseFileName = file.string();
  session.Password.Password = password;
  // The file name and the password have to be in place before this call, which uses them. Nothing
  // here catches an exception, so a refused file reaches the caller, as the password test expects.
  session.SetConnected(true);
  ldb::TLDBSQLContext context(session);
  ldb::TLDBSQLProcessor processor(context);
  processor.SetSQLText(sql);
  Rows read;
  ldb::TLDBAO* rows = processor.Execute();
  ldb::TLDBVariant value;
  // The null check lets a statement that hands back no result simply yield an empty list.
  for (; rows != nullptr && !rows->Eof(); rows->Next()) {
    std::vector<std::string> row;
    // The order of VisibleLinks decides the order of the texts in a row, and so how the expected
    // rows must be written.
    for (std::int32_t linkNo : rows->VisibleLinks) {
      rows->GetFieldValue(value, linkNo, false);
      row.push_back(value.IsNull() ? "null" : value.AsString());
    }
    read.push_back(row);
  }
  return read;
}

// Gives each test a new empty folder under the system's temporary directory and removes it with
// its content afterwards. The tests create the database files in it themselves and read them back
// through sessions of their own.
class ControlDatabaseFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "veltorent_ldb_XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs the string's writable
    // buffer. Only after it succeeds does pattern hold the name of a real folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(ControlDatabaseFilesTest, TheControlDatabaseNamesABusinessDatabaseForEachKindAndTheHost) {
  const fs::path file = folder / kControlDatabaseFile;
  // The path given to InstallationProviders turns up in the row of kind 3 only; kinds 2 and 4 name
  // a server on localhost. The last argument becomes the single provider_report row.
  CreateControlDatabase(file, InstallationProviders("/shop/data/veltorent.s3db"), "Driver=Host;Server=h;");

  EXPECT_EQ(Select(file, kControlDatabasePassword, " select * from provider  order by prov_no "),
            (Rows{{"2", "Driver=FreeTDS;Server=localhost;Port=1433;Database=veltorent;"},
                  {"3", "Driver=SQLite3;Database=/shop/data/veltorent.s3db;"},
                  {"4", "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent;"}}));
  EXPECT_EQ(Select(file, kControlDatabasePassword, " Select * from Provider_Report "),
            (Rows{{"2", "Driver=Host;Server=h;"}}));
}

TEST_F(ControlDatabaseFilesTest, TheControlDatabaseOpensOnlyWithItsPassword) {
  const fs::path file = folder / kControlDatabaseFile;
  CreateControlDatabase(file, {{"3", "Driver=SQLite3;Database=x;"}}, "");
  // An empty password and a different one must both make the read throw. The read after the loop
  // then shows that the file itself was in order and only the password made the difference.
  for (const char* password : {"", "mowt7284"}) {
    SCOPED_TRACE(password);
    EXPECT_THROW(Select(file, password, "select * from provider"), std::exception);
  }
  EXPECT_EQ(Select(file, kControlDatabasePassword, "select prov_name from provider"),
            (Rows{{"Driver=SQLite3;Database=x;"}}));
}

TEST_F(ControlDatabaseFilesTest, TheOrderDatabaseHoldsTheBranchAndTheTradeTablesWithTheirSettingsRows) {
  const fs::path file = folder / kOrderDatabaseFile;
  CreateOrderDatabase(file);

  EXPECT_EQ(Select(file, "", "select * from  branch"), (Rows{{"000"}}));
  EXPECT_EQ(Select(file, "", "select of_no, prefix3, have_vat from keldasys where of_no = '000'"),
            (Rows{{"000", "ORDN", "0"}}));
  EXPECT_EQ(Select(file, "", "select scale1, scale5 from scale"), (Rows{{"1", "48"}}));
  EXPECT_EQ(Select(file, "", "select que_id from que"), (Rows{{"1"}}));
  // Each table is selected by its own name, so the loop covers that the table can be read as well
  // as that it starts without rows.
  for (const char* table : {"supply", "customer", "product", "tmpord", "tmpord1", "order0", "order1",
                            "quotation", "quotation1", "invoice", "invoice1"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(Select(file, "", std::string("select * from ") + table), Rows{});
  }
}

TEST_F(ControlDatabaseFilesTest, TheTradeTablesTakeThaiTextOfTheirFullWidth) {
  const fs::path file = folder / kOrderDatabaseFile;
  CreateOrderDatabase(file);
  std::string name;
  // The letter takes three bytes in UTF-8, so 50 of them make 150 bytes. A column that measured
  // its width in bytes would not hold the whole name.
  for (int i = 0; i < 50; ++i) name += "ช";  // the width of pro_name
  // The helper is used here for its effect and its result is dropped. Its session ends on return,
  // so the next read opens the file anew and sees what was stored there.
  Select(file, "", "insert into tmpord1 (inv_no, pro_name) values ('TORD5000001', '" + name + "')");
  EXPECT_EQ(Select(file, "", "select pro_name from tmpord1"), (Rows{{name}}));
}

TEST_F(ControlDatabaseFilesTest, TheTransferDatabaseIsAnEmptyFileWithoutPassword) {
  const fs::path file = folder / kTransferDatabaseFile;
  CreateTransferDatabase(file);
  // Select needs a table to read from, and this file has none, so the session is set up by hand.
  // No password is assigned, which makes the connection itself the check that none is required.
  ldb::TLDBLocalSession session;
  session.DatabaseName = ldb::GenerateUniqueName("read");
  session.DatabaseFileName = file.string();
  session.SetConnected(true);
  std::vector<std::string> tables;
  session.GetTablesList(tables);
  EXPECT_TRUE(tables.empty());
}

TEST_F(ControlDatabaseFilesTest, AnExistingFileIsNeitherReplacedNorChanged) {
  const fs::path file = folder / kControlDatabaseFile;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the creation is tried on it.
  std::ofstream(file) << "the shop's own";
  EXPECT_THROW(CreateControlDatabase(file, {}, ""), std::exception);
  std::ifstream in(file);
  // The whole content is compared, so a file that was emptied, overwritten or appended to is
  // noticed as well as one that was replaced.
  const std::string content(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(content == "the shop's own") << "the file was replaced";
}

}  // namespace
}  // namespace shell
