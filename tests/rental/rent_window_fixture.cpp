/*
 * Builds the rental counter the tests work at and plays the person's steps on it. SetUp installs
 * the database, makes a data folder, sets the program's globals and the clock, adds goods and a
 * customer, and registers the forms, in that order. The free step functions drive a window through
 * the test driver, and the members of the same names pass their own driver to them. Lines reads
 * the result back from the database over a connection of its own, so tests compare what was stored
 * and not what a window shows.
 */
#include "tests/rental/rent_window_fixture.h"

#include <filesystem>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "platform/data/datetime.h"
#include "shell/data_folder.h"
#include "tests/support/business_tables_test.h"

namespace rental_test {

rental::RentalLine ThreeTentsLine(const std::string& number) {
  rental::RentalLine line;
  line.V_BILL = number;
  line.V_MEDIA = "5";
  line.V_CODE = kTent;
  line.V_NAME = "เต็นท์";
  line.ATTRIB = "L1";
  line.M_CODE = kCustomer;
  line.M_NAME = kCustomerName;
  line.D_BORROW = "10/01/2567";
  line.D_LIMIT = "12/01/2567";
  line.RENT_D = 2;
  line.R_PERIOD = "0";
  line.QTY = 3;
  line.P_PER_U = 90;  // the second tier: three units
  // 90 x 3 units x 2 days = 540. No discount or tax is set, so both totals equal the price. The
  // deposit below is 500 x 3 = 1500.
  line.PRICE = 540;
  line.TOTAL = 540;
  line.GRAND_TOTAL = 540;
  line.M_F_VAT = "0";
  line.TAX_RATE = 7;
  line.FINE_C = 20;
  line.EARN = 1500;
  line.STK_POST = 1;
  line.F_END = "1";
  line.F_OK_FLAG = "1";
  return line;
}

void RentWindowTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  // A skip in the base SetUp does not stop this function, and without a database the statements
  // below could not run.
  if (IsSkipped()) return;
  {
    // The block ends this connection once the tables are installed, before any window opens its
    // own.
    ado::TADOConnection connection;
    testsupport::OpenInstalledBusinessDatabase(connection, ConnectionString(), DatabaseKind());
  }
  // Stored before the folder is filled, so TearDown can remove it even when a later step fails.
  dataFolder = testsupport::NewTestFolder("veltorent_rent_").string();
  shell::CreateDataFolder(std::filesystem::path(dataFolder) / "data", dataFolder);
  // The closing slash is needed because file names are appended directly, as in AppPath +
  // "rent.jpg".
  AppPath = (std::filesystem::path(dataFolder) / "data").string() + "/";
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = GetParam();
  // These globals outlive a test. Setting them here keeps a test that turns on VAT or typed
  // numbering from changing the next one.
  HaveVat = "0";
  RentEditAllowed = false;
  RentNumberingMode = RentNumbering::Automatic;
  // 10 January 2024 is 10/01/2567 in the Buddhist calendar (2024 + 543), the date the expected
  // lines carry.
  clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 1, 10) + data::EncodeTime(9, 30, 0));

  // The smallest quantity for each of the five price tiers: 2 units stay in the first, 3 reach the
  // second.
  Execute("update scale set scale1 = 1, scale2 = 3, scale3 = 5, scale4 = 10, scale5 = 20");
  Execute("insert into customer (cust_no, cust_name, cust_group, cust_add1, cust_tel) values "
          "('C001', 'สมชาย ใจดี', 'B', '12 ถนนสุขุมวิท', '021234567')");
  Execute("insert into product (pro_no, pro_name, cut_stock, earn, earn2, fine_c, fine_c2, "
          "r_day_p1, r_day_p2, r_day_p3, r_day_p4, r_day_p5, "
          "r_month_p1, r_month_p2, r_month_p3, r_month_p4, r_month_p5) values "
          "('P-TENT', 'เต็นท์', '1', 500, 800, 20, 30, 100, 90, 80, 70, 60, 2000, 1800, 1600, 1400, 1200)");
  Execute("insert into product (pro_no, pro_name, cut_stock, earn, earn2, fine_c, fine_c2, r_day_p1) "
          "values ('P-CHAIR', 'เก้าอี้', '1', 0, 0, 5, 5, 50)");
  Execute("insert into product (pro_no, pro_name, cut_stock, r_day_p1) values ('P-SERVICE', 'บริการ', '0', 10)");
  Execute("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-TENT', 'เต็นท์', 'L1', 10, 2)");
  Execute("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-TENT', 'เต็นท์', 'L2', 5, 2)");
  Execute("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-CHAIR', 'เก้าอี้', 'C1', 1, 2)");
  Execute("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-SERVICE', 'บริการ', 'S1', 9, 2)");

  rental::RegisterRentalForms(driver.App());
}

