// The price label sheets of the product shown in the product register: the
// same product in all 30 labels, the price text, the symbols and where they
// stand on the Letter page.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/vcl/driver.h"
#include "registers/price_label_sheet.h"
#include "registers/register_forms.h"
#include "tests/registers/sheet_recorder.h"

namespace registers_test {
namespace {

// Creates label sheet forms from a product shown in the register and checks the pages they send to
// the recorded preview. The fixture registers the register forms in its own application,
// PrintSheet shows a product and then creates the sheet by class name, and the tests read the
// result from the recorder. Layout checks run once for each sheet through a parameterised
// subclass, while checks that concern one sheet use the fixture directly.
class PriceLabelsTest : public testing::Test {
 protected:
  void SetUp() override { registers::RegisterRegisterForms(driver.App()); }

  // Shows the product in the register and opens the sheet as the register's
  // button does.
  void PrintSheet(const std::string& sheet, const std::string& code, const std::string& price) {
    // The product must be in the register first: CreateForm gets only the class name, so nothing
    // else tells the sheet what to print.
    ShowProductInRegister(driver.App(), code, "น้ำดื่ม ตราช้าง", price);
    driver.App().CreateForm(sheet);
  }

  // Counts the forms of this class still in the application, so 0 after a print means that the
  // sheet is gone, whether it printed or failed.
  int SheetsOpen(const std::string& sheet) {
    return static_cast<int>(std::count_if(driver.App().Forms().begin(), driver.App().Forms().end(),
                                          [&](const vcl::TForm* form) { return form->ClassName() == sheet; }));
  }

