// The half-letter sales layouts laid out over the document set.

#include "trade_print/half_letter_sales_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_prn_do4s.h"
#include "trade_print/f_prn_do9s.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

class HalfLetterLayoutTest : public SalesDocumentTest {
 protected:
  // Lays out with the settings in force at the time of the call and returns the first page, after
  // checking all of them. The page belongs to `layout`, which the next call replaces.
  template <class Layout = TfprnDO9s>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      // Half of Letter: 279.4 / 2 = 139.7 mm, checked on each page so that a long document cannot
      // slip onto full-height paper.
      EXPECT_DOUBLE_EQ(page.height, 139.7);
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages.front();
  }

  // Tests go back to this object for the margins, through Page(), and for the pages after the
  // first, through Pages().
  std::unique_ptr<THalfLetterSalesLayout> layout;
};

TEST_P(HalfLetterLayoutTest, AReceiptPrintsItsOfficeCustomerLineAndOneLineOfTotals) {
  // An unregistered office: this is what lets the discount print and keeps the VAT figures off. It
  // is a global read by the layout, so it is set before LayOut.
  HaveVat = "0";
  HandOver(kDeliveryNote, 1, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "ใบเสร็จรับเงิน");
  EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVN-1-000001");
  EXPECT_EQ(TextOf(page, "Reference"), "Ref. PO-77");
  EXPECT_EQ(TextOf(page, "OfficeContact"), "Tel. 02-999-0000 Email : shop@example.com");
  // Two blanks part the address from the contact name in brackets; the test of a customer without
  // an address relies on the same pattern.
  EXPECT_EQ(TextOf(page, "CustomerLine"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110  (คุณสมชาย)");
  // The attribute follows the product name after a blank. A line without an attribute keeps that
  // blank, which is why two of the texts end in a space.
  EXPECT_EQ(TextsOf(page, "LineDescription"), (std::vector<std::string>{"ปากกา SN-0001", "สมุด ", "ยางลบ "}));
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002", "P003"}));
  EXPECT_EQ(TextOf(page, "Total"), "460.00");
  EXPECT_EQ(TextOf(page, "Discount"), "50.00");
  EXPECT_TRUE(page.Printed("DiscountCaption"));
  // 460.00 - 50.00 = 410.00, with no VAT in between.
  EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "LeftSignature"), "ผู้รับเงิน");
  EXPECT_EQ(TextOf(page, "RightSignature"), "ผู้รับของ");
  EXPECT_FALSE(page.Printed("TaxCaption"));
  EXPECT_FALSE(page.Printed("TaxRate"));
  EXPECT_FALSE(page.Printed("PercentSign"));
  // Empty, not 0.00: a registered office would print 0.00 on the same delivery note, as the next
  // test expects.
  EXPECT_EQ(TextOf(page, "Vat"), "");
}

// VAT figures follow the office's registration, whatever the kind; a
// registered office never prints the discount.
TEST_P(HalfLetterLayoutTest, VatFiguresFollowTheVatRegistration) {
  struct Case {
    const char* haveVat;
    const char* document;
    int kind;
    int paper;
    bool taxCaption, taxRate, percent, discount;
    const char* vat;
  };
  // The 14.98 is 7% of 214.00. Paper 0 keeps the rate and the amount but drops the caption and the
  // percent sign. The last row is the one that prints a discount: its office is unregistered and
  // its delivery note has one of 50.00.
  const std::vector<Case> cases = {
      {"1", kTaxInvoice, 2, 1, true, true, true, false, "14.98"},
      {"1", kTaxInvoice, 2, 0, false, true, false, false, "14.98"},
      {"1", kDeliveryNote, 1, 2, false, true, true, false, "0.00"},  // its tax caption is blank
      {"0", kTaxInvoice, 2, 2, false, false, false, false, ""},
      {"0", kDeliveryNote, 1, 1, false, false, false, true, ""},
  };
  for (const Case& c : cases) {
    HaveVat = c.haveVat;
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut();
    // Added to each check because the rows share one loop; without it a failure would not tell
    // which row it came from.
    const std::string label = std::string("HaveVat ") + c.haveVat + " kind " + std::to_string(c.kind) + "/" +
                              std::to_string(c.paper);
    EXPECT_EQ(page.Printed("TaxCaption"), c.taxCaption) << label;
    EXPECT_EQ(page.Printed("TaxRate"), c.taxRate) << label;
    EXPECT_EQ(page.Printed("PercentSign"), c.percent) << label;
    EXPECT_EQ(page.Printed("Discount"), c.discount) << label;
    EXPECT_EQ(TextOf(page, "Vat"), c.vat) << label;
  }
}

