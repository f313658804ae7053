// TPrnRent1 laid out over real voucher lines.

#include "rental_print/prn_rent1.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/printout_pdf.h"

namespace rental_print_test {
namespace {

using rental_print::TPrnRent1;

// Checks what TPrnRent1 puts on paper: texts, totals, hidden elements, margins, logo and page
// breaks, read back by component name from the laid-out pages. SetUp stores the voucher heading,
// the office settings and two lines. A test then changes settings, rows or globals and calls
// LayOut, which builds a new layout from the data as it stands at that moment, so changes must
// come first. The fixture owns the layout and the pages live with it: another LayOut replaces
// both, and a page reference from an earlier call must not be read after that.
class PrnRent1Test : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one has to stop by
    // itself before it writes to a database that may not be there.
    if (IsSkipped()) return;
    SetRental("head1", "ใบเช่า ทดสอบ");
    SetOffice("of_name", "ร้านเช่าดี");
    SetOffice("of_add1", "99 ถนนพระราม 4");
    SetOffice("of_zip", "10500");
    SetOffice("of_tel", "02-999-0000");
    SetOffice("of_taxid", "0105550001234");
    // The two lines give the sums the tests expect: deposits 500 + 0 = 500, rent 300 + 1,000 =
    // 1,300, VAT 21 + 70 = 91 and grand total 321 + 1,070 = 1,391.
    AddLine({{"v_code", "P001"}, {"v_name", "เต็นท์"}, {"earn", 500.0}, {"price", 300.0},
             {"total", 300.0}, {"tax", 21.0}, {"grand_total", 321.0}, {"tax_rate", 7.0}});
    AddLine({{"v_code", "P002"}, {"v_name", "โต๊ะ"}, {"earn", 0.0}, {"price", 1000.0},
             {"total", 1000.0}, {"tax", 70.0}, {"grand_total", 1070.0}, {"tax_rate", 7.0}});
  }

  const report::Page& LayOut() {
    layout = std::make_unique<TPrnRent1>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    return pages.front();
  }

  // Owns the pages that LayOut returns a reference into; tests also read margins and the full page
  // list from it.
  std::unique_ptr<TPrnRent1> layout;
};

TEST_P(PrnRent1Test, PrintsTheVoucherItsOfficeAndCustomer) {
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "ใบเช่า ทดสอบ");
  EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านเช่าดี");
  // Address and postcode are joined by two spaces, and the contact text below keeps its leading
  // space; both are compared exactly, so a change in spacing fails here.
  EXPECT_EQ(TextOf(page, "OfficeAddress"), "99 ถนนพระราม 4  10500");
  EXPECT_EQ(TextOf(page, "OfficeContact"), " Tel. 02-999-0000");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี 0105550001234");
  EXPECT_EQ(TextOf(page, "BillNo"), "RENT0000001");
  EXPECT_TRUE(page.Printed("BillBarcode"));
  EXPECT_EQ(TextOf(page, "CustomerName"), "บริษัท ทดสอบ จำกัด");
  EXPECT_EQ(TextOf(page, "CustomerTaxId"), "3100500123456");
  EXPECT_EQ(TextOf(page, "CustomerAddress"),
            "ที่อยู่  12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 TEL.02-111-2222 VIP");
  EXPECT_EQ(TextsOf(page, "LineName"), (std::vector<std::string>{"เต็นท์", "โต๊ะ"}));
  EXPECT_EQ(TextsOf(page, "LineAmount"), (std::vector<std::string>{"300.00", "1,000.00"}));
  // A text can hold the right value and still be cut off by its box, which the comparisons above
  // would not notice.
  for (const report::PageText& text : page.texts) EXPECT_FALSE(text.clipped) << text.component;
}

TEST_P(PrnRent1Test, SumsTheLinesAndWritesTheGrandTotalInWords) {
  SetOffice("have_vat", "1");
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "DepositTotal"), "500.00");
  EXPECT_EQ(TextOf(page, "RentTotal"), "1,300.00");
  EXPECT_EQ(TextOf(page, "TaxTotal"), "91.00");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "1,391.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< หนึ่งพัน สามร้อยเก้าสิบเอ็ดบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "TaxCaption"), "ภาษี  [ VAT ]");
}

