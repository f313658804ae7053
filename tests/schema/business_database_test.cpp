/*
 * Checks the business schema on the database kinds the suite is instantiated for: tables, columns,
 * keys, text widths, number conversion and the rows of a new installation. The fixture creates the
 * tables anew for each test, and several tests walk the description from BusinessTables(), so a
 * new table is covered there without a change here. One function supplies a sample value by column
 * type, both for writing and for comparing. Tests that need the installed rows insert them first,
 * because others count on empty tables. Reads through Open share one query object, so a result
 * lasts only until the next Open.
 */
#include "common/schema/business_database.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/schema/business_schema.h"
#include "common/schema/installation_rows.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_error.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "platform/text/ascii_case.h"
#include "tests/support/business_database.h"

namespace schema {
namespace {

// Text of exactly `size` characters, Thai letters among them, so that a width
// counted in bytes instead of characters shows.
std::string TextOfSize(int size) {
  // Size 3 gives ก, ข and 7: three characters, but seven bytes in UTF-8. A column of width 3 that
  // counted bytes would refuse it.
  static const char* const kLetters[] = {"ก", "ข", "7", "ค", "x"};
  std::string text;
  for (int i = 0; i < size; ++i) text += kLetters[i % 5];
  return text;
}

// Gives the same value for the same column at each call, so a test can compare what it reads
// without remembering what it wrote.
data::Variant SampleValue(const Column& column) {
  switch (column.type) {
    case ColumnType::Text:
      return TextOfSize(column.size);
    case ColumnType::Memo:
      // Over 255 characters and with a line break, so a memo that is cut short or loses its second
      // line reads back differently.
      return TextOfSize(300) + "\r\nบรรทัดที่สอง";
    case ColumnType::Float:
      return 1234.5;
    case ColumnType::Integer:
      // Above 65535, so a column of only 16 bits could not hold it.
      return 70000;
    case ColumnType::SmallInt:
    // The tests do not write auto keys, as the database assigns them; the case only completes the
    // switch.
    case ColumnType::AutoKey:
      return 3;
  }
  return {};
}

class BusinessDatabaseSchemaTest : public testsupport::BusinessDatabaseTest {
 protected:
  // The connection needs its string before the query and the table creation use it. A skip in the
  // base set-up ends only that function, hence the check before connecting.
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    query.SetConnection(&connection);
    CreateBusinessTables(connection, DatabaseKind());
  }

  // Opens `sql` on the test connection.
  ado::TADOQuery& Open(const std::string& sql) {
    // Add appends, so the old text has to be cleared, and the old result is closed before that. A
    // reference returned earlier is to this same object and shows the new result.
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(sql);
    query.Open();
    return query;
  }

  // Inserts one row through parameters, each column bound by its upper-case
  // name to its SampleValue: every column but an auto-increment key, or only
  // `onlyColumn`.
  void InsertThroughParameters(const Table& table, std::string_view onlyColumn = {}) {
    // Collected once, so that the column list, the markers and the values below cover the same
    // columns in the same order.
    std::vector<Column> bound;
    for (const Column& column : table.columns) {
      // Tested before the name, so an auto key stays out even when onlyColumn asks for it.
      if (column.type == ColumnType::AutoKey) continue;
      if (onlyColumn.empty() || column.name == onlyColumn) bound.push_back(column);
    }
    std::string columns;
    std::string markers;
    // Columns a and b give "a, b" and ":a, :b"; the separator is added only once the text is no
    // longer empty.
    for (const Column& column : bound) {
      columns += (columns.empty() ? "" : ", ") + std::string(column.name);
      markers += (markers.empty() ? ":" : ", :") + std::string(column.name);
    }
    // A query of its own, so the result open on the shared one is left alone.
    ado::TADOQuery insert;
    insert.SetConnection(&connection);
    insert.SQL().Add("insert into " + std::string(table.name) + " (" + columns + ")");
    insert.SQL().Add("values (" + markers + ")");
    // The markers keep the schema's spelling, so where that is lower case this lookup also
    // requires parameter names to match regardless of case.
    for (const Column& column : bound)
      insert.ParamByName(text::AsciiUpperCase(column.name)).SetValue(SampleValue(column));
    insert.ExecSQL();
  }