void RentWindowTest::TearDown() {
  clock.reset();
  // The name is empty when SetUp was skipped. The error code overload keeps a failed removal from
  // throwing out of TearDown.
  if (!dataFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
}

TRent_New& RentWindowTest::OpenWindow() { return driver.Open<TRent_New>(); }

void LoadCustomer(vcl::TestDriver& driver, TRent_New& window, const std::string& code) {
  driver.Type(*window.Edit1, code);
  driver.PressEnter();
}

void ChoosePeriod(vcl::TestDriver& driver, TRent_New& window, int units, int startDay, int endDay, int priceMode) {
  driver.Click(*window.Button32);
  driver.Type(*window.period.Edit8, std::to_string(units));
  driver.PickDate(*window.period.MonthCalendar1, Today() + startDay);
  driver.PickDate(*window.period.MonthCalendar2, Today() + endDay);
  driver.Select(*window.period.ComboBox1, priceMode);
  // Button39 closes the panel, and the units count only then, so this click has to come last.
  driver.Click(*window.period.Button39);
}

// The order matters: Enter in the item entry brings up the search page, the code narrows it to the
// product, and the lot typed last decides whether Button23 can be used.
void ChooseItem(vcl::TestDriver& driver, TRent_New& window, const std::string& code, const std::string& lot) {
  driver.Focus(*window.Edit2);
  driver.PressEnter();
  driver.Type(*window.productSearch->Edit35, code);
  driver.PressEnter();
  driver.Type(*window.Edit63, lot);
  driver.PressEnter();
  driver.Click(*window.productSearch->Button23);
}

void RentWindowTest::LoadCustomer(TRent_New& window, const std::string& code) {
  // The namespace is spelled out because the member's name hides the free function.
  rental_test::LoadCustomer(driver, window, code);
}

void RentWindowTest::ChoosePeriod(TRent_New& window, int units, int startDay, int endDay, int priceMode) {
  rental_test::ChoosePeriod(driver, window, units, startDay, endDay, priceMode);
}

void RentWindowTest::ChooseItem(TRent_New& window, const std::string& code, const std::string& lot) {
  rental_test::ChooseItem(driver, window, code, lot);
}

void RentWindowTest::StartReturnOfRow(TRent_New& window, int row) {
  driver.PickRow(*window.DBGrid1, row);
  driver.Click(*window.Button16);
}

std::vector<rental::RentalLine> RentWindowTest::Lines(const std::string& table) const {
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  ado::TADOQuery query;
  query.SetConnection(&connection);
  // Key order is entry order, so Lines().back() is the line added last. The table name is joined
  // into the statement, so pass only names written in the tests.
  query.SQL().Add("select * from " + table + " order by auto");
  query.Open();
  std::vector<rental::RentalLine> lines;
  for (query.First(); !query.Eof(); query.Next()) lines.push_back(rental::ReadRentalLine(query));
  return lines;
}

rental::RentalLine RentWindowTest::Line(std::int64_t lineAuto) const {
  for (const rental::RentalLine& line : Lines())
    if (line.AUTO == lineAuto) return line;
  // An unknown key gives a default line, not a failure.
  return {};
}

}  // namespace rental_test
