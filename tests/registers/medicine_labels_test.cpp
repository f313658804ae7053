// The medicine label dialog and its A12 sheet on a business database of each
// kind: the positions the dialog ticks, the directions level, the margins,
// and a product without usage texts.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "registers/barcode_a12.h"
#include "registers/label_drug.h"
#include "tests/registers/register_window_fixture.h"
#include "tests/registers/sheet_recorder.h"

namespace registers_test {
namespace {

// Follows a medicine label from the database to the printed page. The product register supplies
// the code, the dialog takes it over, and its print button turns the ticked positions, the
// directions level and the margins into an A12 sheet, which the preview recorder keeps. The tests
// then look up texts on that page by component name and label number. SetUp stores one product
// with usage texts and one without.
class MedicineLabelsTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    OfficeName = "ร้านยาสุขใจ";
    // The first three directions are alternatives, of which the dialog prints one; the fourth text
    // is printed as the frequency whichever is chosen.
    InsertRow("how", {{"how_no", "H1"},
                      {"how_type", "ยาแก้ปวด"},
                      {"how_to1", "ครั้งละ 1 เม็ด"},
                      {"how_to2", "ครั้งละ 2 เม็ด"},
                      {"how_to3", "ครั้งละ 3 เม็ด"},
                      {"how_to4", "วันละ 3 ครั้ง หลังอาหาร"}});
    InsertRow("product", {{"pro_no", "MED01"}, {"pro_name", "พาราเซตามอล"}, {"how_no", "H1"}});
    // An empty `how_no` links this product to no usage texts.
    InsertRow("product", {{"pro_no", "SOAP1"}, {"pro_name", "สบู่"}, {"how_no", ""}});
  }

  TLabel_drug& OpenDialogFor(const std::string& code) {
    // The dialog takes its product from the register, so the register has to be filled before it
    // opens. The name is left empty here, so a product name on a label can only have come from the
    // database.
    ShowProductInRegister(driver.App(), code, "", "0");
    auto& dialog = OpenWindow<TLabel_drug>();
    driver.Activate(dialog);
    return dialog;
  }

  // The labels (1 to 12) that printed their shop name.
  std::vector<int> PrintedLabels(const report::Page& page) {
    std::vector<int> printed;
    // The shop name serves as the mark of a printed label because it appears even for a product
    // without usage texts.
    for (int label = 1; label <= Tbarcode_a12::kLabels; ++label) {
      if (page.Printed("Shop" + std::to_string(label))) printed.push_back(label);
    }
    return printed;
  }

  RecordedPreviews previews;
};

TEST_P(MedicineLabelsTest, OpensWithTheProductInEveryPositionAllTickedAndNoMargins) {
  auto& dialog = OpenDialogFor("MED01");
  for (int label = 0; label < TLabel_drug::kLabels; ++label) {
    EXPECT_TRUE(dialog.Positions[label]->Checked());
    EXPECT_EQ(dialog.PositionCodes[label]->Text(), "MED01");
  }
  EXPECT_EQ(dialog.Edit1->Text(), "0");
  EXPECT_EQ(dialog.Edit2->Text(), "0");
  EXPECT_EQ(dialog.RadioGroup2->ItemIndex(), 0);
}

