// The rental quotation and booking slips laid out over real lines: their
// lines and references, totals by VAT registration and print style, the
// booking's entry date, and pages with their numbers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Lays out quotation and booking slips from offer lines and checks their lines, totals, dates and
// paging. SetUp sets the global document numbers that select what is printed. Each test adds lines
// to tmp_rent for a quotation or tmp_book for a booking, adjusts settings, and then calls LayOut
// with the matching slip type. The fixture owns the slip, so its pages can be read until the next
// LayOut.
class OfferSlipTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    // These numbers must equal the v_bill of the lines to print. Tests that give no v_bill rely on
    // AddOfferLine filling in the matching one.
    QuotationNo = "TRNN1000001";
    BookingNo = "BOKN1000001";
  }

  // Returns all pages, unlike a single-page helper, so that tests can check page breaks. The
  // reference ends with the slip that a later call replaces.
  template <class Slip>
  const std::vector<report::Page>& LayOut() {
    slip = std::make_unique<Slip>(nullptr);
    return slip->Prepare();
  }

  std::unique_ptr<TOfferSlipLayout> slip;
};

TEST_P(OfferSlipTest, PrintsTheQuotationLinesWithTheirReferencesAndTotals) {
  SetOffice("have_vat", "1");
  AddOfferLine("tmp_rent", {{"v_code", "P001"}, {"attrib2", "สัญญา 12"}, {"earn", 500.0}, {"total", 1000.0},
                            {"tax", 70.0}, {"grand_total", 1070.0}});
  AddOfferLine("tmp_rent", {{"v_code", "P002"}, {"earn", 0.0}, {"total", 500.0}, {"tax", 35.0},
                            {"grand_total", 535.0}});
  // This line belongs to another quotation. It must neither appear among the codes nor add to the
  // totals.
  AddOfferLine("tmp_rent", {{"v_bill", "TRNN1000002"}, {"v_code", "P009"}});
  const std::vector<report::Page>& pages = LayOut<TPrnTrent3>();
  ASSERT_EQ(pages.size(), 1u);
  const report::Page& page = pages.front();
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  // Only P001 was given an attrib2, so only one reference is printed and P002 leaves no empty
  // entry.
  EXPECT_EQ(TextsOf(page, "LineReference"), (std::vector<std::string>{"สัญญา 12"}));
  // The line with a reference takes two rows: the next line starts below it.
  const auto names = page.TextsOf("LineName");
  // The size is asserted first because the checks below index names[0] and names[1].
  ASSERT_EQ(names.size(), 2u);
  // A larger y is lower on the page, so the order from the top is first name, its reference,
  // second name.
  EXPECT_GT(page.FindText("LineReference")->y, names[0]->y);
  EXPECT_GT(names[1]->y, page.FindText("LineReference")->y);
  EXPECT_EQ(TextsOf(page, "LineDeposit"), (std::vector<std::string>{"500.00", "0.00"}));
  // The totals build on each other: 1,000 + 500 rent is 1,500, 70 + 35 VAT is 105, together 1,605,
  // and the 500 deposit brings the grand total to 2,105.
  EXPECT_EQ(TextOf(page, "RentValue"), "1,500.00");
  EXPECT_EQ(TextOf(page, "VatCaption"), "ภาษี  [ VAT ]");
  EXPECT_EQ(TextOf(page, "VatRate"), "7%");
  EXPECT_EQ(TextOf(page, "VatTotal"), "105.00");
  EXPECT_EQ(TextOf(page, "RentWithVat"), "1,605.00");
  EXPECT_EQ(TextOf(page, "DepositTotal"), "500.00");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "2,105.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สองพัน หนึ่งร้อยห้าบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "BillNo"), "TRNN1000001");
  EXPECT_EQ(TextOf(page, "SlipDate"), "01/05/2567");
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "รหัส");
}

