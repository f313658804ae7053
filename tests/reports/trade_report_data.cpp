/*
 * Fills a fresh business database with fixed purchases, sales, service jobs and rentals, and
 * prepares the settings that the trade report tests rely on. Two constant tables hold the
 * documents, and one insertion routine turns a document into its line rows and a header row whose
 * totals are summed from those lines. The fixture adds the shop settings once its base class has
 * set up. It can also move the process into the data folder for tests that need a local database
 * file, and moves it back on tear-down.
 */
#include "tests/reports/trade_report_data.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "common/globals.h"
#include "common/schema/business_database.h"
#include "dbengine/components/ldb_database.h"
#include "common/thai_date.h"
#include "platform/ado/ado_connection.h"
#include "platform/data/datetime.h"
#include "platform/report/quick_rep.h"
#include "platform/text/cp874.h"
#include "reports/report_forms.h"
#include "tests/support/table_rows.h"

namespace reports_test {

namespace {

using testsupport::ColumnValues;
using testsupport::InsertRow;

struct Line {
  const char* product;
  const char* name;
  double qty;
  double unitPrice;
  // Percent off qty x unitPrice, already taken into price, which is not computed here: 10 x 20
  // less 10 % is entered as 180. A changed quantity needs a new price and tax by hand.
  double discount;
  double price;
  double tax;
  const char* attrib;
};

struct Document {
  const char* number;
  const char* date;
  const char* office;
  // Goes to cust_no for both kinds of document: a supplier's code in a purchase, a customer's in a
  // sale.
  const char* party;
  const char* partyName;
  const char* sale;  // nullptr: no salesperson
  const char* time;
  // An amount off the whole document, not a percentage; the line prices do not include it.
  double discount;
  std::vector<Line> lines;
};

// The second purchase holds the same line twice, so a report that merged equal rows would count 20
// pieces of P1 instead of 40. S002 gets no row in supply below, so its name stands only in the
// document header.
const Document kPurchases[] = {
    {"ORDV4000001", "15/12/2566", "000", "S001", "บริษัท ส่งดี จำกัด", nullptr, "09:00:00", 0,
     {{"P1", "ปากกา", 100, 10, 0, 1000, 70, "L1"}, {"P2", "สมุด O'Neil", 50, 20, 0, 1000, 70, "L1"}}},
    {"ORDV4000002", "05/05/2567", "001", "S001", "บริษัท ส่งดี จำกัด", nullptr, "09:30:00", 10,
     {{"P1", "ปากกา", 20, 10, 0, 200, 14, "L2"}, {"P1", "ปากกา", 20, 10, 0, 200, 14, "L2"}}},
    {"ORDN3000001", "10/05/2567", "000", "S002", "ร้านยางลบ", nullptr, "10:00:00", 0,
     {{"P3", "ยางลบ", 5, 4, 0, 20, 0, "L1"}}},
};

// The numbers do not follow the dates: INVN1000002 is a day earlier than INVN1000001, so sorting
// by number and by date differ. The credit note's negative line lowers the sums, and the first and
// last sales fall outside May 2567.
const Document kSales[] = {
    {"INVV2000001", "20/12/2566", "000", "C001", "สมชาย ใจดี", "S01", "10:00:00", 0,
     {{"P1", "ปากกา", 30, 15, 0, 450, 31.5, "L1"}}},
    {"INVV2000002", "03/05/2567", "000", "C002", "ร้าน O'Neil", "S01", "08:30:00", 20,
     {{"P1", "ปากกา", 10, 20, 10, 180, 12.6, "L2"}, {"P2", "สมุด O'Neil", 5, 40, 0, 200, 14, "L1"}}},
    {"INVV2000003", "04/05/2567", "001", "C001", "สมชาย ใจดี", "S02", "17:30:00", 5,
     {{"P2", "สมุด O'Neil", 2, 50, 0, 100, 7, "L1"}}},
    {"INVN1000001", "06/05/2567", "000", "C002", "ร้าน O'Neil", nullptr, "12:00:00", 2,
     {{"P3", "ยางลบ", 1, 10, 0, 10, 0, "L1"}}},
    {"INVN1000002", "05/05/2567", "000", "C001", "สมชาย ใจดี", "S02", "09:00:00", 5,
     {{"P2", "สมุด O'Neil", 1, 30, 0, 30, 0, "L1"}, {"P3", "ยางลบ", 2, 10, 0, 20, 0, "L1"}}},
    {"INVV2000004", "10/05/2567", "000", "C001", "สมชาย ใจดี", "S01", "11:00:00", 0,
     {{"P1", "ปากกา", -2, 20, 0, -40, -2.8, "L2"}}},
    {"INVV2000005", "02/06/2567", "000", "C001", "สมชาย ใจดี", "S01", "10:00:00", 0,
     {{"P1", "ปากกา", 5, 20, 0, 100, 7, "L2"}}},
};

// Products other than P1 and P2 cost 4, so a new code needs its own case unless that price suits
// it.
double CostOf(const std::string& product) { return product == "P1" ? 10 : product == "P2" ? 20 : 4; }

// Writes the lines first and sums them on the way, then the header with these sums. For
// INVV2000002 the lines give 180 + 200 = 380 and tax 12.6 + 14 = 26.6, so sum_total is 380 - 20 +
// 26.6 = 386.6. The flag selects the pair of tables and the stk_post value.
void InsertDocument(ado::TADOConnection& connection, const Document& document, bool sale) {
  double total = 0;
  double tax = 0;
  for (const Line& line : document.lines) {
    total += line.price;
    tax += line.tax;
    // A line's total includes its tax, 450 + 31.5 = 481.5, while price does not. tax_rate is 7
    // even where the tax is 0, so the amount cannot be derived from the rate.
    ColumnValues values = {{"inv_no", std::string(document.number)}, {"of_no", std::string(document.office)},
                           {"inv_date", std::string(document.date)}, {"inv_time", std::string(document.time)},
                           {"cust_no", std::string(document.party)},  {"pro_no", std::string(line.product)},
                           {"pro_name", std::string(line.name)},      {"attrib", std::string(line.attrib)},
                           {"attrib2", std::string("R-") + document.number}, {"pro_qty", line.qty},
                           {"pro_unit", std::string("อัน")},         {"unit_price", line.unitPrice},
                           {"discount", line.discount},               {"price", line.price},
                           {"s_price", CostOf(line.product)},         {"tax_rate", 7.0},
                           {"tax", line.tax},                         {"total", line.price + line.tax},
                           {"v_status", std::string("1")},            {"stk_post", sale ? 1.0 : 2.0}};
    InsertRow(connection, sale ? "invoice1" : "order1", values);
  }
  ColumnValues header = {{"inv_no", std::string(document.number)},  {"of_no", std::string(document.office)},
                         {"inv_date", std::string(document.date)},  {"inv_time", std::string(document.time)},
                         {"due_date", std::string(document.date)},  {"cust_no", std::string(document.party)},
                         {"cust_name", std::string(document.partyName)}, {"total", total},
                         {"tax", tax},                              {"discount", document.discount},
                         {"sum_total", total - document.discount + tax}, {"cust_disc", 0.0},
                         {"fg_ok", 0},                              {"ref_order", std::string("REF-") + document.number}};
  // Without a salesperson both columns stay out of the insert and keep whatever the table gives
  // them by default.
  if (document.sale != nullptr) {
    header.push_back({"sale_no", std::string(document.sale)});
    // Codes other than S01 get the name of S02; both names must match the sale rows inserted
    // below.
    header.push_back({"sale_name", std::string(document.sale) == "S01" ? std::string("สมศรี") : std::string("สมชาย")});
  }
  InsertRow(connection, sale ? "invoice" : "order0", header);
}

void InsertTradeData(ado::TADOConnection& connection) {
  // The apostrophe in P2's name, as in C002's, would end a quoted SQL text early, so a statement
  // that splices it in unescaped fails on this data.
  for (const auto& [code, name, group] : {std::tuple{"P1", "ปากกา", "G1"}, std::tuple{"P2", "สมุด O'Neil", "G2"},
                                          std::tuple{"P3", "ยางลบ", "G1"}}) {
    InsertRow(connection, "product",
              {{"pro_no", std::string(code)}, {"pro_name", std::string(name)}, {"pro_group", std::string(group)},
               {"pro_unit", std::string("อัน")}});
  }
  InsertRow(connection, "customer",
            {{"cust_no", std::string("C001")}, {"cust_name", std::string("สมชาย ใจดี")},
             {"cust_attn", std::string("สาขา 1")}, {"cust_card", std::string("1234567890123")}});
  InsertRow(connection, "customer", {{"cust_no", std::string("C002")}, {"cust_name", std::string("ร้าน O'Neil")}});
  InsertRow(connection, "supply",
            {{"cust_no", std::string("S001")}, {"cust_name", std::string("บริษัท ส่งดี จำกัด")},
             {"cust_attn", std::string("สำนักงานใหญ่")}, {"cust_card", std::string("0105550000001")}});
  InsertRow(connection, "sale", {{"sale_no", std::string("S01")}, {"sale_name", std::string("สมศรี")}, {"sale_com", 2.5}});
  InsertRow(connection, "sale", {{"sale_no", std::string("S02")}, {"sale_name", std::string("สมชาย")}, {"sale_com", 0.0}});
  for (const Document& document : kPurchases) InsertDocument(connection, document, false);
  for (const Document& document : kSales) InsertDocument(connection, document, true);
  // Each job is a service header and a service1 line joined by serv_no. A May 2567 period holds 1
  // piece of P1; the other 3 lie before it.
  for (const auto& [number, date, qty] : {std::tuple{"SERV1000001", "20/04/2567", 3.0},
                                          std::tuple{"SERV1000002", "08/05/2567", 1.0}}) {
    InsertRow(connection, "service",
              {{"serv_no", std::string(number)}, {"serv_date", std::string(date)}, {"due_date", std::string(date)},
               {"cust_no", std::string("C001")}, {"cust_name", std::string("สมชาย ใจดี")}, {"total", 50.0},
               {"fg_ok", 0}});
    InsertRow(connection, "service1",
              {{"serv_no", std::string(number)}, {"serv_time", std::string("13:00:00")}, {"spr_no", std::string("P1")},
               {"descrip", std::string("ปากกา")}, {"qty", qty}, {"u_name", std::string("อัน")}, {"sum", 50.0},
               {"stk_post", 1.0}});
  }
  // The fine is kept apart from total: the May rental has 300 and 50, not 350.
  for (const auto& [bill, date, charge, fine] : {std::tuple{"RENT1000001", "05/05/2567", 300.0, 50.0},
                                                 std::tuple{"RENT1000002", "10/04/2567", 100.0, 0.0}}) {
    InsertRow(connection, "v_rent",
              {{"v_bill", std::string(bill)}, {"d_borrow", std::string(date)}, {"total", charge},
               {"fine_bath", fine}, {"v_code", std::string("P1")}, {"qty", 1.0}});
  }
}

}  // namespace

void TradeReportTest::SetUp() {
  ReportWindowTest::SetUp();
  // A skip raised in the base set-up returns only from that function, so it has to be checked
  // before the database is used.
  if (IsSkipped()) return;
  Execute("update keldasys set have_vat = '1', type_vat = '0', of_name = 'ร้านค้าดี', "
          "of_taxid = '0105559999999'");
  OfficeNo = "000";
  HomeOfficeNo = "000";
  // Repeats the have_vat value written to keldasys above; change the two together.
  HaveVat = "1";
  reports::RegisterReportForms(driver.App());
}

void TradeReportTest::InsertData(ado::TADOConnection& connection) { InsertTradeData(connection); }

// Saves the working directory before leaving it, because the local file is created by a relative
// name. Call it at most once in a test: a second call would save the data folder as the place to
// return to.
void TradeReportTest::CreateLocalDatabase() {
  previousFolder = std::filesystem::current_path();
  std::filesystem::current_path(dataFolder);
  ldb::TLDBDatabase creator;
  creator.SetDatabaseName("dp_p_setup");
  creator.SetDatabaseFileName("data_tranfer.ldb");
  creator.CreateDatabase();
}

void TradeReportTest::TearDown() {
  // previousFolder is empty unless CreateLocalDatabase ran. The process leaves the data folder
  // before the base class cleans up.
  if (!previousFolder.empty()) std::filesystem::current_path(previousFolder);
  ReportWindowTest::TearDown();
}

// Both texts go into the statement as they are, so value must not contain an apostrophe. With no
// where clause the update reaches all rows of keldasys.
void TradeReportTest::Settings(const std::string& column, const std::string& value) {
  Execute("update keldasys set " + column + " = '" + value + "'");
}

}  // namespace reports_test
