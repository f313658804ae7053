/*
 * Exercises a query from setting its lines to reading, refreshing and failing, on a product table
 * of three rows made anew in SetUp. SetSql closes the query and replaces its lines; then Open
 * reads rows for moving and searching, or ExecSQL runs a change and returns its row count. The
 * rows read are a copy in memory, so a change made through connection.Execute shows after Refresh,
 * or after Close and Open. Query and connection share one session, which lets a test change data
 * behind an open query or inside a transaction.
 */
#include "platform/ado/ado_query.h"

#include <gtest/gtest.h>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/data/datetime.h"
#include "tests/support/business_database.h"

namespace ado {
namespace {

using data::loCaseInsensitive;
using data::loPartialKey;

class QueryTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    Execute("create table product (pro_no varchar(10), pro_name varchar(60), price float, "
            "qty integer)");
    Execute("insert into product values ('P01', 'Chair', 120.5, 3)");
    Execute("insert into product values ('P02', 'table', 800, 1)");
    Execute("insert into product values ('P03', 'Tablecloth', 99.75, 10)");
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    // The connection is left closed on purpose of the first test, which expects Open on the query
    // to connect it.
    query.SetConnection(&connection);
  }

  // Each entry becomes a line of its own. The query is left closed, so a call to Open or ExecSQL
  // has to follow.
  void SetSql(std::initializer_list<const char*> lines) {
    query.Close();
    query.SQL().Clear();
    for (const char* line : lines) query.SQL().Add(line);
  }

  // Tells the tests which row the query stands on; the statement must have selected pro_no.
  std::string Current() { return query.FieldByName("pro_no")->AsString(); }

  TADOConnection connection;
  TADOQuery query;
};

TEST_P(QueryTest, OpenReadsTheRowsForNavigation) {
  SetSql({" select * from product ", " order by pro_no "});
  query.Open();
  EXPECT_TRUE(connection.Connected()) << "opening connects";
  EXPECT_EQ(query.RecordCount(), 3);
  EXPECT_EQ(Current(), "P01");
  query.Next();
  EXPECT_EQ(Current(), "P02");
  query.Last();
  EXPECT_EQ(Current(), "P03");
  // Eof becomes true by trying to move past P03, not by arriving on it. The place does not move,
  // so the Prior below goes to P02 and not back to P03.
  query.Next();
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(Current(), "P03") << "moving past the end stays on the last row";
  query.Prior();
  EXPECT_EQ(Current(), "P02");
  query.First();
  EXPECT_TRUE(query.Bof());
  EXPECT_EQ(query.FieldByName("PRO_NAME")->AsString(), "Chair") << "names match in any case";
  EXPECT_DOUBLE_EQ(query.FieldByName("price")->AsFloat(), 120.5);
  EXPECT_EQ(query.FieldByName("qty")->AsInteger(), 3);
}

// TABLE finds table in P02 because case is ignored, and Tablec finds Tablecloth because part of a
// value is enough with loPartialKey. Several fields are named with semicolons, and their values
// are given in the same order.
TEST_P(QueryTest, LocateSearchesTheRowsInMemory) {
  SetSql({"select * from product order by pro_no"});
  query.Open();
  EXPECT_TRUE(query.Locate("pro_name", data::Variant("TABLE"), {loCaseInsensitive}));
  EXPECT_EQ(Current(), "P02");
  EXPECT_TRUE(query.Locate("pro_name", data::Variant("Tablec"), {loPartialKey}));
  EXPECT_EQ(Current(), "P03");
  EXPECT_FALSE(query.Locate("pro_name", data::Variant("Sofa"), {loCaseInsensitive}));
  EXPECT_EQ(Current(), "P03") << "a failed search stays put";
  EXPECT_TRUE(query.Locate("pro_no;qty", {data::Variant("P01"), data::Variant(3)}, {}));
  EXPECT_EQ(Current(), "P01");
}

