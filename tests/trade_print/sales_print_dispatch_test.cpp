// The layout the sales window's buttons print by the office's layout code,
// and the hand-off, preview or print and release around it.

#include "trade_print/sales_print_dispatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "tests/trade_print/sales_documents.h"

namespace trade_print_test {
namespace {

using namespace trade_print;
using enum TSalesLayoutChoice;
using Button = TSalesPrintButton;

// The button matters for only two of these codes. "5" gives fPrnSTORE8 for the receipt and the
// document set but fPrnSTORE9s for the delivery, and "9" has no delivery layout at all. "1" and
// "8" lead to the same layout. The code must match as a whole text: "10" gives None, although its
// first character alone would have given fPrnDO8.
TEST(ChooseSalesLayout, FollowsTheLayoutCodeAndTheButton) {
  struct Case {
    const char* line5;
    TSalesLayoutChoice receipt, delivery, documentSet;
  };
  const std::vector<Case> cases = {
      {"0", fprnDO9s, fprnDO9s, fprnDO9s},
      {"1", fPrnDO8, fPrnDO8, fPrnDO8},
      {"2", fprnDO4s, fprnDO4s, fprnDO4s},
      {"3", fPrnDO9, fPrnDO9, fPrnDO9},
      {"4", fPrnSTORE9s, fPrnSTORE9s, fPrnSTORE9s},
      {"5", fPrnSTORE8, fPrnSTORE9s, fPrnSTORE8},
      {"6", fPos_Slip_Detail, fPos_Slip_Detail, fPos_Slip_Detail},
      {"7", fPos_Slip_Sum, fPos_Slip_Sum, fPos_Slip_Sum},
      {"8", fPrnDO8, fPrnDO8, fPrnDO8},
      {"9", fPrnDO8b, None, fPrnDO8b},
      {"", None, None, None},
      {"10", None, None, None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSalesLayout(c.line5, Button::Receipt), c.receipt) << c.line5;
    EXPECT_EQ(ChooseSalesLayout(c.line5, Button::Delivery), c.delivery) << c.line5;
    EXPECT_EQ(ChooseSalesLayout(c.line5, Button::DocumentSet), c.documentSet) << c.line5;
  }
}

// The same code can mean different things to the two callers. "6" gives the purchase window
// nothing but the order import window PrnDO8. "8" splits the purchase window's buttons, with the
// slip for the receipt and PrnDO8 for the set, and gives the import window nothing.
TEST(ChooseFirstFamilyLayout, FollowsTheLayoutCodeTheCallerAndTheButton) {
  using Caller = TFirstFamilyCaller;
  struct Case {
    const char* line5;
    // The order import window has one column because its layout depends on the code alone.
    TSalesLayoutChoice purchaseReceipt, purchaseDocumentSet, orderImport;
  };
  const std::vector<Case> cases = {
      {"0", PrnDO9s, PrnDO9s, PrnDO9s},
      {"1", PrnDO8, PrnDO8, PrnDO8},
      {"2", PrnDO4s, PrnDO4s, PrnDO4s},
      {"3", PrnDO9, PrnDO9, PrnDO9},
      {"4", PrnDO2, PrnDO2, PrnDO2},
      {"5", PrnDO1, PrnDO1, PrnDO1},
      {"6", None, None, PrnDO8},
      {"7", None, None, None},
      {"8", Pos_Slip_Detail_Vat, PrnDO8, None},
      {"9", None, None, None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseFirstFamilyLayout(Caller::PurchaseWindow, c.line5, Button::Receipt), c.purchaseReceipt)
        << c.line5;
    EXPECT_EQ(ChooseFirstFamilyLayout(Caller::PurchaseWindow, c.line5, Button::DocumentSet),
              c.purchaseDocumentSet)
        << c.line5;
    // All three buttons are compared with the same expected layout, so a choice that began to
    // depend on the button here would fail.
    for (Button button : {Button::Receipt, Button::Delivery, Button::DocumentSet}) {
      EXPECT_EQ(ChooseFirstFamilyLayout(Caller::OrderImportWindow, c.line5, button), c.orderImport) << c.line5;
    }
  }
}

// Keeps what it was asked to show or print.
class RecordingOutput : public report::ReportOutput {
 public:
  // Returns at once, as a preview that is closed immediately, so whatever the caller does after
  // the preview has already run when the test makes its checks.
  void ShowPreview(report::TQuickRep& report) override { Record("preview", report); }
  void SendToPrinter(report::TQuickRep& report) override { Record("print", report); }

