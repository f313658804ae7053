// Every rental report window opens by the class name its menu item uses,
// and closes again, on each database.

#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "rental_print/reports/rental_report_form.h"
#include "tests/rental_reports/report_data_fixture.h"

namespace rental_reports_test {
namespace {

class ReportWindowsTest : public ReportDataTest {};

// Walks the whole table in one test, so each window has to be gone before the next one opens.
// Trep_rent_per is exempt from the empty list check, as its query may already be open.
TEST_P(ReportWindowsTest, EachMenuClassNameOpensItsWindowWithItsCaption) {
  struct Case {
    const char* className;
    const char* caption;
  };
  // Captions are compared exactly, leading spaces included. TRflag1 and Trep_rent_between share a
  // caption, so the class name goes into each failure message.
  for (const Case& c : {Case{"Trep_rent", " รายงานการเช่า / ยืม - คืน"},
                        Case{"Trep_rent_per", " ทะเบียนผู้เช่า"},
                        Case{"TRdebit1", " รายงานแสดงรายรับ"},
                        Case{"TRproduct2", " สินค้าที่ได้รับความนิยม"},
                        Case{"TRflag0", "รายการสินค้าที่ เช่า / ยืม / คืน"},
                        Case{"TRflag1", "รายการระหว่างเช่า / ยืม"},
                        Case{"TRflag2", " สินค้าคืน กรณีปกติ"},
                        Case{"TRflag3", " สินค้าคืนเกินกำหนด"},
                        Case{"TRflag4", " สินค้าเกินกำหนดแล้ว ยังไม่ส่งคืน"},
                        Case{"Trep_earn", " รายงานแสดงเงินประกัน"},
                        Case{"Trep_contract", " รายงานสัญญา"},
                        Case{"Trep_booking", " รายงานการจอง"},
                        Case{"Trep_rent_between", "รายการระหว่างเช่า / ยืม"},
                        Case{"Trep_rent_continue", " รายงานแจ้งหนี้สินค้าที่ยืมต่อเนื่อง"}}) {
    // Created from the class name as text rather than by C++ type, so a name missing from the
    // registry fails here.
    vcl::TForm* form = driver.App().CreateForm(c.className);
    ASSERT_NE(form, nullptr) << c.className;
    if (!form->Visible()) form->Show();
    // A cast to a reference throws std::bad_cast for a form of another type, which fails the test.
    auto& report = dynamic_cast<rental_reports::RentalReportForm&>(*form);
    EXPECT_EQ(report.Caption(), c.caption) << c.className;
    EXPECT_EQ(report.Database1->ConnectionString(), ConnectionString()) << c.className;
    // Until the user runs it, the list is empty.
    EXPECT_FALSE(report.Query1->Active() && c.className != std::string("Trep_rent_per")) << c.className;
    // Closing frees the form: form and report must not be used after this, and the lookup goes by
    // name.
    driver.Close(*form);
    EXPECT_EQ(driver.App().FindForm(c.className), nullptr) << c.className;
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ReportWindowsTest);

}  // namespace
}  // namespace rental_reports_test
