// Income and expense, margin, VAT and commission reports: figures worked
// out by hand from the shared data set, on each database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/f_sale_r.h"
#include "reports/profit.h"
#include "reports/rep_profit.h"
#include "reports/s_tax.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, which the
// macro at the end instantiates for the databases.
class AnalysisTest : public TradeReportTest {};

TEST_P(AnalysisTest, IncomeAndExpenseOfMayAndOfAnEmptyPeriod) {
  // Cleared first so that the "0" found after opening can only come from the form.
  VatType = "";
  auto& form = Open<Tprofit>("Tprofit");
  EXPECT_EQ(VatType, "0");
  EXPECT_FALSE(form.ComboBox2->Visible());
  PickMay2567(form);
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(form.Label6->Caption(), "498.80");  // sales: sum_total of every May document
  EXPECT_EQ(form.Label12->Caption(), "350.00");  // rental charge 300 and fine 50
  EXPECT_EQ(form.Label7->Caption(), "438.00");
  // The result is sales plus rental income less the 438.00 above: 498.80 + 350.00 - 438.00 =
  // 410.80.
  EXPECT_EQ(form.Label8->Caption(), "410.80");
  EXPECT_EQ(OfficeNo, "");
  // A December without rentals: the second run has to replace the figures of May, not add to them.
  PickPeriod(form, "01/12/2566", "31/12/2566");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(form.Label12->Caption(), "0.00");
  EXPECT_EQ(form.Label8->Caption(), "-1,658.50");  // 481.50 of sales less 2,140.00 of purchases
}

TEST_P(AnalysisTest, MarginOfEveryLineAndOfOneLot) {
  auto& form = Open<Trep_profit>("Trep_profit");
  PickMay2567(form);
  driver.Click(*form.ProcessButton);
  // One margin for each line, not for each document. The fourth is 10 pieces of P1 sold at 18.00
  // for a margin of 80.00; the last belongs to the credit note, whose negative quantity turns the
  // margin negative.
  EXPECT_EQ(ColumnOf(*form.Query1, "mbalance"),
            (std::vector<std::string>{"6.00", "10.00", "12.00", "80.00", "100.00", "60.00", "-20.00"}));
  EXPECT_EQ(ColumnOf(*form.Query1, "munit_price"),
            (std::vector<std::string>{"10.00", "30.00", "10.00", "18.00", "40.00", "50.00", "20.00"}));
  // The sum of the seven margins: 6 + 10 + 12 + 80 + 100 + 60 - 20.
  EXPECT_EQ(form.Label8->Caption(), "248.00");

  driver.Select(*form.RadioGroup2, Trep_profit::Given);
  driver.Type(*form.Edit2, "L2");
  // Enter in the lot field runs the report again, without a click on ProcessButton.
  driver.PressEnter();
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"INVV2000002", "INVV2000004"}));
  // The lot's sale and its credit note: 80.00 - 20.00.
  EXPECT_EQ(form.Label8->Caption(), "60.00");
  driver.Click(*form.ReportButton);
  EXPECT_EQ(Printed("QRMargin"), (std::vector<std::string>{"60.00"}));
  EXPECT_EQ(Printed("Title"), (std::vector<std::string>{"รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"}));
}

TEST_P(AnalysisTest, SalesTaxOfMayWithPartyLookups) {
  // Set before the form opens, since the caption is already checked for this mode before any run.
  TaxReportMode = TaxReport::Sales;
  auto& form = Open<TsTax>("TsTax");
  EXPECT_EQ(form.Caption(), "รายงานภาษีขาย");
  EXPECT_FALSE(form.BitBtn4->Enabled());
  form.ComboBox1->SetText("05");
  form.ComboBox2->SetText("2567");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"),
            (std::vector<std::string>{"INVV2000002", "INVV2000003", "INVV2000004"}));
  // A document whose lookup gives no card number stays in the list with an empty value.
  EXPECT_EQ(ColumnOf(*form.Query1, "mcust_card"), (std::vector<std::string>{"", "1234567890123", "1234567890123"}));
  EXPECT_EQ(form.Label4->Caption(), "440.00");
  EXPECT_EQ(form.Label1->Caption(), "30.80");
  // Value plus VAT: 440.00 + 30.80, the VAT being 7 percent of the value.
  EXPECT_EQ(form.Label6->Caption(), "470.80");
  driver.Click(*form.BitBtn4);
  EXPECT_EQ(Printed("QRVat"), (std::vector<std::string>{"30.80"}));
  EXPECT_EQ(Printed("QROfficeName"), (std::vector<std::string>{"ร้านค้าดี"}));

  // The month has to be typed with two digits: "5" finds none of the documents that "05" found.
  form.ComboBox1->SetText("5");
  driver.Click(*form.ProcessButton);
  EXPECT_TRUE(form.Query1->IsEmpty());
  EXPECT_EQ(form.Label6->Caption(), "0.00");
  // Unlike before the first run, the print button stays enabled even though the result is empty.
  EXPECT_TRUE(form.BitBtn4->Enabled());
}