// No rows is not the same as closed: the query is active, and its four columns are known from the
// statement alone.
TEST_P(QueryTest, EmptyResultIsOpenAndEmpty) {
  SetSql({"select * from product where qty > 100"});
  query.Open();
  EXPECT_TRUE(query.Active());
  EXPECT_TRUE(query.IsEmpty());
  EXPECT_TRUE(query.Eof());
  EXPECT_EQ(query.FieldCount(), 4);
}

TEST_P(QueryTest, ColumnsGetFieldTypesOfTheirSqlTypes) {
  SetSql({"select pro_no, price, qty from product"});
  query.Open();
  EXPECT_TRUE(data::IsStringFieldType(query.FieldByName("pro_no")->DataType()));
  EXPECT_TRUE(data::IsFloatFieldType(query.FieldByName("price")->DataType()));
  EXPECT_TRUE(data::IsIntegerFieldType(query.FieldByName("qty")->DataType()));
}

// The time has microseconds but the field keeps milliseconds. The tolerance of 1e-9 day is about
// 0.086 ms, so the 0.456 ms beyond .123 must really be dropped for the check to pass. The second
// row checks that a null date stays null.
TEST_P(QueryTest, DateAndTimeColumnsReadAsDates) {
  Execute("create table visit (d date, t time, s timestamp)");
  Execute("insert into visit values ('2024-02-29', '13:45:30.123456', '2023-12-31 23:59:58.5')");
  Execute("insert into visit values (null, null, null)");
  SetSql({"select * from visit"});
  query.Open();
  EXPECT_EQ(query.FieldByName("d")->DataType(), data::ftDate);
  EXPECT_EQ(query.FieldByName("d")->AsString(), "29/02/2024");
  EXPECT_EQ(query.FieldByName("t")->DataType(), data::ftTime);
  EXPECT_NEAR(query.FieldByName("t")->AsDateTime(), data::EncodeTime(13, 45, 30, 123), 1e-9);
  EXPECT_EQ(query.FieldByName("s")->DataType(), data::ftDateTime);
  EXPECT_NEAR(query.FieldByName("s")->AsDateTime(),
              data::EncodeDateTime({2023, 12, 31, 23, 59, 58, 500}), 1e-9);
  query.Next();
  EXPECT_TRUE(query.FieldByName("d")->IsNull());
}

// SQLite does not enforce the declared type, so a date column can hold any text. The field then
// becomes a string field, and 31/12/2567 comes back exactly as it was written instead of being
// turned into a date.
TEST_P(QueryTest, DateColumnHoldingOtherTextKeepsTheText) {
  Execute("create table visit (d date)");
  if (IsPostgreSQL()) {
    // A typed database refuses such text outright, with the server's own words.
    EXPECT_THROW(Execute("insert into visit values ('not yet')"), EADOError);
    return;
  }
  Execute("insert into visit values ('31/12/2567')");
  Execute("insert into visit values ('not yet')");
  SetSql({"select * from visit"});
  query.Open();
  EXPECT_TRUE(data::IsStringFieldType(query.FieldByName("d")->DataType()));
  EXPECT_EQ(query.FieldByName("d")->AsString(), "31/12/2567");
  query.Next();
  EXPECT_EQ(query.FieldByName("d")->AsString(), "not yet");
}

// Fields are looked up by name, so two columns called pro_no could not be told apart; the second
// becomes pro_no_1.
TEST_P(QueryTest, DuplicateColumnNamesGetNumbered) {
  SetSql({"select a.pro_no, b.pro_no from product a, product b where a.pro_no = b.pro_no"});
  query.Open();
  ASSERT_EQ(query.FieldCount(), 2);
  EXPECT_EQ(query.Fields()[1]->FieldName(), "pro_no_1");
}

