#include "tests/rental/offer_window_fixture.h"

#include "common/thai_date.h"

namespace rental_test {

void OfferWindowTest::SetUp() {
  RentWindowTest::SetUp();
  if (IsSkipped()) return;
  Exec("update product set book = 50, book2 = 1000 where pro_no = 'P-TENT'");
  Exec("insert into customer (cust_no, cust_name, cust_group) values ('C002', 'สมหญิง รักดี', 'B')");
  output = std::make_shared<RecordingOutput>();
  installedOutput = std::make_unique<report::ScopedReportOutput>(output);
}

void OfferWindowTest::TearDown() {
  installedOutput.reset();
  RentWindowTest::TearDown();
}

rental::RentalLine OfferWindowTest::ThreeTentsLine(const std::string& number) {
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

void OfferWindowTest::LoadCustomer(TRentalOfferWindow& window, const std::string& code) {
  driver.Type(*window.Edit1, code);
  driver.PressEnter();
}

void OfferWindowTest::ChoosePeriod(TRentalOfferWindow& window, int units, const std::string& start,
                                   const std::string& end, int priceMode) {
  driver.Click(*window.Button32);
  driver.Type(*window.period.Edit8, std::to_string(units));
  driver.PickDate(*window.period.MonthCalendar1, ThaiTextToDate(start));
  driver.PickDate(*window.period.MonthCalendar2, ThaiTextToDate(end));
  driver.Select(*window.period.ComboBox1, priceMode);
  driver.Click(*window.period.Button39);
}

void OfferWindowTest::ChooseItem(TRentalOfferWindow& window, const std::string& code, const std::string& lot) {
  driver.Click(*window.Button22);
  ado::TADOQuery& list = *window.productSearch->List_Product;
  int row = 0;
  for (list.First(); !list.Eof(); list.Next()) {
    ++row;
    if (list.FieldByName("pro_no")->AsString() == code && list.FieldByName("attrib")->AsString() == lot) break;
  }
  driver.PickRow(*window.productSearch->DBGrid8, row);
  driver.Click(*window.productSearch->Button23);
}

void OfferWindowTest::LogIn(TRentalOfferWindow& window, const std::string& user, const std::string& password) {
  driver.Type(*window.login->Edit53, user);
  driver.Type(*window.login->Edit54, password);
  driver.Click(*window.login->Button28);
}

}  // namespace rental_test
