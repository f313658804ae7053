// The Letter sales layouts laid out over the document set.

#include "trade_print/sales_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Holds the layout through its base class, so that a test can still ask it for margins and for the
// remaining pages after LayOut has returned the first one.
class SalesLayoutTest : public SalesDocumentTest {
 protected:
  // Builds a new layout from the current globals and tables, so changes to settings, rows or the
  // hand-off must come before the call. It also destroys the previous layout, and page references
  // taken from that one end with it.
  template <class Layout = TfPrnDO8>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages.front();
  }

  std::unique_ptr<TSalesLayout> layout;
};

// Uses the hand-off left by SetUp: the delivery note, kind 1, on paper 1.
TEST_P(SalesLayoutTest, ADeliveryNotePrintsItsOfficeCustomerLinesAndTotals) {
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "ใบส่งของ");
  EXPECT_EQ(TextOf(page, "SubTitle"), "DELIVERY ORDER");
  // The stored number INVN1000001 is printed in three parts: the four letters, the series digit
  // and the six-digit running number.
  EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVN-1-000001");
  EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านค้าดี จำกัด");
  // The address is trimmed, and the empty second part leaves two blanks in a row. In the contact
  // line below, the empty fax number disappears together with its label.
  EXPECT_EQ(TextOf(page, "OfficeAddress"), "99 ถนนพระราม 4  กรุงเทพฯ 10500 ");
  EXPECT_EQ(TextOf(page, "OfficeContact"), " Tel. 02-999-0000 Email : shop@example.com");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี  0105550001234");
  EXPECT_EQ(TextOf(page, "CustomerCode"), "C0001");
  EXPECT_EQ(TextOf(page, "AttentionName"), "คุณสมชาย");
  EXPECT_EQ(TextOf(page, "CustomerTaxId"), "3100500123456");
  EXPECT_EQ(TextOf(page, "CustomerAddress1"), "12 ถนนสุขุมวิท แขวงคลองเตย");
  EXPECT_EQ(TextOf(page, "CustomerAddress2"), " กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "DocumentDate"), "05/03/2567");
  EXPECT_EQ(TextOf(page, "DueDate"), "04/04/2567");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002", "P003"}));
  EXPECT_EQ(TextsOf(page, "LineAmount"), (std::vector<std::string>{"180.00", "250.00", "30.00"}));
  EXPECT_EQ(TextsOf(page, "LinePrice"), (std::vector<std::string>{"100.00", "250.00", "10.00"}));
  EXPECT_EQ(TextOf(page, "Total"), "460.00");
  EXPECT_EQ(TextOf(page, "Discount"), "50.00");
  EXPECT_EQ(TextOf(page, "AfterDiscount"), "410.00");
  // A document without VAT prints an empty field here, not 0.00, and the rate and its percent sign
  // are missing altogether.
  EXPECT_EQ(TextOf(page, "Vat"), "");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_FALSE(page.Printed("TaxRate"));
  EXPECT_FALSE(page.Printed("PercentSign"));
}

