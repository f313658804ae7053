// Receivables billing: the billing notes of a period, their totals, the
// payment status of a note's documents, and the billing note, receipt and
// billing report laid out in Thai and English.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "tests/trade/trade_database.h"
#include "trade/p_bill2.h"
#include "trade_print/prn_bill2.h"
#include "trade_print/r_bill_re.h"
#include "trade_print/receipt.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;

// Fixture for the receivables window: it stores two customers, and the tests add invoices before
// Process opens the window and lists the period. The window is built on rows already in the
// database, so invoices have to be inserted first.
class BillingTest : public TradeDatabaseTest {
 protected:
  void SetUp() override {
    TradeDatabaseTest::SetUp();
    // A skip raised in the base SetUp ends that function alone, so it is checked here before rows
    // are inserted through a connection that may not be there.
    if (IsSkipped()) return;
    Insert("customer", {{"cust_no", "C01"}, {"cust_name", "ก ลูกค้า"}, {"cust_add1", "9 ถนนสีลม"},
                        {"cust_add4", "กรุงเทพฯ"}, {"cust_zip", "10500"}});
    Insert("customer", {{"cust_no", "C02"}, {"cust_name", "ข ลูกค้า"}});
  }

  // Any customer other than C01 gets the second name, so a third code would need its own branch.
  // group has to agree with the other arguments by hand. In 067011C01, 067 is the year 2567, 01
  // the month due, 1 the INVN series (2 for INVV) and C01 the customer.
  void AddInvoice(const std::string& number, const std::string& group, const std::string& customer,
                  const std::string& dueDate, double sumTotal, int billed = 0, int status = 0) {
    Insert("invoice", {{"inv_no", number}, {"p_bill", group}, {"cust_no", customer},
                       {"cust_name", customer == "C01" ? "ก ลูกค้า" : "ข ลูกค้า"}, {"inv_date", "01/01/2567"},
                       {"due_date", dueDate}, {"sum_total", sumTotal}, {"fg_bill", billed}, {"fg_ok", status}});
  }

  // SpeedButton2 runs the listing with the filters as the window opens with them. The returned
  // reference lets a test change a filter and click again.
  TP_Bill2& Process() {
    TP_Bill2& window = driver.Open<TP_Bill2>();
    driver.Click(*window.SpeedButton2);
    return window;
  }

  // Grid rows count from 1 and columns from 0. An empty grid gives an empty list, not a failure.
  std::vector<std::string> Column(vcl::TDBGrid& grid, int column) {
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.RowCount(); ++row) texts.push_back(grid.CellText(row, column));
    return texts;
  }
};

TEST_P(BillingTest, GroupsTheDocumentsOfThePeriodIntoBillingNotes) {
  // With the two amounts of 10.004, adding first and rounding later would give 20.008, shown as
  // 20.01. Rounding each note first gives 10.00 + 10.00 = 20.00.
  AddInvoice("INVN1000001", "067011C01", "C01", "15/01/2567", 10.004);
  AddInvoice("INVN1000002", "067011C02", "C02", "20/01/2567", 10.004);
  AddInvoice("INVN1000003", "067011C02", "C02", "20/01/2567", 500, 1);  // already billed: not in the total
  AddInvoice("INVN1000004", "067021C01", "C01", "15/02/2567", 70);      // due after the period
  AddInvoice("INVV2000001", "067012C01", "C01", "15/01/2567", 80);      // a tax invoice
  AddInvoice("INVN1000005", "067011C01", "C01", "16/01/2567", 30, 0, 1);  // money already received
  TP_Bill2& window = Process();
  // Two notes are left: 067021C01 falls due in February and 067012C01 belongs to the other series.
  EXPECT_THAT(Column(*window.DBGrid2, 0), ElementsAre("067011C01", "067011C02"));
  EXPECT_THAT(Column(*window.DBGrid2, 2), ElementsAre("10.00", "10.00"));
  // Each note is rounded to two decimals before it counts.
  EXPECT_EQ(window.Label6->Caption(), "20.00");
  // The lower list holds the documents of the current note, here the first one. INVN1000005 is in
  // the same group but has status 1, so it is filtered out here and from the note's 10.00.
  EXPECT_THAT(Column(*window.DBGrid1, 0), ElementsAre("INVN1000001"));
  EXPECT_TRUE(window.SpeedButton6->Enabled());

  // The global changes while the window is open, so the second click has to read it afresh to move
  // from the INVN notes to the INVV ones.
  HaveVat = "1";
  driver.Click(*window.SpeedButton2);
  EXPECT_THAT(Column(*window.DBGrid2, 0), ElementsAre("067012C01"));
  EXPECT_EQ(window.Label6->Caption(), "80.00");

  // The stored statuses are 0 and 1, so this choice matches no document. An empty result must also
  // reset the total and disable the buttons, or the figures of the previous listing would linger.
  driver.Select(*window.RadioGroup2, 2);
  driver.Click(*window.SpeedButton2);
  EXPECT_EQ(window.DBGrid2->RowCount(), 0);
  EXPECT_EQ(window.Label6->Caption(), "0.00");
  EXPECT_FALSE(window.SpeedButton6->Enabled());
  EXPECT_FALSE(window.BitBtn4->Enabled());
}