  vcl::TestDriver driver;
  RecordedPreviews previews;
};

TEST(PriceLabelTextTest, ThousandsAndTwoDecimalsAfterThePriceWord) {
  // The two spaces after the word belong to the expected text. The third price below is cut to two
  // decimals, so 1234567.891 ends in .89.
  EXPECT_EQ(registers::PriceLabelText(1250), "ราคา  1,250.00");
  EXPECT_EQ(registers::PriceLabelText(0), "ราคา  0.00");
  EXPECT_EQ(registers::PriceLabelText(1234567.891), "ราคา  1,234,567.89");
}

// One sheet and where its labels stand. The distances leave out the page margin, which the test
// adds back as 10.
struct SheetCase {
  const char* sheet;
  double firstColumnLeft;  // mm inside the 10 mm margin
  double firstRowTop;
  double thirdColumnLeft;
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
};

class PriceLabelSheetsTest : public PriceLabelsTest, public testing::WithParamInterface<SheetCase> {};

TEST_P(PriceLabelSheetsTest, ThirtyLabelsOfTheProductInTheirPlaces) {
  const SheetCase& sheet = GetParam();
  PrintSheet(sheet.sheet, "4006381333931", "1250");

  // An assertion rather than an expectation, because the next lines index the first preview and
  // its pages.
  ASSERT_EQ(previews.recorder->previews.size(), 1u);
  EXPECT_EQ(previews.recorder->previews[0].owner, sheet.sheet);
  ASSERT_EQ(previews.recorder->previews[0].pages.size(), 1u);
  const report::Page& page = previews.recorder->LastPage();
  // Letter in millimetres: 8.5 x 25.4 = 215.9 wide and 11 x 25.4 = 279.4 high.
  EXPECT_DOUBLE_EQ(page.width, 215.9);
  EXPECT_DOUBLE_EQ(page.height, 279.4);
  EXPECT_EQ(TextOf(page, "QRLabel_Title"), "น้ำดื่ม ตราช้าง");
  EXPECT_EQ(SymbolCount(page), 30);
  for (int label = 1; label <= 30; ++label) {
    const std::string number = std::to_string(label);
    EXPECT_EQ(TextOf(page, "Name" + number), "น้ำดื่ม ตราช้าง") << label;
    EXPECT_EQ(TextOf(page, "Price" + number), "ราคา  1,250.00") << label;
  }
  const report::PageText* first = page.FindText("Name1");
  ASSERT_NE(first, nullptr);
  // For Tpbarcode13 this is 10 + 10.8 = 20.8 mm from the paper's edge.
  EXPECT_NEAR(first->clip.left, 10 + sheet.firstColumnLeft, 0.01);
  EXPECT_NEAR(first->clip.top, 10 + sheet.firstRowTop, 0.01);
  const report::PageText* third = page.FindText("Name3");
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->clip.left, 10 + sheet.thirdColumnLeft, 0.01);
  const report::PageText* last = page.FindText("Name30");
  ASSERT_NE(last, nullptr);
  // Three labels to a row put label 30 in the tenth row, nine steps of 21.4 mm below the first.
  // For Tpbarcode13 that is 10 + 22 + 192.6 = 224.6 mm.
  EXPECT_NEAR(last->clip.top, 10 + sheet.firstRowTop + 9 * 21.4, 0.01);
  // Eleven rules: above the first row, between the rows and below the last.
  EXPECT_EQ(page.lines.size(), 11u);
  // The bars stand between the name and the texts under them.
  const report::PageBars* bars = BarsOf(page, "QrEan1");
  ASSERT_NE(bars, nullptr);
  EXPECT_GE(bars->rect.top, first->clip.Bottom() - 0.01);
  EXPECT_LE(bars->rect.Bottom(), page.FindText("Price1")->clip.top + 0.01);
  EXPECT_EQ(SheetsOpen(sheet.sheet), 0) << "the sheet frees itself after its preview";
}

INSTANTIATE_TEST_SUITE_P(Sheets, PriceLabelSheetsTest,
                         testing::Values(SheetCase{"Tpbarcode13", 10.8, 22.0, 130.7, "Ean13"},
                                         SheetCase{"Tpbarcode128", 4.5, 23.0, 131.0, "Code39"}),
                         [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST_F(PriceLabelsTest, TheEan13SymbolCarriesACorrectCheckDigitWhateverTheStoredCode) {
  // The first twelve digits, weighted 1 and 3 in turn, add up to 89, so the check digit is 1 and
  // the stored 0 must not be printed.
  PrintSheet("Tpbarcode13", "4006381333930", "0");
  const report::Page& page = previews.recorder->LastPage();
  const std::vector<std::string> digits = TextsOf(page, "QrEan30");
  // The digits under the bars are separate texts on the page, so they are joined in page order
  // before the comparison.
  EXPECT_EQ(std::accumulate(digits.begin(), digits.end(), std::string()), "4006381333931");
  EXPECT_EQ(TextOf(page, "Price30"), "ราคา  0.00");
}

TEST_F(PriceLabelsTest, TheCode39SheetPrintsTheCodeInWordsAndNoDigitsUnderTheBars) {
  PrintSheet("Tpbarcode128", "P-0042", "35.5");
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(TextOf(page, "Code17"), "P-0042");
  EXPECT_EQ(TextOf(page, "Price17"), "ราคา  35.50");
  // No digit texts alone could also mean that the symbol is missing, so the bars are looked for as
  // well.
  EXPECT_TRUE(TextsOf(page, "QrEan17").empty());
  EXPECT_NE(BarsOf(page, "QrEan17"), nullptr);
}

TEST_F(PriceLabelsTest, APriceThatIsNoNumberStopsTheSheetAndNothingPrints) {
  PrintSheet("Tpbarcode13", "4006381333931", "12x");
  EXPECT_TRUE(previews.recorder->previews.empty());
  // Only the number of dialogs is tested, which leaves the wording of the conversion error free to
  // change.
  ASSERT_EQ(driver.DialogTexts().size(), 1u) << "the conversion error is shown";
  EXPECT_EQ(SheetsOpen("Tpbarcode13"), 0);
}

}  // namespace
}  // namespace registers_test
