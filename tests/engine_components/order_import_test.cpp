// The order import's copies of trade tables in a shared database file: writes bracketed by
// a transaction that is committed (and flushed) or rolled back, a prepared query read to its
// last row, refreshed after a change, and searched by the beginning of a name.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/data/errors.h"
#include "support/database_folder.h"
#include "tests/support/engine_error.h"

namespace ldb::components_test {
namespace {

// The constructor describes the database but does not open it. The queries find it by the name
// d_mobile, and the order by in customers fixes which row is first and last.
class OrderImport : public DatabaseFolder {
 protected:
  OrderImport() : file(PathOf("data_velto.ldb")) {
    CreateFile("mobile_setup", file, "", "create table customer (cust_no varchar(10), cust_name varchar(40))");
    Describe(database, "d_mobile", file, "");
    database.SetMultiUser(true);
    customers.SetDatabaseName("d_mobile");
    customers.SQL().Add(" select * from customer order by cust_no ");
  }

  // Also works before database.Open, as several tests use it: running the statement opens the
  // database.
  void AddCustomer(const std::string& number, const std::string& name) {
    TLDBQuery insert;
    insert.SetDatabaseName("d_mobile");
    insert.SQL().Add(" insert into customer (cust_no, cust_name) values (:pcust_no, :pcust_name) ");
    insert.ParamByName("pcust_no").SetAsString(number);
    insert.ParamByName("pcust_name").SetAsString(name);
    insert.ExecSQL();
  }

  // Counts through a query of its own on the same database, so inside a transaction it also sees
  // rows not yet committed.
  int StoredCount() {
    TLDBQuery count;
    count.SetDatabaseName("d_mobile");
    count.SQL().Add(" select * from customer ");
    count.Open();
    return count.RecordCount();
  }

