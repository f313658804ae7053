// The document lines report: lines, totals, filters, printouts and the CSV
// file of purchases and sales, on each database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/rbuy_sale_lod.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

// Opens the report for purchases or sales and runs it. BuySaleReportMode is a global that must be
// set before Open, because the caption is chosen by it; filters set on the form afterwards count
// at the next Process.
class DocumentLinesTest : public TradeReportTest {
 protected:
  Trbuy_sale_lod& OpenLines(BuySaleReport mode) {
    BuySaleReportMode = mode;
    return Open<Trbuy_sale_lod>("Trbuy_sale_lod");
  }
  void Process(Trbuy_sale_lod& form) { driver.Click(*form.ProcessButton); }
};

TEST_P(DocumentLinesTest, SalesOfTheVatSeriesInMayWithTaxAndGrandTotal) {
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::SaleLines);
  EXPECT_EQ(form.Caption(), "รายการขาย-จำหน่าย");
  EXPECT_FALSE(form.ReportButton1->Enabled());
  // The entry for all offices comes first, followed by the office numbers.
  EXPECT_EQ(form.ComboBox2->Items().Items(), (std::vector<std::string>{"ทั้งหมด", "000", "001"}));
  PickMay2567(form);
  Process(form);
  // One row for each line, so a document with two lines appears twice.
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"),
            (std::vector<std::string>{"INVV2000002", "INVV2000002", "INVV2000003", "INVV2000004"}));
  EXPECT_EQ(form.LabelSum->Caption(), "440.00");
  EXPECT_EQ(form.LabelTax->Caption(), "30.80");
  // The discounts are not shown with VAT registration, so they are not taken off.
  EXPECT_FALSE(form.LabelDiscount->Visible());
  // 440.00 of lines plus 30.80 of tax.
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "470.80");
  EXPECT_TRUE(form.ReportButton1->Enabled());
  EXPECT_TRUE(form.ExportButton->Enabled());
  // With all offices chosen, OfficeNo is left empty.
  EXPECT_EQ(OfficeNo, "");
}

TEST_P(DocumentLinesTest, OneOfficeAndTheYearTurnSelectByTheLineOffice) {
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::PurchaseLines);
  EXPECT_EQ(form.Caption(), "รายการซื้อ-นำเข้า");
  PickPeriod(form, "01/12/2566", "31/05/2567");
  driver.Select(*form.ComboBox2, "001");
  Process(form);
  // The run passes the chosen office on through this global.
  EXPECT_EQ(OfficeNo, "001");
  // Two equal lines of one document are both listed.
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"ORDV4000002", "ORDV4000002"}));
  // The two equal lines count 200.00 each; a query that merged duplicates would show half of this.
  EXPECT_EQ(form.LabelSum->Caption(), "400.00");
  // The period ends before it begins. This run follows one that found lines, so it also shows that
  // the sum goes back to zero and that the buttons are disabled again.
  PickPeriod(form, "01/06/2567", "30/05/2567");
  Process(form);
  EXPECT_TRUE(form.Query1->IsEmpty());
  EXPECT_EQ(form.LabelSum->Caption(), "0.00");
  EXPECT_FALSE(form.ReportButton1->Enabled());
  EXPECT_FALSE(form.ExportButton->Enabled());
}

TEST_P(DocumentLinesTest, DiscountTotalFollowsTheProductFilter) {
  // Turns VAT registration off for the data set; it comes before the form opens because that
  // decides which series and labels are shown.
  Settings("have_vat", "0");
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::SaleLines);
  PickMay2567(form);
  Process(form);
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"INVN1000001", "INVN1000002", "INVN1000002"}));
  EXPECT_EQ(form.LabelSum->Caption(), "60.00");
  EXPECT_EQ(form.LabelDiscount->Caption(), "7.00");
  EXPECT_EQ(form.LabelAfterDiscount->Caption(), "53.00");
  // Without VAT the grand total is the sum less the discounts, 60.00 - 7.00, and the tax label is
  // hidden.
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "53.00");
  EXPECT_FALSE(form.LabelTax->Visible());

  // Switches to the product filter, which uses the text typed below.
  driver.Select(*form.RadioGroup1, 0);
  // A quote in the typed text is a value like any other.
  driver.Type(*form.Edit1, "สมุด O'N");
  Process(form);
  // Part of the name is enough to find the product.
  EXPECT_EQ(ColumnOf(*form.Query1, "PRO_NAME"), (std::vector<std::string>{"สมุด O'Neil"}));
  EXPECT_EQ(form.LabelSum->Caption(), "30.00");
  // Only the discount of the listed line is left, 5.00 of the 7.00, so the total becomes 30.00 -
  // 5.00 = 25.00.
  EXPECT_EQ(form.LabelDiscount->Caption(), "5.00");
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "25.00");
}

