// TPrnRent3, TPrnRent1e and TPrnRentUln laid out over real voucher lines.

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "rental_print/prn_rent1.h"
#include "rental_print/prn_rent1e.h"
#include "rental_print/prn_rent3.h"
#include "rental_print/prn_rent_uln.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Compares the printed pages of TPrnRent3, TPrnRent1e and TPrnRentUln over the same two voucher
// lines, with TPrnRent1 as a reference where they should agree. LayOut takes the layout class as
// its template argument, builds it from the database and the globals as they are at that moment,
// and returns its first page, so settings have to be stored before the call. The fixture holds one
// layout at a time: a test that needs two must copy what it wants from the first page before
// laying out the second.
class RentVoucherLayoutsTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    SetRental("head1", "ใบเช่า");
    SetRental("foot1", "โปรดคืนตรงเวลา");
    // Only this line has attrib, attrib2 and ref_order, so tests can tell a filled field from an
    // empty one. Together the lines give deposits of 600, rent of 500, VAT of 35 and a grand total
    // of 535.
    AddLine({{"v_code", "P001"}, {"v_name", "เต็นท์"}, {"attrib", "SN-1"}, {"attrib2", "CNTN0000001"},
             {"rent_memo", "ส่งเช้า"}, {"ref_order", "PO-9"}, {"earn", 500.0}, {"total", 300.0},
             {"grand_total", 321.0}, {"tax", 21.0}, {"price", 300.0}});
    // The memo starts with a space on purpose of the expected remark, in which the two memos stand
    // one space apart.
    AddLine({{"v_code", "P002"}, {"v_name", "โต๊ะ"}, {"rent_memo", " รับเอง"}, {"earn", 100.0},
             {"total", 200.0}, {"grand_total", 214.0}, {"tax", 14.0}, {"price", 200.0}});
  }

  // The class cannot be deduced from an argument, so each call names it, as in
  // LayOut<TPrnRent3>().
  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    return pages.front();
  }

  // Held through the base class so that one member can own whichever layout was built last.
  std::unique_ptr<TRentalLayout> layout;
};

TEST_P(RentVoucherLayoutsTest, TheLongVoucherShowsLotsRemarksAndASecondRowForAttrib2) {
  const report::Page& page = LayOut<TPrnRent3>();
  // The name and attrib are joined by two spaces, which stay at the end when attrib is empty, as
  // on the second line.
  EXPECT_EQ(TextsOf(page, "ItemText"), (std::vector<std::string>{"เต็นท์  SN-1", "โต๊ะ  "}));
  EXPECT_EQ(TextsOf(page, "LineAttrib2"), (std::vector<std::string>{"CNTN0000001"}));
  const auto quantities = page.TextsOf("LineQty");
  ASSERT_EQ(quantities.size(), 2u);
  // The first line also prints a row for its attrib2, so the second line's quantity starts 11.4 mm
  // lower, the height of both rows together.
  EXPECT_NEAR(quantities[1]->clip.top - quantities[0]->clip.top, 11.4, 1e-6);
  EXPECT_EQ(TextOf(page, "RemarkText"), "ส่งเช้า รับเอง");
  EXPECT_EQ(TextOf(page, "RemarkLine"), "") << "the footer prints after the last line, which has no reference";
  EXPECT_EQ(TextOf(page, "FooterSentence"), "โปรดคืนตรงเวลา");
  // 321 + 214 = 535: this voucher leaves the deposits of 600 out of its grand total.
  EXPECT_EQ(TextOf(page, "GrandTotal"), "535.00");
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  for (const report::PageText& text : page.texts) EXPECT_FALSE(text.clipped) << text.component;
}

