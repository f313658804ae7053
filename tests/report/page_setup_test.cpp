/*
 * Checks how paper size, orientation, margins and measuring units turn into positions in
 * millimetres on the laid-out page. The layout tests change the page of a SmallReport, call
 * Prepare() and read where known texts landed, so the expected numbers build on the fixture's 10
 * mm margins, 20 mm bands and the 1 mm between a band's top and its text. The unit tests skip the
 * layout and compare the millimetre accessors with the values set.
 */
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

using namespace report;
using report_test::NumberedLines;
using report_test::SmallReport;

struct PaperCase {
  const char* name;
  TQRPaperSize paper;
  TQROrientation orientation;
  double designedWidth;  // millimetres, kept by Default and Custom
  double designedLength;
  double width;
  double height;
};

class PaperTest : public testing::TestWithParam<PaperCase> {};

// The designed size is set first and the paper chosen after it. The 100 by 100 of the Letter and
// A4 rows matches no expected page, so a page that kept its designed size would fail. For
// LetterPortrait the footer text lies at 279.4 - 10 - 20 + 1 = 250.4.
TEST_P(PaperTest, PagesTakeThePaperAsItLies) {
  const auto& c = GetParam();
  SmallReport small(NumberedLines(1));
  TQRPage& page = small.report->Page();
  page.SetWidth(c.designedWidth);
  page.SetLength(c.designedLength);
  page.SetPaperSize(c.paper);
  page.SetOrientation(c.orientation);
  const Page& laid = small.report->Prepare().at(0);

  EXPECT_DOUBLE_EQ(laid.width, c.width);
  EXPECT_DOUBLE_EQ(laid.height, c.height);
  // The footer keeps to the bottom margin of the paper as it lies.
  EXPECT_DOUBLE_EQ(laid.FindText("PageNo")->y, c.height - 10 - 20 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    testing::Values(PaperCase{"LetterPortrait", Letter, poPortrait, 100, 100, 215.9, 279.4},
                    PaperCase{"LetterLandscape", Letter, poLandscape, 100, 100, 279.4, 215.9},
                    PaperCase{"A4Portrait", A4, poPortrait, 100, 100, 210, 297},
                    PaperCase{"A4Landscape", A4, poLandscape, 100, 100, 297, 210},
                    PaperCase{"CustomShortPaper", Custom, poPortrait, 215.9, 139.7, 215.9, 139.7},
                    PaperCase{"PrinterDefaultAsDesigned", Default, poPortrait, 215.9, 139.7, 215.9, 139.7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageSetup, MarginsSetAtRunTimeInMillimetres) {
  SmallReport small(NumberedLines(1));
  // Changes only how later numbers are read: the bands the fixture sized in millimetres keep their
  // heights, as the 20 mm footer below shows.
  small.report->SetUnits(Inches);
  small.report->BeforePrint = [&small](bool&) {
    // As a voucher does with the office's print offsets.
    const double prnTop = 10;
    // Has to come before the margins, which are read in the unit in force at the call; in inches,
    // 10 would mean 254 mm. Margins set in BeforePrint still count for the layout that raised it.
    small.report->SetUnits(MM);
    small.report->Page().SetTopMargin(prnTop);
    small.report->Page().SetLeftMargin(5);
    small.report->Page().SetBottomMargin(12.5 - prnTop);
  };
  const Page& page = small.report->Prepare().at(0);

  // The page header starts right at the top margin, above the title band.
  EXPECT_DOUBLE_EQ(page.FindText("HeaderLabel")->y, 10 + 1);
  EXPECT_DOUBLE_EQ(page.FindText("HeaderLabel")->x, 5);
  EXPECT_DOUBLE_EQ(page.FindText("PageNo")->y, 279.4 - 2.5 - 20 + 1);
}

TEST(PageSetup, MarginBelowZeroLaysOutAsZero) {
  SmallReport small(NumberedLines(1));
  small.report->Page().SetTopMargin(20);
  small.report->Page().SetBottomMargin(12.5 - 20);
  // The property gives back the negative value as set; only the layout treats it as zero, which
  // puts the footer text at 260.4.
  EXPECT_DOUBLE_EQ(small.report->Page().BottomMargin(), -7.5);
  EXPECT_DOUBLE_EQ(small.report->Prepare().at(0).FindText("PageNo")->y, 279.4 - 20 + 1);
}

struct UnitCase {
  const char* name;
  TQRUnit unit;
  double value;
  double millimetres;
};

class UnitsTest : public testing::TestWithParam<UnitCase> {};

// The unit must be set before the sizes. Each value is then checked as millimetres, for instance
// 5.5 inches as 139.7, and the page length and text position are also read back in the unit.
TEST_P(UnitsTest, SizesReadAndWriteInTheReportsUnit) {
  const auto& c = GetParam();
  SmallReport small(NumberedLines(1));
  small.report->SetUnits(c.unit);
  small.report->Page().SetLength(c.value);
  small.codeText->Size().SetLeft(c.value);
  small.detail->Size().SetHeight(c.value);

  EXPECT_NEAR(small.report->Page().PaperHeightMm(), c.millimetres, 1e-9);
  EXPECT_NEAR(small.codeText->BoundsMm().left, c.millimetres, 1e-9);
  EXPECT_NEAR(small.detail->HeightMm(), c.millimetres, 1e-9);
  EXPECT_NEAR(small.report->Page().Length(), c.value, 1e-9);
  EXPECT_NEAR(small.codeText->Size().Left(), c.value, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsTest,
                         testing::Values(UnitCase{"Millimetres", MM, 139.7, 139.7},
                                         UnitCase{"HalfLetterInches", Inches, 5.5, 139.7},
                                         UnitCase{"DesignPixels", Pixels, 96, 25.4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageSetup, ElementPositionsInDesignPixels) {
  TQRLabel label(nullptr);
  // SetBounds takes design pixels, 96 to the inch, whatever the report: 84 becomes 22.225 mm.
  label.SetBounds(84, 55, 669, 33);
  EXPECT_DOUBLE_EQ(label.BoundsMm().left, 84 * 25.4 / 96);
  EXPECT_DOUBLE_EQ(label.BoundsMm().width, 669 * 25.4 / 96);
  EXPECT_NEAR(label.Left(), 84, 1e-9);
  // Off any report, Size() reads millimetres.
  EXPECT_NEAR(label.Size().Top(), 55 * 25.4 / 96, 1e-9);
}

}  // namespace