// Titles, statement, signatures, payment box and the tax figures by kind,
// paper and the customer's attention name and tax id.
TEST_P(SalesLayoutTest, KindAndPaperChooseTitlesSignaturesAndPayment) {
  // The receiver flag stands for the manager's signature too, as the two appear together in these
  // cases. The collector has a flag of its own because that signature depends on the paper.
  struct Case {
    const char* document;
    int kind;
    int paper;
    const char* customer;
    const char* title;
    const char* subTitle;
    bool statement, receiver, collector, payment, taxRate, percent;
  };
  // Paper 2 adds the collector's signature and the payment box. C0002, whose cust_attn is empty,
  // turns the Thai tax invoice titles into their short form. On paper 0 the tax invoice loses its
  // titles and signatures, yet the rate still prints, without the percent sign.
  const std::vector<Case> cases = {
      {kDeliveryNote, 1, 1, "C0001", "ใบส่งของ", "DELIVERY ORDER", true, true, false, false, false, false},
      {kDeliveryNote, 1, 2, "C0001", "ใบเสร็จรับเงิน", "RECEIPT", true, true, true, true, false, false},
      {kTaxInvoice, 2, 1, "C0001", "ใบส่งสินค้า/ใบกำกับภาษี", "TAX INVOICE", true, true, false, false, true, true},
      {kTaxInvoice, 2, 1, "C0002", "ใบส่งสินค้า/ใบกำกับภาษีอย่างย่อ", "TAX INVOICE", true, true, false, false, true,
       true},
      {kTaxInvoice, 2, 2, "C0001", "ใบเสร็จรับเงิน/ใบกำกับภาษี", "RECEIPT/TAX INVOICE", true, true, true, true, true,
       true},
      {kTaxInvoice, 2, 2, "C0002", "ใบเสร็จรับเงิน/ใบกำกับภาษีอย่างย่อ", "RECEIPT/TAX INVOICE", true, true, true, true,
       true, true},
      {kTaxInvoice, 2, 0, "C0001", "", "", false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // Only cust_no changes while the header keeps its cust_name, so a different title comes from
    // the customer's own row. The change must be stored before LayOut reads it.
    Set("invoice", "cust_no", c.customer);
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut();
    const std::string label = std::to_string(c.kind) + "/" + std::to_string(c.paper) + " " + c.customer;
    EXPECT_EQ(TextOf(page, "Title"), c.title) << label;
    EXPECT_EQ(TextOf(page, "SubTitle"), c.subTitle) << label;
    EXPECT_EQ(page.Printed("Statement"), c.statement) << label;
    EXPECT_EQ(page.Printed("ReceiverSignature"), c.receiver) << label;
    EXPECT_EQ(page.Printed("ManagerSignature"), c.receiver) << label;
    EXPECT_EQ(page.Printed("CollectorSignature"), c.collector) << label;
    EXPECT_EQ(page.Printed("CashChoice"), c.payment) << label;
    EXPECT_EQ(page.Printed("TaxRate"), c.taxRate) << label;
    EXPECT_EQ(page.Printed("PercentSign"), c.percent) << label;
  }
}

// On paper 0 this kind still prints the statement, the collector's signature and the payment box,
// while the tax invoice on the same paper drops them.
TEST_P(SalesLayoutTest, ADeliveryNoteSetKeepsTheDesignTexts) {
  HandOver(kDeliveryNote, 1, 0);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Statement"), "** ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องแล้ว");
  EXPECT_TRUE(page.Printed("CollectorSignature"));
  EXPECT_TRUE(page.Printed("CashChoice"));
  for (const char* hidden : {"Title", "PartyBox", "HeadingBox", "NumberCaption", "CustomerNameCaption",
                             "NameHeading", "TotalCaption", "ReceiverSignatureLine", "WordsBox"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* shown : {"OfficeName", "OfficeTaxId", "DocumentNumber", "CustomerName", "GrandTotal"}) {
    EXPECT_TRUE(page.Printed(shown)) << shown;
  }
}

TEST_P(SalesLayoutTest, VatFollowsTheOfficeVatType) {
  HandOver(kTaxInvoice, 2, 1);
  for (const TaxInvoiceVat& c : kTaxInvoiceVat) {
    SetOffice("type_vat", c.typeVat);
    // The header still holds totals computed under the previous type_vat, so they are saved again
    // before the layout is prepared.
    SaveTotals();
    const report::Page& page = LayOut();
    // With type 0, 7 percent of 214.00 is added: 214.00 + 14.98 = 228.98. With type 1 the VAT is
    // already inside: 214.00 x 7 / 107 = 14.00, which leaves 200.00 as the total.
    EXPECT_EQ(TextOf(page, "Total"), c.total) << c.typeVat;
    EXPECT_EQ(TextOf(page, "AfterDiscount"), c.total) << c.typeVat;
    EXPECT_EQ(TextOf(page, "Vat"), c.vat) << c.typeVat;
    EXPECT_EQ(TextOf(page, "GrandTotal"), c.grandTotal) << c.typeVat;
    EXPECT_EQ(TextOf(page, "Discount"), "") << c.typeVat;
    EXPECT_EQ(TextOf(page, "TaxRate"), "7") << c.typeVat;
  }
}

TEST_P(SalesLayoutTest, EnglishCaptionsTitlesAndWords) {
  Language = "1";
  HandOver(kTaxInvoice, 2, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "RECEIPT/TAX INVOICE");
  // In English the main title already has the words that the Thai print puts in the subtitle, and
  // the subtitle stays empty.
  EXPECT_EQ(TextOf(page, "SubTitle"), "");
  EXPECT_EQ(TextOf(page, "NumberCaption"), "No.");
  EXPECT_EQ(TextOf(page, "CustomerTaxIdCaption"), "Tax ID.");
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "Code");
  EXPECT_EQ(TextOf(page, "GrandTotalCaption"), "Grand Total");
  EXPECT_EQ(TextOf(page, "CollectorSignature"), "Collector");
  EXPECT_EQ(TextOf(page, "Statement"), "** Received above goods in good order and condition");
  EXPECT_EQ(TextOf(page, "CashChoice"), "() Cash");
  EXPECT_FALSE(page.Printed("ChequeNote"));
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "Tax Id.  0105550001234");
  EXPECT_EQ(TextOf(page, "AmountInWords").substr(0, 1), "<");
  EXPECT_NE(TextOf(page, "AmountInWords").find("Baht"), std::string::npos);
}

