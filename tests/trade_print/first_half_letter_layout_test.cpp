// The half-letter layouts of the first family (TPrnDO4s, TPrnDO9s) laid out
// over the document set.

#include "trade_print/first_half_letter_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/units.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/prn_do4s.h"
#include "trade_print/prn_do9s.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Lays documents out on half-letter pages and checks titles, parties, totals and positions for
// sales and purchases alike. A test changes the office record or the stored header first, saves
// the totals if they are affected, hands the document over with its kind and paper, and then calls
// LayOut. Kind and paper choose the captions, while the office record supplies margins, the logo
// and the pre-printed form.
class FirstHalfLetterLayoutTest : public SalesDocumentTest {
 protected:
  // TPrnDO9s is used unless a test names TPrnDO4s, so the two layouts share the checks in this
  // function.
  template <class Layout = TPrnDO9s>
  const std::vector<report::Page>& LayOutPages() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      // Half the height of a Letter sheet: 279.4 mm / 2 = 139.7 mm. It is checked for each page,
      // so a continuation page cannot fall back to the full sheet.
      EXPECT_DOUBLE_EQ(page.height, 139.7);
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages;
  }
  template <class Layout = TPrnDO9s>
  const report::Page& LayOut() {
    return LayOutPages<Layout>().front();
  }

  // Stays available after LayOut because the margin test also asks the layout itself for its page
  // settings.
  std::unique_ptr<TFirstHalfLetterLayout> layout;
};

