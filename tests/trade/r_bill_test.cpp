// Payables: the billing groups of a due month with their totals, the
// documents of a group, the payment status of a group's documents, and the
// report of the groups in Thai and English.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/trade/trade_database.h"
#include "trade/r_bill.h"
#include "trade/rp_bill1.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests share one group key layout, which AddPurchase and the expected lists rely on: in
// 067033S0001 the 067 goes with year 2567, 03 is the month, the next digit the purchase kind (3
// plain, 4 VAT) and the rest the supplier number.
class PayablesTest : public TradeDatabaseTest {
 protected:
  void SetUp() override {
    TradeDatabaseTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the insert
    // below would still run.
    if (IsSkipped()) return;
    Insert("supply", {{"cust_no", "S0001"}, {"cust_name", "ก ผู้ขาย"}});
  }

  // Takes the supplier number from the key, so the key needs at least six characters or substr
  // throws. The due date is 15/03/2567 whatever the key says, so a purchase belongs to another
  // month or year in these tests by its key alone.
  void AddPurchase(const std::string& number, const std::string& group, double sumTotal, int billed = 0,
                   int status = 0) {
    Insert("order0", {{"inv_no", number}, {"p_bill", group}, {"cust_no", group.substr(6)},
                      {"cust_name", group.substr(6) == "S0001" ? "ก ผู้ขาย" : "O'Neil"}, {"inv_date", "01/03/2567"},
                      {"due_date", "15/03/2567"}, {"sum_total", sumTotal}, {"fg_bill", billed}, {"fg_ok", status}});
  }

  // Sets the filters first and clicks last, as the click runs the search with what is chosen by
  // then. The window stays open for the caller; status 0 lists the documents not yet settled.
  TR_Bill& Process(const std::string& month, const std::string& year, int status = 0) {
    TR_Bill& window = driver.Open<TR_Bill>();
    driver.Select(*window.ComboBox1, month);
    driver.Type(*window.ComboBox2, year);
    driver.Select(*window.RadioGroup2, status);
    driver.Click(*window.SpeedButton2);
    return window;
  }

  // Rows count from 1 and columns from 0.
  std::vector<std::string> Column(vcl::TDBGrid& grid, int column) {
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.RowCount(); ++row) texts.push_back(grid.CellText(row, column));
    return texts;
  }
};

TEST_P(PayablesTest, ListsTheGroupsOfTheDueMonthAndTheOfficesPurchaseKind) {
  AddPurchase("ORDN3000001", "067033S0001", 100.00005);
  AddPurchase("ORDN3000002", "067033S0001", 200);
  AddPurchase("ORDN3000003", "067033S0002", 50.5);
  AddPurchase("ORDN3000004", "067033S0002", 1000, 1);  // billed: counted in the total, not listed
  AddPurchase("ORDN3000005", "067043S0001", 70);       // due the month after
  AddPurchase("ORDV4000001", "067034S0001", 80);       // a VAT purchase
  AddPurchase("ORDN3000006", "066033S0001", 90);       // the same month a year before
  AddPurchase("ORDN3000007", "067033S0001", 30, 0, 1);  // already settled
  TR_Bill& window = Process("03", "2567");
  EXPECT_THAT(Column(*window.DBGrid2, 0), ElementsAre("067033S0001", "067033S0002"));
  EXPECT_THAT(Column(*window.DBGrid2, 1), ElementsAre("ก ผู้ขาย", "O'Neil"));
  // The first group is 100.00005 + 200, without the settled 30; the second is 50.50 + 1,000.00,
  // its billed document included.
  EXPECT_THAT(Column(*window.DBGrid2, 2), ElementsAre("300.00", "1,050.50"));
  EXPECT_EQ(window.Label6->Caption(), "1,350.50");
  // 300.00005 becomes 300.0001 before 1,050.50 is added. Adding unrounded totals would give
  // 1350.50005, which the tolerance rejects though the label would look the same.
  EXPECT_NEAR(window.BillGrandTotal(), 1350.5001, 1e-9);  // each total rounded to 1/10000
  EXPECT_TRUE(window.BitBtn4->Enabled());

  EXPECT_THAT(Column(*window.DBGrid1, 0), ElementsAre("ORDN3000001", "ORDN3000002"));
  // The document grid follows the current group, which is the first one until another row is
  // picked.
  driver.PickRow(*window.DBGrid2, 2);
  EXPECT_THAT(Column(*window.DBGrid1, 0), ElementsAre("ORDN3000003"));
  driver.Close(window);

  // An office with VAT registration lists its VAT purchases only.
  HaveVat = "1";
  // The same rows and the same month again; only the kind digit that is looked for changes, from 3
  // to 4.
  TR_Bill& vat = Process("03", "2567");
  EXPECT_THAT(Column(*vat.DBGrid2, 0), ElementsAre("067034S0001"));
}

TEST_P(PayablesTest, NoGroupsSaysSoAndLeavesTheTotalAtZero) {
  AddPurchase("ORDN3000001", "067033S0001", 100);
  // Empties the recorded dialogs so that the check below sees only what this search says.
  driver.ClearDialogs();
  TR_Bill& window = Process("04", "2567");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบข้อมูลการรับวางบิลนี้.."));
  EXPECT_EQ(window.DBGrid2->RowCount(), 0);
  EXPECT_EQ(window.Label6->Caption(), "0.00");
  EXPECT_FALSE(window.BitBtn1->Enabled());
  EXPECT_TRUE(window.BitBtn4->Enabled());  // the report prints even so
}

