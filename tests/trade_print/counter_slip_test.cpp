// The counter slips laid out over the document set.

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_pos_slip_detail.h"
#include "trade_print/f_pos_slip_sum.h"
#include "trade_print/layout_constants.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Prepares the itemised and the summary slip for one document and checks that both print the
// figures stored in its header. The document number, the language, the cash received and the
// change reach a slip through globals, and the margins, the logo switch and the VAT type through
// the office record. Both have to be set before LayOut, which builds a new slip at each call.
// SetUp gives the header known totals and clears the cash, so a test starts as a sale that
// recorded none.
class CounterSlipTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the lines
    // below would go on to use a database that was not prepared.
    if (IsSkipped()) return;
    // The two stored figures differ on purpose: 460 before and 410 after the discount, so a slip
    // that prints the wrong one is noticed.
    Set("invoice", "total", 460.0);
    Set("invoice", "sum_total", 410.0);
    SlipCashReceived.reset();
    SlipChange.reset();
  }
  void TearDown() override {
    // The cash globals outlive the test, so they are cleared here too; otherwise a later test in
    // the same process could find them set.
    SlipCashReceived.reset();
    SlipChange.reset();
    SalesDocumentTest::TearDown();
  }

  // There is no default type, so a call has to name its slip. A slip must fit on exactly one page,
  // whatever its length, with nothing clipped.
  template <class Slip>
  const report::Page& LayOut() {
    slip = std::make_unique<Slip>(nullptr);
    const auto& pages = slip->Prepare();
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(ClippedOrOffThePaper(pages.front()), std::vector<std::string>{});
    return pages.front();
  }

  // Keeps the slip alive while a test reads the page. The next LayOut replaces it, so earlier page
  // references end there.
  std::unique_ptr<TCounterSlip> slip;
};

TEST_P(CounterSlipTest, TheItemisedSlipPrintsTheStoredFiguresAndTheLines) {
  // The figures fit the stored grand total: 500.00 received less 410.00 leaves 90.00 change.
  SlipCashReceived = 500.0;
  SlipChange = 90.0;
  const report::Page& page = LayOut<TfPos_Slip_Detail>();
  EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVN1000001") << "as stored, without hyphens";
  EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านค้าดี จำกัด");
  EXPECT_EQ(TextOf(page, "OfficeAddress"), "99 ถนนพระราม 4 กรุงเทพฯ 10500");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี  0105550001234");
  EXPECT_EQ(TextsOf(page, "LineName"), (std::vector<std::string>{"ปากกา", "สมุด", "ยางลบ"}));
  EXPECT_EQ(TextsOf(page, "LineAmount"), (std::vector<std::string>{"180.00", "250.00", "30.00"}));
  EXPECT_EQ(TextOf(page, "Total"), "460.00");
  EXPECT_EQ(TextOf(page, "SecondAmountCaption"), "ส่วนลด");
  // The second amount is the discount on a sale without VAT, 460.00 less 410.00. On a VAT sale the
  // same field carries the tax.
  EXPECT_EQ(TextOf(page, "SecondAmount"), "50.00");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
  EXPECT_EQ(TextOf(page, "CashReceived"), "500.00");
  EXPECT_EQ(TextOf(page, "Change"), "90.00");
  EXPECT_EQ(TextOf(page, "ClosingLine"), "< ใบเสร็จรับเงิน ไม่ใช่ใบกำกับภาษี >");
}

// A VAT sale's slip prints the VAT it charged, so that the total and the VAT
// add up to the grand total (it once printed a tax of 0.00 under them).
TEST_P(CounterSlipTest, AVatSalePrintsItsVatLineAndEnglishCaptions) {
  Language = "1";
  PrintDocNo = kTaxInvoice;
  for (const TaxInvoiceVat& c : kTaxInvoiceVat) {
    SCOPED_TRACE(c.typeVat);
    SetOffice("type_vat", c.typeVat);
    // The totals are stored again after the VAT type changes and before the slip is laid out,
    // because the slip prints stored figures and would otherwise show those of the previous case.
    SaveTotals();
    const report::Page& page = LayOut<TfPos_Slip_Detail>();
    // The line amount is 214.00 under both VAT types; only the totals below it depend on whether
    // the VAT lies on top of the price or inside it.
    EXPECT_EQ(TextsOf(page, "LineAmount"), std::vector<std::string>{"214.00"});
    EXPECT_EQ(TextOf(page, "Total"), c.total);
    EXPECT_EQ(TextOf(page, "SecondAmountCaption"), "Tax");
    EXPECT_EQ(TextOf(page, "SecondAmount"), c.vat);
    EXPECT_EQ(TextOf(page, "GrandTotal"), c.grandTotal);
  }
  const report::Page& page = LayOut<TfPos_Slip_Detail>();
  EXPECT_EQ(TextOf(page, "CustomerCaption"), "Cust.");
  EXPECT_EQ(TextOf(page, "ClosingLine"), "< Not TaxInvoice >");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "Tax Id.  0105550001234");
}

