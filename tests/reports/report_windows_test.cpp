// Every trade report window opens by the class name the main menu uses, in
// the mode the menu handler sets, and closes again, on each database.

#include <gtest/gtest.h>

#include <functional>

#include "common/globals.h"
#include "platform/vcl/application.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

// The fixture adds nothing to TradeReportTest. It exists because TEST_P and the instantiation at
// the end find their suite by class name, so these tests need a name of their own.
class ReportWindowsTest : public TradeReportTest {};

TEST_P(ReportWindowsTest, EachMenuClassNameOpensItsWindowInItsMode) {
  struct Case {
    const char* className;
    std::function<void()> mode;
    const char* caption;
  };
  // Each mode function runs before its form is created, and the caption shows whether the window
  // picked the mode up. Trbuy_sale_lod and TsTax stand here twice, once per mode. Rows without a
  // mode carry an empty lambda, because calling an empty std::function would throw.
  const Case cases[] = {
      {"Trbuy_sale_lod", [] { BuySaleReportMode = BuySaleReport::PurchaseLines; }, "รายการซื้อ-นำเข้า"},
      {"Trbuy_sale_lod", [] { BuySaleReportMode = BuySaleReport::SaleLines; }, "รายการขาย-จำหน่าย"},
      {"Trbuy_sale_name", [] { SaleByTimeMode = SaleByTime::Requested; }, "รายงานการขายตามวันที่ - เวลา และพนักงาน"},
      {"Trep_history_pro", [] {}, " ประวัติการซื้อ (โดยชื่อสินค้า)"},
      {"Trep_history_group", [] {}, " ประวัติการซื้อ (โดยกลุ่มสินค้า)"},
      {"Ttbuy_sale", [] {}, " ส่งข้อมูล รายการซื้อ-นำเข้า  /  รายการขาย-จำหน่าย ไป สนง.ใหญ่"},
      {"TrStock_Card", [] {}, "รายงานสินค้าและวัตถุดิบ "},
      {"Tt_product_count", [] {}, " ส่งข้อมูลทะเบียนสินค้าไปให้ สนง. ใหญ่"},
      {"Tprofit", [] {}, "มูลค่าซื้อ/นำเข้า - มูลค่าขาย/จำหน่าย"},
      {"Trep_profit", [] {}, " รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"},
      {"TsTax", [] { TaxReportMode = TaxReport::Purchases; }, "รายงานภาษีซื้อ"},
      {"TsTax", [] { TaxReportMode = TaxReport::Sales; }, "รายงานภาษีขาย"},
      {"TfSaleR", [] {}, " ผลงานพนักงานขาย"},
  };
  for (const Case& c : cases) {
    c.mode();
    vcl::TForm* form = driver.App().CreateForm(c.className);
    // An assertion, not an expectation: the lines below dereference the form, so a class name that
    // yields no form must end the test here.
    ASSERT_NE(form, nullptr) << c.className;
    if (!form->Visible()) form->Show();
    driver.Activate(*form);
    EXPECT_EQ(form->Caption(), c.caption) << c.className;
    driver.Close(*form);
    // The lookup by class name must fail after closing, so that the second row of a repeated class
    // does not meet the first row's window.
    EXPECT_EQ(driver.App().FindForm(c.className), nullptr) << c.className;
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ReportWindowsTest);

}  // namespace
}  // namespace reports_test
