// The bilingual Letter layouts of the first family (TPrnDO2, TPrnDO1) laid
// out over the document set.

#include "trade_print/bilingual_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/units.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/prn_do1.h"
#include "trade_print/prn_do2.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Lays one stored document out as a Letter page and compares the printed texts, by name, with what
// the document must show. A test sets office options if it needs them, calls HandOver with the
// document number, kind and paper, and then LayOut; options set after LayOut would not reach the
// prepared pages. The kind and the paper together choose titles, tax figures, signatures and the
// payment block, and paper 0 leaves most captions and rules out.
class BilingualLayoutTest : public SalesDocumentTest {
 protected:
  template <class Layout = TPrnDO2>
  const std::vector<report::Page>& LayOutPages() {
    // The assignment destroys the layout of the previous call, so a page reference taken from an
    // earlier LayOut must not be read after this point.
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    // The clipping check runs here, on every page, so a test that looks only at a few texts still
    // fails when another text is cut or leaves the paper.
    for (const report::Page& page : pages) {
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages;
  }
  // Only the first page comes back. A test about page breaks has to call LayOutPages instead.
  template <class Layout = TPrnDO2>
  const report::Page& LayOut() {
    return LayOutPages<Layout>().front();
  }

  // Held by the fixture rather than by LayOutPages, because the pages are returned by reference
  // and are read after that function has ended. The base type lets one member serve both layouts.
  std::unique_ptr<TBilingualLayout> layout;
};

TEST_P(BilingualLayoutTest, AReceiptPrintsItsBoxesLinesAndTotals) {
  HandOver(kDeliveryNote, 1, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel1"), "ใบเสร็จรับเงิน");
  EXPECT_EQ(TextOf(page, "QRLabel27"), "RECEIPT");
  EXPECT_EQ(TextOf(page, "QRDBText1"), "INVN1000001") << "the number as stored";
  EXPECT_EQ(TextOf(page, "QRLabel4"), "ลูกค้า");
  EXPECT_EQ(TextOf(page, "QRLabel31"), "CUSTOMER  NAME");
  EXPECT_EQ(TextOf(page, "QRLabel13"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "Reference"), "PO-77");
  EXPECT_EQ(TextOf(page, "SaleNo"), "S01");
  // The name is joined to the serial number by a space, so lines without a serial number keep the
  // trailing space.
  EXPECT_EQ(TextsOf(page, "QRLabel65"), (std::vector<std::string>{"ปากกา SN-0001", "สมุด ", "ยางลบ "}));
  // The three totals belong together: 460.00 of lines less the 50.00 discount leaves 410.00, which
  // is both the net and the grand total because this receipt adds no VAT.
  EXPECT_EQ(TextOf(page, "QRLabel56"), "460.00");
  EXPECT_EQ(TextOf(page, "QRLabel55"), "50.00");
  EXPECT_EQ(TextOf(page, "QRLabel60"), "410.00");
  EXPECT_EQ(TextOf(page, "QRLabel53"), "410.00");
  EXPECT_EQ(TextOf(page, "QRLabel23"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "QRLabel48"), "ข้าพเจ้าได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว");
  // Kind 1: no tax captions, rate or VAT amount.
  for (const char* hidden : {"QRLabel18", "QRLabel42", "QRLabel29", "QRDBText13", "QRLabel54"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  EXPECT_EQ(TextOf(page, "QRLabel45"), "COLLECTION");
  EXPECT_TRUE(page.Printed("QRLabel66")) << "the payment block prints on a receipt";

  // Quantity, unit, then the name; the design's left margin replaced by PRN_LEFT.
  EXPECT_NEAR(page.FindText("LineQty")->clip.left, Mm(141), 1e-6);
  // Mm turns the design's pixels into millimetres, the unit of the page, so the expected positions
  // can be given as design pixels.
  EXPECT_NEAR(page.FindText("QRLabel65")->clip.left, Mm(263), 1e-6);
  EXPECT_NEAR(page.FindText("QRLabel20")->clip.left, Mm(39), 1e-6);
}

// The rows change kind and paper so that each effect shows by itself. For the same tax invoice,
// paper 2 instead of 1 changes the titles and adds the collector's signature and the payment
// block, while the VAT stays.
TEST_P(BilingualLayoutTest, KindAndPaperChooseTitlesTaxFiguresSignaturesAndPayment) {
  struct Case {
    const char* document;
    int kind;
    int paper;
    const char* title;
    const char* english;
    bool vat;
    std::vector<bool> places;  // sender, collector, receiver
    bool payment;
  };
  // The last row is the odd one: paper 0 with kind 1 keeps its title but has no English title and
  // no signatures, and it prints the VAT figure although the document charges none.
  const std::vector<Case> cases = {
      {kDeliveryNote, 1, 1, "ใบส่งของชั่วคราว", "TEMP DELIVERY ORDER", false, {1, 0, 1}, false},
      {kTaxInvoice, 2, 1, "ใบส่งสินค้าและใบกำกับภาษี", "TAX INVOICE", true, {1, 0, 1}, false},
      {kTaxInvoice, 2, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษี", "RECEIPT/TAX INVOICE", true, {1, 1, 1}, true},
      {kDeliveryNote, 1, 0, "ใบส่งของชั่วคราว", "", true, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + std::to_string(c.kind) + "/" + std::to_string(c.paper));
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut<TPrnDO1>();
    EXPECT_EQ(TextOf(page, "QRLabel1"), c.title);
    EXPECT_EQ(TextOf(page, "QRLabel27"), c.english);
    EXPECT_EQ(page.Printed("QRDBText13"), c.vat);
    EXPECT_EQ(page.Printed("QRLabel54"), c.vat);
    // A text that did not print reads as an empty string. The tax invoice's 14.98 is 7 % of its
    // 214.00, and the kind 1 document that still prints the field shows 0.00.
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat ? (c.kind == 2 ? "14.98" : "0.00") : "");
    EXPECT_EQ((std::vector<bool>{page.Printed("QRLabel24"), page.Printed("CollectorCaption"),
                                 page.Printed("QRLabel25")}),
              c.places);
    EXPECT_EQ(page.Printed("QRLabel66"), c.payment);
  }
}

TEST_P(BilingualLayoutTest, ADocumentSetKeepsItsTitlesAndValuesOnly) {
  HandOver(kTaxInvoice, 2, 0);
  const report::Page& page = LayOut();
  EXPECT_FALSE(page.Printed("QRLabel1")) << "the titles of a kind-2 document set are empty";
  for (const char* hidden : {"QRShape10", "QRShape8", "QRShape1", "QRShape7", "QRLabel2", "QRLabel4", "QRLabel39",
                             "Heading1", "EnglishHeading1", "QRLabel28", "QRLabel29", "QRShape15", "QRLabel24",
                             "QRLabel25", "QRLabel48", "QRLabel66"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* printed : {"QRLabel20", "QRLabel30", "QRDBText1", "CustomerName", "QRDBText13", "QRLabel54",
                              "QRLabel53", "QRLabel23", "LineCode"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
}

// With line1 set to 0 the form already carries boxes and headings, so they must not print again,
// yet the titles, the receiver's signature and the values still do. This differs from paper 0,
// which drops the receiver as well.
TEST_P(BilingualLayoutTest, APrePrintedFormPrintsTheReceiverTheRemarkAndTheValues) {
  SetOffice("line1", "0");
  HandOver(kTaxInvoice, 2, 2);
  const report::Page& page = LayOut();
  for (const char* hidden : {"QRShape10", "QRShape14", "QRShape15", "QRShape5", "QRLabel2", "QRLabel4", "QRLabel42",
                             "Heading2", "QRLabel19"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* printed : {"QRLabel1", "QRLabel27", "QRLabel20", "QRLabel25", "QRLabel47", "QRLabel48",
                              "QRLabel53"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
}

// A number that matches no document still gives one page. The number field stays off, while the
// totals and the amount in words are printed as zero rather than left blank.
TEST_P(BilingualLayoutTest, AMissingDocumentPrintsNoNumberAndZeroTotals) {
  HandOver("INVN1999999", 1, 1);
  const auto& pages = LayOutPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages.front().Printed("QRDBText1"));
  EXPECT_EQ(TextOf(pages.front(), "QRLabel53"), "0.00");
  EXPECT_EQ(TextOf(pages.front(), "QRLabel55"), "0.00");
  EXPECT_EQ(TextOf(pages.front(), "QRLabel23"), "<ศูนย์บาทถ้วน>");
}

TEST_P(BilingualLayoutTest, CountedLinesRunOnAcrossPages) {
  HandOver(kLongSale, 1, 1);
  const auto& pages = LayOutPages<TPrnDO1>();
  // An assertion that ends the test, because pages[1] is read next and does not exist when the
  // sale fits on one page.
  ASSERT_GT(pages.size(), 1u);
  // The first number on the second page follows the count of the first page: after 20 printed
  // lines it would have to be 21, so a restart at 1 fails.
  EXPECT_EQ(TextsOf(pages[1], "LineNumber").front(),
            std::to_string(TextsOf(pages[0], "LineNumber").size() + 1));
}

// Tests written with TEST_P run only for a suite that is instantiated, so without this line the
// cases above would not be executed against a database.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BilingualLayoutTest);

}  // namespace
}  // namespace trade_print_test