// No total is too large to print in words: the voucher prints whatever its sum.
TEST_P(PrnRent1Test, AGrandTotalOfAMillionMillionsPrintsInWords) {
  // Set changes both stored lines, so the total is 2 x 500,000,000,000.25 = 1,000,000,000,000.50.
  // Quarters and halves are exact in a double, so the satang survive the sum without rounding.
  Set("v_rent", "total", 500000000000.25);
  Set("v_rent", "tax", 0.0);
  Set("v_rent", "grand_total", 500000000000.25);
  const report::Page& page = LayOut();
  testsupport::KeepPrintoutWhenAsked("TPrnRent1_MillionMillions", {page});
  EXPECT_EQ(TextOf(page, "GrandTotal"), "1,000,000,000,000.50");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "<หนึ่งล้านล้าน บาท ห้าสิบสตางค์ >");
}

TEST_P(PrnRent1Test, AnEmptyVoucherPrintsZeroTotalsAndNoCustomer) {
  // No line is stored under this number. The totals must then print as zero, in figures and in
  // words, and the office, which comes from the settings and not from the lines, must still print.
  PrintRentNo = "RENT0000099";
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "GrandTotal"), "0.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "<ศูนย์บาทถ้วน>");
  EXPECT_EQ(TextOf(page, "CustomerName"), "");
  EXPECT_FALSE(page.Printed("LineName"));
  EXPECT_TRUE(page.Printed("OfficeName"));
}

TEST_P(PrnRent1Test, TheFirstColumnFollowsTheMode) {
  struct Case {
    SlipColumn mode;
    std::string heading;
    // An empty list means that the component prints on no line: codes and numbers share the first
    // column, and just one of them may appear.
    std::vector<std::string> codes;
    std::vector<std::string> numbers;
  };
  for (const Case& c : {Case{SlipColumn::ProductCode, "รหัส", {"P001", "P002"}, {}},
                        Case{SlipColumn::LineNumber, "ลำดับ", {}, {"1", "2"}}}) {
    // The mode is a global and not a stored setting, so it has to be set before the layout is
    // built.
    RentSlipColumnMode = c.mode;
    SCOPED_TRACE(static_cast<int>(c.mode));
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "FirstColumnHeading"), c.heading);
    EXPECT_EQ(TextsOf(page, "LineCode"), c.codes);
    EXPECT_EQ(TextsOf(page, "LineNumber"), c.numbers);
  }
}

TEST_P(PrnRent1Test, TheFooterSentenceIsTheLineMemoOrTheAcknowledgement) {
  // No line has a memo yet, so the fixed acknowledgement prints. Once a memo is stored, it takes
  // the place of that sentence instead of being added to it.
  EXPECT_EQ(TextOf(LayOut(), "FooterSentence"), "ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องเรียบร้อยดีทุกประการ");
  Set("v_rent", "rent_memo", "ส่งถึงหน้างาน");
  EXPECT_EQ(TextOf(LayOut(), "FooterSentence"), "ส่งถึงหน้างาน");
}

// Print style (line1) and VAT registration decide what prints.
struct StyleCase {
  // "1" is for blank paper, where the voucher prints its own title, frames and captions; "0" is
  // for a form, where most of these are left out.
  std::string line1;
  std::string haveVat;
  std::vector<std::string> printed;
  std::vector<std::string> hidden;
};