// The count is -1 until a statement has run, which keeps it apart from 0 for a statement that
// matched nothing. Prices 120.5 and 99.75 are below 500, so the update changes 2 rows. The added
// P04 makes four products, so the insert from a select counts 4.
TEST_P(QueryTest, ExecSqlRunsDdlAndDmlAndCountsTheRowsChanged) {
  EXPECT_EQ(query.RowsAffected(), -1);
  SetSql({" update product ", " set qty = qty + 1 ", " where price < 500 "});
  EXPECT_EQ(query.ExecSQL(), 2);
  EXPECT_EQ(query.RowsAffected(), 2);
  SetSql({"delete from product where pro_no = 'none'"});
  EXPECT_EQ(query.ExecSQL(), 0);
  SetSql({"insert into product (pro_no) values ('P04')"});
  EXPECT_EQ(query.ExecSQL(), 1);
  EXPECT_FALSE(query.Active());
  SetSql({"create table extra (a integer)"});
  query.ExecSQL();
  SetSql({"insert into extra select qty from product"});
  EXPECT_EQ(query.ExecSQL(), 4);
  SetSql({"drop table extra"});
  query.ExecSQL();
}

TEST_P(QueryTest, LinesAreJoinedWithLineBreaks) {
  // Without the break the comment would swallow the rest of the statement.
  SetSql({"select pro_no -- the code", "from product", "where qty = 1"});
  // The one row with qty 1 is P02. A count of 1 shows that the where line took effect as well as
  // the from line.
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.SQL().Text(), "select pro_no -- the code\nfrom product\nwhere qty = 1");
}

TEST_P(QueryTest, ChangingTheLinesClosesTheQueryAndRebuildsParameters) {
  SetSql({"select * from product where pro_no = :code"});
  query.ParamByName("code").SetAsString("P01");
  query.Open();
  // Adding a line to an open query is enough to close it. The parameters are built again from the
  // new text, so code loses its P01 and must be set once more before the next Open.
  query.SQL().Add(" and qty = :qty");
  EXPECT_FALSE(query.Active());
  ASSERT_EQ(query.Parameters().Count(), 2);
  EXPECT_TRUE(query.ParamByName("code").IsNull()) << "a new statement starts without values";
  EXPECT_THROW(query.ParamByName("missing"), data::EDatabaseError);
}

// Open and ExecSQL take separate paths, so each is given a missing table. The check looks for the
// table's name in the message because the rest of the wording differs between databases.
TEST_P(QueryTest, BadSqlRaisesTheDriversMessageAndLeavesTheQueryClosed) {
  SetSql({"select * from no_such_table"});
  try {
    query.Open();
    FAIL() << "bad SQL was accepted";
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(query.Active());
  SetSql({"update no_such_table set a = 1"});
  EXPECT_THROW(query.ExecSQL(), EADOError);
  EXPECT_FALSE(query.Active());
  SetSql({"select * from product"});
  query.Open();
  EXPECT_EQ(query.RecordCount(), 3) << "the query works again after a failure";
}

// The rows are a copy in memory, and an edit there would look stored without reaching the table.
// Each attempt raises EDatabaseError and leaves the three rows as they were; changes go through
// ExecSQL or the connection.
TEST_P(QueryTest, RowsCannotBeEditedAsIfSaved) {
  SetSql({"select * from product"});
  query.Open();
  EXPECT_THROW(query.Edit(), data::EDatabaseError);
  EXPECT_THROW(query.Insert(), data::EDatabaseError);
  EXPECT_THROW(query.Delete(), data::EDatabaseError);
  EXPECT_EQ(query.RecordCount(), 3);
}

// Thai must survive in both directions: in the statement, in the column names that come back, and
// in the text of the database's error.
TEST_P(QueryTest, ThaiNamesReachTheDatabaseAndComeBack) {
  SetSql({"select pro_name as ชื่อสินค้า from product where pro_no = 'P01'"});
  query.Open();
  ASSERT_NE(query.FindField("ชื่อสินค้า"), nullptr);
  EXPECT_EQ(query.FieldByName("ชื่อสินค้า")->AsString(), "Chair");

  SetSql({"select * from ตารางที่ไม่มี"});
  try {
    query.Open();
    FAIL() << "a missing table was found";
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find("ตารางที่ไม่มี"), std::string::npos) << e.what();
  }
}

// An update gives no result set to read, so Open refuses it. The where clause matches no product,
// so the data stays the same even if the statement reaches the server.
TEST_P(QueryTest, OpenOfAStatementWithoutRowsRaises) {
  SetSql({"update product set qty = 0 where pro_no = 'none'"});
  EXPECT_THROW(query.Open(), EADOError);
  EXPECT_FALSE(query.Active());
}

