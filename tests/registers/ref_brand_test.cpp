// The brand register as a person uses it: adding, renaming, deleting and
// searching brand names, and what the list and the database show after.

#include "registers/ref_brand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/ref_register_form.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Adds, renames, deletes and searches brand names through the window and checks the list, the name
// box and the table after each step. Browsing and Editing describe the two states of the controls,
// and a test moves between them with the add, edit, save and cancel buttons. Rows are matched by
// name, not by a key, so renaming or deleting reaches every row of that name. Answers to questions
// are set before the click or close that asks them.
class RefBrandTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    for (const char* name : {"Sony", "Canon", "Nikon"}) InsertRow("brand", {{"brand", name}});
  }

  // Returns one entry for each row, so duplicate names appear as often as they are stored.
  std::vector<std::string> Brands() { return QueryColumn("select brand from brand order by brand"); }

  // Requires the mode and the controls to agree: all that moves or changes the list is enabled,
  // while cancel and save are not.
  static bool Browsing(const TRef_Brand& window) {
    return window.Mode() == EntryMode::Browsing && window.SpeedButton1->Enabled() &&
           window.SpeedButton3->Enabled() && window.SpeedButton4->Enabled() &&
           window.SpeedButton11->Enabled() && window.SpeedButton2->Enabled() &&
           window.BitBtn2->Enabled() && window.DBNavigator1->Enabled() &&
           window.DBGrid1->Enabled() && !window.SpeedButton6->Enabled() &&
           !window.Button8->Enabled();
  }
  // While a name is typed, nothing can move the list or leave the window.
  static bool Editing(const TRef_Brand& window) {
    // Leaves the mode out, so the same test serves adding and editing. Tests that need to tell the
    // two apart check Mode() themselves.
    return !window.SpeedButton1->Enabled() && !window.SpeedButton3->Enabled() &&
           !window.SpeedButton4->Enabled() && !window.SpeedButton11->Enabled() &&
           !window.SpeedButton2->Enabled() && !window.BitBtn2->Enabled() &&
           !window.DBNavigator1->Enabled() && !window.DBGrid1->Enabled() &&
           window.SpeedButton6->Enabled() && window.Button8->Enabled();
  }
};

TEST_P(RefBrandTest, OpensOnTheListWithTheFirstNameShown) {
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  EXPECT_EQ(window.Caption(), " ยี่ห้อ");
  EXPECT_TRUE(Browsing(window));
  EXPECT_FALSE(window.Panel4->Visible());
  EXPECT_EQ(window.DBGrid1->RowCount(), 3);
  // Compared with the list's own text, so the test does not depend on which name the list puts
  // first. Rows count from 1, the texts within a row from 0.
  EXPECT_EQ(window.Edit1->Text(), window.DBGrid1->CurrentRowTexts()[0]);
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  EXPECT_EQ(window.Edit1->Text(), window.DBGrid1->RowTexts(3)[0]);
}

TEST_P(RefBrandTest, ComingBackFromAnotherWindowKeepsTheRowAndTheTypedName) {
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  // Moves off the opening row, so a reload on return would show as a row other than 3.
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  driver.Click(*window.SpeedButton1);
  driver.Type("Leica");
  OpenWindow<TRef_Brand>();
  // Returning to a window must not load its list afresh while a name is being typed, or the text
  // and the row would be lost.
  driver.Activate(window);
  EXPECT_EQ(window.Mode(), EntryMode::Adding);
  EXPECT_EQ(window.Edit1->Text(), "Leica");
  EXPECT_EQ(window.DBGrid1->Row(), 3);
}

TEST_P(RefBrandTest, AddsANameEvenWhenItExistsAndShowsIt) {
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  // The first name has a quote that must survive the SQL, and the second is already stored.
  for (const std::string name : {"O'Neil", "Canon"}) {
    SCOPED_TRACE(name);
    driver.Click(*window.SpeedButton1);
    EXPECT_EQ(window.Mode(), EntryMode::Adding);
    EXPECT_TRUE(Editing(window));
    EXPECT_EQ(window.Edit1->Text(), "");
    EXPECT_TRUE(window.Edit1->Focused());
    // Goes to the focused box, which the check above has shown to be Edit1.
    driver.Type(name);
    driver.PressEnter();
    EXPECT_TRUE(window.Button8->Focused());
    driver.PressEnter();
    EXPECT_TRUE(Browsing(window));
    EXPECT_EQ(window.DBGrid1->CurrentRowTexts(), std::vector<std::string>{name});
    EXPECT_EQ(window.Edit1->Text(), name);
  }
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_THAT(Brands(), ElementsAre("Canon", "Canon", "Nikon", "O'Neil", "Sony"));
  // Three names from SetUp and the two added here, the second Canon included.
  EXPECT_EQ(window.DBGrid1->RowCount(), 5);
}

TEST_P(RefBrandTest, RenamesEveryRowOfTheOldName) {
  // A second row of the same name, to show that the rename reaches both.
  InsertRow("brand", {{"brand", "Nikon"}});
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  ASSERT_TRUE(driver.Dialogs().empty());
  // Searched for because the test fixes no list order. The loop stops at the first match, and 0
  // would mean that none was found.
  int nikonRow = 0;
  for (int row = 1; row <= window.DBGrid1->RowCount() && nikonRow == 0; ++row)
    if (window.DBGrid1->RowTexts(row)[0] == "Nikon") nikonRow = row;
  driver.PickRow(*window.DBGrid1, nikonRow);
  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  driver.Type(*window.Edit1, "นิคอน");
  driver.Click(*window.Button8);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.Edit1->Text(), "นิคอน");
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts()[0], "นิคอน");
  // Compared in any order, since where a Thai name sorts among Latin ones depends on the database.
  EXPECT_THAT(Brands(), UnorderedElementsAre("Canon", "Sony", "นิคอน", "นิคอน"));
}