TEST_P(BillingTest, SavesThePaymentStatusOfAllTheNotesDocuments) {
  AddInvoice("INVN1000001", "067011C02", "C02", "15/01/2567", 100);
  AddInvoice("INVN1000002", "067011C02", "C02", "20/01/2567", 200);
  AddInvoice("INVN1000003", "067011C01", "C01", "20/01/2567", 300);
  TP_Bill2& window = Process();
  // Notes are listed by group, not in the order stored: 067011C01 comes first although its invoice
  // was added last, so row 2 is the note of C02.
  driver.PickRow(*window.DBGrid2, 2);
  EXPECT_THAT(Column(*window.DBGrid1, 0), ElementsAre("INVN1000001", "INVN1000002"));
  // The status choice stays locked until BitBtn1 starts a change, and it is locked again after
  // saving.
  EXPECT_FALSE(window.RadioGroup3->Enabled());
  driver.Click(*window.BitBtn1);
  driver.Select(*window.RadioGroup3, 1);
  driver.Click(*window.BitBtn2);
  // Both documents of the note must change although one row at most is current in the grid. The
  // third belongs to another note and shows that the update is limited to the group.
  EXPECT_EQ(Query("select fg_ok from invoice where inv_no = 'INVN1000001'"), "1");
  EXPECT_EQ(Query("select fg_ok from invoice where inv_no = 'INVN1000002'"), "1");
  EXPECT_EQ(Query("select fg_ok from invoice where inv_no = 'INVN1000003'"), "0");
  // The filter shows status 0, so the note's documents drop out; the note
  // stays listed until the next Process.
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  EXPECT_EQ(window.DBGrid2->RowCount(), 2);
  EXPECT_FALSE(window.RadioGroup3->Enabled());

  // Cancel leaves the status as it was.
  driver.PickRow(*window.DBGrid2, 1);
  // The note now picked is 067011C01, whose document the earlier save left at 0, so any other
  // value at the end would come from the cancelled change.
  driver.Click(*window.BitBtn1);
  driver.Select(*window.RadioGroup3, 2);
  driver.Click(*window.BitBtn3);
  EXPECT_EQ(Query("select fg_ok from invoice where inv_no = 'INVN1000003'"), "0");
}

// Adds an open query of two invoices and the office details that the printed layouts read from
// globals. The blank fields and stray spaces are inputs to the expectations on the heading lines.
class BillingLayoutTest : public BillingTest {
 protected:
  void SetUp() override {
    BillingTest::SetUp();
    if (IsSkipped()) return;
    AddInvoice("INVN1000001", "067011C01", "C01", "15/01/2567", 1000);
    AddInvoice("INVN1000002", "067011C01", "C01", "20/01/2567", 250.5);
    documents.SetConnection(connection.get());
    documents.SQL().Add("select * from invoice order by inv_no");
    documents.Open();
    OfficeName = " ร้านเช่าดี ";
    OfficeAddress1 = "1 ถนนหนึ่ง";
    OfficeAddress2 = "";
    OfficeAddress4 = "กรุงเทพฯ";
    OfficeZip = "10110";
    OfficeTel = "";
    OfficeFax = "022222222";
    OfficeEmail = "";
    OfficeTaxId = "0105500000001";
  }
  // The note carries a pointer to the documents query, so the query must stay open while a layout
  // is prepared. The total is passed in and not summed from the rows: Note(0) prints 0.00 although
  // the rows add up to 1,250.50.
  trade_print::BillingNote Note(double total) {
    return {&documents, "067011C01", total, "ก ลูกค้า", "9 ถนนสีลม กรุงเทพฯ 10500"};
  }
  ado::TADOQuery documents;
};

