// The mixed-goods price levels window: groups added, edited and deleted, with
// one row per group code and quantities that do not fall from level to level.

#include "registers/fscale_mix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Strings = std::vector<std::string>;

// Drives the window as a user would, with clicks, typed keys and Enter, and then compares three
// views of the result: the rows in `scale_mix`, the current row of the grid and the messages
// shown. Each test starts from the same two groups, M1 and M2, and the window opens on M1. The
// driver collects messages until they are cleared, so tests with several steps clear them before
// the step they want to judge.
constexpr const char* kFalling = "ข้อมูลจะต้องเท่ากับ หรือมากว่าระดับก่อนหน้านี้...";

class FscaleMixTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here
    // before the database is used.
    if (IsSkipped()) return;
    // M2 goes in before M1, so a list in code order cannot be mistaken for one in order of entry.
    InsertRow("scale_mix", {{"pro_mix", "M2"}, {"pro_qty1", 2.0}, {"pro_qty2", 4.0}, {"pro_qty3", 6.0},
                            {"pro_price1", 90.0}, {"pro_price2", 80.0}, {"pro_price3", 70.0},
                            {"attrib", "เสื้อ"}});
    InsertRow("scale_mix", {{"pro_mix", "M1"}, {"pro_qty1", 1.0}, {"pro_qty2", 3.0}, {"pro_qty3", 5.0},
                            {"pro_price1", 50.0}, {"pro_price2", 45.0}, {"pro_price3", 40.0},
                            {"attrib", "หมวก"}});
  }

  // Every group as "code:qty1/qty2/qty3:price1/price2/price3:name", in code order.
  Strings Groups() {
    // Each group becomes one string, so a single comparison covers the whole row. The casts drop
    // the decimals, 2.0 becoming 2, and `auto` gives rows with the same code a fixed order.
    return QueryColumn(
        "select pro_mix || ':' || cast(pro_qty1 as integer) || '/' || cast(pro_qty2 as integer) || '/' || "
        "cast(pro_qty3 as integer) || ':' || cast(pro_price1 as integer) || '/' || "
        "cast(pro_price2 as integer) || '/' || cast(pro_price3 as integer) || ':' || attrib "
        "from scale_mix order by pro_mix, auto");
  }
  // The three quantity fields, from the first level to the third.
  static Strings Quantities(const Tfscale_mix& window) {
    return {window.Edit2->Text(), window.Edit4->Text(), window.Edit6->Text()};
  }
};

TEST_P(FscaleMixTest, AddsAGroupWhoseFirstQuantityFillsTheOthers) {
  Tfscale_mix& window = OpenWindow<Tfscale_mix>();
  EXPECT_EQ(window.Caption(), " จำนวนสินค้าที่ขายแบบคละ");
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts(), (Strings{"M1", "1", "3", "5", "หมวก"}));
  EXPECT_TRUE(window.Edit1->ReadOnly());

  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.Mode(), EntryMode::Adding);
  EXPECT_FALSE(window.DBGrid1->Enabled());
  // A new group starts with 1 at every level.
  EXPECT_EQ(Quantities(window), (Strings{"1", "1", "1"}));
  driver.Type("M0");
  driver.PressEnter();
  driver.Type("5");
  // While adding, a quantity is copied to the levels after it.
  EXPECT_EQ(Quantities(window), (Strings{"5", "5", "5"}));
  driver.PressEnter();
  EXPECT_TRUE(window.Edit4->Focused());
  driver.Type("8");
  // The copy runs forward only: 8 at the second level also sets the third and leaves the first at
  // 5.
  EXPECT_EQ(Quantities(window), (Strings{"5", "8", "8"}));
  driver.PressEnter();
  driver.PressEnter();
  // The quotes in the name check that it reaches the database unchanged and does not break the
  // statement.
  driver.Type("ถุงเท้า 'คู่'");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Focused());
  // The focus has arrived at the save button, so this Enter saves the group; the whole entry is
  // done without the mouse.
  driver.PressEnter();

  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  // The test enters no prices, so the new group is stored with 0 for all three.
  EXPECT_THAT(Groups(), ElementsAre("M0:5/8/8:0/0/0:ถุงเท้า 'คู่'", "M1:1/3/5:50/45/40:หมวก",
                                    "M2:2/4/6:90/80/70:เสื้อ"));
  // The list shows the new group, not merely its last row.
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts(), (Strings{"M0", "5", "8", "8", "ถุงเท้า 'คู่'"}));
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.DBGrid1->Enabled());
}

