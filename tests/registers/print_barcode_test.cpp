// The sticker window on a business database of each kind: finding the
// product by name or code, completing the 13th digit, the length test of
// each symbology, and what each print hands to its sheet.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "registers/print_barcode.h"
#include "tests/registers/register_window_fixture.h"
#include "tests/registers/sheet_recorder.h"

namespace registers_test {
namespace {

// Drives the sticker window from search to print and checks both what it shows and what it hands
// over. A test finds a product, which fills the code and name boxes, sets options, selects a page
// and clicks its print button. The window passes its choices to the sheet through the global
// Sticker variables and LabelPositionFlags, and the recorder keeps the page that comes out.
// Completion of the 13th digit happens when a product is picked, so that option has to be chosen
// before the search.
constexpr char kEan13Only[] = "พิมพ์เฉพาะรหัส EAN 13 เท่านั้น ...";
// The message names lengths up to 12 only, and a code of 14 characters is refused with it although
// 14 is even.
constexpr char kEvenOnly[] =
    "พิมพ์รหัสเฉพาะที่มีจำนวนหลักเป็นเลขคู่ เท่านั้น  เช่น 2, 4 , 6, 8, 10, หรือ 12 หลัก ...";

class PrintBarcodeTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested here before
    // any row is inserted.
    if (IsSkipped()) return;
    // The codes have 13, 12, 7, 8, 14 and 2 characters to reach each branch of the length tests.
    // In name order they stand as กาแฟ, ขนม, ครีม, จาน and twice สบู่, which the row numbers in
    // the tests rely on.
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
             {"8850999000019", "กาแฟ"},  // its check digit should be 5
             {"885099900002", "ขนม"},
             {"ABC1234", "สบู่"},
             {"AB123456", "จาน"},
             {"AB1234567890XY", "ครีม"},
             {"P2", "สบู่"}}) {
      InsertRow("product", {{"pro_no", code}, {"pro_name", name}});
    }
  }

  // Hides the base template of the same name, which is why the call below is qualified.
  Tprint_barcode& OpenWindow() {
    auto& window = RegisterWindowTest::OpenWindow<Tprint_barcode>();
    driver.Activate(window);
    return window;
  }

  // Finds the product as the user does: search by code, type, Enter.
  void FindByCode(Tprint_barcode& window, const std::string& code) {
    // The choice comes before the typing because Enter searches by whatever is selected then. A
    // test that leaves this group alone searches by name.
    driver.Select(*window.RadioGroup6, 0);
    driver.Type(*window.Edit5, code);
    driver.PressEnter();
  }

  RecordedPreviews previews;
};

TEST_P(PrintBarcodeTest, OpensOnTheFirstProductByNameWithEveryPositionTicked) {
  auto& window = OpenWindow();
  EXPECT_EQ(window.PageControl1->ActivePage(), window.Tab_Data);
  EXPECT_EQ(window.Edit1->Text(), "8850999000019");
  EXPECT_EQ(window.Edit4->Text(), "กาแฟ");
  for (auto* page : {&window.A4Positions, &window.A9Positions, &window.A10Positions}) {
    for (vcl::TCheckBox* box : *page) EXPECT_TRUE(box->Checked());
  }
  // Guards the loop above, which would pass on empty arrays. The A10 page has 24 of the 84
  // positions.
  EXPECT_EQ(window.A4Positions.size() + window.A9Positions.size() + window.A10Positions.size(), 84u);
  // The margins a window starts with: Edit2 is handed over as the top margin and Edit3 as the left
  // one.
  EXPECT_EQ(window.Edit2->Text(), "2");
  EXPECT_EQ(window.Edit3->Text(), "6");
  EXPECT_FALSE(window.Ean1->Picture().Empty());
  EXPECT_FALSE(window.Ean2->Picture().Empty());
}

TEST_P(PrintBarcodeTest, TypingTheStartOfANameFindsTheFirstProductThatBeginsWithIt) {
  auto& window = OpenWindow();
  driver.Type(*window.Edit5, "คร");
  driver.PressEnter();
  EXPECT_EQ(window.Edit1->Text(), "AB1234567890XY");
  EXPECT_EQ(window.Edit4->Text(), "ครีม");
  EXPECT_TRUE(window.Ean1->Picture().Empty()) << "14 characters make no EAN-13";
}

TEST_P(PrintBarcodeTest, ClickingANameThatTwoProductsShareTakesTheFirstInTheList) {
  auto& window = OpenWindow();
  driver.PickRow(*window.DBGrid1, 6, 1);  // the second "สบู่" in name order
  EXPECT_EQ(window.Edit5->Text(), "สบู่");
  // The pick searches by the clicked name, so the list moves from row 6 back to row 5, the first
  // with that name.
  EXPECT_EQ(window.Query1->RecNo(), 5);
  // Compared with the current record because the test does not fix which of the two codes comes
  // first among equal names.
  EXPECT_EQ(window.Edit1->Text(), window.Query1->FieldByName("pro_no")->AsString());
}

struct LengthCase {
  const char* code;
  bool complete13thDigit;
  // Chooses the button clicked: Button2 for EAN-13, Button7 for the symbology that wants an even
  // length.
  bool ean13;
  const char* refusal;  // nullptr: printed
};

