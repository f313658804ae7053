// The control database as the start-up reads it: an encrypted file opened by alias, the
// provider rows in order, the row of the database kind found ignoring case, its connection
// string read by field name, and the database closed with its query.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/data/errors.h"
#include "support/database_folder.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

// A password-protected file with four provider rows is opened by one database component and one
// query, tied together by the alias control. OpenProviders is the usual way in: it sets the select
// and opens the query, which connects the database when needed. The tests then look up rows, try
// to edit, provoke errors on opening, and write through parameters before reading back.
constexpr const char* kPassword = "mowt7283";

class StartupQuery : public DatabaseFolder {
 protected:
  // The rows go in as 4, a, 3, 2, so the ascending order seen later can only come from the order
  // by. The key a is in lower case for the lookups that differ in case.
  StartupQuery() : file(PathOf("data_control.ldb")) {
    CreateFile("control_setup", file, kPassword,
               "create table provider (prov_no char(1), prov_name varchar(400));"
               "insert into provider values ('4', 'Driver={PostgreSQL};Server=db;');"
               "insert into provider values ('a', 'reserved');"
               "insert into provider values ('3', 'Driver={SQLite3};Database=veltorent.s3db;');"
               "insert into provider values ('2', 'Provider=SQLOLEDB;Data Source=shop;')");
    Describe(database, "control", file, kPassword);
    database.SetExclusive(false);
    database.SetMultiUser(false);
    database.SetMaxConnections(100);
    query.SetDatabaseName("control");
    query.SetReadOnly(true);
  }

  // Closing and clearing first lets a test call this again after an earlier open or after running
  // another statement.
  void OpenProviders() {
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(" select * from provider ");
    query.SQL().Add(" order by prov_no ");
    query.Open();
  }

  const std::string file;
  TLDBDatabase database;
  TLDBQuery query;
};

TEST_F(StartupQuery, FindsTheConnectionStringOfTheDatabaseKind) {
  OpenProviders();
  EXPECT_TRUE(database.Connected());
  EXPECT_EQ(query.RecordCount(), 4);
  // The column was created as prov_no, so this also shows that a field is found by name whatever
  // the case.
  EXPECT_EQ(query.FieldByName("PROV_NO")->AsString(), "2");  // ordered, whatever the insert order
  ASSERT_TRUE(query.Locate("prov_no", data::Variant("3"), {data::loCaseInsensitive}));
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "Driver={SQLite3};Database=veltorent.s3db;");
  EXPECT_EQ(query.FieldByName("prov_no")->Size(), 1);
  EXPECT_EQ(query.FieldByName("prov_name")->Size(), 400);
  // Only the letter case differs.
  ASSERT_TRUE(query.Locate("prov_no", data::Variant("A"), {data::loCaseInsensitive}));
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "reserved");
  // The stored key is a, so without the option the capital letter finds nothing.
  EXPECT_FALSE(query.Locate("prov_no", data::Variant("A"), {}));
  // A kind without a row leaves the query where it was.
  EXPECT_FALSE(query.Locate("prov_no", data::Variant("1"), {data::loCaseInsensitive}));
  // The row is still the one found by the last successful Locate; neither failed search moved the
  // query.
  EXPECT_EQ(query.FieldByName("prov_no")->AsString(), "a");

  database.Close();
  // The query was never closed by the test itself: closing the database did it.
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(database.Connected());
  // The next open connects again.
  OpenProviders();
  EXPECT_TRUE(database.Connected());
  EXPECT_TRUE(query.Locate("prov_no", data::Variant("4"), {data::loCaseInsensitive}));
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "Driver={PostgreSQL};Server=db;");
}

TEST_F(StartupQuery, TheResultOfAQueryIsReadOnly) {
  OpenProviders();
  EXPECT_FALSE(query.CanModify());
  EXPECT_THROW(query.Edit(), data::EDatabaseError);
}

TEST_F(StartupQuery, AMissingFileAndAWrongPasswordAreReported) {
  database.Close();
  database.SetDatabaseFileName(PathOf("missing.ldb"));
  // The whole message is compared, path included, so the user can see which file was looked for.
  EXPECT_EQ(MessageOf([&] { OpenProviders(); }), "Database file '" + PathOf("missing.ldb") + "' does not exist");
  EXPECT_FALSE(query.Active());

  // The right file is put back first, so the password is the only thing left that can fail.
  database.SetDatabaseFileName(file);
  database.SetPassword("wrong");
  EXPECT_EQ(EngineCodeOf([&] { OpenProviders(); }), EngineError::IncorrectPassword);
  EXPECT_FALSE(database.Connected());
}

TEST_F(StartupQuery, AStatementThatDoesNotParseIsReportedAndOpensNothing) {
  query.SQL().Clear();
  query.SQL().Add(" select * provider ");
  // Any engine code but 0 will do; the test does not fix which one a syntax error has.
  EXPECT_NE(EngineCodeOf([&] { query.Open(); }), 0);
  EXPECT_FALSE(query.Active());
}

TEST_F(StartupQuery, ExecSQLWithParametersWritesTheFile) {
  // The fixture makes the query read-only, which has to be undone before it writes.
  query.SetReadOnly(false);
  query.SQL().Add(" update provider set prov_name = :pprov_name ");
  query.SQL().Add(" where prov_no = :pprov_no ");
  query.ParamByName("pprov_name").SetAsString("Driver={PostgreSQL};Server=new;");
  query.ParamByName("pprov_no").SetAsString("4");
  query.ExecSQL();
  EXPECT_EQ(query.RowsAffected(), 1);
  EXPECT_FALSE(query.Active());
  // A value is a parameter, never SQL text.
  query.ParamByName("pprov_name").SetAsString("x'; drop table provider; --");
  // The statement is not set again: the second run uses the same SQL with new values and so
  // changes row 2 instead of row 4.
  query.ParamByName("pprov_no").SetAsString("2");
  query.ExecSQL();
  // Closing the database makes the check below read over a new connection, so it sees what reached
  // the file.
  database.Close();

  OpenProviders();
  ASSERT_TRUE(query.Locate("prov_no", data::Variant("4"), {}));
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "Driver={PostgreSQL};Server=new;");
  ASSERT_TRUE(query.Locate("prov_no", data::Variant("2"), {}));
  // The quote and the semicolon came back as plain characters, and finding the row shows that the
  // table is still there.
  EXPECT_EQ(query.FieldByName("prov_name")->AsString(), "x'; drop table provider; --");
  EXPECT_THROW(query.ExecSQL(), data::EDatabaseError);  // refused while open
}

}  // namespace
}  // namespace ldb::components_test