  const std::string file;
  TLDBDatabase database;
  TLDBQuery customers;
};

// A second StartTransaction is refused without harming the first: the two customers added
// afterwards are still committed. The rollback then takes back C003 alone, so the count goes from
// 3 to 2.
TEST_F(OrderImport, CommittedWritesStayAndRolledBackOnesGo) {
  database.Open();
  database.StartTransaction();
  EXPECT_TRUE(database.InTransaction());
  EXPECT_EQ(MessageOf([&] { database.StartTransaction(); }), "Database already in transaction");
  AddCustomer("C001", "Somchai Jaidee");
  AddCustomer("C002", "สมศรี ใจดี");
  database.Commit(true);
  EXPECT_FALSE(database.InTransaction());

  database.StartTransaction();
  AddCustomer("C003", "Wichai");
  EXPECT_EQ(StoredCount(), 3);  // seen inside the transaction
  database.Rollback();
  EXPECT_EQ(StoredCount(), 2);
  database.Close();

  // Closing and opening again shows that the two rows are in the file and not just in the open
  // connection.
  database.Open();
  EXPECT_EQ(StoredCount(), 2);
}

// All three calls give the same message, and the refused start leaves no transaction behind.
TEST_F(OrderImport, TransactionsNeedAnOpenDatabase) {
  const std::string closed = "Cannot perform this operation on a closed database";
  EXPECT_EQ(MessageOf([&] { database.StartTransaction(); }), closed);
  EXPECT_EQ(MessageOf([&] { database.Commit(true); }), closed);
  EXPECT_EQ(MessageOf([&] { database.Rollback(); }), closed);
  EXPECT_FALSE(database.InTransaction());
}

TEST_F(OrderImport, APreparedQueryReadsToItsLastRowAndRefreshShowsNewRows) {
  AddCustomer("C001", "Somchai Jaidee");
  AddCustomer("C002", "Somsri Jaidee");
  customers.Prepare();
  EXPECT_TRUE(customers.Prepared());
  customers.Open();
  customers.Last();
  EXPECT_EQ(customers.FieldByName("cust_no")->AsString(), "C002");
  // Last already sets Eof while the last row stays readable; no further Next is needed.
  EXPECT_TRUE(customers.Eof());
  AddCustomer("C000", "Anan");
  // An open result keeps the rows it was opened with, so the new customer is missing until
  // Refresh.
  EXPECT_EQ(customers.RecordCount(), 2);
  customers.Refresh();
  EXPECT_EQ(customers.RecordCount(), 3);
  EXPECT_EQ(customers.FieldByName("cust_no")->AsString(), "C002");  // the same row again
  // C000 sorts before C001, so the row added last is now the first.
  customers.First();
  EXPECT_EQ(customers.FieldByName("cust_name")->AsString(), "Anan");
}

TEST_F(OrderImport, LocateFindsByTheBeginningOfANameIgnoringCase) {
  AddCustomer("C001", "Somchai Jaidee");
  AddCustomer("C002", "Anan Sombat");
  AddCustomer("C003", "somsri");
  customers.Open();
  // "ANAN" is the beginning of "Anan Sombat" once case is ignored.
  ASSERT_TRUE(customers.Locate("cust_name", data::Variant("ANAN"), {data::loCaseInsensitive, data::loPartialKey}));
  EXPECT_EQ(customers.FieldByName("cust_no")->AsString(), "C002");
  // Without loCaseInsensitive the case must agree: "soms" begins "somsri".
  ASSERT_TRUE(customers.Locate("cust_name", data::Variant("soms"), {data::loPartialKey}));
  EXPECT_EQ(customers.FieldByName("cust_no")->AsString(), "C003");
  // A key longer than the name does not match it.
  EXPECT_FALSE(customers.Locate("cust_name", data::Variant("somsri jaidee"), {data::loCaseInsensitive, data::loPartialKey}));
  // A search that finds nothing leaves the cursor on the row of the last match.
  EXPECT_EQ(customers.FieldByName("cust_no")->AsString(), "C003");
  // Two fields at once.
  ASSERT_TRUE(customers.Locate("cust_no;cust_name", {data::Variant("C001"), data::Variant("Somchai Jaidee")}, {}));
  // Record numbers count from 1.
  EXPECT_EQ(customers.RecNo(), 1);
  // Two fields with one value are refused with an error; the search does not go ahead on the first
  // field alone.
  EXPECT_EQ(EngineCodeOf([&] { customers.Locate("cust_no;cust_name", {data::Variant("C001")}, {}); }),
            EngineError::KeyValueCountMismatch);
}

TEST_F(OrderImport, ChangingTheTextClosesAndUnpreparesTheQuery) {
  customers.Prepare();
  customers.Open();
  // Even a blank line counts as a change of the text: the query closes, loses its prepared
  // statement and reports -1, the value for no count.
  customers.SQL().Add(" ");
  EXPECT_FALSE(customers.Active());
  EXPECT_FALSE(customers.Prepared());
  EXPECT_EQ(customers.RowsAffected(), -1);
  // ExecSQL without Prepare lets go of its statement at once but keeps its count.
  TLDBQuery insert;
  insert.SetDatabaseName("d_mobile");
  insert.SQL().Add(" insert into customer (cust_no) values ('C9') ");
  EXPECT_EQ(insert.RowsAffected(), -1);
  insert.ExecSQL();
  EXPECT_FALSE(insert.Prepared());
  EXPECT_EQ(insert.RowsAffected(), 1);
  TLDBQuery empty;
  empty.SetDatabaseName("d_mobile");
  // ExecSQL and Prepare report a missing statement with different codes, and a text of blanks
  // counts as missing.
  EXPECT_EQ(EngineCodeOf([&] { empty.ExecSQL(); }), EngineError::NoStatementToExecute);
  empty.SQL().Add(" ");
  EXPECT_EQ(EngineCodeOf([&] { empty.Prepare(); }), EngineError::NoStatementToPrepare);
  // Open works on the changed text without a new Prepare. Once the query is open, Prepare is
  // refused.
  customers.Open();
  EXPECT_EQ(EngineCodeOf([&] { customers.Prepare(); }), EngineError::DatasetOpen);
}

// The quoted ":" is a value to compare with, so the statement has one parameter, cust_no. With it
// set to C002, the one row found is Anan's.
TEST_F(OrderImport, AColonBetweenDoubleQuotesIsNoParameter) {
  customers.SQL().Clear();
  customers.SQL().Add(" select * from customer where cust_name <> \":\" and cust_no = :cust_no ");
  ASSERT_EQ(customers.Params().Count(), 1);
  EXPECT_EQ(customers.Params()[0].Name(), "cust_no");
  AddCustomer("C001", ":");
  AddCustomer("C002", "Anan");
  customers.ParamByName("cust_no").SetAsString("C002");
  customers.Open();
  EXPECT_EQ(customers.RecordCount(), 1);
  customers.Close();
  // A parameter never set reaches the statement as a null.
  customers.Params()[0].Clear();
  customers.Open();
  EXPECT_TRUE(customers.IsEmpty());
}

}  // namespace
}  // namespace ldb::components_test