TEST_P(FscaleMixTest, AQuantityBelowThePreviousLevelIsRefusedWhenLeftAndWhenSaved) {
  Tfscale_mix& window = OpenWindow<Tfscale_mix>();
  driver.Click(*window.SpeedButton3);
  // The group being edited is M1 with 1/3/5, so 0 falls below the first level's 1; the message
  // appears and Enter does not leave the field.
  driver.Type(*window.Edit4, "0");
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kFalling));
  EXPECT_TRUE(window.Edit4->Focused());

  driver.ClearDialogs();
  driver.Type(*window.Edit4, "4");
  driver.PressEnter();
  EXPECT_TRUE(window.Edit6->Focused());
  // The quantities now stand at 7/4/5. Unlike when adding, the first quantity is not copied onward
  // here, or 7/7/7 would be valid. Leaving a field does not catch this, so the save has to compare
  // the levels again.
  driver.Type(*window.Edit2, "7");  // raised past the later levels
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kFalling));
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  EXPECT_THAT(Groups(), ElementsAre("M1:1/3/5:50/45/40:หมวก", "M2:2/4/6:90/80/70:เสื้อ"));
}

TEST_P(FscaleMixTest, ACodeThatExistsCannotBeSavedAgain) {
  Tfscale_mix& window = OpenWindow<Tfscale_mix>();
  driver.Click(*window.SpeedButton1);
  driver.Type("M2");
  driver.PressEnter();
  // The duplicate is reported as soon as the code field is left, and saving stays disabled until a
  // free code is entered.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
  EXPECT_TRUE(window.Edit1->Focused());
  EXPECT_FALSE(window.Button8->Enabled());
  driver.Type(*window.Edit1, "M3");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Enabled());

  // An edit may change the code, but not to another group's.
  driver.Click(*window.SpeedButton6);
  driver.ClearDialogs();
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit1, "M2");
  // Exactly one message is expected for this attempt, and neither group may change.
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
  EXPECT_THAT(Groups(), ElementsAre("M1:1/3/5:50/45/40:หมวก", "M2:2/4/6:90/80/70:เสื้อ"));
}

TEST_P(FscaleMixTest, EditingKeepsThePricesAndShowsTheGroupUnderItsNewCode) {
  Tfscale_mix& window = OpenWindow<Tfscale_mix>();
  driver.Click(*window.SpeedButton3);
  // The code is the group's key, so the save must find the row by its old code M1 while writing
  // M9.
  driver.Type(*window.Edit1, "M9");
  driver.Type(*window.Edit8, "หมวกแก๊ป");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  // The prices 50/45/40 must survive although this test never touches them. M9 now sorts after M2,
  // and the grid has to follow the group to its new place.
  EXPECT_THAT(Groups(), ElementsAre("M2:2/4/6:90/80/70:เสื้อ", "M9:1/3/5:50/45/40:หมวกแก๊ป"));
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts(), (Strings{"M9", "1", "3", "5", "หมวกแก๊ป"}));
}

TEST_P(FscaleMixTest, EmptyOrNonNumericFieldsWriteNothing) {
  struct Case {
    const char* what;
    const char* quantity;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{{"empty", "", "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"},
                                         {"not a number", "x", "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "}}) {
    SCOPED_TRACE(c.what);
    Tfscale_mix& window = OpenWindow<Tfscale_mix>();
    driver.Click(*window.SpeedButton3);
    // A valid change to the name goes along with the bad quantity, to show that a refused save
    // does not write part of the row.
    driver.Type(*window.Edit8, "ชื่อใหม่");
    driver.Focus(*window.Edit2);
    // Empties the field first, so that the case's text, which may be empty, is all it holds.
    driver.PressBackspace();
    driver.Type(c.quantity);
    driver.ClearDialogs();
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_THAT(Groups(), ElementsAre("M1:1/3/5:50/45/40:หมวก", "M2:2/4/6:90/80/70:เสื้อ"));
    // Cancelling brings back the stored values, including the name that was typed over.
    driver.Click(*window.SpeedButton6);
    EXPECT_EQ(Quantities(window), (Strings{"1", "3", "5"}));
    EXPECT_EQ(window.Edit8->Text(), "หมวก");
    driver.Click(*window.SpeedButton2);
  }
}

TEST_P(FscaleMixTest, DeletesEveryRowOfTheGroupAndShowsTheLastGroup) {
  // A second row with the code M1 shows that the delete goes by code; removing only the selected
  // row would leave this one behind.
  InsertRow("scale_mix", {{"pro_mix", "M1"}, {"pro_qty1", 9.0}, {"pro_qty2", 9.0}, {"pro_qty3", 9.0},
                          {"pro_price1", 1.0}, {"pro_price2", 1.0}, {"pro_price3", 1.0}, {"attrib", "ซ้ำ"}});
  Tfscale_mix& window = OpenWindow<Tfscale_mix>();
  // The answer is set before the click, because the question is asked while the click is still
  // being handled.
  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(Groups(), ElementsAre("M2:2/4/6:90/80/70:เสื้อ"));
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts()[0], "M2");
}

// Runs each TEST_P above once for every kind of business database.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(FscaleMixTest);

}  // namespace
}  // namespace registers_test
