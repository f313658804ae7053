// The head-office export: purchase and sale lines in one list, every line
// kept, and its own CSV format with quotes escaped, on each database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/tbuy_sale.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

class HeadOfficeExportTest : public TradeReportTest {};

TEST_P(HeadOfficeExportTest, EqualLinesOfOneDocumentAreBothListedAndTotalled) {
  auto& form = Open<Ttbuy_sale>("Ttbuy_sale");
  PickPeriod(form, "05/05/2567", "05/05/2567");
  driver.Click(*form.ProcessButton);
  // The two lines of ORDV4000002 are alike at 214 each. A list that merged equal rows would show
  // three numbers and total 264 instead of 478.
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"ORDV4000002", "ORDV4000002", "INVN1000002",
                                                                        "INVN1000002"}));
  EXPECT_EQ(form.LabelSum->Caption(), "478.00");  // 214 + 214 + 30 + 20
  EXPECT_EQ(form.LabelTax->Caption(), "28.00");
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "478.00");
  driver.Select(*form.ComboBox2, "001");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(form.LabelSum->Caption(), "428.00");
}

TEST_P(HeadOfficeExportTest, FileQuotesEveryValueAndDoublesQuotesInside) {
  // The new name holds both characters that could break a row: the quote, and the semicolon that
  // separates the values.
  Execute("update invoice1 set pro_name = 'สมุด 12\" ปก;แข็ง' where inv_no = 'INVV2000003'");
  auto& form = Open<Ttbuy_sale>("Ttbuy_sale");
  PickPeriod(form, "04/05/2567", "04/05/2567");
  driver.Click(*form.ProcessButton);
  driver.Click(*form.ExportButton);
  const std::string file = "สรุปการขายตามวันที่และเวลาขาย.csv";
  EXPECT_EQ(driver.DialogTexts().back(), "ดำเนินการสร้างแฟ้ม " + AppPath + "CSV/" + file + " เรียบร้อยแล้ว...");
  const auto lines = CsvLines(file);
  ASSERT_EQ(lines.size(), 2u);
  // The 29 characters cover the first three quoted names with their separators, 9 + 11 + 8, and
  // the quote that opens the fourth.
  EXPECT_EQ(lines[0].substr(0, 29), "\"inv_no\";\"inv_date\";\"of_no\";\"");
  EXPECT_NE(lines[1].find(";\"สมุด 12\"\" ปก;แข็ง\";"), std::string::npos);
  // A separator follows the last value too, not only the values between.
  EXPECT_EQ(lines[1].back(), ';');

  // With the folder gone the export fails. Clearing the earlier success message lets the exact
  // comparison prove that the failure is the one dialog shown.
  std::filesystem::remove_all(dataFolder / "CSV");
  driver.ClearDialogs();
  driver.Click(*form.ExportButton);
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{"ไม่สามารถดำเนินการได้..."}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HeadOfficeExportTest);

}  // namespace
}  // namespace reports_test