  ado::TADOConnection connection;
  ado::TADOQuery query;
};

// The count and the lookups complete each other: a missing column fails its lookup, while an extra
// one shows only in the count. Upper-case names check that the case of identifiers does not
// matter.
TEST_P(BusinessDatabaseSchemaTest, CreatesEveryTableWithItsColumns) {
  for (const Table& table : BusinessTables()) {
    SCOPED_TRACE(std::string(table.name));
    ado::TADOQuery& rows = Open("select * from " + text::AsciiUpperCase(table.name));
    EXPECT_EQ(rows.FieldCount(), static_cast<int>(table.columns.size()));
    for (const Column& column : table.columns)
      EXPECT_NE(rows.FindField(text::AsciiUpperCase(column.name)), nullptr) << column.name;
  }
}

TEST_P(BusinessDatabaseSchemaTest, EveryTableTakesARowThroughParametersAndGivesItBack) {
  for (const Table& table : BusinessTables()) {
    SCOPED_TRACE(std::string(table.name));
    InsertThroughParameters(table);
    ado::TADOQuery& rows = Open("select * from " + std::string(table.name));
    // Holds only because the tables start empty; installed rows would raise the count for some of
    // them.
    ASSERT_EQ(rows.RecordCount(), 1);
    for (const Column& column : table.columns) {
      SCOPED_TRACE(std::string(column.name));
      // Both spellings must find the field, and the value is compared under each of them.
      for (const std::string& name : {std::string(column.name), text::AsciiUpperCase(column.name)}) {
        data::TField* field = rows.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        switch (column.type) {
          case ColumnType::Text:
          case ColumnType::Memo:
            EXPECT_EQ(field->AsString(), SampleValue(column).AsString());
            break;
          case ColumnType::Float:
            EXPECT_DOUBLE_EQ(field->AsFloat(), 1234.5);
            break;
          case ColumnType::Integer:
          case ColumnType::SmallInt:
            // The sample depends on the type, 70000 or 3, so it is asked for again rather than
            // written out.
            EXPECT_EQ(field->AsInteger(), SampleValue(column).AsInteger());
            break;
          case ColumnType::AutoKey:
            // The database chose this value, so only its sign is checked here; the next test
            // checks the sequence.
            EXPECT_GT(field->AsInteger(), 0);
            break;
        }
      }
    }
  }
}

// Puts three rows into each table with an auto key and reads the keys back. The expected 1, 2, 3
// presumes a counter not used before, which the new tables of each test provide.
TEST_P(BusinessDatabaseSchemaTest, AutoKeysCountUpFromOne) {
  for (const Table& table : BusinessTables()) {
    const Column* key = FindColumn(table, table.key);
    if (key == nullptr || key->type != ColumnType::AutoKey) continue;
    SCOPED_TRACE(std::string(table.name));
    // An insert has to name at least one column, and the auto key cannot be it. Index 1 presumes
    // that the key comes first and another column follows; if the key stood there, the column list
    // would be empty.
    const std::string_view other = table.columns[1].name;
    for (int row = 0; row < 3; ++row) InsertThroughParameters(table, other);
    // Without the order by, the database could return the rows in another order than the one
    // compared below.
    ado::TADOQuery& rows = Open("select " + text::AsciiUpperCase(key->name) + " from " + std::string(table.name) +
                                " order by " + std::string(key->name));
    std::vector<std::int64_t> keys;
    for (rows.First(); !rows.Eof(); rows.Next()) keys.push_back(rows.Fields()[0]->AsInteger());
    EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 2, 3}));
  }
}