TEST_P(PrnRent1Test, PrintStyleAndVatHideTheirElements) {
  // These must print in all four combinations, so they are checked in each case and not repeated
  // in its list.
  const std::vector<std::string> always = {"OfficeName", "BillNo", "CustomerName", "FirstColumnHeading",
                                          "LineName", "DepositTotal", "GrandTotal", "AmountInWords",
                                          "BillBarcode"};
  // The switches act together, so one cannot be tested without the other. DepositCaption is hidden
  // only when both are "0", while on the form with VAT the RentTotal figure prints without its
  // RentTotalCaption, and TaxRate without PercentSign.
  const std::vector<StyleCase> cases = {
      {"1", "1",
       {"Title", "CustomerFrame", "DepositCaption", "RentTotalCaption", "RentTotal", "TaxTotal",
        "GrandTotalCaption", "TotalsFrame", "LesseeSignature", "LesseeSignatureLine"},
       {}},
      {"1", "0",
       {"Title", "CustomerFrame", "DepositCaption", "GrandTotalCaption", "LesseeSignature"},
       {"RentTotalCaption", "RentTotal", "TaxTotal", "TaxRate", "PercentSign"}},
      {"0", "1",
       {"DepositCaption", "RentTotal", "TaxTotal", "TaxRate", "GrandTotalCaption"},
       {"Title", "CustomerFrame", "HeadingFrame", "NameHeading", "RentTotalCaption", "PercentSign",
        "TotalsFrame", "FooterSentence", "LesseeSignature", "CheckerSignatureLine"}},
      {"0", "0",
       {},
       {"Title", "CustomerFrame", "DepositCaption", "RentTotalCaption", "RentTotal", "TaxTotal",
        "GrandTotalCaption", "TotalsFrame", "FooterSentence", "LesseeSignature", "LessorSignatureLine",
        "BillNoCaption", "CustomerCodeCaption"}},
  };
  for (const StyleCase& c : cases) {
    SetRental("line1", c.line1);
    SetOffice("have_vat", c.haveVat);
    const report::Page& page = LayOut();
    // The checks below run in loops over names, so the label is what tells which combination and
    // which element failed.
    const std::string label = "line1 " + c.line1 + ", HAVE_VAT " + c.haveVat + ": ";
    for (const std::string& name : always) EXPECT_TRUE(page.Printed(name)) << label << name;
    for (const std::string& name : c.printed) EXPECT_TRUE(page.Printed(name)) << label << name;
    for (const std::string& name : c.hidden) EXPECT_FALSE(page.Printed(name)) << label << name;
  }
}

TEST_P(PrnRent1Test, AnUnknownVatSwitchLeavesTheVatElementsAsDesigned) {
  SetRental("line1", "1");
  // The value is neither "1" nor "0", so no VAT rule applies and the elements keep the visibility
  // they have in the design.
  SetOffice("have_vat", "x");
  const report::Page& page = LayOut();
  EXPECT_TRUE(page.Printed("RentTotalCaption"));
  EXPECT_TRUE(page.Printed("TaxTotal"));
  EXPECT_EQ(TextOf(page, "Title"), "ใบเช่า ทดสอบ");
}

TEST_P(PrnRent1Test, MarginsComeFromThePrintOffsets) {
  // The two offsets differ, so a layout that swapped top and left would fail.
  SetOffice("prn_top", 6.0);
  SetOffice("prn_left", 7.5);
  const report::Page& page = LayOut();
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 6.0);
  EXPECT_DOUBLE_EQ(layout->Page().LeftMargin(), 7.5);
  EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), 6.5);
  EXPECT_DOUBLE_EQ(page.height, 139.7);
  const report::PageText* name = page.FindText("OfficeName");
  ASSERT_NE(name, nullptr);
  // Positions in the design are pixels counted from the margins: the name sits 5 pixels right of
  // the left margin and 30 below the top one, both turned into millimetres. The tolerance covers
  // floating-point rounding only.
  EXPECT_NEAR(name->clip.left, 7.5 + report::PixelsToMm(5), 1e-9);
  EXPECT_NEAR(name->clip.top, 6.0 + report::PixelsToMm(30), 1e-9);
}