// Values and VAT carrying fractions of a satang: each document counts as its
// row prints it (100.00 and 10.01), so the totals are 300.00 and 30.03, not
// the 300.01 and 30.02 of the raw sums, on the window and the paper alike.
TEST_P(AnalysisTest, SalesTaxTotalsAreTheSumsOfThePrintedRows) {
  TaxReportMode = TaxReport::Sales;
  // Without a where clause this changes every invoice, so all the rows of May carry the same
  // fractions. 100.004 prints as 100.00 and 10.005 as 10.01.
  Execute("update invoice set total = 100.004, tax = 10.005");
  auto& form = Open<TsTax>("TsTax");
  form.ComboBox1->SetText("05");
  form.ComboBox2->SetText("2567");
  driver.Click(*form.ProcessButton);
  // The totals below are three times one row, so the test stops here if the number of rows
  // differs.
  ASSERT_EQ(form.Query1->RecordCount(), 3);
  EXPECT_EQ(form.Label4->Caption(), "300.00");
  EXPECT_EQ(form.Label1->Caption(), "30.03");
  // The sum of the two rounded totals, 300.00 + 30.03.
  EXPECT_EQ(form.Label6->Caption(), "330.03");
  driver.Click(*form.BitBtn4);
  EXPECT_EQ(Printed("QRValue"), (std::vector<std::string>{"300.00"}));
  EXPECT_EQ(Printed("QRVat"), (std::vector<std::string>{"30.03"}));
}

TEST_P(AnalysisTest, PurchaseTaxLooksUpTheSupplier) {
  TaxReportMode = TaxReport::Purchases;
  auto& form = Open<TsTax>("TsTax");
  EXPECT_EQ(form.Caption(), "รายงานภาษีซื้อ");
  form.ComboBox1->SetText("05");
  form.ComboBox2->SetText("2567");
  driver.Click(*form.ProcessButton);
  // The same form as for sales, but the party is now looked up among the suppliers; May has one
  // purchase document, of 400.00 plus 7 percent VAT.
  EXPECT_EQ(ColumnOf(*form.Query1, "mcust_attn"), (std::vector<std::string>{"สำนักงานใหญ่"}));
  EXPECT_EQ(form.Label6->Caption(), "428.00");
}

TEST_P(AnalysisTest, CommissionOfEverySalespersonAndOfOne) {
  auto& form = Open<TfSaleR>("TfSaleR");
  PickMay2567(form);
  // Choosing one salesperson is refused until a run has filled the list of names: the form shows a
  // message and puts the choice back to Everyone.
  driver.Select(*form.RadioGroup1, TfSaleR::OneSalesperson);
  EXPECT_EQ(driver.DialogTexts().back(), "ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้.");
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), TfSaleR::Everyone);
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "Value_Com"), (std::vector<std::string>{"0", "0", "9.5", "0", "-1"}));
  EXPECT_EQ(form.Label3->Caption(), "500.00");
  // Documents without commission count as 0, and the credit note takes its share back: 9.5 - 1 =
  // 8.50.
  EXPECT_EQ(form.Label4->Caption(), "8.50");
  EXPECT_EQ(form.ComboBox1->Items().Items(), (std::vector<std::string>{"สมชาย", "สมศรี"}));

  driver.Select(*form.RadioGroup1, TfSaleR::OneSalesperson);
  // The name can be picked because the run for everyone filled the list.
  driver.Select(*form.ComboBox1, "สมศรี");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "INV_NO"), (std::vector<std::string>{"INVV2000002", "INVV2000004"}));
  EXPECT_EQ(form.Label3->Caption(), "340.00");
  // The commission is the same as for everyone while the sales fall from 500.00 to 340.00: the
  // other salesperson's documents earned none.
  EXPECT_EQ(form.Label4->Caption(), "8.50");
  driver.Click(*form.SpeedButton2);
  EXPECT_EQ(Printed("QRCommission"), (std::vector<std::string>{"8.50"}));
  EXPECT_EQ(Printed("QRPeriod"),
            (std::vector<std::string>{"วันที่ส่งของ ตั้งแต่วันที่ 01/05/2567 ถึงวันที่  31/05/2567"}));
}

// Without this instantiation the TEST_P bodies above would not run at all.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(AnalysisTest);

}  // namespace
}  // namespace reports_test
