// The supplier and sales staff registers where they differ from the customer
// register: their boxes and statements, code "0", refresh in place, the
// staff register's transaction and its opening at the first activation.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "registers/party_register_form.h"
#include "registers/ref_register_form.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the supplier and staff windows against a database with known rows, driving them through the
// keyboard and mouse driver and then reading the tables back with queries.
class SupplySaleRegistersTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    // A skip in the base SetUp ends only that function, so it has to be tested again here before
    // rows are inserted.
    if (IsSkipped()) return;
    Language = "0";
    // The pick modes are globals that change a window's captions, and the last test leaves them
    // altered; each test starts again from browsing.
    SupplierPickMode = SupplierPick::Browse;
    StaffPickMode = StaffPick::Browse;
    InsertRow("supply", {{"cust_no", "0"}, {"cust_name", "ไม่ระบุ"}, {"cust_cre", "สด"}});
    InsertRow("supply", {{"cust_no", "S01"}, {"cust_name", "Lens Co"}, {"cust_cre", "30 ว."}, {"cust_disc", 3.0}});
    InsertRow("sale", {{"sale_no", "E01"}, {"sale_name", "Anong"}, {"salary", 15000.0}, {"sale_com", 2.0}});
  }
};

// Follows one supplier from Add through saving to the table, then deletes the row with code "0" to
// show that it is not protected.
TEST_P(SupplySaleRegistersTest, SupplierAddWritesItsColumnsAndCodeZeroMayGo) {
  TRef_Supply_Sql& window = OpenWindow<TRef_Supply_Sql>();
  EXPECT_EQ(window.Caption(), " ทะเบียนผู้ขาย");
  EXPECT_EQ(window.DBEdit1->Text(), "0");
  EXPECT_FALSE(window.DBEdit8->Visible());
  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.DBEdit8->Text(), "0");
  // Type without a control goes to whatever has the focus, so this also proves that Add put the
  // cursor in the code box. Enter then moves on to Edit2, where the next number lands and is saved
  // as cust_card.
  driver.Type("S02");
  driver.PressEnter();
  EXPECT_TRUE(window.Edit2->Focused());
  driver.Type("0105551234567");
  // The apostrophe would end an SQL text literal early if the name reached the statement
  // unescaped.
  driver.Type(*window.DBEdit2, "Bag's Shop");
  driver.Type(*window.Edit3, "สาขา 2");
  driver.Select(*window.DBComboBox1, "60 ว.");
  driver.Type(*window.DBEdit7, "A");
  // The first Enter leaves the last box for the save button, and the second one presses it.
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Focused());
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_EQ(window.DBEdit1->Text(), "S02");
  EXPECT_EQ(QueryText("select cust_card from supply where cust_no = 'S02'"), "0105551234567");
  EXPECT_EQ(QueryText("select cust_name from supply where cust_no = 'S02'"), "Bag's Shop");
  EXPECT_EQ(QueryText("select cust_attn from supply where cust_no = 'S02'"), "สาขา 2");
  EXPECT_EQ(QueryText("select cust_cre from supply where cust_no = 'S02'"), "60 ว.");
  // Nothing was typed into the hidden DBEdit8, which Add had filled with 0, and the stored
  // discount is 0 as well.
  EXPECT_EQ(QueryText("select cust_disc from supply where cust_no = 'S02'"), "0");
  EXPECT_EQ(QueryText("select cust_group from supply where cust_no = 'S02'"), "A");

  // Saving left the window on S02, so it has to go back to the first row, code "0", before
  // deleting. The answer is queued ahead of the click because the question comes up during it.
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(QueryColumn("select cust_no from supply order by cust_no"), ElementsAre("S01", "S02"));
}

TEST_P(SupplySaleRegistersTest, SupplierRefreshKeepsTheShownRowAndReadsChanges) {
  TRef_Supply_Sql& window = OpenWindow<TRef_Supply_Sql>();
  // Starting from the last row matters: a refresh that jumped back to the beginning would show "0"
  // instead of S01.
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  // The change bypasses the window, so the new name can appear only if the refresh reads the row
  // again.
  connection.Execute("update supply set cust_name = 'Lens Company' where cust_no = 'S01'");
  driver.Click(*window.SpeedButton11);
  EXPECT_EQ(window.DBEdit1->Text(), "S01");
  EXPECT_EQ(window.DBEdit2->Text(), "Lens Company");
}

