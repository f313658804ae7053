/*
 * Extends the rental fixture with booking prices, a second customer and recorded report output,
 * and drives the quotation and booking windows through their controls. The helpers build on each
 * other: a customer is loaded, the period is set, and then an item is chosen.
 */
#include "tests/rental/offer_window_fixture.h"

#include "common/thai_date.h"

namespace rental_test {

void OfferWindowTest::SetUp() {
  RentWindowTest::SetUp();
  // A skip in the base only ends the base function, so the statements below must be held back
  // here.
  if (IsSkipped()) return;
  Exec("update product set book = 50, book2 = 1000 where pro_no = 'P-TENT'");
  Exec("insert into customer (cust_no, cust_name, cust_group) values ('C002', 'สมหญิง รักดี', 'B')");
  output = std::make_shared<RecordingOutput>();
  installedOutput = std::make_unique<report::ScopedReportOutput>(output);
}

void OfferWindowTest::TearDown() {
  // Taken out before the base tears down. After a skipped set-up the pointer is null and this does
  // nothing.
  installedOutput.reset();
  RentWindowTest::TearDown();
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
  // Counted from 1. Without a match it ends on the last row, so the product and lot must be
  // listed.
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
