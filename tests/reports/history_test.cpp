// Purchase and sale history by product and by group: stock-moving lines,
// filters, totals in ten-thousandths and the printed list, on each database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/rep_history_group.h"
#include "reports/rep_history_pro.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

using reports::HistoryReportForm;

class HistoryTest : public TradeReportTest {};

TEST_P(HistoryTest, SalesHistoryOfEveryProductCountsCreditNotesAndThePickedProduct) {
  auto& form = Open<Trep_history_pro>("Trep_history_pro");
  EXPECT_EQ(form.Caption(), " ประวัติการซื้อ (โดยชื่อสินค้า)");
  EXPECT_FALSE(form.Edit1->Visible());
  // The form opens on purchases, and choosing the other kind changes the caption at once, before
  // any search runs.
  driver.Select(*form.group1, HistoryReportForm::Sales);
  EXPECT_EQ(form.Caption(), " ประวัติการขาย (โดยชื่อสินค้า)");
  PickMay2567(form);
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "inv_no_1"),
            (std::vector<std::string>{"INVN1000001", "INVN1000002", "INVN1000002", "INVV2000002", "INVV2000002",
                                      "INVV2000003", "INVV2000004"}));
  EXPECT_EQ(form.LabelQuantity->Caption(), "19.00");
  EXPECT_EQ(form.LabelAmount->Caption(), "530.80");

  // The picked row supplies the product for the next search, so the pick comes before the switch
  // to one product and the second click on the process button.
  driver.PickRow(*form.DBGrid1, 1);
  driver.Select(*form.RadioGroup2, 1);
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(form.Picked(), "P3");
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (std::vector<std::string>{"P3", "P3"}));
  EXPECT_EQ(form.LabelQuantity->Caption(), "3.00");
  EXPECT_EQ(form.LabelAmount->Caption(), "30.00");

  // The printout carries the picked period in its title and the total of the narrowed list, 30.00,
  // not the 530.80 of the first search.
  driver.Click(*form.ReportButton);
  EXPECT_EQ(Printed("QRTitle2"),
            (std::vector<std::string>{" ประวัติการขาย ระหว่างวันที่ 01/05/2567 ถึงวันที่ 31/05/2567"}));
  EXPECT_EQ(Printed("QRAmount"), (std::vector<std::string>{"30.00"}));
}

TEST_P(HistoryTest, PurchaseHistoryOfAGroupSortedByQuantityAndOneOffice) {
  auto& form = Open<Trep_history_group>("Trep_history_group");
  PickMay2567(form);
  driver.Select(*form.RadioGroup3, HistoryReportForm::ByQuantity);
  driver.Select(*form.RadioGroup2, 1);
  driver.Type(*form.Edit1, "G1");
  // Enter in the entry runs the search by itself, without the process button.
  driver.PressEnter();
  // 5 ahead of 20 shows that quantities are sorted as numbers: as text, "20" would come before
  // "5".
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_qty"), (std::vector<std::string>{"5", "20", "20"}));
  EXPECT_EQ(form.LabelQuantity->Caption(), "45.00");
  EXPECT_EQ(form.LabelAmount->Caption(), "448.00");
  // The office cuts the next search from three rows to two, and the choice is also left in the
  // shared OfficeNo.
  driver.Select(*form.ComboBox2, "001");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_group"), (std::vector<std::string>{"G1", "G1"}));
  EXPECT_EQ(OfficeNo, "001");
}

TEST_P(HistoryTest, AGroupTypedWithBlanksFindsNothingAndSaysSo) {
  auto& form = Open<Trep_history_group>("Trep_history_group");
  driver.Select(*form.group1, HistoryReportForm::Sales);
  PickMay2567(form);
  driver.Select(*form.RadioGroup2, 1);
  driver.Type(*form.Edit1, "G2");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(form.LabelQuantity->Caption(), "8.00");
  EXPECT_EQ(form.LabelAmount->Caption(), "351.00");
  driver.ClearDialogs();
  // The leading blank is not trimmed, so " G2" matches no group although "G2" has just found
  // 351.00. The total must then fall back to zero and the print button go off, rather than keep
  // the state of the earlier search.
  form.Edit1->SetText(" G2");
  driver.Click(*form.ProcessButton);
  EXPECT_EQ(driver.DialogTexts(), (std::vector<std::string>{"ไม่พบข้อมูลที่ค้นหา..."}));
  EXPECT_FALSE(form.ReportButton->Enabled());
  EXPECT_EQ(form.LabelAmount->Caption(), "0.00");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HistoryTest);

}  // namespace
}  // namespace reports_test