// Goes through the five buttons on the result of a single run. The first prints lines with a total
// under each document, the second only one footer per document, and the third lines without
// totals; the fourth has the document totals again, and the fifth prints the reference numbers on
// a layout of its own. Printed() gives the texts of one component on the latest printout, so an
// empty list means that the component was left out.
TEST_P(DocumentLinesTest, PrintoutsListLinesOrOneFooterPerDocument) {
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::SaleLines);
  PickMay2567(form);
  Process(form);

  driver.Click(*form.ReportButton1);
  EXPECT_EQ(output->names.back(), "QuickRep1");
  EXPECT_EQ(Printed("Column1"), (std::vector<std::string>{"INVV2000002", "INVV2000002", "INVV2000003", "INVV2000004"}));
  EXPECT_EQ(Printed("Title"), (std::vector<std::string>{"รายงานรายการขาย - จำหน่าย"}));
  // With VAT, one for each document; they add up to the grand total: 406.60 + 107.00 - 42.80 =
  // 470.80.
  EXPECT_EQ(Printed("Footertotal"), (std::vector<std::string>{"406.60", "107.00", "-42.80"}));
  EXPECT_TRUE(Printed("FooterNumber").empty());
  EXPECT_EQ(Printed("QRGrandTotal"), (std::vector<std::string>{"470.80"}));
  // With VAT registration the discount is left off the paper, as it is on the window.
  EXPECT_TRUE(Printed("QRDiscount").empty());

  driver.Click(*form.ReportButton2);
  EXPECT_TRUE(Printed("Column1").empty());
  EXPECT_EQ(Printed("FooterNumber"), (std::vector<std::string>{"INVV2000002", "INVV2000003", "INVV2000004"}));
  // Quantities are summed by document: the first has lines of 10 and 5, and the credit note counts
  // negative.
  EXPECT_EQ(Printed("FooterPRO_QTY"), (std::vector<std::string>{"15.00", "2.00", "-2.00"}));
  EXPECT_TRUE(Printed("Footertt_price").empty());

  driver.Click(*form.ReportButton3);
  EXPECT_EQ(output->names.back(), "QuickRep2");
  EXPECT_EQ(Printed("Column3"), (std::vector<std::string>{"C002", "C002", "C001", "C001"}));
  EXPECT_TRUE(Printed("Footertotal").empty());
  driver.Click(*form.ReportButton4);
  EXPECT_EQ(Printed("Footertotal"), (std::vector<std::string>{"406.60", "107.00", "-42.80"}));

  driver.Click(*form.ReportButton5);
  EXPECT_EQ(output->names.back(), "QuickRep3");
  EXPECT_EQ(Printed("Column5"), (std::vector<std::string>{"REF-INVV2000002", "REF-INVV2000002", "REF-INVV2000003",
                                                          "REF-INVV2000004"}));
}

TEST_P(DocumentLinesTest, EnglishCaptionsAndFileName) {
  // Has to be set before the form opens, since the captions and the first office entry are checked
  // before any run.
  Language = "1";
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::PurchaseLines);
  EXPECT_EQ(form.Caption(), "In stock");
  EXPECT_EQ(form.ComboBox2->Items()[0], "All");
  PickMay2567(form);
  Process(form);
  // The translated first entry still means all offices.
  EXPECT_EQ(OfficeNo, "");
  driver.Click(*form.ExportButton);
  EXPECT_EQ(driver.DialogTexts().back(), "Create file " + AppPath + "CSV/Report_Buy.csv complete...");
  const auto lines = CsvLines("Report_Buy.csv");
  ASSERT_EQ(lines.size(), 3u);  // the names and the two lines of ORDV4000002
  // Compares the first 36 characters only, so the cut falls within the fourth field name.
  EXPECT_EQ(lines[0].substr(0, 36), "'inv_no','inv_date','of_no','cust_di");
}

TEST_P(DocumentLinesTest, FailedExportIsReportedOnceWithoutConfirmation) {
  Trbuy_sale_lod& form = OpenLines(BuySaleReport::SaleLines);
  PickMay2567(form);
  Process(form);
  // Takes away the folder the file is written to, which makes the export fail.
  std::filesystem::remove_all(dataFolder / "CSV");
  driver.ClearDialogs();
  driver.Click(*form.ExportButton);
  // Comparing the whole list shows that the failure gives a single message and that no
  // confirmation follows it.
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{"ไม่สามารถดำเนิการได้..."}));

  // With the folder back, the same open form exports without a new run.
  std::filesystem::create_directories(dataFolder / "CSV");
  driver.ClearDialogs();
  driver.Click(*form.ExportButton);
  EXPECT_EQ(driver.DialogTexts().back(), "ดำเนินการสร้างแฟ้ม " + AppPath + "CSV/รายการขาย.csv เรียบร้อยแล้ว...");
  // A quote inside a value is doubled.
  EXPECT_NE(CsvLines("รายการขาย.csv")[2].find("'สมุด O''Neil'"), std::string::npos);
}

// Creates the tests for the databases; the TEST_P bodies alone would run nothing.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DocumentLinesTest);

}  // namespace
}  // namespace reports_test
