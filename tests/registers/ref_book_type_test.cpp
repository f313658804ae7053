// The rental-type register: codes tested for duplicates on Enter, rows added,
// edited and deleted by their key.

#include "registers/ref_book_type.h"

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

// Works the rental-type register through its buttons, boxes and Enter key, then compares the boxes
// with the rows in the database. SetUp stores two types, each test opens the window on them, Shown
// reads the two boxes and Types reads the table. Entry goes from the code box to the name box to
// the save button, and the code is tested for duplicates when Enter leaves the first box.
class RefBookTypeTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    // TN goes in before CH, against the alphabet, so the order of insertion can be told from an
    // order by code.
    InsertRow("type_rent", {{"type_no", "TN"}, {"type_name", "เต็นท์"}});
    InsertRow("type_rent", {{"type_no", "CH"}, {"type_name", "เก้าอี้"}});
  }

  // Reads the table and not the window, one "code:name" text per row in the order of type_auto.
  Strings Types() {
    return QueryColumn("select type_no || ':' || type_name from type_rent order by type_auto");
  }
  static Strings Shown(const TRef_Book_Type& window) {
    return {window.Edit2->Text(), window.Edit3->Text()};
  }
};

TEST_P(RefBookTypeTest, OpensOnTheLastRowWithTheFieldsLocked) {
  TRef_Book_Type& window = OpenWindow<TRef_Book_Type>();
  EXPECT_EQ(window.Caption(), " ประเภทสินค้าที่ให้เช่า");
  EXPECT_EQ(window.Top(), 25);
  EXPECT_EQ(window.Left(), 45);
  EXPECT_EQ(Shown(window), (Strings{"CH", "เก้าอี้"}));
  EXPECT_TRUE(window.Edit2->ReadOnly());
  EXPECT_TRUE(window.Edit3->ReadOnly());
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  EXPECT_EQ(Shown(window), (Strings{"TN", "เต็นท์"}));
}

TEST_P(RefBookTypeTest, EnterInTheCodeRefusesACodeThatBeginsAnExistingOne) {
  TRef_Book_Type& window = OpenWindow<TRef_Book_Type>();
  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(Shown(window), (Strings{"", ""}));
  EXPECT_FALSE(window.Edit2->ReadOnly());
  EXPECT_FALSE(window.DBGrid2->Enabled());
  // TN begins with "T" and CH equals the second code, so both a part and a whole code are refused.
  for (const char* taken : {"T", "CH"}) {
    SCOPED_TRACE(taken);
    driver.ClearDialogs();
    driver.Type(*window.Edit2, taken);
    driver.PressEnter();
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
    EXPECT_TRUE(window.Edit2->Focused());
  }
  driver.ClearDialogs();
  // Ignoring case, "c" would begin CH and be refused.
  driver.Type(*window.Edit2, "c");  // letter case counts
  driver.PressEnter();
  EXPECT_TRUE(window.Edit3->Focused());
  // Typed into whatever has the focus, so this works only because Enter has moved on to Edit3.
  driver.Type("ชุดไทย");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Focused());
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_THAT(Types(), ElementsAre("TN:เต็นท์", "CH:เก้าอี้", "c:ชุดไทย"));
  EXPECT_EQ(Shown(window), (Strings{"c", "ชุดไทย"}));
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Edit2->ReadOnly());
}

TEST_P(RefBookTypeTest, EditsTheRowWhoseEditingBeganAndShowsItAgain) {
  TRef_Book_Type& window = OpenWindow<TRef_Book_Type>();
  // Row 1 is not the row the window opens on, so showing it after the save proves that the window
  // returned to the edited row.
  driver.PickRow(*window.DBGrid2, 1);
  driver.Click(*window.SpeedButton3);
  EXPECT_FALSE(window.DBGrid2->Enabled());
  EXPECT_FALSE(window.DBNavigator1->Enabled());
  driver.Type(*window.Edit2, "TT");
  // The quotes must reach the table unchanged and not end the SQL text early.
  driver.Type(*window.Edit3, "เต็นท์ 'ใหญ่'");
  driver.Click(*window.Button8);
  EXPECT_THAT(Types(), ElementsAre("TT:เต็นท์ 'ใหญ่'", "CH:เก้าอี้"));
  EXPECT_EQ(Shown(window), (Strings{"TT", "เต็นท์ 'ใหญ่'"}));
  EXPECT_TRUE(window.DBGrid2->Enabled());
}

TEST_P(RefBookTypeTest, AnEmptyCodeOrACancelWritesNothing) {
  TRef_Book_Type& window = OpenWindow<TRef_Book_Type>();
  driver.Click(*window.SpeedButton1);
  // With a name present, only the missing code can cause the refusal.
  driver.Type(*window.Edit3, "ไม่มีรหัส");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่มีข้อมูลรหัส ... "));
  EXPECT_TRUE(window.Edit2->Focused());
  driver.Click(*window.SpeedButton6);
  EXPECT_EQ(Shown(window), (Strings{"CH", "เก้าอี้"}));
  EXPECT_TRUE(window.Edit3->ReadOnly());
  EXPECT_THAT(Types(), ElementsAre("TN:เต็นท์", "CH:เก้าอี้"));
}

TEST_P(RefBookTypeTest, DeletesTheCurrentRowAndShowsTheLast) {
  // A third row with the code TN, which a delete by code would remove along with the first.
  InsertRow("type_rent", {{"type_no", "TN"}, {"type_name", "เต็นท์ซ้ำ"}});
  TRef_Book_Type& window = OpenWindow<TRef_Book_Type>();
  driver.PickRow(*window.DBGrid2, 1);
  // The answer is set before the click because the question comes up while the click is being
  // handled.
  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  // Only the row itself goes, not others of the same code.
  EXPECT_THAT(Types(), ElementsAre("CH:เก้าอี้", "TN:เต็นท์ซ้ำ"));
  EXPECT_EQ(Shown(window), (Strings{"TN", "เต็นท์ซ้ำ"}));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefBookTypeTest);

}  // namespace
}  // namespace registers_test
