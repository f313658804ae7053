// Sales by date-time and salesperson: the continuous window of time, the
// salesperson filters, totals and printouts, on each database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/rbuy_sale_name.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

// The tests share one path: OpenWindow sets the mode and opens the form, a period and perhaps
// times or a salesperson are entered, and Enter or a button runs Query1. Rows, labels and
// printouts are then read back.
class SalesByTimeTest : public TradeReportTest {
 protected:
  // The mode global is set before the form is opened, as the menu handler does it.
  Trbuy_sale_name& OpenWindow() {
    SaleByTimeMode = SaleByTime::Requested;
    return Open<Trbuy_sale_name>("Trbuy_sale_name");
  }
  // The texts are set directly on the edits, without simulated typing, so the caller still has to
  // press Enter or click ProcessButton to run the query.
  void SetTimes(Trbuy_sale_name& form, const std::string& start, const std::string& end) {
    form.EditTime1->SetText(start);
    form.EditTime2->SetText(end);
  }
};

// INVV2000002 was sold at 08:30 on the first day and INVV2000003 at 17:30 on the second. A start
// of 09:00 cuts off the former, an end of 17:00 the latter.
TEST_P(SalesByTimeTest, TheWindowRunsFromTheStartTimeOfOneDayToTheEndTimeOfAnother) {
  Trbuy_sale_name& form = OpenWindow();
  EXPECT_FALSE(form.Edit1->Visible());
  PickPeriod(form, "03/05/2567", "04/05/2567");
  SetTimes(form, "09:00:00", "18:00:00");
  // Enter is pressed in the end time edit, so this run checks the keyboard path; the next one uses
  // the button.
  driver.Focus(*form.EditTime2);
  driver.PressEnter();
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"INVV2000003"}));
  SetTimes(form, "08:00:00", "17:00:00");
  driver.Click(*form.ProcessButton);
  // The query gives one row per sale line, so a document with two lines appears twice.
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"INVV2000002", "INVV2000002"}));
}

TEST_P(SalesByTimeTest, OneSalespersonByCodeWithItsTotals) {
  Trbuy_sale_name& form = OpenWindow();
  PickMay2567(form);
  driver.Select(*form.RadioGroup1, Trbuy_sale_name::ByCode);
  driver.Type(*form.Edit1, "S01");
  driver.PressEnter();
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"),
            (std::vector<std::string>{"INVV2000002", "INVV2000002", "INVV2000004"}));
  // INVV2000002 brings 380.00 and INVV2000004, a negative document, -40.00. Tax is 7 % of 340.00,
  // and 340.00 + 23.80 = 363.80.
  EXPECT_EQ(form.LabelSum->Caption(), "340.00");
  EXPECT_EQ(form.LabelTax->Caption(), "23.80");
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "363.80");
  EXPECT_FALSE(form.LabelDiscount->Visible());
}

TEST_P(SalesByTimeTest, AllSalespeopleKeepsDocumentsWithoutOneAndDiscountsFollowTheFilter) {
  // Set before the window opens. The run then lists the INVN series instead of INVV, and the grand
  // total is the sum less discounts: 60.00 - 7.00 = 53.00.
  HaveVat = "0";
  Trbuy_sale_name& form = OpenWindow();
  PickMay2567(form);
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"),
            (std::vector<std::string>{"INVN1000001", "INVN1000002", "INVN1000002"}));
  EXPECT_EQ(form.LabelSum->Caption(), "60.00");
  EXPECT_EQ(form.LabelDiscount->Caption(), "7.00");
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "53.00");

  // The name filter drops INVN1000001 together with its discount of 2.00, which leaves 50.00 -
  // 5.00 = 45.00.
  driver.Select(*form.RadioGroup1, Trbuy_sale_name::ByName);
  driver.Type(*form.Edit1, "สม");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no"), (std::vector<std::string>{"INVN1000002", "INVN1000002"}));
  EXPECT_EQ(form.LabelDiscount->Caption(), "5.00");
  EXPECT_EQ(form.LabelGrandTotal->Caption(), "45.00");
}

TEST_P(SalesByTimeTest, EachDocumentHasOneFooterWithItsWholeSums) {
  Trbuy_sale_name& form = OpenWindow();
  PickMay2567(form);
  driver.Click(*form.ProcessButton);
  driver.Click(*form.ReportButton1);
  EXPECT_EQ(Printed("Column1"), (std::vector<std::string>{"INVV2000002", "INVV2000002", "INVV2000003", "INVV2000004"}));
  EXPECT_TRUE(Printed("FooterTOTAL").empty());
  driver.Click(*form.SummaryButton1);
  // Footers follow documents, not salespeople, so S01 appears twice, around S02.
  EXPECT_EQ(Printed("FooterSale"), (std::vector<std::string>{"S01", "S02", "S01"}));
  EXPECT_EQ(Printed("FooterTOTAL"), (std::vector<std::string>{"406.60", "107.00", "-42.80"}));
  // The grand total is the sum of the three footers: 406.60 + 107.00 - 42.80 = 470.80.
  EXPECT_EQ(Printed("QRGrandTotal"), (std::vector<std::string>{"470.80"}));
  driver.Click(*form.SummaryButton2);
  EXPECT_EQ(Printed("FooterTime"), (std::vector<std::string>{"08:30:00", "17:30:00", "11:00:00"}));
  EXPECT_EQ(Printed("QRAllTOTAL"), (std::vector<std::string>{"470.80"}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SalesByTimeTest);

}  // namespace
}  // namespace reports_test
