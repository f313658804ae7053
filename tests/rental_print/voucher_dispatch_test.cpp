// The printing routines the rental windows call: settings read, hand-off
// values set, layout previewed or printed and released.

#include "rental_print/voucher_dispatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "platform/vcl/application.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Keeps what it was asked to show or print.
class RecordingOutput : public report::ReportOutput {
 public:
  // Nothing is shown and the call returns at once, so to the dispatch code the preview has closed
  // as soon as it opened.
  void ShowPreview(report::TQuickRep& report) override { Record("preview", report); }
  void SendToPrinter(report::TQuickRep& report) override { Record("print", report); }

  std::vector<std::string> calls;
  // Copies of the pages, since the layout may be freed before the test looks at them. The entries
  // match those of calls by index as long as neither list is cleared alone.
  std::vector<report::Page> firstPages;

 private:
  void Record(const std::string& call, report::TQuickRep& report) {
    calls.push_back(call + " " + report.ClassName());
    // Needs a report that has been laid out to at least one page.
    firstPages.push_back(report.Pages().front());
  }
};

// Puts an application that holds the layouts and a recording output around each test, so that both
// what was printed and what was left in memory can be checked.
class VoucherDispatchTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    application = std::make_unique<vcl::TApplication>();
    output = std::make_shared<RecordingOutput>();
    // Reports go to the recording output for as long as this object lives.
    scope = std::make_unique<report::ScopedReportOutput>(output);
    // Its numbers differ from the RENT0000001 and RETN0000001 that SetUp leaves in the globals, so
    // the line appears only if the routine under test handed its own number on.
    AddLine({{"v_bill", "RENT0000007"}, {"r_bill", "RETN0000007"}, {"earn", 400.0}, {"fine_bath", 50.0}});
  }
  void TearDown() override {
    // Taken down in reverse order of SetUp. Layouts the application still holds go with it while
    // the connection is open, as the base class closes that last. After a skip both pointers are
    // null and reset does nothing.
    scope.reset();
    application.reset();
    VoucherDatabaseTest::TearDown();
  }

  // Layouts the application still holds.
  int LayoutsKept() const { return application->ComponentCount(); }

  std::unique_ptr<vcl::TApplication> application;
  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> scope;
};

