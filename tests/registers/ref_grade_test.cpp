// The member grades window: picking a grade, editing its quota and discount,
// and what reaches the row of that grade only.

#include "registers/ref_grade.h"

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

using Strings = std::vector<std::string>;

// Adds no rows of its own: the tests start from the five grades that the database already holds
// and compare the whole table after an edit, so a change to a neighbouring grade shows up as well.
class RefGradeTest : public RegisterWindowTest {
 protected:
  // Every grade as "letter:quota:discount", in letter order.
  Strings Grades() {
    // Takes the letters first and then reads the two values of each one as text. After B is set to
    // 2.5 and 5, its entry is B:2.5:5.
    Strings grades;
    for (const std::string& letter : QueryColumn("select grade from grade order by grade")) {
      grades.push_back(letter + ":" +
                       QueryText("select other_unit from grade where grade = '" + letter + "'") + ":" +
                       QueryText("select disc_per from grade where grade = '" + letter + "'"));
    }
    return grades;
  }
  // The letter, quota and discount in the boxes, in the order in which the grid shows them, so one
  // expected list serves both.
  static Strings Shown(const TRef_Grade& window) {
    return {window.ComboBox1->Text(), window.Edit2->Text(), window.Edit3->Text()};
  }
  // During an edit the grade box, the grid, the navigator and the quit button are all off, so the
  // entry cannot move to another grade or be left without Save or Cancel.
  static bool Editing(const TRef_Grade& window) {
    return window.Mode() == EntryMode::Editing && !window.ComboBox1->Enabled() && !window.DBGrid1->Enabled() &&
           !window.DBNavigator1->Enabled() && !window.SpeedButton3->Enabled() &&
           !window.SpeedButton2->Enabled() && window.SpeedButton6->Enabled() &&
           window.Button8->Enabled() && !window.Edit2->ReadOnly() && !window.Edit3->ReadOnly();
  }
  // Written out in full and not as the opposite of Editing, because a window caught between the
  // two states must fail both checks.
  static bool Browsing(const TRef_Grade& window) {
    return window.Mode() == EntryMode::Browsing && window.ComboBox1->Enabled() && window.DBGrid1->Enabled() &&
           window.DBNavigator1->Enabled() && window.SpeedButton3->Enabled() &&
           window.SpeedButton2->Enabled() && !window.SpeedButton6->Enabled() &&
           !window.Button8->Enabled() && window.Edit2->ReadOnly() && window.Edit3->ReadOnly();
  }
};

// The expected rows before any change. If the grades a new database starts with are altered, this
// list and the literal lists in the tests must follow.
const Strings kInstalledGrades{"A:10:0", "B:8:0", "C:6:0", "D:4:0", "E:2:0"};

TEST_P(RefGradeTest, SavesTheQuotaAndDiscountOfThePickedGradeOnly) {
  TRef_Grade& window = OpenWindow<TRef_Grade>();
  EXPECT_EQ(window.Caption(), " เกรดสมาชิก");
  EXPECT_EQ(window.Top(), 20);
  EXPECT_EQ(window.Left(), 120);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Shown(window), (Strings{"A", "10", "0"}));

  // Choosing a letter moves the window to that grade's row, so the edit starts from 8 and 0.
  driver.Select(*window.ComboBox1, "B");
  EXPECT_EQ(Shown(window), (Strings{"B", "8", "0"}));
  driver.Click(*window.SpeedButton3);
  EXPECT_TRUE(Editing(window));
  EXPECT_TRUE(window.Edit2->Focused());
  // The text goes into the quota box, which has the focus, and replaces the 8.
  driver.Type("2.5");
  driver.PressEnter();
  EXPECT_TRUE(window.Edit3->Focused());
  driver.Type("5");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Focused());
  driver.PressEnter();

  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_THAT(Grades(), ElementsAre("A:10:0", "B:2.5:5", "C:6:0", "D:4:0", "E:2:0"));
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Shown(window), (Strings{"B", "2.5", "5"}));
  // The grid is compared too, as it has to show the saved values without a refresh.
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts(), (Strings{"B", "2.5", "5"}));
  EXPECT_TRUE(window.DBGrid1->Focused());
}

TEST_P(RefGradeTest, ATextThatIsNotANumberStopsTheSaveWithTheConversionError) {
  TRef_Grade& window = OpenWindow<TRef_Grade>();
  // The second text is emptied with Backspace.
  for (const char* quota : {"abc", "7"}) {
    SCOPED_TRACE(quota);
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton3);
    driver.Type(*window.Edit2, quota);
    // Backspace removes the only character, so the second round saves an empty quota. An empty
    // text is no number either and is not taken as zero.
    if (std::string(quota) == "7") driver.PressBackspace();
    driver.Click(*window.Button8);
    // Must stop the test when it fails, because the next line reads the first dialog.
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_EQ(driver.Dialogs()[0].type, vcl::TMsgDlgType::mtError);
    EXPECT_TRUE(Editing(window));
    EXPECT_EQ(Grades(), kInstalledGrades);
    // Cancel brings back the stored values, so the second round starts from the same state as the
    // first.
    driver.Click(*window.SpeedButton6);
    EXPECT_TRUE(Browsing(window));
    EXPECT_EQ(Shown(window), (Strings{"A", "10", "0"}));
    EXPECT_TRUE(window.DBGrid1->Focused());
  }
}

TEST_P(RefGradeTest, AGradeWithoutARowIsShownAsPickedAndItsSaveSaysItFoundNone) {
  connection.Execute("delete from grade where grade = 'D'");
  TRef_Grade& window = OpenWindow<TRef_Grade>();
  // C is chosen first so that the boxes hold known values, 6 and 0. D has no row to load, so they
  // stay as they are while the letter changes to D, and the grid stays on C.
  driver.Select(*window.ComboBox1, "C");
  driver.Select(*window.ComboBox1, "D");
  EXPECT_EQ(Shown(window), (Strings{"D", "6", "0"}));
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts()[0], "C");

  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit2, "9");
  // The save looks for the row of D and not for the row the grid stands on. It finds none, so C
  // keeps its 6 and no row for D is added.
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kCannotSaveMessage));
  EXPECT_TRUE(Editing(window));
  EXPECT_THAT(Grades(), ElementsAre("A:10:0", "B:8:0", "C:6:0", "E:2:0"));
}

TEST_P(RefGradeTest, TheListCannotMoveWhileAGradeIsEdited) {
  TRef_Grade& window = OpenWindow<TRef_Grade>();
  driver.Click(*window.SpeedButton3);
  // The driver throws when it is told to use a control that is switched off, which makes the
  // exception the proof that each way of moving is closed.
  EXPECT_THROW(driver.PickRow(*window.DBGrid1, 3), vcl::EDriverError);
  EXPECT_THROW(driver.Navigate(*window.DBNavigator1, vcl::nbLast), vcl::EDriverError);
  EXPECT_THROW(driver.Select(*window.ComboBox1, "C"), vcl::EDriverError);
  EXPECT_EQ(Shown(window), (Strings{"A", "10", "0"}));
}

TEST_P(RefGradeTest, AnEmptyTableShowsEmptyFields) {
  connection.Execute("delete from grade");
  TRef_Grade& window = OpenWindow<TRef_Grade>();
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  // The grade box is empty as well; without rows the window does not fall back to the letter A.
  EXPECT_EQ(Shown(window), (Strings{"", "", ""}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefGradeTest);

}  // namespace
}  // namespace registers_test