TEST_P(SupplySaleRegistersTest, StaffOpensAtActivationAndSavesItsNumbers) {
  TRef_Sale_Sql& window = OpenWindow<TRef_Sale_Sql>();
  EXPECT_EQ(window.Caption(), " ทะเบียนพนักงาน");
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  // Edit1 is locked while browsing; Add must unlock it for the division code typed below to be
  // saved.
  EXPECT_TRUE(window.Edit1->ReadOnly());
  driver.Click(*window.SpeedButton1);
  // Box names do not carry over between the two windows: here DBEdit8 ends up in salary and
  // DBEdit7 in sale_com, while the supplier's DBEdit7 feeds cust_group.
  EXPECT_EQ(window.DBEdit8->Text(), "0");
  EXPECT_EQ(window.DBEdit7->Text(), "0");
  driver.Type(*window.DBEdit1, "E02");
  driver.Type(*window.DBEdit2, "Boonmee");
  driver.Type(*window.Edit1, "D1");
  driver.Type(*window.DBEdit8, "18000.5");
  driver.Type(*window.DBEdit7, "3");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Focused());
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(window.DBEdit1->Text(), "E02");
  EXPECT_EQ(QueryText("select salary from sale where sale_no = 'E02'"), "18000.5");
  EXPECT_EQ(QueryText("select sale_com from sale where sale_no = 'E02'"), "3");
  EXPECT_EQ(QueryText("select div_no from sale where sale_no = 'E02'"), "D1");
}

// Two unusable salaries, one with a thousands separator and one with letters, are each tried under
// a different language, since the message depends on Language.
TEST_P(SupplySaleRegistersTest, StaffSaveThatFailsIsReportedAndWritesNothing) {
  struct Case {
    const char* language;
    const char* salary;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{{"0", "15,000", registers::kCannotSaveMessage},
                                         {"1", "abc", "Cannot save data... "}}) {
    SCOPED_TRACE(c.salary);
    Language = c.language;
    TRef_Sale_Sql& window = OpenWindow<TRef_Sale_Sql>();
    // Drops the message of the previous case, so the exact match below sees only the one from this
    // save.
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton3);
    // A valid change goes in beside the bad salary, so the save has a good column that it must
    // hold back too.
    driver.Type(*window.DBEdit2, "Changed");
    driver.Type(*window.DBEdit8, c.salary);
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    // After the failure the window stays in editing with the typed text intact, so the user can
    // correct it and save again.
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_EQ(window.DBEdit2->Text(), "Changed");
    driver.Close(window);
  }
  EXPECT_EQ(QueryText("select sale_name from sale where sale_no = 'E01'"), "Anong");
}

TEST_P(SupplySaleRegistersTest, AStaffCodeThatALoginUsesCannotChange) {
  TRef_Sale_Sql& window = OpenWindow<TRef_Sale_Sql>();
  // The code is read from the row the window opens on instead of being spelled out. The assertion
  // then confirms that a market row really uses it; without that, a refusal would prove nothing.
  const std::string administrator = window.DBEdit1->Text();
  ASSERT_FALSE(QueryText("select per_no from market where per_no = '" + administrator + "'").empty());
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit1, "X99");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kPartyCodeInDocumentsMessage));
  // The row must still be found under its old code, which shows that the refusal came before any
  // write.
  EXPECT_FALSE(QueryText("select sale_no from sale where sale_no = '" + administrator + "'").empty());
}

TEST_P(SupplySaleRegistersTest, QuitReadsUseThisRecordWhilePicking) {
  struct Case {
    StaffPick staffMode;
    const char* caption;
  };
  for (const Case& c : std::vector<Case>{{StaffPick::Browse, "เลิก"},
                                         {StaffPick::ForStockIn, "กลับ ใช้ข้อมูลนี้"},
                                         {StaffPick::ForSales, "กลับ ใช้ข้อมูลนี้"}}) {
    // The mode is set before each opening, and the window is closed after each case so that the
    // next one opens afresh.
    StaffPickMode = c.staffMode;
    TRef_Sale_Sql& window = OpenWindow<TRef_Sale_Sql>();
    EXPECT_EQ(window.SpeedButton2->Caption(), c.caption);
    driver.Close(window);
  }
  // The supplier's caption has no space after กลับ, unlike the staff window's, so the two texts
  // cannot share one constant.
  SupplierPickMode = SupplierPick::ForStockIn;
  TRef_Supply_Sql& supplier = OpenWindow<TRef_Supply_Sql>();
  EXPECT_EQ(supplier.SpeedButton2->Caption(), "กลับใช้ข้อมูลนี้");
  driver.Click(*supplier.SpeedButton1);
  driver.Click(*supplier.SpeedButton6);
  // The pick is over, though the button keeps its caption.
  EXPECT_EQ(SupplierPickMode, SupplierPick::Browse);
  EXPECT_EQ(supplier.SpeedButton2->Caption(), "กลับใช้ข้อมูลนี้");
}

// TEST_P bodies run only through an instantiation, so this line has to name the fixture the tests
// above use.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SupplySaleRegistersTest);

}  // namespace
}  // namespace registers_test