// Calls Prepare twice on one object instead of using LayOut, which would build a new layout and so
// could not show anything carried over from the first run.
TEST_P(SalesLayoutTest, EachGenerationStartsFromTheDesign) {
  // The same layout previewed in English as a document set, then printed in
  // Thai as a receipt, must not keep what the first run switched off.
  layout = std::make_unique<TfPrnDO8>(nullptr);
  Language = "1";
  HandOver(kTaxInvoice, 2, 0);
  layout->Prepare();
  Language = "0";
  HandOver(kDeliveryNote, 1, 2);
  const report::Page& page = layout->Prepare().front();
  EXPECT_EQ(TextOf(page, "Title"), "ใบเสร็จรับเงิน");
  EXPECT_EQ(TextOf(page, "NumberCaption"), "เลขที่");
  // Paper 0 switches off PartyBox and ReceiverSignatureLine, and English switches off ChequeNote.
  // Both happened in the first run, so their return shows that the design state was restored.
  EXPECT_TRUE(page.Printed("PartyBox"));
  EXPECT_TRUE(page.Printed("ChequeNote"));
  EXPECT_TRUE(page.Printed("ReceiverSignatureLine"));
  EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
}

// With line1 at 0, frames, rules and captions are left to the form. Unlike paper 0, this setting
// keeps the titles, the statement and the signature texts.
TEST_P(SalesLayoutTest, ThePreprintedFormPrintsOnlyTheData) {
  SetOffice("line1", "0");
  HandOver(kTaxInvoice, 2, 2);
  const report::Page& page = LayOut();
  for (const char* hidden : {"PartyBox", "PartyDivider", "HeadingBox", "FooterRule", "WordsBox", "DateCaption",
                             "CustomerCodeCaption", "AmountHeading", "TotalCaption", "TaxCaption", "PercentSign",
                             "ReceiverSignatureLine", "ManagerSignatureLine"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* shown : {"Title", "SubTitle", "OfficeName", "DocumentNumber", "CustomerName", "Total",
                            "TaxRate", "GrandTotal", "ReceiverSignature", "Statement", "CashChoice"}) {
    EXPECT_TRUE(page.Printed(shown)) << shown;
  }
}

TEST_P(SalesLayoutTest, EachDocumentPrintsWithTheSettingsOfItsOwnOffice) {
  Insert("keldasys", {{"of_id", 2}, {"of_no", "001"}, {"of_name", "สาขาเชียงใหม่"}, {"of_taxid", "0105550009999"},
                      {"line1", "0"}, {"line4", "0"}, {"type_vat", "1"}, {"hide_date", "0"}, {"prn_top", 4.0},
                      {"prn_left", 2.0}, {"view1", "0"}});
  Set("invoice", "of_no", "001");
  // Must follow both changes above: the VAT type is found through the document's of_no, and office
  // 001 counts VAT as included, so the grand total becomes 214.00 and not 228.98.
  SaveTotals();
  HandOver(kTaxInvoice, 2, 1);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "OfficeName"), "สาขาเชียงใหม่");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "214.00") << "VAT included, as that office says";
  // The missing frame comes from this office's line1 and the missing date from its hide_date, both
  // 0; the first office would print the two.
  EXPECT_FALSE(page.Printed("PartyBox"));
  EXPECT_FALSE(page.Printed("DocumentDate"));
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 4.0);
  EXPECT_DOUBLE_EQ(layout->Page().LeftMargin(), 2.0);

  // An office number without a settings row falls back to the first row.
  Set("invoice", "of_no", "999");
  EXPECT_EQ(TextOf(LayOut(), "OfficeName"), "ร้านค้าดี จำกัด");
}

