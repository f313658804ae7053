/*
 * Prepares a small report with a barcode in its detail band and reads back the bars, the text
 * beneath and the codes that could not be drawn. A second group of tests maps design fonts to the
 * fonts they print with, without any report.
 */
#include <gtest/gtest.h>

#include "platform/report/barcode_element.h"
#include "platform/report/print_font.h"
#include "report_fixture.h"

namespace {

using namespace report;
using report_test::SmallReport;

// Adds a Code 39 symbol without text, fed from CODE; tests change these settings before Prepare.
TQRBarcode* AddBarcode(SmallReport& small) {
  auto* code = small.report->Create<TQRBarcode>(small.detail, "Barcode");
  code->Size().SetLeft(100);
  code->Size().SetTop(1);
  code->Size().SetWidth(50);
  code->Size().SetHeight(8);
  code->SetSymbology(barcode::Symbology::Code39);
  code->SetShowText(false);
  code->SetDataSet(small.dataSet.get());
  code->SetDataField("CODE");
  return code;
}

TEST(Barcode, BarsOfTheCurrentRecordFillTheBox) {
  SmallReport small({{"R0001", "", 1}, {"R0002", "", 2}});
  AddBarcode(small);
  const Page& page = small.report->Prepare().at(0);

  ASSERT_EQ(page.bars.size(), 2u);
  // The band's place on the paper is added to the element's: 100 + 10 across and 1 + 70 down. The
  // second record prints one 10 mm band lower.
  const TRectMm box{110, 71, 50, 8};
  for (const PageBars& symbol : page.bars) {
    EXPECT_EQ(symbol.component, "Barcode");
    ASSERT_FALSE(symbol.bars.empty());
    for (const PageBar& bar : symbol.bars) {
      EXPECT_GE(bar.x, symbol.rect.left);
      EXPECT_LE(bar.x + bar.width, symbol.rect.Right() + 1e-9);
      EXPECT_GE(bar.y, symbol.rect.top);
      EXPECT_LE(bar.y + bar.height, symbol.rect.Bottom() + 1e-9);
    }
  }
  EXPECT_EQ(page.bars[0].rect, box);
  EXPECT_EQ(page.bars[1].rect, box.Offset(0, 10));
  EXPECT_EQ(page.FindText("Barcode"), nullptr);
}

TEST(Barcode, TextUnderTheBarsWhenAsked) {
  SmallReport small({{"590123412345", "", 1}});
  auto* code = AddBarcode(small);
  code->SetSymbology(barcode::Symbology::Ean13);
  code->SetShowText(true);
  const Page& page = small.report->Prepare().at(0);

  ASSERT_EQ(page.bars.size(), 1u);
  std::string digits;
  // The digits may be printed in several pieces, so they are joined. The thirteenth is the check
  // digit: 17 + 3 x 22 = 83, and 7 more reach 90.
  for (const PageText* text : page.TextsOf("Barcode")) digits += text->text;
  EXPECT_EQ(digits, "5901234123457");
}

TEST(Barcode, ValueTheSymbologyCannotCarryPrintsNothing) {
  SmallReport small({{"abc", "", 1}});
  auto* code = AddBarcode(small);
  code->SetSymbology(barcode::Symbology::Ean13);
  const Page& page = small.report->Prepare().at(0);

  EXPECT_TRUE(page.bars.empty());
  EXPECT_FALSE(code->EncodeError().empty());
  // The rest of the band still prints when the code cannot be encoded.
  EXPECT_TRUE(page.Printed("CodeText"));
  ASSERT_EQ(page.missingCodes.size(), 1u) << "the page knows which code it could not draw";
  EXPECT_EQ(page.missingCodes[0].component, "Barcode");
  EXPECT_EQ(page.missingCodes[0].value, "abc");
  EXPECT_EQ(page.missingCodes[0].symbology, "EAN-13");
}

struct FontCase {
  const char* name;
  vcl::TFont design;
  TPrintFont printed;
};

class PrintFontTest : public testing::TestWithParam<FontCase> {};

TEST_P(PrintFontTest, ThaiFacesPrintWithInstalledThaiFonts) {
  EXPECT_EQ(PrintFontOf(GetParam().design), GetParam().printed);
}

// Replaced faces change size as well: EucrosiaUPC at 14 points prints as Kinnari at 9.38,
// CordiaUPC at 12 as Umpush at 7.8. Arial keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Faces, PrintFontTest,
    testing::Values(
        FontCase{"CaptionFace", {"EucrosiaUPC", 14, vcl::clBlack, true}, {"Kinnari", 14 * 0.67, true}},
        FontCase{"NumberFace", {"CordiaUPC", 12, vcl::clBlack}, {"Umpush", 12 * 0.65}},
        FontCase{"FaceNameInAnyCase", {"cordiaupc", 16, vcl::clBlack, false, true, true}, {"Umpush", 16 * 0.65, false, true, true}},
        FontCase{"OtherFaceAsNamed", {"Arial", 10, vcl::clRed}, {"Arial", 10, false, false, false, vcl::clRed}},
        FontCase{"SystemColourPrintsBlack", {"Arial", 8, vcl::clWindowText}, {"Arial", 8}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