TEST_P(BillingLayoutTest, TheBillingNoteInThaiAndEnglish) {
  for (const char* language : {"0", "1"}) {
    Language = language;
    trade_print::TprnBill2 layout(nullptr);
    layout.SetBillingNote(Note(1250.5));
    const report::Page& page = layout.Prepare().front();
    const bool english = std::string(language) == "1";
    EXPECT_EQ(TextOf(page, "Title"), english ? "Billing Note" : "ใบวางบิล");
    EXPECT_EQ(TextOf(page, "Number"), "067011C01");
    EXPECT_EQ(TextOf(page, "CustomerName"), "ก ลูกค้า");
    // The leading space of OfficeName is dropped and the trailing one kept. Empty address parts
    // leave no double space, while an empty telephone leaves the space before the fax.
    EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านเช่าดี ");
    EXPECT_EQ(TextOf(page, "OfficeAddress"), "1 ถนนหนึ่ง กรุงเทพฯ 10110");
    EXPECT_EQ(TextOf(page, "OfficeContact"), " Fax. 022222222");
    EXPECT_EQ(TextOf(page, "Total"), "1,250.50");
    // Checking the opening character alone lets one expectation serve the words of both languages.
    EXPECT_EQ(TextOf(page, "AmountInWords").front(), '<');
    std::vector<std::string> numbers;
    for (const report::PageText* text : page.TextsOf("LineNumberMasked")) numbers.push_back(text->text);
    EXPECT_THAT(numbers, ElementsAre("INVN-1-000001", "INVN-1-000002"));
    EXPECT_EQ(TextOf(page, "NumberHeading"), english ? "Invoice No" : "เลขที่ใบส่งของ");
  }
  Language = "0";
}

TEST_P(BillingLayoutTest, TheReceiptKeepsItsTaxIdCaptionAndPrintsNoWordsForZero) {
  for (const char* language : {"0", "1"}) {
    Language = language;
    trade_print::TReceipt layout(nullptr);
    layout.SetBillingNote(Note(0));
    const report::Page& page = layout.Prepare().front();
    const bool english = std::string(language) == "1";
    EXPECT_EQ(TextOf(page, "Title"), english ? "RECEIVE" : "ใบเสร็จรับเงิน");
    // The Thai caption is expected in both rounds, unlike the title, which follows Language.
    EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี 0105500000001");
    EXPECT_EQ(TextOf(page, "CustomerAddress"), "9 ถนนสีลม กรุงเทพฯ 10500");
    EXPECT_EQ(TextOf(page, "AmountInWords"), "");
    EXPECT_EQ(TextOf(page, "Total"), "0.00");
    EXPECT_EQ(page.Printed("ChequeNote"), !english);
  }
  Language = "0";
}

TEST_P(BillingLayoutTest, TheReportNamesTheMonthOfTheCurrentNote) {
  EXPECT_EQ(trade_print::ThaiMonthName("02"), "กุมภาพันธ์");
  // A month outside 01 to 12 is expected to give December and not an empty name.
  EXPECT_EQ(trade_print::ThaiMonthName("13"), "ธันวาคม");
  ado::TADOQuery notes;
  notes.SetConnection(connection.get());
  notes.SQL().Add("select p_bill, cust_name, sum_total as msum_sum_total from invoice order by inv_no");
  notes.Open();
  trade_print::TrBillRE layout(nullptr);
  // The note passed is of February while the rows are of group 067011C01, January. The month line
  // must therefore come from this argument: 067 gives 2567 and 02 gives กุมภาพันธ์.
  layout.SetBillingNotes(&notes, "067021C01", 1250.5);
  const report::Page& page = layout.Prepare().front();
  EXPECT_EQ(TextOf(page, "MonthLine"), "เดือน กุมภาพันธ์ พ.ศ. 2567");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "1,250.50");
  std::vector<std::string> totals;
  for (const report::PageText* text : page.TextsOf("LineTotal")) totals.push_back(text->text);
  EXPECT_THAT(totals, ElementsAre("1,000.00", "250.50"));
}

TEST_P(BillingLayoutTest, AnEmptyReportNamesNoMonth) {
  ado::TADOQuery notes;
  notes.SetConnection(connection.get());
  notes.SQL().Add("select p_bill, cust_name, sum_total as msum_sum_total from invoice where inv_no = 'none'");
  notes.Open();
  trade_print::TrBillRE layout(nullptr);
  layout.SetBillingNotes(&notes, "", 0);
  const std::vector<report::Page> pages = layout.Prepare();
  // No rows must still give one page. The assertion stops the test before front() is called on an
  // empty list.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(TextOf(pages.front(), "MonthLine"), "");
  EXPECT_EQ(TextOf(pages.front(), "GrandTotal"), "0.00");
}

// Parameterized tests run only once their suite is instantiated. The derived fixture is a suite of
// its own and needs its own line.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BillingTest);
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BillingLayoutTest);

}  // namespace
}  // namespace trade_test