TEST_P(SalesLayoutTest, MarginsMoveThePrintDownAndNeverGoNegative) {
  struct Case {
    double top;
    double bottom;
  };
  // Up to 12.5 the two margins share a fixed sum: a top of 5.0 leaves 7.5 at the bottom, and 12.5
  // leaves 0. A top of 30.0 would give a negative margin, so the bottom stops at 0.
  for (const Case& c : {Case{5.0, 7.5}, Case{12.5, 0.0}, Case{30.0, 0.0}}) {
    SetOffice("prn_top", c.top);
    SetOffice("prn_left", 3.0);
    const report::Page& page = LayOut();
    EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), c.top);
    EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), c.bottom) << c.top;
    EXPECT_DOUBLE_EQ(layout->Page().LeftMargin(), 3.0);
    // The title sits 4 pixels below the top margin, so its position proves that the margin moves
    // the print itself and is not merely stored.
    EXPECT_NEAR(page.FindText("Title")->clip.top, c.top + report::PixelsToMm(4), 1e-9);
  }
}

TEST_P(SalesLayoutTest, TheLogoIsReadOnlyWhenShownAndAMissingOneNeverStopsThePrint) {
  SetOffice("line4", "1");
  {
    // The logo is switched on but no file exists yet. The office name then keeps its place at 10
    // pixels, and no gap is left for a picture.
    const report::Page& page = LayOut();
    EXPECT_FALSE(page.Printed("Logo"));
    EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
    EXPECT_NEAR(page.FindText("OfficeName")->clip.left, report::PixelsToMm(10), 1e-9);
  }
  // With the file present the office name moves right to 84 pixels. The braces end each page
  // reference before the next LayOut destroys the layout it belongs to.
  WriteLogo();
  {
    const report::Page& page = LayOut();
    EXPECT_TRUE(page.Printed("Logo"));
    EXPECT_NEAR(page.FindText("OfficeName")->clip.left, report::PixelsToMm(84), 1e-9);
  }
  // The file stays in place, so only the setting can remove the logo here and move the name back.
  SetOffice("line4", "0");
  const report::Page& page = LayOut();
  EXPECT_FALSE(page.Printed("Logo"));
  EXPECT_NEAR(page.FindText("OfficeName")->clip.left, report::PixelsToMm(10), 1e-9);
}

TEST_P(SalesLayoutTest, DatesPrintUnlessTheOfficeHidesThem) {
  SetOffice("hide_date", "0");
  const report::Page& page = LayOut();
  EXPECT_FALSE(page.Printed("DocumentDate"));
  EXPECT_FALSE(page.Printed("DueDate"));
  // The setting affects the date values only; their captions still print.
  EXPECT_TRUE(page.Printed("DateCaption"));
}

TEST_P(SalesLayoutTest, LotRowsPrintOnlyUnderALineWithASecondAttribute) {
  const report::Page& page = LayOut();
  // The second line has the lot LOT-B but no second attribute, so its lot is not printed either.
  EXPECT_EQ(TextsOf(page, "LineAttrib"), (std::vector<std::string>{"LOT-A"}));
  EXPECT_EQ(TextsOf(page, "LineAttrib2"), (std::vector<std::string>{"SN-0001"}));
  const auto names = page.TextsOf("LineName");
  // This has to be an ASSERT, since the lines below index three names and would read past the end
  // of a shorter list.
  ASSERT_EQ(names.size(), 3u);
  // The first line takes 64 pixels and the second 20, so the lot part adds 44 pixels, and a line
  // without it leaves no blank space.
  EXPECT_NEAR(names[1]->clip.top - names[0]->clip.top, report::PixelsToMm(64), 1e-6);
  EXPECT_NEAR(names[2]->clip.top - names[1]->clip.top, report::PixelsToMm(20), 1e-6);
}