  std::vector<std::string> calls;
  // Pages are kept as copies because the layout has freed itself by the time a test reads them.
  // Each recorded call adds one entry here and one to calls, so equal indexes belong together as
  // long as both lists are cleared together.
  std::vector<report::Page> firstPages;

 private:
  void Record(const std::string& call, report::TQuickRep& report) {
    calls.push_back(call + " " + report.ClassName());
    // front() needs at least one page, so the layout must have built its pages before it is handed
    // to the output.
    firstPages.push_back(report.Pages().front());
  }
};

class SalesPrintDispatchTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so it has to be checked here before
    // going on. The pointers then stay null, and resetting them in TearDown does nothing.
    if (IsSkipped()) return;
    application = std::make_unique<vcl::TApplication>();
    output = std::make_shared<RecordingOutput>();
    scope = std::make_unique<report::ScopedReportOutput>(output);
    // The sales and first family print functions take no document number as an argument. They find
    // the document through this global, so a test for another document must set it before
    // printing.
    PrintDocNo = kTaxInvoice;
  }
  // Undoes SetUp in reverse: the recording output is uninstalled first, then the application goes,
  // and the base fixture is torn down last.
  void TearDown() override {
    scope.reset();
    application.reset();
    SalesDocumentTest::TearDown();
  }

  std::unique_ptr<vcl::TApplication> application;
  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> scope;
};

