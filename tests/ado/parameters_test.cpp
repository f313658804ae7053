/*
 * Sends named parameters to a real database and checks that the values come back unchanged. The
 * fixture makes the table item with text, float, integer, numeric, timestamp and binary columns,
 * and gives writer and reader the same connection. The usual path is Insert to set the statement,
 * ParamByName to fill values, ExecSQL to store the row, then ReadBack to select it by code and
 * Field to look at its columns. Other tests write rows as plain SQL through the connection, so
 * that a parameter is compared with data that did not come from one.
 */
#include <gtest/gtest.h>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/data/datetime.h"
#include "tests/support/business_database.h"

namespace ado {
namespace {

class ParametersTest : public testsupport::BusinessDatabaseTest {
 protected:
  // A skip inside the base SetUp returns from that function alone, so IsSkipped has to be asked
  // here before a database is used.
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    // PostgreSQL has no blob type, so the binary column is named for the database in use.
    const std::string blobType = IsPostgreSQL() ? "bytea" : "blob";
    Execute("create table item (code varchar(20), name varchar(100), price float, "
            "qty integer, total numeric(12,2), made timestamp, picture " + blobType +
            ")");
    connection.SetConnectionString(ConnectionString());
    writer.SetConnection(&connection);
    reader.SetConnection(&connection);
  }

  // Sets the statement without running it. Replacing the lines also rebuilds the parameters, so a
  // value not given before ExecSQL goes in as null.
  void Insert() {
    writer.SQL().Clear();
    writer.SQL().Add(" insert into item (code, name, price, qty, total, made, picture) ");
    writer.SQL().Add(" values (:code, :name, :price, :qty, :total, :made, :picture) ");
  }

  // Leaves reader open on the row with this code, which must be the single one. The ASSERT ends
  // this helper and not the calling test, so after a failure the caller's own checks still run.
  void ReadBack(const std::string& code) {
    reader.Close();
    reader.SQL().Clear();
    reader.SQL().Add("select * from item where code = :code");
    reader.ParamByName("code").SetAsString(code);
    reader.Open();
    ASSERT_EQ(reader.RecordCount(), 1);
  }

  // Needs reader open, so call ReadBack first.
  data::TField& Field(const char* name) { return *reader.FieldByName(name); }