// The register's duplicate test is all that guards a code while adding; the
// key catches the rest. SQLite would otherwise take a null text key.
TEST_P(BusinessDatabaseSchemaTest, DeclaredKeysRefuseNullsAndDuplicates) {
  for (const Table& table : BusinessTables()) {
    const Column* key = FindColumn(table, table.key);
    if (key == nullptr || key->type == ColumnType::AutoKey) continue;
    SCOPED_TRACE(std::string(table.name));
    // Only the key is given, so the first insert also requires that the other columns can be left
    // out.
    ado::TADOQuery insert;
    insert.SetConnection(&connection);
    insert.SQL().Add("insert into " + std::string(table.name) + " (" + std::string(key->name) +
                     ") values (:k)");
    insert.ParamByName("k").SetValue(SampleValue(*key));
    EXPECT_NO_THROW(insert.ExecSQL());
    // The parameter still holds the value just inserted, so the same statement now meets its own
    // row.
    EXPECT_THROW(insert.ExecSQL(), ado::EADOError) << "duplicate key";
    // Makes the parameter null, which is a different case from an empty text.
    insert.ParamByName("k").Clear();
    EXPECT_THROW(insert.ExecSQL(), ado::EADOError) << "null key";
  }
}

// A text longer than its column is refused by the database on every kind,
// the embedded SQLite included. A table keyed by a text gets a key of its own
// with each row.
struct WidthCase {
  const char* table;
  const char* column;
  // Must equal the width declared in the schema, counted in characters.
  int size;
  // nullptr makes the insert name the tested column alone.
  const char* key = nullptr;
};

// Tries each column at its exact width and then one character over: of_no must take three
// characters and refuse four.
TEST_P(BusinessDatabaseSchemaTest, TextLongerThanItsColumnIsRefused) {
  const WidthCase cases[] = {
      {"rent_sys", "of_no", 3},  {"customer", "cust_no", 10},         {"v_rent", "f_end", 1},
      {"v_rent", "v_name", 80},  {"invoice", "p_bill", 16, "inv_no"}, {"brand", "brand", 45},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    ado::TADOQuery insert;
    insert.SetConnection(&connection);
    if (c.key == nullptr) {
      insert.SQL().Add(std::string("insert into ") + c.table + " (" + c.column + ") values (:v)");
    } else {
      insert.SQL().Add(std::string("insert into ") + c.table + " (" + c.column + ", " + c.key + ") values (:v, :k)");
      insert.ParamByName("k").SetAsString("K1");
    }
    insert.ParamByName("v").SetAsString(TextOfSize(c.size));
    EXPECT_NO_THROW(insert.ExecSQL()) << "exactly the width, in characters";
    // K1 is taken by the first insert. Using it again would raise a duplicate key error, and the
    // test would pass without the width being checked.
    if (c.key != nullptr) insert.ParamByName("k").SetAsString("K2");
    insert.ParamByName("v").SetAsString(TextOfSize(c.size + 1));
    EXPECT_THROW(insert.ExecSQL(), ado::EADOError);
  }
}

// The settings windows and registers splice typed numbers into their
// statements as quoted text and count on the database to refuse one that is
// no number ("a text that the database cannot convert"): the save then
// reports its failure and the row keeps its value, on every kind, the
// embedded SQLite included. A number with blanks around it is a number.
struct NumericTextCase {
  const char* update;  // changes the installed row that `read` reads back
  const char* read;
  bool accepted;
  // For a refused update this is the value from before, which shows that the failed statement left
  // the row unchanged.
  const char* stored;  // what `read` gives afterwards
};