TEST_P(MedicineLabelsTest, TheTopHalfWithTheThirdDirectionsPrintsSixLabelsOfTheProduct) {
  auto& dialog = OpenDialogFor("MED01");
  // Choice 1 ticks the top half, labels 1 to 6 in three rows of two.
  driver.Select(*dialog.RadioGroup1, 1);
  // The choices count from 0, so index 2 selects the third directions, `how_to3`.
  driver.Select(*dialog.RadioGroup2, 2);
  driver.Type(*dialog.Edit1, "3");
  driver.Type(*dialog.Edit2, "");
  // Typing an empty string leaves the 0 in place, so Backspace is needed to empty the margin.
  driver.PressBackspace();
  ASSERT_EQ(dialog.Edit2->Text(), "");
  driver.Click(*dialog.Button23);

  ASSERT_EQ(previews.recorder->previews.size(), 1u);
  EXPECT_EQ(previews.recorder->previews[0].owner, "Tbarcode_a12");
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_DOUBLE_EQ(page.width, 160);
  EXPECT_DOUBLE_EQ(page.height, 220);
  EXPECT_EQ(PrintedLabels(page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int label = 1; label <= 6; ++label) {
    const std::string number = std::to_string(label);
    EXPECT_EQ(TextOf(page, "Shop" + number), "ร้านยาสุขใจ");
    EXPECT_EQ(TextOf(page, "UsageType" + number), "ยาแก้ปวด");
    EXPECT_EQ(TextOf(page, "ProductName" + number), "พาราเซตามอล");
    EXPECT_EQ(TextOf(page, "Directions" + number), "ครั้งละ 3 เม็ด");
    EXPECT_EQ(TextOf(page, "Frequency" + number), "วันละ 3 ครั้ง หลังอาหาร");
  }
  EXPECT_EQ(dialog.Edit2->Text(), "0") << "an empty margin becomes 0";
  // Column 2 of row 3 stands at the left margin (0) + 86.0, the top margin 3 + 76.7.
  const report::PageText* label6 = page.FindText("Shop6");
  ASSERT_NE(label6, nullptr);
  EXPECT_NEAR(label6->clip.left, 86.0, 0.01);
  EXPECT_NEAR(label6->clip.top, 3 + 76.7, 0.01);
  // The frequency line starts 22.5 mm below the top of its label, here at 102.2 mm.
  EXPECT_NEAR(page.FindText("Frequency6")->clip.top, 3 + 76.7 + 22.5, 0.01);
  // The sheet's positions in the shared grid: the first two columns of rows 1 to 3.
  for (int position : {1, 2, 4, 5, 7, 8}) EXPECT_TRUE(LabelPositionFlags[position - 1]) << position;
  for (int position : {10, 11, 13, 14, 16, 17}) EXPECT_FALSE(LabelPositionFlags[position - 1]) << position;
}

TEST_P(MedicineLabelsTest, SelectingNoneOrTheBottomHalfTicksThePositions) {
  auto& dialog = OpenDialogFor("MED01");
  // Choice 0 clears all positions, so the six labels expected next come from choice 2 alone.
  driver.Select(*dialog.RadioGroup1, 0);
  driver.Select(*dialog.RadioGroup1, 2);
  driver.Click(*dialog.Button23);
  EXPECT_EQ(PrintedLabels(previews.recorder->LastPage()), (std::vector<int>{7, 8, 9, 10, 11, 12}));
  driver.Select(*dialog.RadioGroup1, 0);
  driver.Click(*dialog.Button23);
  // A sheet with nothing ticked is still previewed, as a page without labels; had no new preview
  // been made, the last page would still show labels 7 to 12.
  EXPECT_TRUE(PrintedLabels(previews.recorder->LastPage()).empty());
}

TEST_P(MedicineLabelsTest, AProductWithoutUsageTextsPrintsTheShopNameOnly) {
  auto& dialog = OpenDialogFor("SOAP1");
  driver.Click(*dialog.Button23);
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(PrintedLabels(page).size(), 12u);
  EXPECT_EQ(TextOf(page, "Shop1"), "ร้านยาสุขใจ");
  // The product has a name of its own, yet its line stays empty along with the usage lines.
  for (const char* line : {"UsageType1", "ProductName1", "Directions1", "Frequency1"}) {
    EXPECT_EQ(TextOf(page, line), "") << line;
  }
}

TEST_P(MedicineLabelsTest, AMarginThatIsNoNumberStopsThePrint) {
  auto& dialog = OpenDialogFor("MED01");
  driver.Type(*dialog.Edit1, "a");
  driver.Click(*dialog.Button23);
  // The bad margin is reported once and stops the run before a sheet is made, unlike an empty
  // margin, which counts as 0.
  EXPECT_EQ(driver.DialogTexts().size(), 1u);
  EXPECT_TRUE(previews.recorder->previews.empty());
}

TEST_P(MedicineLabelsTest, BackClosesTheDialog) {
  auto& dialog = OpenDialogFor("MED01");
  driver.Click(*dialog.Button24);
  // The form has to be gone from the application, not just hidden.
  EXPECT_EQ(driver.App().FindForm("TLabel_drug"), nullptr);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(MedicineLabelsTest);

}  // namespace
}  // namespace registers_test
