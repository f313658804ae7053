// The Letter layouts of the first family (TPrnDO8, TPrnDO9) laid out over
// the document set.

#include "trade_print/first_letter_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/units.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/prn_do8.h"
#include "trade_print/prn_do9.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Millimetres of a design position in report pixels.
class FirstLetterLayoutTest : public SalesDocumentTest {
 protected:
  // Each call builds a new layout, so the office row, the globals and the hand-over must be set
  // before it. The pages come back by reference and belong to `layout`; the next call replaces
  // that object, so a page from an earlier call must not be used afterwards.
  template <class Layout = TPrnDO8>
  const std::vector<report::Page>& LayOutPages() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      // Comparing with an empty list, rather than asking for a count, makes a failure print the
      // names of the elements that are cut off or lie outside the paper.
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages;
  }
  // Gives the first page alone, though the checks in LayOutPages still run over the whole print.
  // TPrnDO8 is the default; a test of TPrnDO9 names it.
  template <class Layout = TPrnDO8>
  const report::Page& LayOut() {
    return LayOutPages<Layout>().front();
  }

  // Held through the shared base class so that either layout fits, and kept in the fixture so that
  // a test can still read the margins through Page() after laying out.
  std::unique_ptr<TFirstLetterLayout> layout;
};

// No HandOver call here: the test relies on the document the base fixture has already handed over,
// which prints as a delivery note.
TEST_P(FirstLetterLayoutTest, ADeliveryNotePrintsItsOfficePartyLinesAndTotals) {
  Language = "1";  // the family prints Thai whatever the language
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel1"), "ใบส่งของ");
  EXPECT_EQ(TextOf(page, "QRLabel27"), "DELIVERY ORDER");
  EXPECT_EQ(TextOf(page, "QRLabel57"), "INVN-1-000001");
  EXPECT_EQ(TextOf(page, "QRLabel20"), "ร้านค้าดี จำกัด");
  EXPECT_EQ(TextOf(page, "QRLabel21"), "99 ถนนพระราม 4  กรุงเทพฯ 10500 ");
  // The comparison is exact, so the blank before "Tel." is part of what is expected.
  EXPECT_EQ(TextOf(page, "QRLabel22"), " Tel. 02-999-0000 Email : shop@example.com");
  EXPECT_EQ(TextOf(page, "QRLabel30"), "เลขประจำตัวผู้เสียภาษี  0105550001234");
  EXPECT_EQ(TextOf(page, "QRLabel6"), "รหัสลูกค้า");
  EXPECT_EQ(TextOf(page, "CustomerCode"), "C0001");
  EXPECT_EQ(TextOf(page, "QRLabel13"), "12 ถนนสุขุมวิท แขวงคลองเตย");
  EXPECT_EQ(TextOf(page, "QRLabel18"), " กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "Reference"), "PO-77");
  // Years are printed in the Thai Buddhist era, 543 ahead of the common one: 2567 is 2024. The two
  // dates lie 30 days apart.
  EXPECT_EQ(TextOf(page, "QRDBText3"), "05/03/2567");
  EXPECT_EQ(TextOf(page, "QRDBText12"), "04/04/2567");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002", "P003"}));
  // The amount column prints the stored amounts; the totals come from the lines.
  EXPECT_EQ(TextsOf(page, "LineAmount"), (std::vector<std::string>{"180.00", "250.00", "30.00"}));
  // The sum runs 180.00 + 250.00 + 30.00 = 460.00, less the discount of 50.00 = 410.00. A delivery
  // note carries no VAT, so QRLabel54 stays empty rather than 0.00 and the grand total in
  // QRLabel53 repeats the 410.00.
  EXPECT_EQ(TextOf(page, "QRLabel56"), "460.00");
  EXPECT_EQ(TextOf(page, "QRLabel55"), "50.00");
  EXPECT_EQ(TextOf(page, "QRLabel59"), "410.00");
  EXPECT_EQ(TextOf(page, "QRLabel54"), "");
  EXPECT_EQ(TextOf(page, "QRLabel53"), "410.00");
  EXPECT_EQ(TextOf(page, "QRLabel23"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "QRLabel48"), "** ได้รับสินค้าตามรายการข้างบนนี้แล้ว");
  // QRDBText13 is the tax rate and QRLabel26 the percent sign; neither belongs on a document
  // without VAT.
  EXPECT_FALSE(page.Printed("QRDBText13"));
  EXPECT_FALSE(page.Printed("QRLabel26"));

  // Positions on the paper, in millimetres from its top left corner.
  EXPECT_NEAR(page.FindText("QRLabel57")->clip.left, Mm(623), 1e-6);
  EXPECT_NEAR(page.FindText("QRLabel57")->clip.top, Mm(181), 1e-6);
  EXPECT_NEAR(page.FindText("QRLabel1")->clip.left, Mm(223), 1e-6);
  EXPECT_NEAR(page.FindText("QRLabel53")->clip.left, Mm(669), 1e-6);
  // The footer's top is worked back from an element in it: QRLabel53 sits 157 below the top of the
  // band. Adding the band's height of 309 must then land on 279.4 - 12.5 = 266.9 mm, where 279.4
  // mm is the 11 inch height of Letter paper and 12.5 mm the bottom margin.
  const double footerTop = page.FindText("QRLabel53")->clip.top - Mm(157);
  EXPECT_NEAR(footerTop + Mm(309), 279.4 - 12.5, 1e-6) << "the footer closes the printed area";
}

TEST_P(FirstLetterLayoutTest, TheLotAndSecondAttributePrintOnlyForALineWithTheSecondAttribute) {
  const report::Page& page = LayOut();
  // Exact lists of one element also prove that the other two lines print neither text.
  EXPECT_EQ(TextsOf(page, "QRLabel40"), std::vector<std::string>{"LOT-A"});
  EXPECT_EQ(TextsOf(page, "QRLabel41"), std::vector<std::string>{"SN-0001"});
  const auto codes = page.TextsOf("LineCode");
  // An ASSERT, because the lines below index up to codes[2] and must not run on a shorter list.
  ASSERT_EQ(codes.size(), 3u);
  // The distance between two line codes is the height of the upper line. The first line carries
  // the lot and the attribute and takes 69; the second has neither and shrinks to 25.
  EXPECT_NEAR(codes[1]->clip.top - codes[0]->clip.top, Mm(69), 1e-6);
  EXPECT_NEAR(codes[2]->clip.top - codes[1]->clip.top, Mm(25), 1e-6);
}

// Titles, tax figures, remark, signatures and payment block by kind and paper.
TEST_P(FirstLetterLayoutTest, KindAndPaperChooseTitlesSignaturesAndPayment) {
  // One row per combination of kind and paper. `rate` stands for QRDBText13 and `percent` for
  // QRLabel26, which are separate because the rate can print without its sign.
  struct Case {
    const char* document;
    int kind;
    int paper;
    const char* title;
    const char* english;
    const char* tax;
    bool rate, percent;
    const char* remark;  // nullptr: not printed
    // The order must match the list of element names in the loop below, since the flags are
    // collected in that order and compared as a whole.
    std::vector<bool> signatures;  // receiver, deliverer, collector, manager
    bool payment;
  };
  const char* kReceived = "** ได้รับสินค้าตามรายการข้างบนนี้แล้ว";
  // This wording differs from kReceived by one word. It is expected in the rows for paper 0 and
  // for kind 3, where the layout keeps the text of its design.
  const char* kDesignRemark = "** ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว";
  // In these rows the payment block and the third signature go together: paper 1 leaves both out,
  // while paper 2, paper 0 and kind 3 print them.
  const std::vector<Case> cases = {
      {kDeliveryNote, 1, 1, "ใบส่งของ", "DELIVERY ORDER", "", false, false, kReceived, {1, 1, 0, 1}, false},
      {kDeliveryNote, 1, 2, "ใบเสร็จรับเงิน", "RECEIPT", "", false, false, kReceived, {1, 1, 1, 1}, true},
      {kTaxInvoice, 2, 1, "ใบส่งสินค้า/ใบกำกับภาษี", "TAX INVOICE", "ภาษี [VAT]", true, true, kReceived,
       {1, 1, 0, 1}, false},
      {kTaxInvoice, 2, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษี", "RECEIPT/TAX INVOICE", "ภาษี [VAT]", true, true, kReceived,
       {1, 1, 1, 1}, true},
      {kDeliveryNote, 1, 0, "", "", "", true, false, kDesignRemark, {1, 1, 1, 1}, true},
      {kGoodsReceived, 3, 2, "ใบส่งของชั่วคราว", "", "ภาษี", true, false, kDesignRemark, {1, 1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + std::to_string(c.kind) + "/" + std::to_string(c.paper));
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "QRLabel1"), c.title);
    EXPECT_EQ(TextOf(page, "QRLabel27"), c.english);
    // Paper 0 expects an empty tax caption whatever the row holds in `tax`.
    EXPECT_EQ(TextOf(page, "QRLabel29"), c.paper == 0 ? "" : c.tax);
    EXPECT_EQ(page.Printed("QRDBText13"), c.rate);
    EXPECT_EQ(page.Printed("QRLabel26"), c.percent);
    EXPECT_EQ(TextOf(page, "QRLabel48"), c.remark);
    std::vector<bool> signatures;
    for (const char* name : {"QRLabel25", "QRLabel44", "QRLabel24", "QRLabel58"}) {
      signatures.push_back(page.Printed(name));
    }
    EXPECT_EQ(signatures, c.signatures);
    EXPECT_EQ(page.Printed("QRLabel33"), c.payment);
    EXPECT_EQ(page.Printed("QRShape5"), c.paper != 0);
  }
}

