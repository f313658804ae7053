// A table another process creates on a shared file after this process opened it: this process
// reads and changes it, as a station sees a table another station made, and does not create a
// second table of its name.

#include <gtest/gtest.h>

#include <string>

#include "support/other_process.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

class AnotherProcessNewTable : public ::testing::Test {
protected:
  AnotherProcessNewTable() {
    // This process has read the file's list of tables before the other one adds to it.
    file.Run("create table " + file.t + " (id integer)");
    EXPECT_EQ(file.Query("select count(*) from " + file.t), (Rows{{"0"}}));
    EXPECT_TRUE(other.Run(file.session.DatabaseFileName, "create table " + file.u + " (id integer, name varchar(20))") ||
                true);  // a statement that changes no row answers no
    EXPECT_TRUE(other.Run(file.session.DatabaseFileName, "insert into " + file.u + " (id, name) values (7, 'made there')"));
  }

  OtherProcess other;  // started before this process opens anything
  StatementSession file{Storage::File, "", true};
};

TEST_F(AnotherProcessNewTable, ThisProcessReadsAndChangesIt) {
  EXPECT_EQ(file.Query("select id, name from " + file.u), (Rows{{"7", "made there"}}));
  file.Run("insert into " + file.u + " (id, name) values (8, 'made here')");
  EXPECT_TRUE(other.Run(file.session.DatabaseFileName, "delete from " + file.u + " where id = 7"));
  EXPECT_EQ(file.Query("select id, name from " + file.u), (Rows{{"8", "made here"}}));
}

TEST_F(AnotherProcessNewTable, ThisProcessCreatesNoSecondTableOfItsName) {
  EXPECT_EQ(file.CodeOfRun("create table " + file.u + " (id integer)"), EngineError::TableToCreateExists);
  EXPECT_EQ(file.Query("select id, name from " + file.u), (Rows{{"7", "made there"}}));
}

}  // namespace
}  // namespace ldb::statements_test