// A new installation has no print offsets, and offsets that would take the
// print nearer the edge than the layout's own margins stop at them.
TEST_P(PrnRent1Test, OffsetsNeverTakeThePrintPastTheLayoutsMargins) {
  // 0 and 2 lie below the smallest margin of 5.08, so both edges must stop there. 11 is a real top
  // offset, which moves the print down and puts the bottom limit of 139.7 - 5.08 = 134.62 to the
  // test, while the left offset stays at 0.
  for (const double offset : {0.0, 2.0, 11.0}) {
    SCOPED_TRACE(offset);
    SetOffice("prn_top", offset);
    SetOffice("prn_left", offset == 11.0 ? 0.0 : offset);
    const report::Page& page = LayOut();
    const report::TRectMm area = layout->Page().PrintAreaMm();
    EXPECT_GE(area.top, 5.08 - 1e-9);
    EXPECT_GE(area.left, 5.08 - 1e-9);
    EXPECT_LE(area.Bottom(), 139.7 - 5.08 + 1e-9);
    EXPECT_LE(area.Right(), 215.9 - 7.62 + 1e-9);
    for (const report::PageBars& bars : page.bars) {
      EXPECT_GE(bars.rect.top, area.top - 1e-9) << bars.component;
      EXPECT_LE(bars.rect.Right(), area.Right() + 1e-9) << bars.component;
    }
    for (const report::PageText& text : page.texts) {
      // Sideways the text itself is measured, from its start to its full width; up and down its
      // clip box is used.
      EXPECT_GE(text.x, area.left - 1e-9) << text.component;
      EXPECT_LE(text.x + text.width, area.Right() + 1e-9) << text.component;
      EXPECT_GE(text.clip.top, area.top - 1e-9) << text.component;
      EXPECT_LE(text.clip.Bottom(), area.Bottom() + 1e-9) << text.component;
    }
  }
}

TEST_P(PrnRent1Test, TheLogoShowsByTheFlagAndAMissingFileOnlyDropsIt) {
  // The flag asks for a logo before any file has been written, so this first layout covers the
  // missing file.
  SetRental("line2", "1");
  {
    const report::Page& page = LayOut();
    EXPECT_FALSE(page.Printed("Logo"));
    EXPECT_EQ(TextOf(page, "GrandTotal"), "1,391.00") << "the voucher prints without its logo";
    EXPECT_NEAR(page.FindText("OfficeName")->clip.left, 5.08 + report::PixelsToMm(5), 1e-9);
  }
  WriteLogo();
  const report::Page& page = LayOut();
  EXPECT_TRUE(page.Printed("Logo"));
  // With the logo printed, the office texts start at pixel 75 instead of 5, which leaves 70 pixels
  // for the picture. Without it they move back to the margin, as checked above.
  EXPECT_NEAR(page.FindText("OfficeName")->clip.left, 5.08 + report::PixelsToMm(75), 1e-9);
  EXPECT_NEAR(page.FindText("OfficeAddress")->clip.left, 5.08 + report::PixelsToMm(75), 1e-9);

  // The logo file is still there, so only the flag can hide it now.
  SetRental("line2", "0");
  EXPECT_FALSE(LayOut().Printed("Logo"));
}

TEST_P(PrnRent1Test, ALongVoucherRunsOverPagesWithHeaderAndFooterOnEach) {
  // Moves the two lines from SetUp to another voucher, so that only the 20 lines added next are
  // counted: 20 x 10.00 = 200.00 in deposits.
  Set("v_rent", "v_bill", "OTHER");
  for (int i = 1; i <= 20; ++i) AddLine({{"v_code", "P" + std::to_string(100 + i)}, {"earn", 10.0}});
  RentSlipColumnMode = SlipColumn::LineNumber;
  LayOut();
  const auto& pages = layout->Pages();
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> numbers;
  for (const report::Page& page : pages) {
    EXPECT_TRUE(page.Printed("OfficeName")) << page.number;
    // Each page carries the total of the whole voucher, not a subtotal of the lines on that page.
    EXPECT_EQ(TextOf(page, "DepositTotal"), "200.00") << page.number;
    // Gathered over all pages in order, so numbering that started again at 1 on a new page would
    // show in the last value.
    for (const std::string& number : TextsOf(page, "LineNumber")) numbers.push_back(number);
  }
  ASSERT_EQ(numbers.size(), 20u);
  EXPECT_EQ(numbers.front(), "1");
  EXPECT_EQ(numbers.back(), "20");
}

// Tests written with TEST_P run only for the parameters an instantiation supplies; without this
// line none of the tests above would run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PrnRent1Test);

}  // namespace
}  // namespace rental_print_test
