// A line wider than its box: figures and codes are narrowed whole, other text
// is narrowed down to a readable width and then cut at its end (keeping its
// beginning whatever the alignment) and marked clipped, and a box past the
// printable width ends there.
// Counted in the deterministic measurer's widths (average_measurer_environment.cpp).

#include <gtest/gtest.h>

#include "platform/report/text_block.h"
#include "report_fixture.h"

namespace {

using namespace report;
using report_test::NumberedLines;
using report_test::SmallReport;

const double kFitGlyph = PointsToMm(10) / 2;
constexpr double kFitLeft = 10;

struct FitCase {
  const char* name;
  std::string text;
  TTextFit fit;
  std::string shown;
  bool clipped;
  double narrowing;
};

class TextFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, NarrowsOrCutsALineWiderThanItsBox) {
  const auto& c = GetParam();
  SmallReport small(NumberedLines(1));
  auto* label = small.report->Create<TQRLabel>(small.detail, "Label");
  label->Size().SetLeft(50);
  label->Size().SetWidth(4 * kFitGlyph);
  label->SetAlignment(vcl::taRightJustify);
  label->SetTextFit(c.fit);
  label->SetCaption(c.text);
  const PageText* printed = small.report->Prepare()[0].FindText("Label");

  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->text, c.shown);
  EXPECT_EQ(printed->clipped, c.clipped);
  EXPECT_NEAR(printed->narrowing, c.narrowing, 1e-9);
  // Whatever shows stays inside the box: right-aligned when whole, from the
  // box's left edge when cut.
  EXPECT_EQ(printed->line, c.text);
  if (c.clipped) {
    EXPECT_NEAR(printed->x, kFitLeft + 50, 1e-9);
    EXPECT_LE(printed->x + printed->width, kFitLeft + 50 + 4 * kFitGlyph + 1e-9);
  } else {
    EXPECT_NEAR(printed->x + printed->width, kFitLeft + 50 + 4 * kFitGlyph, 1e-9);
    EXPECT_GE(printed->x, kFitLeft + 50 - 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fits, TextFitTest,
    testing::Values(FitCase{"FigureThatFits", "200", tfNarrowFigures, "200", false, 1},
                    FitCase{"FigureIsNarrowed", "2,000.00", tfNarrowFigures, "2,000.00", false, 0.5},
                    FitCase{"DateIsNarrowed", "31/12/2567", tfNarrowFigures, "31/12/2567", false, 0.4},
                    FitCase{"CodeIsNarrowed", "SN-0042", tfNarrowFigures, "SN-0042", false, 4.0 / 7},
                    FitCase{"WordsAreNarrowedALittle", "ABCDE", tfNarrowFigures, "ABCDE", false, 0.8},
                    FitCase{"WordsAreNarrowedThenCutAtTheirEnd", "ABCDEFGH", tfNarrowFigures, "ABCDE", true, 0.7},
                    FitCase{"WordsWithDigitsAreCutAtTheirEnd", "Tel. 0211", tfNarrowFigures, "Tel. ", true, 0.7},
                    FitCase{"NarrowedWhenAsked", "ABCDEFGH", tfNarrow, "ABCDEFGH", false, 0.5},
                    FitCase{"FigureCutWhenAsked", "2,000.00", tfClip, "2,00", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A centred line too long for its box keeps its beginning: the name on a
// sticker or a card must not start in the middle of a word.
TEST(TextFit, ACentredLineCutKeepsItsBeginning) {
  SmallReport small(NumberedLines(1));
  auto* label = small.report->Create<TQRLabel>(small.detail, "Label");
  label->Size().SetLeft(50);
  label->Size().SetWidth(4 * kFitGlyph);
  label->SetAlignment(vcl::taCenter);
  label->SetCaption("ABCDEFGHIJ");
  const PageText* printed = small.report->Prepare()[0].FindText("Label");

  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->text, "ABCDE");
  EXPECT_TRUE(printed->clipped);
  EXPECT_NEAR(printed->x, kFitLeft + 50, 1e-9);
}

TEST(TextFit, FiguresAndCodes) {
  for (const char* figure : {"2000", "-1,234.50", "(15)", "7 %", "31/12/2567", "09:30:00", "8851234567890",
                             "RENT2000001", "SN-2567/01"}) {
    EXPECT_TRUE(IsFigureOrCode(figure)) << figure;
  }
  for (const char* text : {"", "ABC", "Tel. 02-111", "บาท 20", "Code-A", "12 ถนนสุขุมวิท"}) {
    EXPECT_FALSE(IsFigureOrCode(text)) << text;
  }
}

TEST(TextFit, ABoxPastThePrintableWidthEndsAtItsEdge) {
  SmallReport small(NumberedLines(1));
  auto* label = small.report->Create<TQRLabel>(small.detail, "Label");
  // Letter is 215.9 mm wide with margins of 10 mm: the band is 195.9 mm.
  label->Size().SetLeft(180);
  label->Size().SetWidth(40);
  label->SetAlignment(vcl::taRightJustify);
  label->SetCaption("150");
  const PageText* printed = small.report->Prepare()[0].FindText("Label");

  ASSERT_NE(printed, nullptr);
  EXPECT_NEAR(printed->clip.Right(), 215.9 - 10, 1e-9);
  EXPECT_NEAR(printed->x + printed->width, 215.9 - 10, 1e-9);
  EXPECT_EQ(printed->text, "150");
}

}  // namespace