// The refused texts include a word, an empty text, a thousands comma, a percent sign and a
// fraction for the whole-number print_copy, while ' 2.5 ' is taken and stored as 2.5.
TEST_P(BusinessDatabaseSchemaTest, NumericColumnsTakeNumbersAndRefuseOtherText) {
  InsertInstallationRows(connection);
  // The cases share one database and depend on their order: the sixth sets type_user to 2, and the
  // eighth, which is refused, expects to find that 2 still there.
  const NumericTextCase cases[] = {
      {"update scale set scale1 = ' 2.5 ' where auto = '1'", "select scale1 from scale", true,
       "2.5"},
      {"update scale set scale3 = 'twelve' where auto = '1'", "select scale3 from scale", false,
       "12"},
      {"update scale set scale5 = '' where auto = '1'", "select scale5 from scale", false, "48"},
      {"update keldasys set prn_top = '1,000' where of_id = '1'", "select prn_top from keldasys",
       false, "0"},
      {"update grade set disc_per = '5%' where grade = 'A'",
       "select disc_per from grade where grade = 'A'", false, "0"},
      {"update market set ac1 = '0', type_user = '2' where usrname = 'admin'",
       "select ac1 + type_user from market", true, "2"},
      {"update market set ac2 = 'x' where usrname = 'admin'", "select ac2 from market", false,
       "1"},
      {"update market set type_user = '' where usrname = 'admin'",
       "select type_user from market", false, "2"},
      {"update keldasys set print_copy = '1.5' where of_id = '1'",
       "select print_copy from keldasys", false, "1"},
  };
  for (const NumericTextCase& c : cases) {
    SCOPED_TRACE(c.update);
    if (c.accepted) {
      // One changed row also shows that the where clause met the installed row, which an update of
      // no rows would hide.
      EXPECT_EQ(connection.Execute(c.update), 1);
    } else {
      EXPECT_THROW(connection.Execute(c.update), ado::EADOError);
    }
    EXPECT_EQ(Open(c.read).Fields()[0]->AsString(), c.stored);
  }
}

// Statements the windows run as the system writes them, which depend on the
// column types: quoted numbers, unquoted numbers compared with flags, sums.
TEST_P(BusinessDatabaseSchemaTest, WindowStatementsRunOnTheInstalledRows) {
  InsertInstallationRows(connection);
  struct Statement {
    const char* sql;
    int rows;  // rows it returns or changes
  };
  // A sum over no rows still returns one row, so the select on the empty order1 expects 1, while
  // the plain selects on empty tables expect 0.
  const Statement statements[] = {
      {" select type_user from market  where type_user = 1 ", 1},
      {" update scale set scale1 =   '2.5', scale2 = '6' where auto = '1'", 1},
      {" update keldasys set prefix1 =   'ABCD', com_port = '3' where of_id = '1'", 1},
      {" update market set ac1 =     '0', type_user =  '1' where usrname = 'admin'", 1},
      {" select * from que where que_id = '1'", 1},
      {" update que set que_inv_n = 'INVN1000001' where que_id = '1'", 1},
      {" select sum(Pro_Qty) from Order1 where pro_No = 'A' and stk_post = 2.00 ", 1},
      {" select distinct(v_bill) from v_rent where  substr(v_bill,1,5) = 'RENT1'  order by v_bill ",
       0},
      {" select other_unit , disc_per from grade  where grade = 'C'", 1},
      {" delete from order1  where auto > 0 ", 0},
      {" select serv_no, cust_name, process, fini_date, total  from service  Where process < '4'",
       0},
  };
  for (const Statement& s : statements) {
    SCOPED_TRACE(s.sql);
    const std::string sql = s.sql;
    // The blank before select is part of the test. A query added to the list without it would be
    // run as a command.
    if (sql.find(" select") == 0) {
      EXPECT_EQ(Open(sql).RecordCount(), s.rows);
    } else {
      EXPECT_EQ(connection.Execute(sql), s.rows);
    }
  }
  // Reads back what the second statement wrote as the quoted text '2.5', this time as a number.
  EXPECT_DOUBLE_EQ(Open("select scale1 from scale").Fields()[0]->AsFloat(), 2.5);
}