// clang-format off
const LengthCase kLengthCases[] = {
    {"885099900002",   false, true,  kEan13Only},
    {"885099900002",   true,  true,  nullptr},     // completed to 13 digits when picked
    {"8850999000019",  false, true,  nullptr},
    {"ABC1234",        false, false, kEvenOnly},
    {"AB123456",       false, false, nullptr},
    {"AB1234567890XY", false, false, kEvenOnly},
    {"P2",             false, false, nullptr},
};
// clang-format on

TEST_P(PrintBarcodeTest, EachSymbologyTakesOnlyItsLengths) {
  for (const LengthCase& length : kLengthCases) {
    SCOPED_TRACE(length.code);
    // Each case gets a window of its own, closed at the end, so the 13th-digit choice of one case
    // does not carry over to the next.
    auto& window = OpenWindow();
    if (length.complete13thDigit) driver.Select(*window.RadioGroup2, 1);
    FindByCode(window, length.code);
    driver.SelectTab(*window.PageControl1, *window.TabSheet1);
    // Drops what opening and searching may have left, so the checks below see only the result of
    // the print click.
    driver.ClearDialogs();
    previews.recorder->previews.clear();
    driver.Click(length.ean13 ? *window.Button2 : *window.Button7);
    if (length.refusal != nullptr) {
      EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{length.refusal});
      EXPECT_TRUE(previews.recorder->previews.empty());
    } else {
      EXPECT_TRUE(driver.DialogTexts().empty());
      ASSERT_EQ(previews.recorder->previews.size(), 1u);
      // Compared with the box and not with the case's code, which may have been completed:
      // 885099900002 has the weighted sum 88 and so becomes 8850999000022.
      EXPECT_EQ(StickerCode, window.Edit1->Text());
      EXPECT_EQ(SymbolCount(previews.recorder->LastPage()), 30);
    }
    driver.Close(window);
  }
}

TEST_P(PrintBarcodeTest, CompletingThe13thDigitCorrectsTheCodeFieldAndTheSymbol) {
  auto& window = OpenWindow();
  driver.Select(*window.RadioGroup2, 1);
  FindByCode(window, "8850999000019");
  // The first twelve digits have the weighted sum 85, so the last digit becomes 5 in place of the
  // stored 9.
  EXPECT_EQ(window.Edit1->Text(), "8850999000015");
}

TEST_P(PrintBarcodeTest, APrintHandsOverTheOptionsAndThePagesPositions) {
  auto& window = OpenWindow();
  FindByCode(window, "8850999000019");
  driver.Select(*window.RadioGroup1, 1);
  driver.Select(*window.RadioGroup3, 1);
  driver.Select(*window.RadioGroup4, 0);
  driver.Type(*window.Edit2, "5");
  driver.Type(*window.Edit3, "4");
  driver.SelectTab(*window.PageControl1, *window.TabSheet2);
  // All flags start as true, so the false one found below must come from this print.
  LabelPositionFlags.fill(true);
  // Every box starts ticked, so one click unticks it. Index 23 is the 24th and last position of
  // the A10 sheet.
  driver.Click(*window.A10Positions[23]);
  driver.Click(*window.Button3);

  EXPECT_EQ(StickerCode, "8850999000019");
  EXPECT_EQ(StickerName, "กาแฟ");
  EXPECT_EQ(StickerPrintLines, 1);
  EXPECT_EQ(StickerPrintName, 1);
  EXPECT_EQ(StickerAlignment, 0);
  EXPECT_DOUBLE_EQ(StickerTopMargin, 5);
  EXPECT_DOUBLE_EQ(StickerLeftMargin, 4);
  EXPECT_FALSE(LabelPositionFlags[23]);
  ASSERT_EQ(previews.recorder->previews.size(), 1u);
  EXPECT_EQ(previews.recorder->previews[0].owner, "Tbarcode_a10_ean13");
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(SymbolCount(page), 23) << "the A10 sheet has 24 positions, one unticked";
  EXPECT_EQ(TextOf(page, "QRLabel1"), "กาแฟ");
  // The typed left margin of 4 plus the label's own 6.1 mm puts the bars at 10.1 mm.
  EXPECT_NEAR(BarsOf(page, "QrEan1")->rect.left, 4 + 6.1, 0.01);
  EXPECT_EQ(TextsOf(page, "QrEan1").size(), 3u) << "the digits under the bars";

  // The A4 sheets keep their own margins.
  driver.SelectTab(*window.PageControl1, *window.TabSheet5);
  driver.Click(*window.Button1);
  // The left margin typed above is still 4, yet the bars stand at 10 + 6.9 = 16.9 mm.
  EXPECT_NEAR(BarsOf(previews.recorder->LastPage(), "QrEan1")->rect.left, 10 + 6.9, 0.01);
}

TEST_P(PrintBarcodeTest, AMarginThatIsNoNumberStopsThePrint) {
  auto& window = OpenWindow();
  FindByCode(window, "8850999000019");
  driver.Type(*window.Edit2, "x");
  driver.SelectTab(*window.PageControl1, *window.TabSheet1);
  driver.Click(*window.Button2);
  EXPECT_EQ(driver.DialogTexts().size(), 1u);
  EXPECT_TRUE(previews.recorder->previews.empty());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PrintBarcodeTest);

}  // namespace
}  // namespace registers_test
