// The contract, booking and renter registers, and the CSV files of the
// reports read back in the Thai code page.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/globals.h"
#include "common/thai_date.h"
#include "rental_print/reports/rep_booking.h"
#include "rental_print/reports/rep_contract.h"
#include "rental_print/reports/rep_rent.h"
#include "rental_print/reports/rep_rent_per.h"
#include "tests/rental_reports/report_data_fixture.h"

namespace rental_reports_test {
namespace {

using Texts = std::vector<std::string>;

// Adds no members to the fixture; it gives these tests a suite name of their own. Each test drives
// a window through the driver, then checks the query's columns, the printout or the lines of the
// CSV file against rows the fixture inserted.
class RegistersAndExportTest : public ReportDataTest {};

TEST_P(RegistersAndExportTest, ContractRegisterByDateRangeAndByPartOfTheCustomerName) {
  auto& window = Open<Trep_contract>();
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"CNTN1000001", "CNTN1000002", "CNTN1000003"}));

  EXPECT_FALSE(window.DateTimePicker1->Enabled());
  // Entry 1 turns the date range on and must be selected before the dates are picked, because the
  // start picker is disabled while no range applies. CNTN1000002, dated 20/01/2566, then drops
  // out; CNTN1000003, dated 31/05/2567, stays because the last day counts.
  driver.Select(*window.RadioGroup1, 1);
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"CNTN1000001", "CNTN1000003"}));
  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QRPeriod"), Texts{"ตั้งแต่วันที่ 01/05/2567ถึงวันที่ 31/05/2567"});
  // A4, numbered at the foot of the page.
  const report::Page& page = output->pages.back().front();
  EXPECT_NEAR(page.height, 297, 0.5);
  ASSERT_NE(page.FindText("PageNumber"), nullptr);
  EXPECT_GT(page.FindText("PageNumber")->y, page.height / 2);

  // A name with a quote, without a date range.
  driver.Select(*window.RadioGroup1, 0);
  driver.Select(*window.RadioGroup2, 1);
  // The last letter is missing on purpose, so only a match on part of the name can find "ร้าน
  // O'Neil".
  driver.Type(*window.Edit1, "O'Nei");
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "M_NAME"), Texts{"ร้าน O'Neil"});
  driver.Click(*window.ReportButton);
  EXPECT_TRUE(Printed("QRPeriod").empty());
}

TEST_P(RegistersAndExportTest, BookingRegisterShowsTheBookedDays) {
  auto& window = Open<Trep_booking>();
  driver.Select(*window.RadioGroup1, 1);
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  // The other booking in the fixture, BOKN1000002, is from 2566 and must not appear.
  EXPECT_EQ(ColumnOf(window, "V_BILL"), Texts{"BOKN1000001"});
  EXPECT_EQ(ColumnOf(window, "D_BORROW"), Texts{"20/05/2567"});
  EXPECT_EQ(ColumnOf(window, "M_DRIVER"), Texts{"หอประชุม"});
}

TEST_P(RegistersAndExportTest, RenterRegisterFindsTheFirstCodeOrNameThatBeginsWithTheText) {
  auto& window = Open<Trep_rent_per>();
  EXPECT_EQ(ColumnOf(window, "CUST_NO"), (Texts{"C001", "C002", "C003"}));
  EXPECT_TRUE(window.ExportButton->Enabled());
  struct Case {
    int by;
    const char* typed;
    const char* found;
  };
  // The order of the cases matters, because they share one window and a miss leaves the current
  // row alone. "Z" matches no code and stays on C003 from the case before; "ก้าว" stands inside
  // the name of C003 but does not begin it, so the row stays on C002.
  for (const Case& c : {Case{0, "C00", "C001"}, Case{0, "C003", "C003"}, Case{0, "Z", "C003"},
                        Case{1, "ร้าน", "C002"}, Case{1, "ก้าว", "C002"}}) {
    driver.Select(*window.RadioGroup1, c.by);
    driver.Type(*window.Edit1, c.typed);
    driver.PressEnter();
    EXPECT_EQ(window.Query1->FieldByName("CUST_NO")->AsString(), c.found) << c.typed;
  }
  driver.Click(*window.ReportButton);
  // Index 1 is the second renter printed, C002.
  EXPECT_EQ(Printed("QRAddress")[1], "9 ซอยหนึ่ง  เชียงใหม่ 50000  Tel. 053111222");
}