// Two settings strip the frame in different degrees. An office with line1 "0" loses rules,
// headings and captions but keeps titles, remark and signatures; paper 0 loses those as well. The
// tax rate prints in both cases while its percent sign prints in neither.
TEST_P(FirstLetterLayoutTest, APrePrintedFormAndADocumentSetPrintOnlyTheirValues) {
  SetOffice("line1", "0");
  HandOver(kTaxInvoice, 2, 2);
  {
    // The inner scope ends the use of this page before the second LayOut replaces the layout that
    // owns it.
    const report::Page& page = LayOut();
    for (const char* hidden : {"QRShape10", "QRShape4", "QRShape6", "QRLabel2", "QRLabel6", "QtyHeading",
                               "QRLabel28", "QRLabel29", "QRLabel26", "QRShape5", "QRShape2"}) {
      EXPECT_FALSE(page.Printed(hidden)) << hidden;
    }
    for (const char* printed : {"QRLabel1", "QRLabel27", "QRLabel20", "QRLabel30", "QRLabel57", "QRLabel53",
                                "QRLabel48", "QRLabel25", "QRLabel24", "QRLabel58", "QRLabel33", "QRDBText13"}) {
      EXPECT_TRUE(page.Printed(printed)) << printed;
    }
  }
  // Put back to "1" so that what is missing below can be the work of paper 0 alone.
  SetOffice("line1", "1");
  HandOver(kTaxInvoice, 2, 0);
  const report::Page& page = LayOut();
  for (const char* hidden : {"QRLabel1", "QRLabel27", "QRShape10", "QRLabel2", "QtyHeading", "QRLabel28",
                             "QRLabel29", "QRLabel26", "QRLabel48", "QRLabel25", "QRShape5", "QRLabel33"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* printed : {"QRLabel20", "QRLabel21", "QRLabel30", "QRDBText13", "QRLabel57", "CustomerName",
                              "QRDBText3", "QRDBText12", "LineCode", "QRLabel56", "QRLabel54", "QRLabel53",
                              "QRLabel23"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
}

// With type_vat "0" the tax is added: 214.00 x 7% = 14.98, giving 228.98. With "1" it is contained
// in the price: 214.00 x 7 / 107 = 14.00, leaving a subtotal of 200.00. Kind 3 has no VAT and
// takes its discount off, 500.00 - 10.00 = 490.00. The two rows with zero totals still give one
// page, with VAT blank for kind 1 and 0.00 for kind 2.
TEST_P(FirstLetterLayoutTest, TotalsByKindAndVatType) {
  struct Case {
    const char* document;
    int kind;
    const char* typeVat;
    const char* subtotal;
    const char* discount;
    const char* vat;
    const char* grandTotal;
    const char* words;
  };
  const std::vector<Case> cases = {
      {kTaxInvoice, 2, "0", "214.00", "", "14.98", "228.98", "< สองร้อยยี่สิบแปดบาท เก้าสิบแปดสตางค์ >"},
      {kTaxInvoice, 2, "1", "200.00", "", "14.00", "214.00", "< สองร้อยสิบสี่บาทถ้วน>"},
      {kGoodsReceivedVat, 4, "0", "1,000.00", "", "70.00", "1,070.00", "< หนึ่งพัน เจ็ดสิบบาทถ้วน>"},
      {kGoodsReceived, 3, "0", "500.00", "10.00", "", "490.00", "< สี่ร้อยเก้าสิบบาทถ้วน>"},
      {"INVN1999999", 1, "0", "0.00", "", "", "0.00", "<ศูนย์บาทถ้วน>"},
      {"INVV2999999", 2, "0", "0.00", "", "0.00", "0.00", "<ศูนย์บาทถ้วน>"},
  };
  // A VAT document ignores the document discount.
  Set("invoice", "discount", 10.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + c.typeVat);
    SetOffice("type_vat", c.typeVat);
    // The order counts: the VAT type is set first, so that the totals saved here belong to this
    // row, and the document is handed over and laid out after that.
    SaveTotals();
    HandOver(c.document, c.kind, 1);
    const auto& pages = LayOutPages();
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& page = pages.front();
    EXPECT_EQ(TextOf(page, "QRLabel56"), c.subtotal);
    EXPECT_EQ(TextOf(page, "QRLabel55"), c.discount);
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat);
    EXPECT_EQ(TextOf(page, "QRLabel53"), c.grandTotal);
    EXPECT_EQ(TextOf(page, "QRLabel23"), c.words);
  }
}

// Purchases are read from the purchase tables, with the supplier as party.
TEST_P(FirstLetterLayoutTest, AGoodsReceivedDocumentNamesItsSupplier) {
  HandOver(kGoodsReceived, 3, 2);
  const report::Page& page = LayOut();
  // The supplier's code appears in the same element that holds the customer's code on a sale.
  EXPECT_EQ(TextOf(page, "CustomerCode"), "S0001");
  EXPECT_EQ(TextOf(page, "QRLabel13"), "1 ถนนเพชรบุรี");
  EXPECT_EQ(TextOf(page, "QRLabel57"), "ORDN-3-000001");
}

// The top and bottom margins share 12.5 mm: a top of 10 leaves 2.5 at the bottom, while a top of
// 30 would leave -17.5 and is held at 0.
TEST_P(FirstLetterLayoutTest, MarginsLogoAndDatesFollowTheOfficeRow) {
  SetOffice("prn_top", 10.0);
  SetOffice("prn_left", 5.0);
  SetOffice("line4", "1");
  // Despite the name, the value "0" is the one that leaves the dates out. Both dates go, but
  // QRLabel3 still prints.
  SetOffice("hide_date", "0");
  {
    // Without the logo file the print goes on without the logo.
    const report::Page& page = LayOut();
    EXPECT_NEAR(layout->Page().TopMargin(), 10, 1e-9);
    EXPECT_NEAR(layout->Page().BottomMargin(), 2.5, 1e-9);
    EXPECT_NEAR(page.FindText("QRLabel1")->clip.top, 10 + Mm(9), 1e-6);
    EXPECT_NEAR(page.FindText("QRLabel57")->clip.left, 5 + Mm(623), 1e-6);
    EXPECT_FALSE(page.Printed("Logo"));
    // Without a logo the office name moves left to 10; with one it starts at 84 to make room for
    // the picture.
    EXPECT_NEAR(page.FindText("QRLabel20")->clip.left, 5 + Mm(10), 1e-6);
    EXPECT_FALSE(page.Printed("QRDBText3"));
    EXPECT_FALSE(page.Printed("QRDBText12"));
    EXPECT_TRUE(page.Printed("QRLabel3"));
  }
  // Written only now, because the block above needs the logo switched on while its file is absent.
  WriteLogo();
  SetOffice("prn_top", 30.0);
  {
    const report::Page& page = LayOut();
    EXPECT_TRUE(page.Printed("Logo"));
    EXPECT_NEAR(page.FindText("QRLabel20")->clip.left, 5 + Mm(84), 1e-6);
    EXPECT_NEAR(layout->Page().BottomMargin(), 0, 1e-9) << "a bottom margin never goes below 0";
  }
  // The file still exists at this point, so the switch in the office row alone has to suppress the
  // logo.
  SetOffice("line4", "0");
  EXPECT_FALSE(LayOut().Printed("Logo"));
}

TEST_P(FirstLetterLayoutTest, ADocumentPrintsWithItsOwnOfficesSettings) {
  AddOffice({{"of_no", "001"}, {"of_name", "สาขาหนึ่ง"}, {"type_vat", "1"}, {"line1", "0"}, {"prn_top", 10.0}});
  // Moves the invoices to the new office; the totals are then saved again, since that office has a
  // different VAT type.
  Set("invoice", "of_no", "001");
  SaveTotals();
  HandOver(kTaxInvoice, 2, 1);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel20"), "สาขาหนึ่ง");
  // The totals test expects 228.98 for this document under VAT type "0", so 214.00 shows that the
  // type came from office 001.
  EXPECT_EQ(TextOf(page, "QRLabel53"), "214.00") << "VAT included, as the office says";
  EXPECT_FALSE(page.Printed("QRShape10")) << "a pre-printed form";
  EXPECT_NEAR(layout->Page().TopMargin(), 10, 1e-9);
}

// The 450.00 on each page is the total of the whole document, not a subtotal of the page.
TEST_P(FirstLetterLayoutTest, ALongDocumentRepeatsHeaderAndFooterOnEveryPage) {
  HandOver(kLongSale, 1, 1);
  const auto& pages = LayOutPages<TPrnDO9>();
  ASSERT_GT(pages.size(), 1u);
  // Gathered across the pages: the count, the first and the last number together show that
  // numbering runs on over a page break instead of starting again.
  std::vector<std::string> numbers;
  for (const report::Page& page : pages) {
    EXPECT_EQ(TextOf(page, "QRLabel57"), "INVN-1-000002") << page.number;
    EXPECT_EQ(TextOf(page, "QRLabel53"), "450.00") << page.number;
    for (const std::string& number : TextsOf(page, "LineNumber")) numbers.push_back(number);
  }
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLongSaleLines));
  EXPECT_EQ(numbers.front(), "1");
  EXPECT_EQ(numbers.back(), std::to_string(kLongSaleLines));
  EXPECT_EQ(TextOf(pages.back(), "QRExpr1"), std::to_string(kLongSaleLines)) << "the quantity printed so far";
}

TEST_P(FirstLetterLayoutTest, NumberedLinesPutTheLineNumberFirstAndTheQuantityInTheFooter) {
  const report::Page& page = LayOut<TPrnDO9>();
  EXPECT_EQ(TextsOf(page, "LineNumber"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_FALSE(page.Printed("LineCode"));
  EXPECT_EQ(TextOf(page, "FirstHeading"), "ลำดับที่");
  // The total quantity of the three lines, 6, and not the number of lines.
  EXPECT_EQ(TextOf(page, "QRExpr1"), "6");
  EXPECT_NEAR(page.FindText("LineName")->clip.left, Mm(86), 1e-6);
}

// A TEST_P body runs only through an instantiation, so this line must stay for the tests above to
// run at all.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(FirstLetterLayoutTest);

}  // namespace
}  // namespace trade_print_test