// Without the cash of the counter sale the slips leave the lines out rather
// than print a false 0.00.
TEST_P(CounterSlipTest, CashAndChangePrintOnlyWhenTheSaleRecordedThem) {
  for (const bool itemised : {true, false}) {
    const report::Page& page = itemised ? LayOut<TfPos_Slip_Detail>() : LayOut<TfPos_Slip_Sum>();
    EXPECT_FALSE(page.Printed("CashReceived")) << itemised;
    EXPECT_FALSE(page.Printed("CashReceivedCaption")) << itemised;
    EXPECT_FALSE(page.Printed("Change")) << itemised;
    EXPECT_TRUE(page.Printed("ClosingLine")) << itemised;
  }
  SlipCashReceived = 410.0;
  // A recorded change of zero is not the same as none: it prints 0.00, while the cleared value
  // above leaves the line out.
  SlipChange = 0.0;
  const report::Page& page = LayOut<TfPos_Slip_Sum>();
  EXPECT_EQ(TextOf(page, "CashReceived"), "410.00");
  EXPECT_EQ(TextOf(page, "Change"), "0.00");
}

TEST_P(CounterSlipTest, TheSummarySlipPrintsTheDocumentTotalWithoutLines) {
  const report::Page& page = LayOut<TfPos_Slip_Sum>();
  // The field named Total holds the amount after the discount here, 410.00, where the itemised
  // slip puts 460.00 in it.
  EXPECT_EQ(TextOf(page, "Total"), "410.00");
  EXPECT_FALSE(page.Printed("LineName"));
  EXPECT_EQ(TextOf(page, "CustomerName"), "บริษัท ทดสอบ จำกัด");
}

// An unknown number must not stop either slip: the office block still prints and the total falls
// to 0.00.
TEST_P(CounterSlipTest, AnUnknownNumberPrintsAnEmptySlip) {
  PrintDocNo = "INVN1999999";
  for (const bool itemised : {true, false}) {
    const report::Page& page = itemised ? LayOut<TfPos_Slip_Detail>() : LayOut<TfPos_Slip_Sum>();
    EXPECT_EQ(TextOf(page, "Total"), "0.00") << itemised;
    EXPECT_TRUE(page.Printed("OfficeName")) << itemised;
  }
}

TEST_P(CounterSlipTest, TheLogoPrintsOnlyWithLine4SetToOne) {
  // The logo file exists during the whole loop, so a logo that does not print can only be due to
  // line4. Values other than 1, such as 2, count as off.
  WriteLogo();
  struct Case {
    const char* line4;
    bool shown;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
    SetOffice("line4", c.line4);
    EXPECT_EQ(LayOut<TfPos_Slip_Detail>().Printed("Logo"), c.shown) << c.line4;
  }
  // Now the switch is on and the file is gone, the reverse of the loop's hidden cases.
  std::filesystem::remove(dataFolder / "logo.bmp");
  SetOffice("line4", "1");
  EXPECT_EQ(TextOf(LayOut<TfPos_Slip_Detail>(), "GrandTotal"), "410.00") << "a missing logo never stops the slip";
}

// A new installation has no print offsets: the slips still stand a little
// from the paper's top and left edge and keep inside the 3-inch slip paper;
// larger offsets move them as before.
TEST_P(CounterSlipTest, EverythingStaysInsideASmallMarginOfTheSlipPaper) {
  WriteLogo();
  SetOffice("line4", "1");
  // Cash and change are set so that their lines print and are measured too: 1000.00 less 410.00
  // gives 590.00.
  SlipCashReceived = 1000.0;
  SlipChange = 590.0;
  struct Case {
    double offset;
    double margin;
  };
  // The expected margin is the larger of the offset and the fixed edge margin. Offsets of 0, -3
  // and 2.5 therefore all end at the edge margin, while 10 is used as it is.
  for (const Case& c : {Case{0, kSlipEdgeMarginMm}, Case{-3, kSlipEdgeMarginMm}, Case{2.5, kSlipEdgeMarginMm},
                        Case{10, 10}}) {
    SCOPED_TRACE(c.offset);
    SetOffice("prn_top", c.offset);
    SetOffice("prn_left", c.offset);
    for (const bool itemised : {true, false}) {
      SCOPED_TRACE(itemised ? "itemised" : "summary");
      const report::Page& page = itemised ? LayOut<TfPos_Slip_Detail>() : LayOut<TfPos_Slip_Sum>();
      EXPECT_TRUE(page.Printed("Logo"));
      // The rectangle takes left, top, width and height, so the margin is subtracted twice from
      // each size to leave it free on both sides.
      const report::TRectMm slipPaper{kSlipEdgeMarginMm, kSlipEdgeMarginMm,
                                      kSlipPaperWidthMm - 2 * kSlipEdgeMarginMm,
                                      page.height - 2 * kSlipEdgeMarginMm};
      EXPECT_EQ(PrintedOutside(page, slipPaper), std::vector<std::string>{});
      EXPECT_NEAR(page.FindText("OfficeName")->clip.left, c.margin, 1e-9);
      // The top is measured on the logo and the left on the office name, since these stand at the
      // two edges of the slip.
      EXPECT_NEAR(page.images.front().rect.top, c.margin, 1e-9);
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CounterSlipTest);

}  // namespace
}  // namespace trade_print_test