TEST_P(SalesLayoutTest, PurchaseDocumentsAreReadFromThePurchaseTables) {
  struct Case {
    const char* document;
    int kind;
    const char* total;
    const char* grandTotal;
  };
  // Kind 3 deducts the discount, 500.00 - 10.00 = 490.00. Kind 4 adds 7 percent VAT, 1,000.00 +
  // 70.00 = 1,070.00.
  for (const Case& c : {Case{kGoodsReceived, 3, "500.00", "490.00"}, Case{kGoodsReceivedVat, 4, "1,000.00", "1,070.00"}}) {
    HandOver(c.document, c.kind, 2);
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "Total"), c.total) << c.kind;
    EXPECT_EQ(TextOf(page, "GrandTotal"), c.grandTotal) << c.kind;
    EXPECT_EQ(TextOf(page, "CustomerAddress1"), "1 ถนนเพชรบุรี") << "the supplier's address";
  }
}

TEST_P(SalesLayoutTest, AnUnknownNumberPrintsTheOfficeAndZeroTotals) {
  // No header has this number, so there is neither a customer nor an office to follow. The layout
  // must still produce a page, with a zero grand total in figures and in words.
  HandOver("INVN1999999", 1, 1);
  const report::Page& page = LayOut();
  EXPECT_TRUE(page.Printed("OfficeName"));
  EXPECT_EQ(TextOf(page, "CustomerName"), "");
  EXPECT_FALSE(page.Printed("LineCode"));
  EXPECT_EQ(TextOf(page, "GrandTotal"), "0.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "<ศูนย์บาทถ้วน>");
}

TEST_P(SalesLayoutTest, ALongSaleRepeatsHeaderAndFooterOnEveryPageAndNumbersItsLines) {
  HandOver(kLongSale, 1, 1);
  LayOut<TfPrnDO9>();
  // LayOut returns only the first page, so the full list is taken from the layout, which stays
  // alive in the fixture.
  const auto& pages = layout->Pages();
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> numbers;
  for (const report::Page& page : pages) {
    EXPECT_EQ(TextOf(page, "Title"), "ใบส่งของ") << page.number;
    EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVN-1-000002") << page.number;
    // The footer shows the total of the whole sale, 45 x 10.00 = 450.00, on each page and not a
    // running sum.
    EXPECT_EQ(TextOf(page, "GrandTotal"), "450.00") << page.number;
    EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "ลำดับ") << page.number;
    EXPECT_FALSE(page.Printed("LineCode"));
    // Collecting the numbers over all pages shows that counting continues across a page break: the
    // list must hold 45 entries, from 1 to 45.
    for (const std::string& number : TextsOf(page, "LineNumber")) numbers.push_back(number);
  }
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLongSaleLines));
  EXPECT_EQ(numbers.front(), "1");
  EXPECT_EQ(numbers.back(), std::to_string(kLongSaleLines));
}

TEST_P(SalesLayoutTest, TheLargeTypeLayoutHasNoCustomerTaxIdAndAlwaysTheFullTitle) {
  // C0002 gets the short-form title in the default layout, so the full title below shows that this
  // layout does not make that distinction.
  Set("invoice", "cust_no", "C0002");
  HandOver(kTaxInvoice, 2, 1);
  const report::Page& page = LayOut<TfPrnDO8b>();
  EXPECT_EQ(TextOf(page, "Title"), "ใบส่งสินค้า/ใบกำกับภาษี");
  EXPECT_FALSE(page.Printed("CustomerTaxId"));
  EXPECT_FALSE(page.Printed("CustomerTaxIdCaption"));
  EXPECT_FALSE(page.Printed("AttentionName"));
  // The size is copied out first because the LayOut call in the next line replaces the layout and
  // ends the page reference.
  const double largeSize = page.FindText("LineName")->font.size;
  EXPECT_GT(largeSize, LayOut().FindText("LineName")->font.size) << "values in 14 pt against 12 pt";
}

// TEST_P only defines patterns; they become runnable tests through this instantiation, so it has
// to stay with the suite.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SalesLayoutTest);

}  // namespace
}  // namespace trade_print_test