TEST_P(SalesPrintDispatchTest, EachButtonHandsOverItsPaperAndTheWindowsKind) {
  struct Case {
    Button button;
    int paper;
    const char* title;
  };
  struct Layout {
    const char* line5;
    TSalesLayoutChoice choice;
  };
  // Three layouts times three buttons make nine rounds. Title and paper follow the button
  // whichever layout is chosen, and the grand total stays the same throughout.
  for (const Layout& l : {Layout{"3", fPrnDO9}, Layout{"0", fprnDO9s}, Layout{"2", fprnDO4s}}) {
    for (const Case& c : {Case{Button::Receipt, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษี"},
                          Case{Button::Delivery, 1, "ใบส่งสินค้า/ใบกำกับภาษี"}, Case{Button::DocumentSet, 0, ""}}) {
      // A stale kind that differs from the 2 passed below, so the later check proves that the call
      // itself wrote the global.
      PrintDocKind = 9;
      output->calls.clear();
      output->firstPages.clear();
      EXPECT_EQ(PrintSalesDocument(c.button, 2, l.line5, "0"), l.choice);
      EXPECT_EQ(PrintDocKind, 2);
      EXPECT_EQ(PrintPaper, c.paper);
      // This must be an ASSERT: with no recorded call firstPages would be empty, and the index 0
      // below would be out of range.
      ASSERT_EQ(output->calls, (std::vector<std::string>{"preview " + LayoutClassName(l.choice)}));
      EXPECT_EQ(TextOf(output->firstPages[0], "Title"), c.title) << l.line5;
      EXPECT_EQ(TextOf(output->firstPages[0], "GrandTotal"), "228.98") << l.line5;
      EXPECT_EQ(application->ComponentCount(), 0) << "the layout frees itself when the preview closes";
    }
  }
}

TEST_P(SalesPrintDispatchTest, View1DecidesPreviewPrintOrNothing) {
  struct Case {
    const char* view1;
    std::vector<std::string> calls;
    TSalesLayoutChoice printed;
  };
  // The code "1" selects fPrnDO8 in all three rows. With view1 "2" the result is still None, so
  // the return value tells what was output and not merely what the code selected.
  for (const Case& c : {Case{"0", {"preview TfPrnDO8"}, fPrnDO8}, Case{"1", {"print TfPrnDO8"}, fPrnDO8},
                        Case{"2", {}, None}}) {
    // The layout releases itself by the view1 of the office row it reads.
    SetOffice("view1", c.view1);
    output->calls.clear();
    // view1 reaches the code twice, as this argument and through the office row set above, and the
    // two have to agree.
    EXPECT_EQ(PrintSalesDocument(Button::Receipt, 2, "1", c.view1), c.printed) << c.view1;
    EXPECT_EQ(output->calls, c.calls) << c.view1;
    EXPECT_EQ(application->ComponentCount(), 0) << c.view1;
  }
}

TEST_P(SalesPrintDispatchTest, OrdersAndQuotationsAndUnknownCodesPrintNothing) {
  // The code "1" is valid for every button, so None can only come from the kind.
  for (int kind : {5, 6, 7, 8}) {
    // 7 is none of the papers the buttons hand over (0, 1 and 2), so finding it afterwards shows
    // that nothing was written.
    PrintPaper = 7;
    EXPECT_EQ(PrintSalesDocument(Button::Receipt, kind, "1", "0"), None) << kind;
    EXPECT_EQ(PrintPaper, 7) << "the hand-off is left alone";
  }
  // Kind 2 does print, so here the layout code is what refuses: "9" has no delivery layout and "x"
  // is unknown.
  EXPECT_EQ(PrintSalesDocument(Button::Delivery, 2, "9", "0"), None);
  EXPECT_EQ(PrintSalesDocument(Button::Receipt, 2, "x", "0"), None);
  // The list is not cleared within this test, so this covers all six calls above.
  EXPECT_TRUE(output->calls.empty());
}

TEST_P(SalesPrintDispatchTest, ACreditNoteIsHandedOverAndPreviewedOrPrinted) {
  struct Case {
    const char* view1;
    std::vector<std::string> calls;
  };
  for (const Case& c : {Case{"0", {"preview TfprnNOTE8_1_1"}}, Case{"1", {"print TfprnNOTE8_1_1"}}, Case{"x", {}}}) {
    SetOffice("view1", c.view1);
    output->calls.clear();
    // A stale kind, so that the 0 expected below must have been written by the call.
    CreditNotePrintKind = 5;
    // The result is true exactly when something was previewed or printed.
    EXPECT_EQ(PrintCreditNote(kTaxInvoice, c.view1), !c.calls.empty()) << c.view1;
    EXPECT_EQ(output->calls, c.calls) << c.view1;
    EXPECT_EQ(application->ComponentCount(), 0) << c.view1;
    // With view1 "x" nothing was output, and firstPages still ends with the page of the round
    // before, so the remaining checks would read old data.
    if (c.calls.empty()) continue;
    EXPECT_EQ(CreditNotePrintNo, kTaxInvoice);
    EXPECT_EQ(CreditNotePrintKind, 0);
    EXPECT_EQ(CreditNotePrintPaper, 1);
    EXPECT_EQ(TextOf(output->firstPages.back(), "DocumentNumber"), "INVV-2-000001");
  }
}

// The purchase window's receipt and document set hand over its kind and
// their paper, whatever another window handed over before.
TEST_P(SalesPrintDispatchTest, ThePurchaseWindowPrintsGoodsReceivedInTheFirstFamily) {
  using Caller = TFirstFamilyCaller;
  struct Case {
    Button button;
    const char* line5;
    TSalesLayoutChoice choice;
    const char* total;  // component and text of its grand total
    const char* grandTotal;
  };
  // Code "8" appears twice because the button decides there: the receipt takes the slip, the
  // document set PrnDO8. All four rows expect the same total under the same component name.
  const std::vector<Case> cases = {
      {Button::Receipt, "4", PrnDO2, "QRLabel53", "1,070.00"},
      {Button::Receipt, "0", PrnDO9s, "QRLabel53", "1,070.00"},
      {Button::Receipt, "8", Pos_Slip_Detail_Vat, "QRLabel53", "1,070.00"},
      {Button::DocumentSet, "8", PrnDO8, "QRLabel53", "1,070.00"},
  };
  // Replaces the tax invoice that SetUp selected.
  PrintDocNo = kGoodsReceivedVat;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line5);
    // Kind 2 and paper 7 stand for what another window left behind; both must be overwritten.
    PrintDocKind = 2;
    PrintPaper = 7;
    output->calls.clear();
    output->firstPages.clear();
    EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, c.button, 4, c.line5, "0"), c.choice);
    EXPECT_EQ(PrintDocKind, 4);
    EXPECT_EQ(PrintPaper, PaperOf(c.button));
    ASSERT_EQ(output->calls, (std::vector<std::string>{"preview " + LayoutClassName(c.choice)}));
    EXPECT_EQ(TextOf(output->firstPages[0], c.total), c.grandTotal);
    EXPECT_EQ(application->ComponentCount(), 0) << "the layout frees itself when the preview closes";
  }
}