TEST_P(RentVoucherLayoutsTest, TheLongVoucherOnTheFormHidesItsCaptionsByVat) {
  // On the form and without VAT, the deposit figure prints without its caption, and the percent
  // sign stays although the rent and VAT totals are gone.
  SetRental("line1", "0");
  SetOffice("have_vat", "0");
  const report::Page& page = LayOut<TPrnRent3>();
  for (const char* printed : {"DepositTotal", "PercentSign", "GrandTotal", "GrandTotalCaption", "AmountInWords",
                              "DiscountHeading", "LesseeSignature", "HeadingTopRule"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
  // FooterSentence is hidden although SetUp stores a text for it: the print style decides, not
  // whether there is something to print.
  for (const char* hidden : {"Title", "DepositCaption", "RentTotal", "NetCaption", "TaxTotal", "FooterSentence",
                             "StaffSignature", "FirstColumnHeading", "OfficeRule"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
}

TEST_P(RentVoucherLayoutsTest, TheLongVoucherShowsEachTotalByPrintStyleAndVat) {
  struct Case {
    std::string line1, haveVat;
    std::vector<std::string> printed, hidden;
  };
  // Three elements depend on both switches at once. NetCaption prints only on the form with VAT,
  // DepositTotal is hidden only in that same case, and PercentSign is hidden only on blank paper
  // without VAT. A change to one rule therefore has to be checked against all four rows.
  const std::vector<Case> cases = {
      {"1", "1",
       {"Title", "DepositCaption", "DepositTotal", "RentTotalCaption", "TaxTotal", "PercentSign", "TotalsFrame",
        "FooterSentence", "StaffSignature"},
       {"NetCaption"}},
      {"1", "0",
       {"Title", "DepositCaption", "DepositTotal", "TotalsFrame", "FooterSentence", "StaffSignatureLine"},
       {"RentTotalCaption", "RentTotal", "TaxCaption", "TaxRate", "TaxTotal", "PercentSign", "NetCaption"}},
      {"0", "1",
       {"RentTotalCaption", "RentTotal", "TaxCaption", "TaxRate", "TaxTotal", "PercentSign", "NetCaption"},
       {"Title", "DepositCaption", "DepositTotal", "TotalsFrame", "FooterSentence", "StaffSignature"}},
      {"0", "0",
       {"DepositTotal", "PercentSign"},
       {"DepositCaption", "RentTotalCaption", "TaxTotal", "NetCaption", "TotalsFrame", "StaffSignatureLine"}},
  };
  for (const Case& c : cases) {
    SetRental("line1", c.line1);
    SetOffice("have_vat", c.haveVat);
    const report::Page& page = LayOut<TPrnRent3>();
    const std::string label = "line1 " + c.line1 + ", HAVE_VAT " + c.haveVat + ": ";
    for (const char* always : {"GrandTotalCaption", "GrandTotal", "AmountInWords", "LesseeSignature",
                               "AmountHeading", "RemarkText"}) {
      EXPECT_TRUE(page.Printed(always)) << label << always;
    }
    for (const std::string& name : c.printed) EXPECT_TRUE(page.Printed(name)) << label << name;
    for (const std::string& name : c.hidden) EXPECT_FALSE(page.Printed(name)) << label << name;
  }
}

TEST_P(RentVoucherLayoutsTest, TheEnglishVoucherAddsTheDepositsToTheGrandTotal) {
  // This mode is set to show that the voucher does not follow it: the first column keeps its
  // "Code" heading and the product codes.
  RentSlipColumnMode = SlipColumn::LineNumber;
  SetOffice("have_vat", "1");
  const report::Page& page = LayOut<TPrnRent1e>();
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "Code");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  EXPECT_EQ(TextOf(page, "CustomerName"), "บริษัท ทดสอบ จำกัด");
  EXPECT_EQ(TextOf(page, "VoucherTime"), "09:30:00");
  EXPECT_EQ(TextOf(page, "RentTotal"), "500.00");
  // Rent 500 + VAT 35 + deposits 600 = 1,135, where the long voucher prints 535 for the same
  // lines.
  EXPECT_EQ(TextOf(page, "GrandTotal"), "1,135.00");
  EXPECT_EQ(TextOf(page, "TaxCaption"), "VAT");
  EXPECT_EQ(TextOf(page, "AmountInWords").front(), '<');
  EXPECT_NE(TextOf(page, "AmountInWords").find("Baht"), std::string::npos);
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "");
  // An empty text alone could still mean that the element was printed blank, so its absence is
  // checked as well.
  EXPECT_FALSE(page.Printed("OfficeTaxId"));
}

// A line rented at a discount: the rent total is the sum after the
// discounts, so that the rent and the VAT printed add up to the grand total.
TEST_P(RentVoucherLayoutsTest, TheRentTotalIsTheDiscountedSumTheVatAndGrandTotalAddTo) {
  SetOffice("have_vat", "1");
  // The price is 10 x 100 = 1,000, less 10 % = 900, with VAT of 63. The rent total must be 300 +
  // 200 + 900 = 1,400; adding up the prices would give 1,500, which with VAT of 98 would not match
  // the grand total of 1,498.
  AddLine({{"v_code", "P003"}, {"v_name", "เก้าอี้"}, {"qty", 10.0}, {"p_per_u", 100.0}, {"price", 1000.0},
           {"m_disper", 10.0}, {"total", 900.0}, {"tax_rate", 7.0}, {"tax", 63.0}, {"grand_total", 963.0}});
  // Each entry points to the LayOut made for one class, so a single loop can run the same checks
  // on all three vouchers.
  const std::vector<std::pair<const char*, const report::Page& (RentVoucherLayoutsTest::*)()>> layouts = {
      {"TPrnRent1", &RentVoucherLayoutsTest::LayOut<TPrnRent1>},
      {"TPrnRent3", &RentVoucherLayoutsTest::LayOut<TPrnRent3>},
      {"TPrnRentUln", &RentVoucherLayoutsTest::LayOut<TPrnRentUln>},
  };
  for (const auto& [name, layOut] : layouts) {
    SCOPED_TRACE(name);
    const report::Page& page = (this->*layOut)();
    EXPECT_EQ(TextOf(page, "RentTotal"), "1,400.00");
    EXPECT_EQ(TextOf(page, "TaxTotal"), "98.00");
    EXPECT_EQ(TextOf(page, "GrandTotal"), "1,498.00");
  }
}

TEST_P(RentVoucherLayoutsTest, TheEnglishVoucherCarriesTheShortVouchersBarcodeAndMasksDeposits) {
  // A copy, because the next LayOut destroys the first layout together with its page and bars.
  std::vector<report::PageBar> shortVoucherBars;
  {
    const report::Page& page = LayOut<TPrnRent1>();
    ASSERT_EQ(page.bars.size(), 1u);
    shortVoucherBars = page.bars.front().bars;
  }
  const report::Page& page = LayOut<TPrnRent1e>();
  ASSERT_EQ(page.bars.size(), 1u);
  // This has to stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(page.bars.front().bars.size(), shortVoucherBars.size()) << "the check character is part of both";
  for (std::size_t i = 0; i < shortVoucherBars.size(); ++i) {
    // Only the widths are compared, as they carry the code; where the barcode stands on the page
    // may differ.
    EXPECT_NEAR(page.bars.front().bars[i].width, shortVoucherBars[i].width, 1e-9) << i;
  }
  EXPECT_EQ(TextsOf(page, "LineDeposit"), (std::vector<std::string>{"500.00", "100.00"}));
}

TEST_P(RentVoucherLayoutsTest, TheUlnVoucherNamesItsContractAndKeepsItsMargins) {
  // This offset must have no effect here: the top margin is still expected to be 5.08, unlike in
  // TPrnRent1, which takes its margins from the offsets.
  SetOffice("prn_top", 9.0);
  RentSlipColumnMode = SlipColumn::LineNumber;
  const report::Page& page = LayOut<TPrnRentUln>();
  // The same value as attrib2 on the first line; the second line has none, and the contract number
  // must print all the same.
  EXPECT_EQ(TextOf(page, "ContractNo"), "CNTN0000001");
  EXPECT_EQ(TextOf(page, "DueDateHeading"), "วันครบกำหนด");
  EXPECT_EQ(TextsOf(page, "LineName"), (std::vector<std::string>{"เต็นท์", "โต๊ะ"}));
  EXPECT_TRUE(page.Printed("ReturnPromise"));
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 5.08);
  SetRental("line1", "0");
  // From here on the earlier page is gone, so everything expected of it has been checked above.
  const report::Page& form = LayOut<TPrnRentUln>();
  EXPECT_FALSE(form.Printed("DelivererSignCaption"));
  EXPECT_TRUE(form.Printed("ReceiverSignCaption"));
}

TEST_P(RentVoucherLayoutsTest, OnlyTheLongVoucherWritesItsItemByTheColumnMode) {
  struct Case {
    SlipColumn mode;
    std::vector<std::string> longItems;
  };
  // Product code and line number give the same item text; only None empties it. The other voucher
  // prints its names in all three modes.
  for (const Case& c : {Case{SlipColumn::ProductCode, {"เต็นท์  SN-1", "โต๊ะ  "}},
                        Case{SlipColumn::LineNumber, {"เต็นท์  SN-1", "โต๊ะ  "}}, Case{SlipColumn::None, {}}}) {
    RentSlipColumnMode = c.mode;
    SCOPED_TRACE(static_cast<int>(c.mode));
    // TextsOf hands back its texts before the next statement builds another layout, so two
    // vouchers can be checked in turn.
    EXPECT_EQ(TextsOf(LayOut<TPrnRent3>(), "ItemText"), c.longItems);
    EXPECT_EQ(TextsOf(LayOut<TPrnRentUln>(), "LineName"), (std::vector<std::string>{"เต็นท์", "โต๊ะ"}));
  }
}

// Supplies the parameters for the TEST_P cases above, which would otherwise not run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentVoucherLayoutsTest);

}  // namespace
}  // namespace rental_print_test