TEST_P(FirstHalfLetterLayoutTest, AReceiptPrintsItsOfficePartyLineAndOneRowOfTotals) {
  HandOver(kDeliveryNote, 1, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel1"), "ใบเสร็จรับเงิน");
  EXPECT_EQ(TextOf(page, "QRLabel57"), "INVN-1-000001");
  EXPECT_EQ(TextOf(page, "QRLabel18"), "Tel. 02-999-0000 Email : shop@example.com");
  EXPECT_EQ(TextOf(page, "QRLabel30"), "เลขประจำตัวผู้เสียภาษี  0105550001234");
  EXPECT_EQ(TextOf(page, "QRLabel4"), "ชื่อลูกค้า");
  EXPECT_EQ(TextOf(page, "QRLabel13"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110");
  EXPECT_EQ(TextsOf(page, "QRLabel17"), (std::vector<std::string>{"ปากกา SN-0001", "สมุด ", "ยางลบ "}));
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002", "P003"}));
  // The single row shows 460.00 and the 50.00 discount, then the grand total of 410.00. The net
  // amount between them has no place in this layout.
  EXPECT_EQ(TextOf(page, "QRLabel56"), "460.00");
  EXPECT_EQ(TextOf(page, "QRLabel55"), "50.00");
  EXPECT_TRUE(page.Printed("QRLabel31"));
  EXPECT_FALSE(page.Printed("QRLabel14")) << "the net amount never prints";
  EXPECT_FALSE(page.Printed("QRLabel34"));
  EXPECT_EQ(TextOf(page, "QRLabel53"), "410.00");
  EXPECT_EQ(TextOf(page, "QRLabel22"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "QRLabel24"), "ผู้รับเงิน");
  EXPECT_EQ(TextOf(page, "QRLabel25"), "ผู้รับของ");
  EXPECT_EQ(TextOf(page, "QRLabel54"), "");
  for (const char* hidden : {"QRLabel29", "QRDBText13", "QRLabel26"}) EXPECT_FALSE(page.Printed(hidden)) << hidden;

  // Rows 21 px apart; the title's right edge at 762 px.
  const auto codes = page.TextsOf("LineCode");
  EXPECT_NEAR(codes[1]->clip.top - codes[0]->clip.top, Mm(21), 1e-6);
  EXPECT_NEAR(page.FindText("QRLabel1")->clip.Right(), Mm(762), 1e-6);
  // Read from the bottom of the paper: 22 mm of margin, then a block 89 px high, with the total 5
  // px below its top edge.
  EXPECT_NEAR(page.FindText("QRLabel56")->clip.top, 139.7 - 22 - Mm(89) + Mm(5), 1e-6);
}

// Kinds 2 and 4 show tax and kinds 1 and 3 do not. Kinds 3 and 4 are purchase orders, so the party
// is captioned as the seller and the title is the same whatever the paper.
TEST_P(FirstHalfLetterLayoutTest, KindAndPaperChooseTitlePartyTaxAndSignatureCaptions) {
  struct Case {
    const char* document;
    int kind;
    int paper;
    const char* title;
    const char* party;
    const char* tax;
    const char* firstSignature;
    const char* vat;
  };
  // The paper moves the first signature from sender to collector only in the sales rows; the kind
  // 3 row has the collector even on paper 1.
  const std::vector<Case> cases = {
      {kDeliveryNote, 1, 1, "ใบส่งของชั่วคราว", "ชื่อลูกค้า", "", "ผู้ส่งของ", ""},
      {kDeliveryNote, 1, 2, "ใบเสร็จรับเงิน", "ชื่อลูกค้า", "", "ผู้รับเงิน", ""},
      {kTaxInvoice, 2, 1, "ใบส่งสินค้า/ใบกำกับภาษี", "ชื่อลูกค้า", "ภาษี [VAT]", "ผู้ส่งของ", "14.98"},
      {kTaxInvoice, 2, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษี", "ชื่อลูกค้า", "ภาษี [VAT]", "ผู้รับเงิน", "14.98"},
      {kGoodsReceived, 3, 1, "ใบสั่งซื้อ", "ผู้ขาย", "", "ผู้รับเงิน", ""},
      {kGoodsReceivedVat, 4, 2, "ใบสั่งซื้อ", "ผู้ขาย", "ภาษี [VAT]", "ผู้รับเงิน", "70.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + std::to_string(c.kind) + "/" + std::to_string(c.paper));
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut<TPrnDO4s>();
    EXPECT_EQ(TextOf(page, "QRLabel1"), c.title);
    EXPECT_EQ(TextOf(page, "QRLabel4"), c.party);
    EXPECT_EQ(TextOf(page, "QRLabel29"), c.tax);
    EXPECT_EQ(TextOf(page, "QRLabel24"), c.firstSignature);
    EXPECT_EQ(TextOf(page, "QRLabel25"), "ผู้รับของ");
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat);
    // An empty expected VAT also means that the rate must not print, so the table needs no
    // separate flag.
    EXPECT_EQ(page.Printed("QRDBText13"), *c.vat != '\0');
  }
}

// A VAT document takes no discount; it shows 0.00 where the party has one.
TEST_P(FirstHalfLetterLayoutTest, TheDiscountPrintsWhenTheHeaderCarriesOne) {
  struct Case {
    const char* document;
    int kind;
    double partyDiscount;
    double documentDiscount;
    const char* discount;
    bool caption;
    const char* grandTotal;
  };
  // The tax invoice stays at 214.00 + 14.98 = 228.98 even with a party discount of 5, which only
  // makes 0.00 and its caption appear. The document discount does count on the other sale: 460.00
  // - 20.00 = 440.00.
  const std::vector<Case> cases = {
      {kTaxInvoice, 2, 5, 0, "0.00", true, "228.98"},
      {kTaxInvoice, 2, 0, 0, "", false, "228.98"},
      {kDeliveryNote, 1, 0, 0, "", false, "460.00"},
      {kDeliveryNote, 1, 0, 20, "20.00", true, "440.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + std::to_string(c.partyDiscount) + " " +
                 std::to_string(c.documentDiscount));
    // Both discounts are written in each round, zeros included, so that a value from the previous
    // case does not remain in the header.
    Set("invoice", "cust_disc", c.partyDiscount);
    Set("invoice", "discount", c.documentDiscount);
    // Has to follow the two changes above and come before the layout, so that the stored totals
    // match the discounts of this case.
    SaveTotals();
    HandOver(c.document, c.kind, 1);
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "QRLabel55"), c.discount);
    EXPECT_EQ(page.Printed("QRLabel31"), c.caption);
    EXPECT_EQ(TextOf(page, "QRLabel53"), c.grandTotal);
  }
}

TEST_P(FirstHalfLetterLayoutTest, APrePrintedFormAndADocumentSetHideCaptionsAndRules) {
  // The first half hides captions and rules through the office setting alone, with a paper that
  // would print them. Title and signature captions remain.
  SetOffice("line1", "0");
  HandOver(kTaxInvoice, 2, 2);
  {
    const report::Page& page = LayOut();
    for (const char* hidden : {"QRShape10", "QRShape6", "QRShape15", "QRLabel2", "QRLabel4", "Heading1",
                               "QRLabel28", "QRLabel29", "QRLabel26"}) {
      EXPECT_FALSE(page.Printed(hidden)) << hidden;
    }
    for (const char* printed : {"QRLabel1", "QRLabel20", "QRLabel30", "QRLabel24", "QRLabel25", "QRDBText13",
                                "QRLabel54", "QRLabel57"}) {
      EXPECT_TRUE(page.Printed(printed)) << printed;
    }
  }
  // Back to plain paper, so what is hidden in the second half is due to paper 0 and not to the
  // form. Here the title and both signatures go as well, while the office block and the values
  // stay.
  SetOffice("line1", "1");
  HandOver(kTaxInvoice, 2, 0);
  const report::Page& page = LayOut();
  for (const char* hidden : {"QRLabel1", "QRShape10", "QRShape15", "QRLabel2", "QRLabel4", "Heading1", "QRLabel28",
                             "QRLabel29", "QRLabel26", "QRLabel24", "QRLabel25"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* printed : {"QRLabel20", "QRLabel21", "QRLabel18", "QRLabel30", "QRDBText13", "QRLabel54",
                              "QRLabel53", "QRLabel22", "CustomerName"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
}

TEST_P(FirstHalfLetterLayoutTest, MarginsAndTheLogoMoveTheOfficeBlock) {
  SetOffice("prn_top", 10.0);
  SetOffice("line4", "1");
  WriteLogo();
  {
    const report::Page& page = LayOut();
    // The top offset is taken out of the 22 mm bottom margin: 22 - 10 = 12.
    EXPECT_NEAR(layout->Page().BottomMargin(), 12, 1e-9);
    EXPECT_TRUE(page.Printed("Logo"));
    // The logo pushes the name, address and contact lines from 11 px to 63 px. The tax number
    // keeps its place at 11 px.
    for (const char* line : {"QRLabel20", "QRLabel21", "QRLabel18"}) {
      EXPECT_NEAR(page.FindText(line)->clip.left, Mm(63), 1e-6) << line;
    }
    EXPECT_NEAR(page.FindText("QRLabel30")->clip.left, Mm(11), 1e-6);
  }
  SetOffice("line4", "0");
  SetOffice("prn_top", 25.0);
  const report::Page& page = LayOut();
  EXPECT_FALSE(page.Printed("Logo"));
  EXPECT_NEAR(page.FindText("QRLabel20")->clip.left, Mm(11), 1e-6);
  // 22 - 25 would be -3, so the margin is held at 0.
  EXPECT_NEAR(layout->Page().BottomMargin(), 0, 1e-9) << "a bottom margin never goes below 0";
}

// Numbers are collected page by page, so the last one equals the line count only if the numbering
// runs on across the page break and no line is lost or repeated.
TEST_P(FirstHalfLetterLayoutTest, LinesAreNumberedAcrossPages) {
  HandOver(kLongSale, 1, 1);
  const auto& pages = LayOutPages<TPrnDO4s>();
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> numbers;
  for (const report::Page& page : pages) {
    // The total of the whole document, 450.00, stands on each page; it is not a subtotal of the
    // lines on that page.
    EXPECT_EQ(TextOf(page, "QRLabel53"), "450.00") << page.number;
    for (const std::string& number : TextsOf(page, "LineNumber")) numbers.push_back(number);
  }
  // Ends the test on a wrong count, because the next line indexes the last element.
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLongSaleLines));
  EXPECT_EQ(numbers[kLongSaleLines - 1], std::to_string(kLongSaleLines));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(FirstHalfLetterLayoutTest);

}  // namespace
}  // namespace trade_print_test