TEST_P(VoucherDispatchTest, ARentVoucherIsPreviewedAndFreedWhenThePreviewCloses) {
  // Selects TPrnRent3 together with line numbers in the first column, which is why the mode
  // changes from the ProductCode set by SetUp.
  SetRental("line3", "3");
  SetRental("view1", "0");
  EXPECT_EQ(PrintRentVoucher(TRentVoucherWindow::RentalWindow, "RENT0000007"), TVoucherLayout::PrnRent3);
  EXPECT_EQ(PrintRentNo, "RENT0000007");
  EXPECT_EQ(RentSlipColumnMode, SlipColumn::LineNumber);
  EXPECT_EQ(output->calls, (std::vector<std::string>{"preview TPrnRent3"}));
  EXPECT_EQ(TextOf(output->firstPages[0], "BillNo"), "RENT0000007");
  EXPECT_EQ(TextsOf(output->firstPages[0], "LineNumber"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(LayoutsKept(), 0);
}

TEST_P(VoucherDispatchTest, View1DecidesPreviewOrPrintAndWhetherTheLayoutIsFreed) {
  struct Case {
    std::string view1;
    std::string call;
    // How many layouts the call adds to those the application holds, not their total.
    int kept;
  };
  // "0" previews and frees, "1" prints and frees, "2" prints and leaves the layout with the
  // application.
  for (const Case& c : {Case{"0", "preview TPrnRent1", 0}, Case{"1", "print TPrnRent1", 0},
                        Case{"2", "print TPrnRent1", 1}}) {
    SetRental("line3", "0");
    SetRental("view1", c.view1);
    output->calls.clear();
    // Compared with the count before the call, so a layout left by one case does not disturb the
    // next.
    const int before = LayoutsKept();
    PrintRentVoucher(TRentVoucherWindow::AddItemsWindow, "RENT0000007");
    EXPECT_EQ(output->calls, std::vector<std::string>{c.call}) << c.view1;
    EXPECT_EQ(LayoutsKept() - before, c.kept) << c.view1;
  }
}

TEST_P(VoucherDispatchTest, PrintingFromThePreviewKeepsTheLayoutUntilThePreviewCloses) {
  // Stands for a user who presses print inside the open preview.
  class PrintingPreview : public RecordingOutput {
   public:
    void ShowPreview(report::TQuickRep& report) override {
      RecordingOutput::ShowPreview(report);
      // The report must survive this print: freeing it here would leave the preview, which is
      // still running, with a deleted layout.
      report.Print();
    }
  };
  auto printing = std::make_shared<PrintingPreview>();
  // Takes over from the fixture's output for this test and ends before TearDown releases the outer
  // one, so the two stay properly nested.
  report::ScopedReportOutput printingScope(printing);
  SetRental("line9", "0");
  SetRental("view1", "0");
  // PrintDepositReceipt takes only the window, so the rental is handed over in this global.
  RentNo = "RENT0000007";
  EXPECT_EQ(PrintDepositReceipt(TDepositReceiptWindow::RentalWindow), TVoucherLayout::PrnEarn1);
  EXPECT_EQ(printing->calls, (std::vector<std::string>{"preview TPrnEarn1", "print TPrnEarn1"}));
  EXPECT_EQ(LayoutsKept(), 0);
}

TEST_P(VoucherDispatchTest, AChoiceWithoutALayoutPrintsNothingAndKeepsTheMode) {
  RentSlipColumnMode = SlipColumn::ProductCode;
  // Two ways to end up without a layout: choice "4" from the add items window with the Qz set, and
  // choice "7" from the rental window.
  SetRental("line3", "4");
  CustomerLayoutSet = TCustomerLayoutSet::Qz;
  EXPECT_EQ(PrintRentVoucher(TRentVoucherWindow::AddItemsWindow, "RENT0000007"), TVoucherLayout::None);
  SetRental("line3", "7");
  EXPECT_EQ(PrintRentVoucher(TRentVoucherWindow::RentalWindow, "RENT0000007"), TVoucherLayout::None);
  EXPECT_TRUE(output->calls.empty());
  EXPECT_EQ(RentSlipColumnMode, SlipColumn::ProductCode);
  // The number is handed over even when no layout is found; only the column mode stays untouched.
  EXPECT_EQ(PrintRentNo, "RENT0000007");
}

TEST_P(VoucherDispatchTest, AReturnVoucherCarriesItsNumberAndKind) {
  // Selects TPrnRent4 with product codes.
  SetRental("line4", "1");
  SetRental("view1", "1");
  EXPECT_EQ(PrintReturnVoucher(TReturnVoucherWindow::RentalWindow, "RETN0000007", ReturnSlip::DepositRefund),
            TVoucherLayout::PrnRent4);
  EXPECT_EQ(PrintReturnNo, "RETN0000007");
  EXPECT_EQ(ReturnSlipKind, ReturnSlip::DepositRefund);
  EXPECT_EQ(RentSlipColumnMode, SlipColumn::ProductCode);
  ASSERT_EQ(output->calls, (std::vector<std::string>{"print TPrnRent4"}));
  EXPECT_EQ(TextOf(output->firstPages[0], "Title"), "ใบคืนเงินประกัน/ใบรับเปลี่ยน");
  // Deposits of 400 less fines of 50 from the line added in SetUp.
  EXPECT_EQ(TextOf(output->firstPages[0], "NetAmount"), "350.00");
}

TEST_P(VoucherDispatchTest, TheCustomerMadeDepositReceiptDiffersByWindow) {
  // The same choice leads to TPrnEarn4s from the rental window and to TPrnEarn3 from the quotation
  // window.
  SetRental("line9", "4");
  SetRental("view1", "1");
  EXPECT_EQ(PrintDepositReceipt(TDepositReceiptWindow::RentalWindow), TVoucherLayout::PrnEarn4s);
  EXPECT_EQ(PrintDepositReceipt(TDepositReceiptWindow::QuotationWindow), TVoucherLayout::PrnEarn3);
  EXPECT_EQ(DepositSlipColumnMode, SlipColumn::LineNumber);
  EXPECT_EQ(output->calls, (std::vector<std::string>{"print TPrnEarn4s", "print TPrnEarn3"}));
}

TEST_P(VoucherDispatchTest, ADatabaseErrorReachesTheWindowAndTheLayoutStays) {
  SetRental("line3", "0");
  SetRental("view1", "0");
  // Makes the layout's query fail after the layout has been created.
  Execute("drop table v_rent");
  EXPECT_ANY_THROW(PrintRentVoucher(TRentVoucherWindow::RentalWindow, "RENT0000007"));
  EXPECT_TRUE(output->calls.empty());
  // With view1 at "0" the layout would be freed when the preview closes, but the exception comes
  // before any preview. It stays with the application until TearDown.
  EXPECT_EQ(LayoutsKept(), 1);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(VoucherDispatchTest);

}  // namespace
}  // namespace rental_print_test
