// The business databases the tests get: each is as a fresh installation leaves
// it, whatever the test before it did to its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/schema/business_database.h"
#include "common/schema/business_schema.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "tests/support/business_database.h"
#include "tests/support/business_tables_test.h"

namespace schema {
namespace {

// Every business table's columns and rows, the rows in a fixed order.
std::vector<std::string> Contents(ado::TADOConnection& connection) {
  std::vector<std::string> contents;
  ado::TADOQuery query;
  query.SetConnection(&connection);
  for (const Table& table : BusinessTables()) {
    // One query object serves every table, so it is closed and its text cleared before the next
    // select; otherwise the new statement would be added to the previous one.
    query.Close();
    query.SQL().Clear();
    query.SQL().Add("select * from " + std::string(table.name));
    query.Open();
    std::string columns = std::string(table.name) + ":";
    // The column names go in as a line of their own, so a table without rows still shows an added,
    // missing or renamed column.
    for (int i = 0; i < query.Fields().Count(); ++i) columns += " " + query.Fields()[i]->FieldName();
    contents.push_back(columns);
    std::vector<std::string> rows;
    for (query.First(); !query.Eof(); query.Next()) {
      std::string row = std::string(table.name) + " row:";
      // The bar before each value keeps neighbouring values apart: 'a' and 'bc' give " |a |bc",
      // while 'ab' and 'c' give " |ab |c".
      for (int i = 0; i < query.Fields().Count(); ++i) row += " |" + query.Fields()[i]->AsString();
      rows.push_back(row);
    }
    // The select has no order by, so the database may return the rows in any order. Sorting their
    // texts lets two databases with the same rows compare equal.
    std::sort(rows.begin(), rows.end());
    contents.insert(contents.end(), rows.begin(), rows.end());
  }
  return contents;
}

// The key an auto-increment key column gives the next new row.
std::string NextKey(ado::TADOConnection& connection) {
  // This adds a row and uses up a key, so a caller that also wants Contents has to read that
  // first.
  connection.Execute("insert into type_rent (type_no, type_name) values ('99', 'next')");
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select type_auto from type_rent where type_no = '99'");
  query.Open();
  return query.Fields()[0]->AsString();
}

// Members are destroyed in reverse order, so the connection goes before the database it is
// connected to.
struct Installed {
  std::unique_ptr<testsupport::BusinessDatabase> database;
  ado::TADOConnection connection;
};

class InstalledCopyTest : public ::testing::TestWithParam<std::string> {
 protected:
  // A new database, installed as a test's is.
  std::unique_ptr<Installed> Install() {
    auto installed = std::make_unique<Installed>();
    std::string reason;
    installed->database = testsupport::CreateBusinessDatabase(GetParam(), reason);
    if (!installed->database) return nullptr;
    testsupport::OpenInstalledBusinessDatabase(installed->connection, installed->database->ConnectionString(),
                                               GetParam());
    return installed;
  }
};

// What a test leaves in its database: rows only, or tables changed too.
struct Leftover {
  const char* what;
  std::vector<std::string> statements;
};

TEST_P(InstalledCopyTest, StartsAsAFreshInstallationWhateverTheTestBeforeLeft) {
  std::string reason;
  auto reference = testsupport::CreateBusinessDatabase(GetParam(), reason);
  if (!reference) GTEST_SKIP() << reason;
  ado::TADOConnection fresh;
  fresh.SetLoginPrompt(false);
  fresh.SetConnectionString(reference->ConnectionString());
  // The reference is built by running the table and row steps directly, not by the helper that
  // Install uses, so the two ways of installing are compared with each other.
  CreateBusinessTables(fresh, GetParam());
  InsertInstallationRows(fresh);
  const std::vector<std::string> freshContents = Contents(fresh);
  const std::string freshKey = NextKey(fresh);

  const Leftover leftovers[] = {
      {"changed rows",
       {"update keldasys set of_name = 'another office'", "delete from scale",
        "insert into customer (cust_no, cust_name) values ('C001', 'left over')"}},
      {"rows again", {"insert into brand (brand) values ('left over')"}},
      {"a new column", {"alter table customer add extra integer"}},
      {"a dropped table", {"drop table brand"}},
      {"a new index", {"create index left_over on customer (cust_name)"}},
  };
  for (const Leftover& leftover : leftovers) {
    SCOPED_TRACE(leftover.what);
    {
      // The inner block destroys this database object before the next Install, as happens between
      // two tests.
      std::unique_ptr<Installed> before = Install();
      // Moves the key counter on as well. If the fresh key were 7, a copy that merely deleted the
      // extra row could hand out 8 next, and the key comparison below would catch it.
      NextKey(before->connection);
      for (const std::string& statement : leftover.statements) before->connection.Execute(statement);
      before->connection.Close();
    }
    std::unique_ptr<Installed> next = Install();
    EXPECT_EQ(Contents(next->connection), freshContents);
    EXPECT_EQ(NextKey(next->connection), freshKey);
    next->connection.Close();
  }
  fresh.Close();
}

INSTANTIATE_TEST_SUITE_P(Databases, InstalledCopyTest, ::testing::ValuesIn(testsupport::BusinessDatabaseKinds()),
                         testsupport::BusinessDatabaseKindName);

}  // namespace
}  // namespace schema