// The missing connection is reported as an EADOError when the statement is run, not when its lines
// are set.
TEST_P(QueryTest, QueryWithoutConnectionRaises) {
  TADOQuery alone;
  alone.SQL().Add("select * from product");
  EXPECT_THROW(alone.Open(), EADOError);
  EXPECT_THROW(alone.ExecSQL(), EADOError);
}

// The delete leaves the open query's copy alone; closing and opening runs the select again and
// finds the two products left.
TEST_P(QueryTest, OpenAgainReadsTheCurrentData) {
  SetSql({"select * from product"});
  query.Open();
  connection.Execute("delete from product where pro_no = 'P01'");
  query.Close();
  query.Open();
  EXPECT_EQ(query.RecordCount(), 2);
}

// Refresh runs the statement again without a Close. The place is kept although the row's qty has
// changed, so the row is not recognised by its full contents. The insert makes four rows, and
// deleting three of them, the current one included, leaves P01.
TEST_P(QueryTest, RefreshReadsTheCurrentDataAndKeepsThePlace) {
  SetSql({"select * from product order by pro_no"});
  query.Open();
  query.Next();
  connection.Execute("update product set qty = 7 where pro_no = 'P02'");
  connection.Execute("insert into product (pro_no, qty) values ('P04', 0)");
  query.Refresh();
  EXPECT_EQ(Current(), "P02");
  EXPECT_EQ(query.FieldByName("qty")->AsInteger(), 7);
  EXPECT_EQ(query.RecordCount(), 4);

  connection.Execute("delete from product where pro_no in ('P02', 'P03', 'P04')");
  query.Refresh();
  EXPECT_EQ(Current(), "P01") << "when the place is gone the first row is shown";
  EXPECT_EQ(query.RecordCount(), 1);
}

// A refresh must not throw away the old rows before the new ones are accepted. After the failure
// the query still stands on P03 with three rows. Close and Open build the fields anew, giving the
// four old columns and note.
TEST_P(QueryTest, FailedRefreshKeepsTheRowsShown) {
  SetSql({"select * from product order by pro_no"});
  query.Open();
  query.Last();
  connection.Execute("alter table product add column note varchar(10)");
  EXPECT_THROW(query.Refresh(), EADOError) << "the fields are bound to the old columns";
  EXPECT_EQ(Current(), "P03");
  EXPECT_EQ(query.RecordCount(), 3);
  query.Close();
  query.Open();
  EXPECT_EQ(query.FieldCount(), 5) << "opening again takes the new columns";
}

// The registers save, reopen their list and go back to the bookmarked row.
TEST_P(QueryTest, ABookmarkReturnsToItsRowAfterTheQueryIsReopened) {
  SetSql({"select * from product order by pro_no"});
  query.Open();
  query.Locate("pro_no", data::Variant("P02"), {});
  // The bookmark is taken while the query is open and has to stay usable after Close. The name is
  // changed in between, so finding Desk at P02 proves that the rows were read again.
  const data::TBookmark mark = query.GetBookmark();
  connection.Execute("update product set pro_name = 'Desk' where pro_no = 'P02'");
  query.Close();
  query.Open();
  query.GotoBookmark(mark);
  EXPECT_EQ(Current(), "P02");
  EXPECT_EQ(query.FieldByName("pro_name")->AsString(), "Desk");
}

// The query sees the row not yet committed because it runs on the connection that owns the
// transaction, so it counts 3 + 1 = 4. After the rollback it is opened again, since its copy would
// still hold P09.
TEST_P(QueryTest, QueryOpenInsideATransactionSeesItsWork) {
  connection.BeginTrans();
  connection.Execute("insert into product (pro_no) values ('P09')");
  SetSql({"select * from product"});
  query.Open();
  EXPECT_EQ(query.RecordCount(), 4);
  connection.RollbackTrans();
  query.Close();
  query.Open();
  EXPECT_EQ(query.RecordCount(), 3);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(QueryTest);

}  // namespace
}  // namespace ado