TEST_P(OfferSlipTest, ShowsTheQuotationTotalsByVatAndPrintStyle) {
  // One line serves all four cases, because only the settings change between them.
  AddOfferLine("tmp_rent", {{"earn", 300.0}});
  struct Case {
    const char* haveVat;
    const char* line1;  // "1" blank paper, "0" the pre-printed form
    std::vector<std::string> printed;
    std::vector<std::string> hidden;
  };
  // Without VAT the rent value and VAT total disappear on both kinds of paper. On the pre-printed
  // form the frames, title and signature are left out. With VAT the form also drops the deposit
  // total and shows NetCaption, while without VAT it keeps the deposit total and hides NetCaption.
  const std::vector<Case> cases{
      {"1", "1", {"RentValueFrame", "RentValueCaption", "RentValue", "VatTotal", "RentWithVat", "DepositCaption",
                  "DepositTotal", "GrandTotal", "Title", "StaffSignature"},
       {"NetCaption"}},
      {"1", "0", {"RentValueCaption", "RentValue", "NetCaption", "VatTotal", "RentWithVat", "GrandTotal",
                  "DiscountHeading", "RentDateHeading", "AmountHeading"},
       {"RentValueFrame", "DepositCaption", "DepositTotal", "Title", "StaffSignature", "NameHeading",
        "DepositHeading", "FirstColumnHeading", "Note"}},
      {"0", "1", {"RentValueFrame", "RentWithVat", "DepositCaption", "DepositTotal", "GrandTotal"},
       {"RentValueCaption", "RentValue", "NetCaption", "VatTotal", "VatRate"}},
      {"0", "0", {"RentWithVat", "DepositTotal", "GrandTotal", "VatRate"},
       {"RentValueFrame", "RentValue", "VatTotal", "DepositCaption", "NetCaption"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("have_vat ") + c.haveVat + ", line1 " + c.line1);
    // Both settings are written before LayOut, so each pass builds a new slip from its own
    // combination.
    SetOffice("have_vat", c.haveVat);
    SetRental("line1", c.line1);
    const report::Page& page = LayOut<TPrnTrent3>().front();
    for (const std::string& name : c.printed) EXPECT_TRUE(page.Printed(name)) << name;
    for (const std::string& name : c.hidden) EXPECT_FALSE(page.Printed(name)) << name;
    // In this combination VatRate still prints, but only as the percent sign without a number. The
    // conversion to std::string makes the comparison look at the characters and not at the
    // pointers.
    if (std::string(c.haveVat) == "0" && std::string(c.line1) == "0") {
      EXPECT_EQ(TextOf(page, "VatRate"), "%");
    }
  }
}

TEST_P(OfferSlipTest, DatesTheBookingWithTheDayItWasEntered) {
  // The entry date differs on purpose from the rental start of 01/05/2567. If the slip took its
  // date from the start date, the SlipDate check would fail.
  AddOfferLine("tmp_book", {{"v_date", "10/01/2567"}, {"earn", 0.0}, {"total", 300.0}, {"tax", 21.0},
                            {"grand_total", 321.0}});
  SetRental("foot5", "จองแล้วห้ามคืน");
  const report::Page& page = LayOut<TPrnTbook3>().front();
  EXPECT_EQ(TextOf(page, "Title"), "ใบจองสินค้า");
  EXPECT_EQ(TextOf(page, "BillNo"), "BOKN1000001");
  EXPECT_EQ(TextOf(page, "SlipDate"), "10/01/2567");
  EXPECT_EQ(TextsOf(page, "LineStartDate"), (std::vector<std::string>{"01/05/2567"}));
  EXPECT_EQ(TextsOf(page, "LineEndDate"), (std::vector<std::string>{"05/05/2567"}));
  // 300 rent plus 21 VAT, with no deposit, makes 321.
  EXPECT_EQ(TextOf(page, "GrandTotal"), "321.00");
  EXPECT_EQ(TextOf(page, "Note"), "จองแล้วห้ามคืน");
  EXPECT_EQ(TextOf(page, "PageNumber"), "1");
}

TEST_P(OfferSlipTest, RepeatsHeaderAndPageFooterOnEveryPageAndTotalsOnce) {
  // Sixty lines are enough to force a page break. Codes run from P101 to P160, so they all have
  // the same width.
  for (int line = 1; line <= 60; ++line) {
    AddOfferLine("tmp_book", {{"v_code", "P" + std::to_string(100 + line)}, {"total", 10.0}, {"tax", 0.0},
                              {"grand_total", 10.0}});
  }
  const std::vector<report::Page>& pages = LayOut<TPrnTbook3>();
  // At least two pages are required before the loop, as one page would not test any repetition.
  ASSERT_GE(pages.size(), 2u);
  std::size_t lines = 0;
  for (std::size_t index = 0; index < pages.size(); ++index) {
    SCOPED_TRACE(index);
    const report::Page& page = pages[index];
    EXPECT_EQ(TextOf(page, "BillNo"), "BOKN1000001");
    EXPECT_EQ(TextOf(page, "PageNumber"), std::to_string(index + 1));
    EXPECT_TRUE(page.Printed("PageCaption"));
    // The grand total may print only on the last page: of two pages, index 0 must lack it and
    // index 1 must have it.
    EXPECT_EQ(page.Printed("GrandTotal"), index + 1 == pages.size());
    lines += TextsOf(page, "LineCode").size();
  }
  // The sum over all pages shows a line lost or printed twice at a page break, since either would
  // move it away from 60.
  EXPECT_EQ(lines, 60u);
  EXPECT_EQ(TextOf(pages.back(), "GrandTotal"), "600.00");
}

// A quotation without lines still gives a page, with its total as 0.00 and the words for zero.
// Those words have no blank after the opening bracket, unlike the wording for 2,105.
TEST_P(OfferSlipTest, ADocumentWithoutLinesPrintsZeroTotals) {
  const report::Page& page = LayOut<TPrnTrent3>().front();
  EXPECT_TRUE(TextsOf(page, "LineCode").empty());
  EXPECT_EQ(TextOf(page, "GrandTotal"), "0.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "<ศูนย์บาทถ้วน>");
}

// The TEST_P bodies run only for instantiated parameters, so the fixture has to be named here.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(OfferSlipTest);

}  // namespace
}  // namespace rental_print_test
