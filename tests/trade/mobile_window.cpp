/*
 * Prepares the database rows, the global state and the print recorder that the sales window tests
 * rely on, and drives the window through the steps they share. SetUp fills the tables and installs
 * the recorder before a window is opened, because the window works from those rows and globals.
 * OpenWindow then passes the menu's kind through DocumentKind, and the other helpers act on the
 * window it returns.
 */
#include "tests/trade/mobile_window.h"

#include "common/globals.h"
#include "platform/vcl/form.h"

namespace trade_test {

std::string PrintRecorder::Name(report::TQuickRep& report) {
  // A hosted layout's report belongs to its window, which names the layout.
  if (auto* window = dynamic_cast<vcl::TForm*>(report.Owner())) return window->ClassName();
  return report.ClassName();
}

void MobileWindowTest::SetUp() {
  TradeDatabaseTest::SetUp();
  if (IsSkipped()) return;
  // These globals outlive a single test, so each one starts from known values.
  SaleEditAllowed = false;
  MobileOpen = false;
  UserLevel = 1;
  CustomerPickCaller = PickCaller::None;
  CustomerPickMode = CustomerPick::Browse;
  StaffPickMode = StaffPick::Browse;
  PrintDocNo.clear();
  Insert("customer", {{"cust_no", kCustomer}, {"cust_name", kCustomerName}, {"cust_cre", "30 ว."},
                      {"cust_disc", 0.0}, {"cust_add1", "5 ถนนสีลม"}, {"cust_add4", "กรุงเทพฯ"}, {"cust_zip", "10500"},
                      {"cust_tel", "02-123"}});
  Insert("customer", {{"cust_no", kDiscountCustomer}, {"cust_name", "ห้างส่วนลด"}, {"cust_cre", "1 ด."},
                      {"cust_disc", 5.0}});
  // P1 gets a falling price for each level, 120 down to 80, while P2 costs 60 at all of them, so
  // only P1 can show a change of level.
  Execute("update product set pro_sprice = 120, pro_sp2 = 110, pro_sp3 = 100, pro_sp4 = 90, pro_sp5 = 80 "
          "where pro_no = 'P1'");
  Execute("update product set pro_sprice = 60, pro_sp2 = 60, pro_sp3 = 60, pro_sp4 = 60, pro_sp5 = 60 "
          "where pro_no = 'P2'");
  Insert("order1", {{"inv_no", "ORDN3000001"}, {"pro_no", kProduct1}, {"attrib", "LOT-OLD"}, {"pro_qty", 5.0},
                    {"unit_price", 70.0}, {"discount", 0.0}, {"stk_post", 2.0}});
  Insert("order1", {{"inv_no", "ORDN3000001"}, {"pro_no", kProduct2}, {"attrib", ""}, {"pro_qty", 100.0},
                    {"unit_price", 40.0}, {"discount", 0.0}, {"stk_post", 2.0}});
  Insert("market", {{"per_no", "00010"}, {"usrname", "chief"}, {"passwd", "5678"}, {"ac12", 1}});
  Insert("market", {{"per_no", "00011"}, {"usrname", "clerk"}, {"passwd", "1111"}, {"ac12", 2}});
  // The recorder is shared between the fixture and the installed output, so tests can read
  // printouts while it is in use. installedPrinter is declared after printer and is therefore
  // destroyed first.
  printer = std::make_shared<PrintRecorder>();
  installedPrinter = std::make_unique<report::ScopedReportOutput>(printer);
}

Tmobile& MobileWindowTest::OpenWindow(int menuKind) {
  DocumentKind = menuKind;
  return driver.Open<Tmobile>();
}

void MobileWindowTest::SaveNewDocument(Tmobile& window, const std::string& term, const std::string& customer) {
  // The qualified name reaches the free function, since the bare name would find this member. Note
  // that customer and term change places.
  trade_test::SaveNewDocument(driver, window, customer, term);
}

void MobileWindowTest::AddLine(Tmobile& window, const std::string& product, const std::string& quantity,
                               const std::string& price, const std::string& discount) {
  trade_test::AddLine(driver, window, product, quantity, price, discount);
}

void MobileWindowTest::Unlock(Tmobile& window, const std::string& user, const std::string& password) {
  driver.Type(*window.supervisor.Edit18, user);
  driver.Type(*window.supervisor.Edit19, password);
  driver.Click(*window.supervisor.Button16);
}

}  // namespace trade_test