TEST_P(PayablesTest, SavesTheStatusOfEveryListedDocumentOfTheGroup) {
  AddPurchase("ORDN3000001", "067033S0001", 100);
  AddPurchase("ORDN3000002", "067033S0001", 200, 0, 0);
  AddPurchase("ORDN3000003", "067033S0001", 300, 1);  // billed: not listed, so not changed
  AddPurchase("ORDN3000004", "067033S0002", 400);
  TR_Bill& window = Process("03", "2567");
  // The second document is made current to show that the save covers the whole listed group, not
  // just the picked row.
  driver.PickRow(*window.DBGrid1, 2);
  driver.Click(*window.BitBtn1);
  EXPECT_TRUE(window.BitBtn2->Enabled());
  EXPECT_TRUE(window.M_PRICE->Focused());
  driver.Select(*window.RadioGroup3, 1);
  driver.Click(*window.BitBtn2);
  EXPECT_EQ(Query("select fg_ok from order0 where inv_no = 'ORDN3000001'"), "1");
  EXPECT_EQ(Query("select fg_ok from order0 where inv_no = 'ORDN3000002'"), "1");
  EXPECT_EQ(Query("select fg_ok from order0 where inv_no = 'ORDN3000003'"), "0");
  EXPECT_EQ(Query("select fg_ok from order0 where inv_no = 'ORDN3000004'"), "0");
  EXPECT_FALSE(window.BitBtn2->Enabled());
  EXPECT_FALSE(window.RadioGroup3->Enabled());
  EXPECT_TRUE(window.Query2->IsEmpty());  // the filter still lists the unprocessed only

  // At the next process the group keeps only its billed document's amount.
  driver.Click(*window.SpeedButton2);
  // The first group stays although none of its documents can be listed: 100 and 200 are settled
  // and drop out, and the billed 300 still counts.
  EXPECT_THAT(Column(*window.DBGrid2, 0), ElementsAre("067033S0001", "067033S0002"));
  EXPECT_THAT(Column(*window.DBGrid2, 2), ElementsAre("300.00", "400.00"));
}

TEST_P(PayablesTest, ASaveThatFindsADocumentGoneChangesNothingAndSaysSo) {
  AddPurchase("ORDN3000001", "067033S0001", 100);
  AddPurchase("ORDN3000002", "067033S0001", 200);
  TR_Bill& window = Process("03", "2567");
  driver.Click(*window.BitBtn1);
  driver.Select(*window.RadioGroup3, 2);
  // Goes straight to the table after editing began, so the window still counts on two documents
  // when it saves.
  Execute("delete from order0 where inv_no = 'ORDN3000002'");  // another station deletes it
  driver.ClearDialogs();
  driver.Click(*window.BitBtn2);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "));
  // The document that still exists keeps its old status too: the save is all or nothing.
  EXPECT_EQ(Query("select fg_ok from order0 where inv_no = 'ORDN3000001'"), "0");
  // Editing stays open after the failure, so the user can try again or give up.
  EXPECT_TRUE(window.BitBtn2->Enabled());
  EXPECT_TRUE(window.BitBtn3->Enabled());
}

TEST_P(PayablesTest, TheReportNamesTheMonthOfTheCurrentGroupInEitherLanguage) {
  AddPurchase("ORDN3000001", "067033S0001", 1000);
  AddPurchase("ORDN3000002", "067033S0002", 250.5);
  TR_Bill& window = Process("03", "2567");
  struct Case {
    const char* language;
    const char* title;
    const char* monthLine;
    const char* totalCaption;
  } const cases[] = {
      {"0", "รายงานรับ วางบิล", "เดือน มีนาคม พ.ศ. 2567", "รวมเป็นเงิน"},
      {"1", "Report Planning Bill", "Month 03 Year 2567", "Grand Total"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Set before the report is built, so that its construction and its preparation both see the
    // language.
    Language = c.language;
    TrPbill1 report(nullptr);
    // The month line comes from the key passed here: 067 and 03 print as March 2567, by name in
    // Thai and as digits in English.
    report.SetBillingGroups(window.Query1, "067033S0001", window.BillGrandTotal());
    const report::Page& page = report.Prepare().front();
    EXPECT_EQ(TextOf(page, "Title"), c.title);
    EXPECT_EQ(TextOf(page, "MonthLine"), c.monthLine);
    EXPECT_EQ(TextOf(page, "GrandTotalCaption"), c.totalCaption);
    EXPECT_EQ(TextOf(page, "GrandTotal"), "1,250.50");
    std::vector<std::string> totals;
    for (const report::PageText* text : page.TextsOf("LineTotal")) totals.push_back(text->text);
    // One line per group, in the order of the window's list; together they make the 1,250.50
    // above.
    EXPECT_THAT(totals, ElementsAre("1,000.00", "250.50"));
  }
}

TEST_P(PayablesTest, AnEmptyReportStillPrintsWithoutAMonth) {
  TR_Bill& window = Process("03", "2567");
  TrPbill1 report(nullptr);
  // With no purchases there is no current group, hence the empty key, and the window's total is
  // zero.
  report.SetBillingGroups(window.Query1, "", window.BillGrandTotal());
  const std::vector<report::Page> pages = report.Prepare();
  // Stops the test here if there is no page, since front() on an empty vector is undefined.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(TextOf(pages.front(), "MonthLine"), "");
  EXPECT_EQ(TextOf(pages.front(), "GrandTotal"), "0.00");
}

// TEST_P bodies run only for the parameters supplied by an instantiation, so a new test in this
// class needs no further registration.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PayablesTest);

}  // namespace
}  // namespace trade_test