TEST_P(BusinessDatabaseSchemaTest, InstallationRowsComeWithTheDatabase) {
  InsertInstallationRows(connection);
  struct Expected {
    const char* sql;
    const char* value;  // first column of the first row, as text
  };
  // Counts and sums are written as text because all results are compared through AsString. A null
  // among ac1 to ac30 would make the whole sum null, so that entry checks for missing values as
  // well as for the total of 30.
  const Expected expected[] = {
      {"select count(*) from keldasys", "1"},
      {"select of_no from keldasys where of_id = 1", "000"},
      {"select of_name from keldasys", "ชื่อสถานประกอบการ"},
      {"select prefix1 || prefix2 || prefix3 || prefix4 from keldasys", "INVNINVVORDNORDV"},
      {"select count(*) from servsys where of_id = 1 and of_no = '000'", "1"},
      {"select prefix1 || prefix2 from rent_sys where of_no = '000'", "RENTRETN"},
      {"select head1 from rent_sys", "ใบเช่าสินค้า"},
      {"select count(*) from scale", "1"},
      {"select scale5 from scale", "48"},
      {"select count(*) from grade", "5"},
      {"select min(grade) || max(grade) from grade", "AE"},
      {"select other_unit from grade where grade = 'A'", "10"},
      {"select count(*) from declare_product", "20"},
      {"select de_pict from declare_product where de_no = '020'", "020.jpg"},
      {"select de_aliase from declare_product where de_no = '001'", "ว่าง"},
      {"select count(*) from que where que_id = 1", "1"},
      {"select que_inv_v from que", ""},
      {"select count(*) from market", "1"},
      {"select sale_name from sale, market where sale_no = per_no and usrname = 'admin' "
       "and passwd = '5807' and type_user = 1",
       "ผู้ดูแลระบบ"},
      {"select ac1 + ac2 + ac3 + ac4 + ac5 + ac6 + ac7 + ac8 + ac9 + ac10 + ac11 + ac12 + ac13 + "
       "ac14 + ac15 + ac16 + ac17 + ac18 + ac19 + ac20 + ac21 + ac22 + ac23 + ac24 + ac25 + ac26 + "
       "ac27 + ac28 + ac29 + ac30 from market",
       "30"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.sql);
    ado::TADOQuery& rows = Open(e.sql);
    // Leaves the test when there is no row, before a field is read from it.
    ASSERT_FALSE(rows.Eof());
    EXPECT_EQ(rows.Fields()[0]->AsString(), e.value);
  }
}

// The settings windows convert every option column to a number while they
// load, and take "" from text columns no one wrote: nothing in the settings
// rows may be null.
TEST_P(BusinessDatabaseSchemaTest, SettingsRowsHoldNoNulls) {
  InsertInstallationRows(connection);
  for (const char* table : {"keldasys", "servsys", "rent_sys", "que", "market", "sale"}) {
    SCOPED_TRACE(table);
    ado::TADOQuery& rows = Open(std::string("select * from ") + table);
    ASSERT_FALSE(rows.Eof());
    // Looks at the first row of each table, going over all its columns, so a column added to the
    // schema must also be filled at installation.
    for (int i = 0; i < rows.FieldCount(); ++i)
      EXPECT_FALSE(rows.Fields()[i]->IsNull()) << rows.Fields()[i]->FieldName();
  }
  // This reuses the query of the loop above, whose results are no longer needed.
  ado::TADOQuery& office = Open("select * from keldasys");
  for (const char* option : {"skin_business", "auto_pilot", "langque", "pos_pass", "type_vat",
                             "pos_chk_stk", "have_vat", "fg_stock", "auto_mix", "line5", "line1",
                             "view1", "line4", "line6", "pos_print", "hide_date", "com_port"}) {
    SCOPED_TRACE(option);
    // The number itself does not matter here; the check is that the conversion does not throw.
    EXPECT_NO_THROW(office.FieldByName(option)->AsInteger());
  }
}

// The TEST_P tests above run only through this instantiation, which supplies their database kinds.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BusinessDatabaseSchemaTest);

}  // namespace
}  // namespace schema