TEST_P(SalesPrintDispatchTest, ThePurchaseWindowRefusesRequisitionCodesOrdersAndItsDeliveryButton) {
  using Caller = TFirstFamilyCaller;
  // Catches the messages so that no one has to answer them, and keeps their texts in the order
  // shown.
  vcl::ScopedScriptedDialogs dialogs;
  // Codes "6" and "7" are refused with a message that names the document of the button pressed,
  // the receipt here and the document set next.
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, Button::Receipt, 3, "6", "0"), None);
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, Button::DocumentSet, 3, "7", "0"), None);
  EXPECT_EQ(dialogs->Texts(), (std::vector<std::string>{"ไม่มีใบเสร็จรับเงิน สำหรับรายการเบิกสินค้า...",
                                                         "ไม่มีเอกสารชุด สำหรับรายการเบิกสินค้า..."}));
  for (int kind : {5, 6}) {
    // The kind must still be 9 afterwards: an order is refused before anything is handed over.
    PrintDocKind = 9;
    EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, Button::Receipt, kind, "1", "0"), None);
    EXPECT_EQ(PrintDocKind, 9);
  }
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, Button::Delivery, 4, "1", "0"), None);
  // Code "1" has a layout for this button, so it is view1 "2" that stops the output.
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::PurchaseWindow, Button::Receipt, 4, "1", "2"), None);
  EXPECT_TRUE(output->calls.empty());
}

// Its delivery button previews an order or a quotation whatever view1 says;
// the layout frees itself when the preview closes.
TEST_P(SalesPrintDispatchTest, TheOrderImportWindowPrintsOrdersQuotationsAndSales) {
  using Caller = TFirstFamilyCaller;
  struct Case {
    const char* document;
    int kind;
    Button button;
    const char* line5;
    const char* view1;
    const char* call;
    const char* title;
  };
  // The first two rows preview although view1 is "1" and "2", and the quotation prints even with
  // the unknown code "x", so neither setting decides for them. The tax invoice follows both: "6"
  // with view1 "1" sends PrnDO8 to the printer.
  const std::vector<Case> cases = {
      {kPurchaseOrderVat, 6, Button::Delivery, "1", "1", "preview TPrnORD3", "ใบสั่งซื้อ"},
      {kQuotation, 8, Button::Delivery, "x", "2", "preview TPrnQUO3", "ใบเสนอราคา"},
      {kTaxInvoice, 2, Button::Delivery, "6", "1", "print TPrnDO8", "ใบส่งสินค้า/ใบกำกับภาษี"},
      {kTaxInvoice, 2, Button::Receipt, "3", "0", "preview TPrnDO9", "ใบเสร็จรับเงิน/ใบกำกับภาษี"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    SetOffice("view1", c.view1);
    PrintDocNo = c.document;
    output->calls.clear();
    output->firstPages.clear();
    // The returned choice is not compared; the recorded call names the layout's class instead.
    PrintFirstFamilyDocument(Caller::OrderImportWindow, c.button, c.kind, c.line5, c.view1);
    EXPECT_EQ(PrintDocKind, c.kind);
    EXPECT_EQ(PrintPaper, PaperOf(c.button));
    ASSERT_EQ(output->calls, std::vector<std::string>{c.call});
    EXPECT_EQ(TextOf(output->firstPages[0], "QRLabel1"), c.title);
    EXPECT_EQ(application->ComponentCount(), 0);
  }
  // Orders print nothing from the receipt and document-set buttons.
  output->calls.clear();
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::OrderImportWindow, Button::Receipt, 5, "1", "0"), None);
  EXPECT_EQ(PrintFirstFamilyDocument(Caller::OrderImportWindow, Button::DocumentSet, 6, "1", "0"), None);
  EXPECT_TRUE(output->calls.empty());
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the tests of this
// fixture depend on this line.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SalesPrintDispatchTest);

}  // namespace
}  // namespace trade_print_test