TEST_P(HalfLetterLayoutTest, TitlesAndSignaturesByKindPaperAndLanguage) {
  struct Case {
    const char* language;
    const char* customer;
    int kind;
    int paper;
    const char* title;
    const char* left;
    const char* taxCaption;
  };
  // The third row changes the customer to C0002 and expects the title of an abbreviated tax
  // invoice. The tax caption stays empty for kind 1 in both languages.
  const std::vector<Case> cases = {
      {"0", "C0001", 1, 1, "ใบส่งของชั่วคราว", "ผู้ส่งของ", ""},
      {"0", "C0001", 2, 1, "ใบส่งสินค้า/ใบกำกับภาษี", "ผู้ส่งของ", "ภาษี [VAT]"},
      {"0", "C0002", 2, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษีอย่างย่อ", "ผู้รับเงิน", "ภาษี [VAT]"},
      {"1", "C0001", 1, 2, "RECEIPT", "Delivered By", ""},
      {"1", "C0001", 2, 1, "TAX INVOICE", "Delivered By", "VAT"},
  };
  for (const Case& c : cases) {
    Language = c.language;
    // Set anew for each row, so that C0002 from the third row does not carry over into the rows
    // after it.
    Set("invoice", "cust_no", c.customer);
    HandOver(c.kind == 1 ? kDeliveryNote : kTaxInvoice, c.kind, c.paper);
    const report::Page& page = LayOut();
    const std::string label = std::string(c.language) + " " + std::to_string(c.kind) + "/" + std::to_string(c.paper);
    EXPECT_EQ(TextOf(page, "Title"), c.title) << label;
    EXPECT_EQ(TextOf(page, "LeftSignature"), c.left) << label;
    EXPECT_EQ(TextOf(page, "TaxCaption"), c.taxCaption) << label;
  }
  // The loop has left C0001 on the invoices. This part covers the captions of the other layout,
  // TfprnDO4s, in English.
  Language = "1";
  HandOver(kTaxInvoice, 2, 1);
  const report::Page& page = LayOut<TfprnDO4s>();
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "No");
  EXPECT_EQ(TextOf(page, "CustomerTaxIdCaption"), "Tax ID.");
  EXPECT_EQ(TextOf(page, "GrandTotalCaption"), "Grand Total");
  // Looks just for the currency word, so the exact English wording of the amount is not fixed
  // here.
  EXPECT_NE(TextOf(page, "AmountInWords").find("Baht"), std::string::npos);
}

// Paper 0 drops the title and the signatures along with rules and captions. The pre-printed form,
// line1 "0", drops rules and captions but keeps title and signatures. In both, the tax rate prints
// without its percent sign.
TEST_P(HalfLetterLayoutTest, TheDocumentSetAndThePreprintedFormLeaveOutTheFrame) {
  HandOver(kTaxInvoice, 2, 0);
  {
    const report::Page& page = LayOut();
    for (const char* hidden : {"Title", "OfficeRule", "NumberCaption", "CustomerNameCaption", "NameHeading",
                               "TotalCaption", "PercentSign", "LeftSignature", "RightSignatureLine"}) {
      EXPECT_FALSE(page.Printed(hidden)) << hidden;
    }
    for (const char* shown : {"OfficeName", "OfficeTaxId", "DocumentNumber", "GrandTotal", "TaxRate"}) {
      EXPECT_TRUE(page.Printed(shown)) << shown;
    }
  }
  // Changed after the first block, so that block shows the effect of paper 0 without the form
  // setting.
  SetOffice("line1", "0");
  HandOver(kTaxInvoice, 2, 2);
  const report::Page& page = LayOut();
  for (const char* hidden : {"OfficeRule", "FooterRule", "DateCaption", "TermCaption", "AmountHeading",
                             "GrandTotalCaption", "TaxCaption", "PercentSign", "LeftSignatureLine"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* shown : {"Title", "OfficeName", "LeftSignature", "RightSignature", "TaxRate", "Vat"}) {
    EXPECT_TRUE(page.Printed(shown)) << shown;
  }
}

// Top and bottom margins share 22 mm here: a top of 5 leaves 17, and a top of 25 would leave -3,
// which is held at 0.
TEST_P(HalfLetterLayoutTest, MarginsLogoAndDates) {
  SetOffice("prn_top", 25.0);
  SetOffice("line4", "1");
  // The value "0" leaves out both the document date and the due date.
  SetOffice("hide_date", "0");
  const report::Page& page = LayOut();
  EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), 0.0) << "never below 0";
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 25.0);
  EXPECT_FALSE(page.Printed("Logo")) << "no logo file: the page prints without it";
  EXPECT_NEAR(page.FindText("OfficeName")->clip.left, report::PixelsToMm(11), 1e-9);
  EXPECT_FALSE(page.Printed("DocumentDate"));
  EXPECT_FALSE(page.Printed("DueDate"));

  SetOffice("prn_top", 5.0);
  // The file is created after the first layout, which had to meet a logo switched on with nothing
  // to load.
  WriteLogo();
  const report::Page& withLogo = LayOut();
  EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), 17.0);
  EXPECT_TRUE(withLogo.Printed("Logo"));
  // The address starts at 63 pixels beside the logo, against 11 for the office name when there is
  // none.
  EXPECT_NEAR(withLogo.FindText("OfficeAddress")->clip.left, report::PixelsToMm(63), 1e-9);
}

TEST_P(HalfLetterLayoutTest, ACustomerWithoutAddressOrAttentionNamePrintsEmptyBrackets) {
  Set("invoice", "cust_no", "C0002");
  // The blanks and the brackets are fixed parts of the line and remain when the texts around them
  // are empty.
  EXPECT_EQ(TextOf(LayOut(), "CustomerLine"), "  ()");
}

TEST_P(HalfLetterLayoutTest, ALongSaleRunsOverPagesWithNumberedLines) {
  HandOver(kLongSale, 1, 1);
  // Called for its checks and for filling `layout`; the returned first page is not needed, as the
  // loop below takes all pages from Pages().
  LayOut<TfprnDO4s>();
  const auto& pages = layout->Pages();
  ASSERT_GT(pages.size(), 2u);
  std::vector<std::string> numbers;
  for (const report::Page& page : pages) {
    EXPECT_EQ(TextOf(page, "GrandTotal"), "450.00") << page.number;
    EXPECT_TRUE(page.Printed("OfficeName")) << page.number;
    for (const std::string& number : TextsOf(page, "LineNumber")) numbers.push_back(number);
  }
  // Together with the last number this shows that no line is lost or printed twice where a page
  // ends.
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLongSaleLines));
  EXPECT_EQ(numbers.back(), std::to_string(kLongSaleLines));
}

// Needed for the TEST_P bodies above to run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HalfLetterLayoutTest);

}  // namespace
}  // namespace trade_print_test
