// The six barcode sticker sheets laid out from the hand-off values: paper,
// margins, where the first and last symbols stand, which positions print,
// the names over the symbols and the dotted rules.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "registers/register_forms.h"
#include "registers/sticker_sheet.h"
#include "tests/registers/sheet_recorder.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"

namespace registers_test {
namespace {

// One row of expectations per sheet, feeding every TEST_P below. Symbol positions are measured
// from the margins rather than the paper edge, so a test has to add the margin before comparing.
struct SheetGeometry {
  // The form class to create, and also the source of the test's name: the suite drops the first
  // nine characters, so Tbarcode_a4_ean13 runs as a4_ean13. Names must therefore stay unique after
  // that cut.
  const char* sheet;
  double pageWidth, pageHeight;
  // True when the sheet takes its margins from StickerTopMargin and StickerLeftMargin; false when
  // it is expected to use 10 on both sides whatever those globals hold.
  bool marginsFromWindow;
  int positions;
  double firstLeft, firstTop;  // the first symbol, inside the margins
  double lastLeft, lastTop;    // the last symbol
  double symbolWidth, symbolHeight;
  std::size_t rules;
};

// The sheets take their input from globals instead of parameters, so a test sets the globals
// first, then calls Print and inspects the recorded page.
class StickerSheetsTest : public testing::TestWithParam<SheetGeometry> {
 protected:
  void SetUp() override {
    registers::RegisterRegisterForms(driver.App());
    StickerCode = "885099900001";
    StickerName = "ยาสีฟัน";
    StickerTopMargin = 5;
    StickerLeftMargin = 3;
    StickerPrintLines = 1;
    StickerPrintName = 0;
    StickerAlignment = 1;
    // Globals outlive a test, and one test below unticks positions; refilling the flags here keeps
    // that from leaking into the next one.
    LabelPositionFlags.fill(true);
  }

  // Creating the form is all it takes to lay out and preview the sheet. The returned reference
  // points into the recorder, which must have received at least one preview by then.
  const report::Page& Print(const std::string& sheet) {
    driver.App().CreateForm(sheet);
    EXPECT_EQ(driver.App().FindForm(sheet), nullptr) << "the sheet frees itself after its preview";
    return previews.recorder->LastPage();
  }