TEST_P(RefBrandTest, AnEmptyNameOrACancelWritesNothing) {
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  // Kept because a cancel must bring back this name in place of the typed one.
  const std::string shown = window.Edit1->Text();
  driver.Click(*window.SpeedButton1);
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ข้อมูลไม่ครบ ...."));
  // A refused save leaves the entry open, so the user can go on typing without clicking add again.
  EXPECT_TRUE(Editing(window));
  EXPECT_TRUE(window.Edit1->Focused());

  driver.Type(*window.Edit1, "Pentax");
  driver.Click(*window.SpeedButton6);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.Edit1->Text(), shown);
  EXPECT_THAT(Brands(), ElementsAre("Canon", "Nikon", "Sony"));
}

TEST_P(RefBrandTest, TheCloseBoxWhileEditingAsksToDropTheNameTyped) {
  constexpr const char* kDropChange =
      "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit1, "Pentax");
  driver.ClearDialogs();
  // A No must keep the window, its editing state and the typed name.
  driver.AnswerNo();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropChange));
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(Editing(window));
  EXPECT_EQ(window.Edit1->Text(), "Pentax");

  // Without this the second list of dialogs would hold the first question too.
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropChange));
  // The form is no longer in the application, so the window reference must not be used from here
  // on.
  EXPECT_EQ(driver.App().FindForm("TRef_Brand"), nullptr);
  EXPECT_THAT(Brands(), ElementsAre("Canon", "Nikon", "Sony"));
}

TEST_P(RefBrandTest, ARenameThatFindsNoRowSaysSoAndKeepsTheTypedName) {
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  // Also goes between quotes into the delete statement below, which works because none of the
  // three names contains one.
  const std::string shown = window.Edit1->Text();
  // Editing has to begin before the delete, so that the window holds an old name which no row has
  // any more at the save.
  driver.Click(*window.SpeedButton3);
  // Another workstation removes the name meanwhile.
  connection.Execute("delete from brand where brand = '" + shown + "'");
  driver.Type(*window.Edit1, "Leica");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kCannotSaveMessage));
  EXPECT_TRUE(Editing(window));
  EXPECT_EQ(window.Edit1->Text(), "Leica");
  // The failed rename must not turn into an insert of the new name.
  EXPECT_THAT(QueryColumn("select brand from brand where brand = 'Leica'"), IsEmpty());
}

TEST_P(RefBrandTest, DeletesEveryRowOfTheCurrentNameAfterAYes) {
  InsertRow("brand", {{"brand", "Sony"}});
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  // The first of the two Sony rows, found by its text as the test fixes no list order.
  int sonyRow = 0;
  for (int row = 1; row <= window.DBGrid1->RowCount() && sonyRow == 0; ++row)
    if (window.DBGrid1->RowTexts(row)[0] == "Sony") sonyRow = row;
  driver.PickRow(*window.DBGrid1, sonyRow);
  // What is typed into the field does not choose the row deleted.
  driver.Type(*window.Edit1, "Canon");

  // A No leaves both Sony rows in place.
  driver.AnswerNo();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(Brands(), ElementsAre("Canon", "Nikon", "Sony", "Sony"));

  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  // The question appears twice because the dialogs are not cleared between the No and the Yes.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?"));
  EXPECT_THAT(Brands(), ElementsAre("Canon", "Nikon"));
  // Two rows are left, and the list stands on the last one after the delete.
  EXPECT_EQ(window.DBGrid1->Row(), window.DBGrid1->RowCount());
  EXPECT_EQ(window.Edit1->Text(), window.DBGrid1->RowTexts(2)[0]);
}

TEST_P(RefBrandTest, SearchFindsTheFirstNameBeginningWithTheLettersInTheirCase) {
  // Shares its first two letters with Canon, so "Cas" must be compared to the third letter.
  InsertRow("brand", {{"brand", "Casio"}});
  TRef_Brand& window = OpenWindow<TRef_Brand>();
  driver.Click(*window.BitBtn2);
  ASSERT_TRUE(window.Panel4->Visible());
  EXPECT_TRUE(window.Edit2->Focused());

  struct Case {
    const char* typed;
    // The name shown after typing. For "cas" it is Nikon, left over from the case before, so the
    // order of the cases matters.
    const char* found;
  };
  // The list stays where it was when nothing begins with the letters.
  for (const Case& c : std::vector<Case>{{"Cas", "Casio"}, {"Ni", "Nikon"}, {"cas", "Nikon"}, {"So", "Sony"}}) {
    SCOPED_TRACE(c.typed);
    driver.Type(*window.Edit2, c.typed);
    // Box and search list must both follow each search, before Enter is pressed.
    EXPECT_EQ(window.Edit1->Text(), c.found);
    EXPECT_EQ(window.DBGrid2->CurrentRowTexts()[0], c.found);
  }
  driver.PressEnter();
  EXPECT_TRUE(window.Button1->Focused());

  driver.PickRow(*window.DBGrid2, 2);
  // Picking a row copies its name into the search box.
  EXPECT_EQ(window.Edit2->Text(), window.DBGrid2->RowTexts(2)[0]);
  driver.Click(*window.Button1);
  EXPECT_FALSE(window.Panel4->Visible());
  EXPECT_TRUE(Browsing(window));
  // Closing the panel keeps the row picked in the search list as the current one of the main list.
  EXPECT_EQ(window.DBGrid1->Row(), 2);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefBrandTest);

}  // namespace
}  // namespace registers_test