  TADOConnection connection;
  TADOQuery writer;
  TADOQuery reader;
};

TEST_P(ParametersTest, EveryTypeRoundTrips) {
  Insert();
  const data::TDateTime made = data::EncodeDateTime({2024, 2, 29, 13, 45, 30, 0});
  // The zero bytes at the start and in the middle would cut the value short if it were handled as
  // a zero-ended string, and 0xFF cannot occur in UTF-8 text.
  const data::TBytes picture{0x00, 0xFF, 0x10, 0x00, 0x7F};
  writer.ParamByName("code").SetAsString("A1");
  writer.ParamByName("name").SetAsString("Chair");
  writer.ParamByName("price").SetAsFloat(1234.5678);
  writer.ParamByName("qty").SetAsInteger(-42);
  writer.ParamByName("total").SetAsFloat(99.95);
  writer.ParamByName("made").SetAsDateTime(made);
  writer.ParamByName("picture").SetAsBlob(picture);
  EXPECT_EQ(writer.ExecSQL(), 1);

  ReadBack("A1");
  EXPECT_EQ(Field("name").AsString(), "Chair");
  EXPECT_DOUBLE_EQ(Field("price").AsFloat(), 1234.5678);
  EXPECT_EQ(Field("qty").AsInteger(), -42);
  EXPECT_DOUBLE_EQ(Field("total").AsFloat(), 99.95);
  EXPECT_DOUBLE_EQ(Field("made").AsDateTime(), made);
  EXPECT_EQ(Field("picture").AsBlob(), picture);
}

// Five columns are never given a value, while qty is set to 5 and then cleared; all six must be
// stored as null. A null field still reads as an empty string or 0, so IsNull is what tells it
// from a stored 0.
TEST_P(ParametersTest, UnsetAndClearedParametersAreNull) {
  Insert();
  writer.ParamByName("code").SetAsString("N1");
  writer.ParamByName("qty").SetAsInteger(5);
  writer.ParamByName("qty").Clear();
  EXPECT_EQ(writer.ExecSQL(), 1);

  ReadBack("N1");
  for (const char* name : {"name", "price", "qty", "total", "made", "picture"}) {
    EXPECT_TRUE(Field(name).IsNull()) << name;
  }
  EXPECT_EQ(Field("name").AsString(), "");
  EXPECT_EQ(Field("qty").AsInteger(), 0);
}

// The same text goes in once as a parameter and once inside the statement itself, since the two
// may be encoded on different paths. The Thai codes also serve as search values in ReadBack.
TEST_P(ParametersTest, ThaiTextRoundTripsAsParameterAndAsLiteral) {
  const std::string thai = "เก้าอี้พับ ไม้สัก ๑๒๓";
  Insert();
  writer.ParamByName("code").SetAsString("ก001");
  writer.ParamByName("name").SetAsString(thai);
  writer.ExecSQL();
  connection.Execute("insert into item (code, name) values ('ข002', '" + thai + "')");

  for (const char* code : {"ก001", "ข002"}) {
    ReadBack(code);
    EXPECT_EQ(Field("code").AsString(), code);
    EXPECT_EQ(Field("name").AsString(), thai);
  }
}

// The word has 6 characters of 3 bytes each in UTF-8, so the body is 18,000 characters or 54,000
// bytes, and a fixed-size buffer on either path would show as a shortened text.
TEST_P(ParametersTest, LongTextRoundTrips) {
  Execute("create table note (id integer, body text)");
  std::string body;
  for (int i = 0; i < 3000; ++i) body += "บันทึก";
  writer.SQL().Add("insert into note values (1, :body)");
  writer.ParamByName("body").SetAsString(body);
  writer.ExecSQL();
  reader.SQL().Add("select body from note");
  reader.Open();
  EXPECT_EQ(reader.Fields()[0]->AsString(), body);
}

// Both rows have code R1 but just one also has that name, so a count of 1 shows that the value
// reached both places. Looking it up as KEY shows that parameter names match in any case.
TEST_P(ParametersTest, RepeatedNameTakesOneValueEverywhere) {
  connection.Execute("insert into item (code, name) values ('R1', 'R1')");
  connection.Execute("insert into item (code, name) values ('R1', 'other')");
  reader.SQL().Add("select * from item where code = :key and name = :key");
  ASSERT_EQ(reader.Parameters().Count(), 1);
  reader.ParamByName("KEY").SetAsString("R1");
  reader.Open();
  EXPECT_EQ(reader.RecordCount(), 1);
}

// Of the colons here just the unquoted :code makes a parameter. The row is inserted so that the
// select, which reads constants, has one row to return.
TEST_P(ParametersTest, ColonInsideALiteralIsText) {
  reader.SQL().Add("select ':code' as a, '10:30:00' as b, :code as c from item");
  connection.Execute("insert into item (code) values ('x')");
  ASSERT_EQ(reader.Parameters().Count(), 1);
  reader.ParamByName("code").SetAsString("v");
  reader.Open();
  EXPECT_EQ(reader.FieldByName("a")->AsString(), ":code");
  EXPECT_EQ(reader.FieldByName("b")->AsString(), "10:30:00");
  EXPECT_EQ(reader.FieldByName("c")->AsString(), "v");
}

// The statement is set once and run three times with new values. The sum is 1 + 2 + 3 = 6; had the
// first values stuck, it would be 3.
TEST_P(ParametersTest, PreparedQueryRunsAgainWithNewValues) {
  Insert();
  writer.SetPrepared(true);
  for (int i = 1; i <= 3; ++i) {
    writer.ParamByName("code").SetAsString("S" + std::to_string(i));
    writer.ParamByName("qty").SetAsInteger(i);
    EXPECT_EQ(writer.ExecSQL(), 1);
  }
  reader.SQL().Add("select sum(qty) as total_qty from item");
  reader.Open();
  EXPECT_EQ(reader.Fields()[0]->AsInteger(), 6);
}

// The percent sign inside the value still works as a wildcard for like, so C% finds C1.
TEST_P(ParametersTest, TextComparedWithTextParameterAndNumberWithNumber) {
  connection.Execute("insert into item (code, qty, price) values ('C1', 7, 2.5)");
  reader.SQL().Add("select code from item where qty = :qty and price = :price and code like :c");
  reader.ParamByName("qty").SetAsInteger(7);
  reader.ParamByName("price").SetAsFloat(2.5);
  reader.ParamByName("c").SetAsString("C%");
  reader.Open();
  EXPECT_EQ(reader.RecordCount(), 1);
}

TEST_P(ParametersTest, TextParameterMeetsNumberColumns) {
  // Windows set numbers typed into boxes as text; the server converts them.
  connection.Execute("insert into item (code, qty, price) values ('C1', 7, 2.5)");
  reader.SQL().Add("select code from item where qty = :qty and price = :price");
  reader.ParamByName("qty").SetAsString("7");
  reader.ParamByName("price").SetAsString("2.5");
  reader.Open();
  EXPECT_EQ(reader.RecordCount(), 1);

  // The comparison above is one half; here text is stored into the integer and float columns and
  // must read back as numbers.
  Insert();
  writer.ParamByName("code").SetAsString("C2");
  writer.ParamByName("qty").SetAsString("12");
  writer.ParamByName("price").SetAsString("3.75");
  writer.ExecSQL();
  ReadBack("C2");
  EXPECT_EQ(Field("qty").AsInteger(), 12);
  EXPECT_DOUBLE_EQ(Field("price").AsFloat(), 3.75);
}

// Put into the statement as text, the quote would end the literal and the delete could run. Bound
// as a value, the whole string is stored as the code, and ReadBack finds its row by the same
// string.
TEST_P(ParametersTest, ValueIsNeverPartOfTheStatementText) {
  Insert();
  const std::string hostile = "x';delete from item";
  writer.ParamByName("code").SetAsString(hostile);
  writer.ExecSQL();
  ReadBack(hostile);
  EXPECT_EQ(Field("code").AsString(), hostile);
}

// The TEST_P bodies run just for the databases this line supplies.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ParametersTest);

}  // namespace
}  // namespace ado