  vcl::TestDriver driver;
  RecordedPreviews previews;
};

TEST_P(StickerSheetsTest, SymbolsStandWhereTheSheetPutsThem) {
  const SheetGeometry& sheet = GetParam();
  // The code is matched to the symbology: eight digits for the three Code 128 sheets, thirteen for
  // the EAN-13 ones. Code 128 symbols grow with their text, so the expected width holds for this
  // code length.
  StickerCode = sheet.sheet == std::string("Tbarcode_a4_128") || sheet.sheet == std::string("Tbarcode_a9_128") ||
                        sheet.sheet == std::string("Tbarcode_a10_128")
                    ? "88509990"
                    : "8850999000012";
  const report::Page& page = Print(sheet.sheet);
  EXPECT_DOUBLE_EQ(page.width, sheet.pageWidth);
  EXPECT_DOUBLE_EQ(page.height, sheet.pageHeight);
  // Turns the table's inner offsets into page positions. Tbarcode_a9_ean13 uses the window's
  // margins, so its first symbol is expected at left 3 + 4.8 = 7.8 and top 5 + 2.4 = 7.4;
  // Tbarcode_a4_ean13 uses 10, giving 16.9 and 20.6.
  const double top = sheet.marginsFromWindow ? 5 : 10;
  const double left = sheet.marginsFromWindow ? 3 : 10;
  EXPECT_EQ(SymbolCount(page), sheet.positions);
  const report::PageBars* first = BarsOf(page, "QrEan1");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->rect.left, left + sheet.firstLeft, 0.01);
  EXPECT_NEAR(first->rect.top, top + sheet.firstTop, 0.01);
  EXPECT_NEAR(first->rect.width, sheet.symbolWidth, 0.01);
  EXPECT_NEAR(first->rect.height, sheet.symbolHeight, 0.01);
  // Symbols are numbered from 1, so the count of positions is also the number of the last one.
  // Checking both ends catches a wrong pitch between stickers that the first symbol alone would
  // hide.
  const report::PageBars* last = BarsOf(page, "QrEan" + std::to_string(sheet.positions));
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(last->rect.left, left + sheet.lastLeft, 0.01);
  EXPECT_NEAR(last->rect.top, top + sheet.lastTop, 0.01);
  EXPECT_EQ(page.lines.size(), sheet.rules);
  for (const report::PageLine& line : page.lines) EXPECT_EQ(line.style, report::TLineStyle::Dot);
  EXPECT_TRUE(TextsOf(page, "QRLabel1").empty()) << "no name without the name switch";
}

TEST_P(StickerSheetsTest, WithoutTheRuleSwitchNoRulesPrint) {
  StickerPrintLines = 0;
  // Only the lines are examined here, so a single code serves all the sheets.
  StickerCode = "12345678";
  const report::Page& page = Print(GetParam().sheet);
  EXPECT_TRUE(page.lines.empty());
}

TEST_P(StickerSheetsTest, UntickedPositionsStayBlankNameAndAll) {
  StickerPrintName = 1;
  StickerAlignment = 2;
  StickerCode = std::string(GetParam().sheet).ends_with("128") ? "12345678" : "8850999000012";
  // Positions count from 1 like the component names, while the flags count from 0: position 2
  // clears LabelPositionFlags[1] and must blank QrEan2 and QRLabel2.
  for (int position : {2, 5, 8}) LabelPositionFlags[position - 1] = false;
  const report::Page& page = Print(GetParam().sheet);
  // Three unticked positions leave 27 symbols on a sheet of 30 and 21 on a sheet of 24.
  EXPECT_EQ(SymbolCount(page), GetParam().positions - 3);
  for (int position : {2, 5, 8}) {
    EXPECT_EQ(BarsOf(page, "QrEan" + std::to_string(position)), nullptr) << position;
    EXPECT_TRUE(TextsOf(page, "QRLabel" + std::to_string(position)).empty()) << position;
  }
  const report::PageText* name = page.FindText("QRLabel1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "ยาสีฟัน");
  // StickerAlignment 2 has to come out as right-justified; position 1 is still ticked, so its name
  // and symbol are there to check.
  EXPECT_EQ(name->alignment, vcl::taRightJustify);
  EXPECT_GE(BarsOf(page, "QrEan1")->rect.top, name->clip.Bottom() - 0.01) << "no bars under the name";
}

// A name too long for its sticker is narrowed and then cut at its end: the
// centred name keeps its beginning, and nothing prints over anything else.
TEST_P(StickerSheetsTest, ALongCentredNameKeepsItsBeginning) {
  StickerPrintName = 1;
  StickerAlignment = 1;
  StickerName = testsupport::kLongProductName;
  StickerCode = std::string(GetParam().sheet).ends_with("128") ? "12345678" : "8850999000012";
  driver.App().CreateForm(GetParam().sheet);
  // All pages of the preview are taken, not just the first, so that the fault check covers the
  // whole printout. Each fault found becomes its own failure without ending the test.
  const auto& pages = previews.recorder->previews.back().pages;
  testsupport::KeepPrintoutWhenAsked(GetParam().sheet + std::string("_long_name"), pages);
  for (const std::string& fault : testsupport::PagesFaults(pages)) ADD_FAILURE() << fault;
  const report::PageText* name = pages.front().FindText("QRLabel1");
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->clipped);
  // Whatever was printed must be a prefix of the full name, which shows that the cut fell at the
  // end.
  EXPECT_TRUE(std::string(testsupport::kLongProductName).starts_with(name->text)) << name->text;
  // Centring a text wider than its box would start it left of the box and lose its beginning, so
  // the start has to coincide with the clip's left edge.
  EXPECT_NEAR(name->x, name->clip.left, 1e-9);
  EXPECT_TRUE(driver.DialogTexts().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheets, StickerSheetsTest, testing::Values(
    SheetGeometry{"Tbarcode_a4_ean13",  215.9, 279.4, false, 30, 6.9, 10.6, 126.5, 203.7, 29.9, 15.1, 11},
    SheetGeometry{"Tbarcode_a4_128",    210.0, 297.0, false, 30, 1.3, 1.1,  120.9, 193.7, 31.8, 13.2, 10},
    SheetGeometry{"Tbarcode_a9_ean13",  160.0, 220.0, true,  30, 4.8, 2.4,  113.2, 201.1, 29.9, 14.6, 9},
    SheetGeometry{"Tbarcode_a9_128",    160.0, 220.0, true,  30, 4.8, 2.4,  112.4, 201.1, 31.8, 14.6, 9},
    SheetGeometry{"Tbarcode_a10_ean13", 160.0, 220.0, true,  24, 6.1, 7.7,  113.0, 202.9, 29.9, 14.0, 7},
    SheetGeometry{"Tbarcode_a10_128",   160.0, 220.0, true,  24, 6.1, 5.3,  112.7, 199.8, 31.8, 15.1, 7}),
    [](const testing::TestParamInfo<SheetGeometry>& info) { return std::string(info.param.sheet).substr(9); });
// clang-format on

// A code Code 128 cannot carry prints no empty labels silently: one message
// names the code, and the rest of the sheet (names, rules) still prints.
TEST(StickerSheetCodes, ACodeCode128CannotCarryIsNamedAndTheRestPrints) {
  vcl::TestDriver driver;
  RecordedPreviews previews;
  registers::RegisterRegisterForms(driver.App());
  // Code 128 covers ASCII only, so the single Thai letter at the end is enough to make the whole
  // code unprintable.
  StickerCode = "SCF-100001-ญ";
  StickerName = "ผ้าปูโต๊ะ";
  StickerPrintName = 1;
  StickerAlignment = 1;
  StickerPrintLines = 1;
  LabelPositionFlags.fill(true);
  for (const char* sheet : {"Tbarcode_a4_128", "Tbarcode_a9_128", "Tbarcode_a10_128"}) {
    SCOPED_TRACE(sheet);
    // Dialogs gather across sheets in the one driver; clearing them makes the count of one below
    // apply to the current sheet.
    driver.ClearDialogs();
    driver.App().CreateForm(sheet);
    testsupport::KeepPrintoutWhenAsked(sheet + std::string("_unprintable_code"), previews.recorder->previews.back().pages);
    const report::Page& page = previews.recorder->LastPage();
    ASSERT_EQ(driver.DialogTexts().size(), 1u) << "one message for the whole sheet";
    EXPECT_NE(driver.DialogTexts()[0].find("SCF-100001-ญ"), std::string::npos) << driver.DialogTexts()[0];
    EXPECT_NE(driver.DialogTexts()[0].find("Code 128"), std::string::npos) << driver.DialogTexts()[0];
    // Every position is ticked, so zero symbols can only come from the code being refused.
    EXPECT_EQ(SymbolCount(page), 0);
    EXPECT_EQ(TextOf(page, "QRLabel1"), "ผ้าปูโต๊ะ") << "the names still print";
    EXPECT_FALSE(page.lines.empty()) << "and so do the rules";
    EXPECT_FALSE(page.missingCodes.empty());
  }
}

}  // namespace
}  // namespace registers_test