TEST_P(RegistersAndExportTest, RenterRegisterExportsItsThirtyColumnsInTheThaiCodePage) {
  auto& window = Open<Trep_rent_per>();
  driver.Click(*window.ExportButton);
  const std::string file = AppPath + "CSV/รายชื่อลูกค้าที่เช่า - ยืม.csv";
  EXPECT_EQ(driver.DialogTexts(), (Texts{"บันทึกลงแฟ้ม  " + file + " สำเร็จ...",
                                         "ดำเนินการสร้างแฟ้ม " + file + " เรียบร้อยแล้ว..."}));
  // The lines come back as UTF-8, where a Thai character takes three bytes. That is why their
  // summed length can be compared with the size of the file below.
  const Texts lines = CsvLines("รายชื่อลูกค้าที่เช่า - ยืม.csv");
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_TRUE(lines[0].starts_with("'CUST_NO','CUST_HEAD','CUST_NAME',"));
  EXPECT_TRUE(lines[0].ends_with(",'CUST_CRE','CUST_DISC','CUST_FAVORITE'"));
  // Thirty columns have 29 commas between them. Only the header is counted, since a value could
  // hold a comma of its own.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 29);
  EXPECT_TRUE(lines[2].starts_with("'C002','','ร้าน O''Neil',")) << lines[2];
  // One byte per Thai character in the file.
  EXPECT_LT(std::filesystem::file_size(dataFolder / "CSV" / "รายชื่อลูกค้าที่เช่า - ยืม.csv"),
            (lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size()));
}

TEST_P(RegistersAndExportTest, RentalExportWritesTheSixtySevenColumnsWithTheCalculatedVat) {
  auto& window = Open<Trep_rent>();
  // A period of one day includes that day and leaves just RENT2000003: 540 rent + 60 fine = 600,
  // VAT 42, together 642. The file is therefore a header and one row.
  PickPeriod(window, "10/05/2567", "10/05/2567");
  driver.Click(*window.ProcessButton);
  driver.Click(*window.ExportButton);
  const Texts lines = CsvLines("รายการเช่า-ยืม.csv");
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 66);
  EXPECT_TRUE(lines[0].starts_with("'AUTO','V_BILL','V_MEDIA','R_BILL',"));
  EXPECT_TRUE(lines[0].ends_with(",'RENT_MEMO','Total_Price','Total_Rate_Vat','Total_Vat','D_BORROW','D_LIMIT',"
                                 "'D_RETURN','sum_total','V_DATE'"));
  // Each value as the grid shows it: money through the money mask.
  EXPECT_TRUE(lines[1].ends_with(",'','600.00','42.00','642.00','10/05/2567','12/05/2567','14/05/2567','',"
                                 "'10/05/2567'"))
      << lines[1];
}

TEST_P(RegistersAndExportTest, AFailedExportIsReportedOnceWithoutTheCompletionMessage) {
  auto& window = Open<Trep_rent>();
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  // Without the folder the file cannot be written. The list is run first because the export button
  // of this window is disabled until there are rows.
  std::filesystem::remove_all(dataFolder / "CSV");
  driver.Click(*window.ExportButton);
  // Comparing the whole list of dialogs proves both that the failure shows once and that no
  // success text follows it.
  EXPECT_EQ(driver.DialogTexts(), Texts{"ไม่สามารถดำเนิการได้..."});
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RegistersAndExportTest);

}  // namespace
}  // namespace rental_reports_test
