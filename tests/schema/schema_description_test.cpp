/*
 * Checks the description of the business tables, and the SQL text generated from it, without
 * connecting to a database. One test walks all the tables for rules that each must keep, and a
 * parameterised one looks up lists of column names that the program's statements use. The
 * remaining tests pin the column order of two tables, the lookup of tables by name, and the SQL
 * Server text for tables and indexes. The tests share no state and can run in any order; they read
 * the same table descriptions and change nothing in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/schema/business_schema.h"
#include "common/schema/ddl.h"

namespace schema {
namespace {

// Splits at white space of any length. The column lists below are built from adjacent string
// literals, so each literal needs a space at the seam: without it "OF_EMAIL" and "LANGQUE" would
// become the single word OF_EMAILLANGQUE, which no table has.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Keeps the order of the description and does not sort, because the export order test compares
// positions as well as names.
std::vector<std::string> ColumnNames(const Table& table) {
  std::vector<std::string> names;
  for (const Column& column : table.columns) names.emplace_back(column.name);
  return names;
}

TEST(BusinessSchema, EveryTableIsWellFormed) {
  std::set<std::string> tableNames;
  for (const Table& table : BusinessTables()) {
    SCOPED_TRACE(std::string(table.name));
    // insert returns false in its second member when the name is already in the set, which is how
    // a duplicate shows.
    EXPECT_TRUE(tableNames.insert(std::string(table.name)).second) << "table twice";
    // Starts empty for each table: the same column name may occur in several tables, as inv_no
    // does, but not twice in one.
    std::set<std::string> names;
    int autoKeys = 0;
    for (const Column& column : table.columns) {
      SCOPED_TRACE(std::string(column.name));
      EXPECT_TRUE(names.insert(std::string(column.name)).second) << "column twice";
      // The cast matters because isupper is undefined for a negative char, which a plain char
      // above 127 can be.
      EXPECT_TRUE(std::none_of(column.name.begin(), column.name.end(),
                               [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
          << "created names are lower case so that every spelling finds them";
      // Works in both directions: a text column must have a positive size, and a column of another
      // type must not have one. An integer column with size 4 fails as false against true, and a
      // text column with size 0 fails as true against false.
      EXPECT_EQ(column.type == ColumnType::Text, column.size > 0);
      if (column.type == ColumnType::AutoKey) {
        ++autoKeys;
        EXPECT_EQ(column.name, table.key) << "an auto-increment column is the key";
      }
    }
    // None is allowed too: product, for one, is keyed by the text column pro_no.
    EXPECT_LE(autoKeys, 1);
    // An empty key marks a table without a primary key, which is allowed; a key that is given must
    // name a real column, or the create statement would have nothing to put it on.
    if (!table.key.empty()) {
      EXPECT_NE(FindColumn(table, table.key), nullptr) << "key column";
    }
  }
}

// Columns that the windows' statements and declared fields name; a column
// missing from the schema makes the statement or the window fail.
struct NamedColumns {
  const char* table;
  // Names separated by white space, in the spelling the statements use. Upper and mixed case are
  // fine here although the schema's names are lower case, so FindColumn has to ignore case for
  // these tests to pass.
  const char* columns;
};

class ColumnsTheWindowsName : public testing::TestWithParam<NamedColumns> {};

TEST_P(ColumnsTheWindowsName, Exist) {
  // An unknown table name throws out of BusinessTable, so a misspelt table fails its case before
  // any column is looked up.
  const Table& table = BusinessTable(GetParam().table);
  // EXPECT rather than ASSERT lets the loop go on, so one run reports all the missing columns of a
  // list.
  for (const std::string& name : Words(GetParam().columns))
    EXPECT_NE(FindColumn(table, name), nullptr) << table.name << "." << name;
}

// The lists are looked up one name at a time and not compared with the whole table. A table may
// therefore have more columns than are named here, and two lists may share a column, as PRN_C_TOP
// and prn_c_top do for keldasys. When a statement starts to use another column, add its name to
// the list for that statement.
INSTANTIATE_TEST_SUITE_P(
    Statements, ColumnsTheWindowsName,
    testing::Values(
        NamedColumns{"keldasys",  // start-up copy into the shared state
                     "OF_TAXID OF_NAME OF_ADD1 OF_ADD2 OF_ADD4 OF_ZIP OF_TEL OF_FAX OF_EMAIL "
                     "LANGQUE FG_STOCK PRN_C_TOP PRN_C_LEFT HAVE_VAT TYPE_VAT OS AUTO_PILOT OF_NO"},
        NamedColumns{"keldasys",  // sale print settings save
                     "line1 line4 line5 line6 view1 foot1 prn_top prn_left prn_c_top prn_c_left "
                     "pos_print hide_date"},
        NamedColumns{"rent_sys",  // rental settings save
                     "Line1 Line2 Line3 Line4 Line8 Line9 Business View1 View2 Skin_Rent Prefix1 "
                     "Prefix2 Prefix3 Prefix4 Head1 Foot1 Head2 Foot2 Foot4 Foot5 Paper_Sale Of_No "
                     "busi_name com_port cash_drawer"},
        NamedColumns{"servsys", "of_id of_no prefix1 prefix2 catagory f_per1"},
        NamedColumns{"market",  // user insert
                     "per_no name usrname passwd type_user ac1 ac2 ac3 ac4 ac5 ac6 ac7 ac8 ac9 ac10 "
                     "ac11 ac12 ac13 ac14 ac15 ac16 ac17 ac18 ac19 ac20 ac21 ac22 ac23 ac24 ac25 "
                     "ac26 ac27 ac28 ac29 ac30 position"},
        NamedColumns{"grade", "GRADE OTHER_UNIT DISC_PER BOOK_BORR OTHER_BORR OTHER_PRIC VDO_BORROW"},
        NamedColumns{"scale", "AUTO SCALE1 SCALE2 SCALE3 SCALE4 SCALE5 SCALE6 SCALE7 SCALE8 ATTRIB"},
        NamedColumns{"scale_mix",
                     "auto pro_mix pro_qty1 pro_price1 pro_qty2 pro_price2 pro_qty3 pro_price3 "
                     "attrib pro_qty4 pro_price4 pro_qty5 pro_price5"},
        NamedColumns{"declare_product", "De_No De_Show De_Aliase De_pro_no De_pict De_pro_name"},
        NamedColumns{"type_rent", "Type_Auto Type_no Type_name"},
        NamedColumns{"brand", "brand"},
        NamedColumns{"product",  // register insert
                     "pro_no pro_name pro_mix pro_unit pro_group how_no pro_brand pro_type "
                     "pro_function pro_search tax_rate cut_stock pro_bprice scale1 pro_sprice scale2 "
                     "pro_sp2 scale3 pro_sp3 scale4 pro_sp4 scale5 pro_sp5 r_day_p1 r_day_p2 "
                     "r_day_p3 r_day_p4 r_day_p5 r_month_p1 r_month_p2 r_month_p3 r_month_p4 "
                     "r_month_p5 price1_mix price2_mix price3_mix pro_rprice earn earn2 fine_c "
                     "fine_c2 pro_rorder warn_term lot_default"},
        NamedColumns{"product",  // read by the rental, booking, data cut and report windows
                     "f_vat fine pro_total book book2 attrib pro_pack last_buy last_sale inven_no "
                     "inv_no fp rent_d"},
        NamedColumns{"customer",  // register insert, and columns read but not written
                     "cust_no cust_card cust_name cust_sex cust_attn cust_add1 cust_add2 cust_add4 "
                     "cust_zip cust_tel cust_fax cust_email cust_cre cust_disc cust_group "
                     "cust_favorite cust_birth cust_approve cust_expire cust_head cust_flag "
                     "cust_add3 cust_add5 mem_approve mem_expire"},
        NamedColumns{"supply",
                     "cust_no cust_card cust_name cust_attn cust_add1 cust_add2 cust_add4 cust_zip "
                     "cust_tel cust_fax cust_cre cust_disc cust_group cust_birth"},
        NamedColumns{"sale",
                     "sale_no sale_name sale_add1 sale_add2 sale_add3 sale_add4 sale_zip sale_tel "
                     "salary sale_com div_no"},
        NamedColumns{"v_rent",  // adding a rental line
                     "V_BILL V_DATE V_TIME V_MEDIA R_BILL S_BILL REF_ORDER V_CODE V_NAME ATTRIB "
                     "ATTRIB2 M_CODE M_NAME D_BORROW D_LIMIT RENT_D R_PERIOD QTY P_PER_U PRICE "
                     "M_DISPER M_DISBATH ADD_PER M_F_VAT TAX_RATE FINE_C FINE_R FINE_BATH EARN "
                     "TOTAL TAX GRAND_TOTAL T_BORROW STK_POST STK_RET F_END F_OK"},
        NamedColumns{"v_rent",  // edit, return and the declared-only columns
                     "AUTO D_RETURN RENT_MEMO T_RETURN RETURN_MEMO F_BILL V_TYPE M_DRIVER RATE "
                     "PAY_TYPE CREDIT_CARD PASSPORT LIC_NO NATIONAL COUNTRY M_HOTEL M_ROOM_NO M_TEL "
                     "M_FAX M_MOBILE M_ADD1 M_ADD2 M_ADD4 M_ZIP AGENT MAGAZINE PREV_CUST MILE_BEGIN "
                     "MILE_RETURN FUEL_BEGIN FUEL_RETURN CUT_STOCK"},
        NamedColumns{"tmp_rent", "AUTO V_BILL M_CODE V_CODE ADD_PER F_END F_OK STK_POST"},
        NamedColumns{"tmp_book", "AUTO V_BILL V_DATE RD_BORROW RD_LIMIT D_BORROW D_LIMIT"},
        NamedColumns{"contract", "AUTO V_BILL V_DATE M_DRIVER M_HOTEL M_ADD1 M_ADD2 M_ADD4 M_ZIP M_TEL"},
        NamedColumns{"order0",  // the data cut's opening document
                     "inv_no of_no ret_no ref_bill p_bill inv_type inv_date inv_time warn_date "
                     "ret_date cust_no cust_name cust_card cust_birth sale_no sale_name ref_order "
                     "tax_rate total tax sum_total due_date get_bill fg_bill get_money fg_money "
                     "money_ok fg_ok cust_cre cust_disc earn discount fp fg_end fg_bye"},
        NamedColumns{"order1",  // the data cut's opening lines
                     "auto inv_no cust_no pro_no pro_name attrib attrib2 pro_qty pro_unit "
                     "unit_price earn warn_date discount v_status price s_price fg_bill p_bill "
                     "tax_rate tax total cut_stock stk_post"},
        NamedColumns{"invoice", "inv_no id_code1 id_code2 id_code3 id_code4 fg_ok p_bill"},
        NamedColumns{"invoice1",
                     "auto inv_no of_no inv_date inv_time pro_mix exp_date inv_ref pro_sale "
                     "pro_result old_total pro_pict stk_post"},
        NamedColumns{"service", "serv_no cust_name process fini_date total serv_date due_date "
                                "cust_no fg_ok"},
        NamedColumns{"service1", "Spr_No attrib Qty Stk_Post serv_no serv_time descrip u_name sum"},
        NamedColumns{"how", "how_no how_type how_to1 how_to2 how_to3 how_to4"},
        NamedColumns{"que",
                     "que_id que_inv_n que_inv_v que_ord_n que_ord_v que_quo2_n que_quo2_v "
                     "que_quo_n que_quo_v que_srv_n que_srv_v"}),
    [](const testing::TestParamInfo<NamedColumns>& info) {
      // The index keeps the test names unique, which GoogleTest requires: keldasys, product and
      // v_rent each have two entries, so the first two cases become keldasys_0 and keldasys_1.
      return std::string(info.param.table) + "_" + std::to_string(info.index);
    });

// The renter register exports the customer table column by column in the
// table's own order.
TEST(BusinessSchema, PartiesKeepTheExportOrder) {
  const std::vector<std::string> exportOrder = Words(
      "cust_no cust_head cust_name cust_sex cust_flag cust_birth cust_card cust_approve "
      "cust_expire mem_approve mem_expire cust_attn cust_add1 cust_add2 cust_add3 cust_add4 "
      "cust_add5 cust_zip cust_tel cust_fax cust_email cust_country cust_tour cust_hotel "
      "cust_passport cust_credit_card cust_group cust_cre cust_disc cust_favorite");
  // Comparing whole vectors checks the order and the number of columns together. A column added to
  // customer fails here even at the end of the table, since it would also appear in the export.
  EXPECT_EQ(ColumnNames(BusinessTable("customer")), exportOrder);
  // supply must have the same columns in the same order as customer, so a change to one has to be
  // made to both.
  EXPECT_EQ(ColumnNames(BusinessTable("supply")), exportOrder);
}

TEST(BusinessSchema, TableNamesCompareWithoutCase) {
  // The name that comes back is the one stored in the description, in lower case, not the spelling
  // that was asked for.
  EXPECT_EQ(BusinessTable("Order1").name, "order1");
  EXPECT_EQ(BusinessTable("KELDASYS").name, "keldasys");
  // A name that is not in the schema throws instead of giving an empty table, so callers need no
  // null check.
  EXPECT_THROW(BusinessTable("tmpord9"), std::out_of_range);
}

TEST(BusinessSchemaSql, RefusesAKindWithoutDialect) {
  // The kind is compared as text. An unknown one must throw, because an empty or half-fitting
  // script would only fail later, at the database.
  for (const char* kind : {"1", "", "5", "sqlite"}) {
    SCOPED_TRACE(kind);
    EXPECT_THROW(CreateSchemaSql(kind), std::invalid_argument);
  }
}

// SQL Server has no server in the tests; its text is checked here.
TEST(BusinessSchemaSql, SqlServerBracketsNamesAndCountsKeys) {
  // Kind "2" selects the SQL Server dialect. The checks look for fragments and not for the whole
  // statement, so adding a column to v_rent does not break them.
  const std::string sql = CreateTableSql(BusinessTable("v_rent"), "2");
  EXPECT_NE(sql.find("create table [v_rent] ("), std::string::npos) << sql;
  // identity(1,1) starts at 1 and adds 1 for each row, so the server hands out 1, 2, 3 and an
  // insert leaves the column out.
  EXPECT_NE(sql.find("[auto] int identity(1,1) primary key"), std::string::npos);
  EXPECT_NE(sql.find("[national] nvarchar(40)"), std::string::npos) << "reserved word";
  EXPECT_NE(sql.find("[qty] float"), std::string::npos);
  EXPECT_NE(sql.find("[rent_memo] nvarchar(max)"), std::string::npos);
  // A text key is not counted by the server: it keeps its declared length, and each insert has to
  // supply a value.
  EXPECT_NE(CreateTableSql(BusinessTable("product"), "2").find("[pro_no] nvarchar(15) not null primary key"),
            std::string::npos);
}

// A document's lines are read by its number everywhere; every indexed column
// exists, and SQL Server gets the index in its own quoting.
TEST(BusinessSchemaSql, DocumentLinesAreIndexedByTheirDocument) {
  for (const Table& table : BusinessTables())
    for (std::string_view column : table.indexed) EXPECT_NE(FindColumn(table, column), nullptr) << table.name;
  // Compares the whole list, so a second indexed column on invoice1 would fail here as well as a
  // missing one.
  EXPECT_EQ(BusinessTable("invoice1").indexed, std::vector<std::string_view>{"inv_no"});
  // One statement comes back for each indexed column. The index name joins table and column with
  // an underscore, order1 and inv_no giving order1_inv_no, and all three names are bracketed
  // separately.
  EXPECT_EQ(CreateIndexSql(BusinessTable("order1"), "2"),
            std::vector<std::string>{"create index [order1_inv_no] on [order1] ([inv_no])"});
}

}  // namespace
}  // namespace schema
