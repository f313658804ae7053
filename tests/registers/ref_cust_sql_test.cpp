// The customer register as a person uses it: adding, editing, cancelling,
// deleting and finding customers, grade discounts, credit terms, the
// protected customer "0" and the photo, on each database kind.

#include "registers/ref_cust_sql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "registers/party_register_form.h"
#include "registers/ref_register_form.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the tests on three customers whose codes sort as text in the order 0, C01, C02, so the
// protected customer is the first row and C02 the last. The tests act on an open window through
// the driver, then look at its boxes, the dialogs collected so far or the customer table.
class RefCustSqlTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    // A skip in the base only ends the base's own SetUp, so it is asked for here before anything
    // is written to the database.
    if (IsSkipped()) return;
    // Some tests set this global to 1 for English, so it is set again before each test; the Thai
    // texts expected elsewhere depend on it.
    Language = "0";
    CustomerPickMode = CustomerPick::Browse;
    CustomerPickCaller = PickCaller::None;
    // No photo can be found under this path, which is what brings up the placeholder text.
    AppPath = "/nonexistent/";
    InsertRow("customer", {{"cust_no", "0"}, {"cust_name", "ลูกค้าทั่วไป"}, {"cust_cre", "สด"}});
    // The discount of 5 belongs to the customer and differs from the 12.5 given to grade C below,
    // so a stored discount can be told from one taken from a grade.
    InsertRow("customer", {{"cust_no", "C01"}, {"cust_name", "Somchai"}, {"cust_sex", "2"}, {"cust_cre", "30 ว."},
                           {"cust_disc", 5.0}, {"cust_group", "B"}, {"cust_attn", "HQ"}});
    InsertRow("customer", {{"cust_no", "C02"}, {"cust_name", "Malee"}, {"cust_sex", "1"}, {"cust_cre", "สด"}});
    // The grade rows are already in the database, so this is an update and not an insert.
    connection.Execute("update grade set disc_per = 12.5 where grade = 'C'");
  }

  // Reads one column of one customer as text. The code goes between quotes as it is, so it must
  // not contain a quote itself.
  std::string Column(const std::string& code, const std::string& column) {
    return QueryText("select " + column + " from customer where cust_no = '" + code + "'");
  }
  std::vector<std::string> Codes() { return QueryColumn("select cust_no from customer order by cust_no"); }

  TRef_Cust_Sql& Open() { return OpenWindow<TRef_Cust_Sql>(); }

  // True only when all these controls agree with the mode. A window that changed its mode but left
  // Save, Cancel or a box in the wrong state gives false.
  static bool Browsing(const TRef_Cust_Sql& window) {
    return window.Mode() == EntryMode::Browsing && window.SpeedButton1->Enabled() && window.SpeedButton2->Enabled() &&
           window.BitBtn1->Enabled() && window.DBNavigator1->Enabled() && !window.Button8->Enabled() &&
           !window.SpeedButton6->Enabled() && window.DBEdit1->ReadOnly() && window.DBEdit8->ReadOnly();
  }
};

TEST_P(RefCustSqlTest, OpensOnTheFirstCustomerWithThePlaceholderPhoto) {
  TRef_Cust_Sql& window = Open();
  EXPECT_EQ(window.Caption(), " ทะเบียนลูกค้า");
  EXPECT_EQ(window.FormStyle(), vcl::fsNormal);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.SpeedButton2->Caption(), "เลิก");
  EXPECT_EQ(window.DBEdit1->Text(), "0");
  EXPECT_EQ(window.Label25->Caption(), "ไม่พบรูป ...");
  // One step from customer 0 leads to C01, the row with a sex, a discount and a contact of its
  // own.
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  EXPECT_EQ(window.DBEdit2->Text(), "Somchai");
  // The table holds the sex as a code: the stored 2 is shown as ชาย, and choosing ชาย in the add
  // test stores 2.
  EXPECT_EQ(window.ComboBox1->Text(), "ชาย");
  EXPECT_EQ(window.DBComboBox1->Text(), "30 ว.");
  EXPECT_EQ(window.DBEdit8->Text(), "5");
  EXPECT_EQ(window.Edit4->Text(), "HQ");
}

TEST_P(RefCustSqlTest, AddsACustomerWithTheGradeDiscountAndEveryBoxBound) {
  TRef_Cust_Sql& window = Open();
  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.Mode(), EntryMode::Adding);
  EXPECT_TRUE(window.DBEdit1->Focused());
  EXPECT_EQ(window.DBComboBox1->Text(), "สด");
  EXPECT_EQ(window.ComboBox1->Text(), "หญิง");
  EXPECT_EQ(window.ComboBox2->Text(), "A");
  // The new record starts with grade A chosen but with no discount filled in; the grade's discount
  // comes only when a grade is picked.
  EXPECT_EQ(window.DBEdit8->Text(), "");
  // A code that exists is refused on leaving the box, and Save stays off until it changes.
  driver.Type("C01");
  // Enter moves out of the code box, and that is what sets off the check for a duplicate.
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
  EXPECT_FALSE(window.Button8->Enabled());
  EXPECT_TRUE(window.DBEdit1->Focused());
  driver.Type(*window.DBEdit1, "C03");
  driver.PressEnter();
  EXPECT_TRUE(window.Button8->Enabled());
  // The quote in the name checks that it reaches the table unchanged and does not end an SQL text
  // early.
  driver.Type(*window.DBEdit2, "O'Neil");
  driver.Select(*window.ComboBox1, "ชาย");
  // Picking the grade while adding reads its row and puts 12.5 into the discount box, which the
  // save then stores.
  driver.Select(*window.ComboBox2, "C");
  EXPECT_EQ(window.DBEdit8->Text(), "12.5");
  driver.Select(*window.DBComboBox1, "1 ด.");
  driver.Type(*window.Edit12, "01/02/2530");
  driver.Type(*window.DBEdit6, "เชียงใหม่");
  driver.Type(*window.Memo1, "ชอบกล้อง");
  driver.Click(*window.Button8);

  // The dialogs pile up until they are cleared, so finding only the earlier refusal here proves
  // that the save itself raised none.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.DBEdit1->Text(), "C03");
  EXPECT_EQ(Column("C03", "cust_name"), "O'Neil");
  EXPECT_EQ(Column("C03", "cust_sex"), "2");
  EXPECT_EQ(Column("C03", "cust_group"), "C");
  EXPECT_EQ(Column("C03", "cust_disc"), "12.5");
  EXPECT_EQ(Column("C03", "cust_cre"), "1 ด.");
  EXPECT_EQ(Column("C03", "cust_birth"), "01/02/2530");
  EXPECT_EQ(Column("C03", "cust_add4"), "เชียงใหม่");
  EXPECT_EQ(Column("C03", "cust_favorite"), "ชอบกล้อง");
}

TEST_P(RefCustSqlTest, AnEmptyDiscountIsStoredAsZeroAndAGradeWithoutARowGivesZero) {
  // Takes away the row the window would read for grade D, before the window opens.
  connection.Execute("delete from grade where grade = 'D'");
  TRef_Cust_Sql& window = Open();
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.DBEdit1, "C04");
  // Saved with the discount box still empty, as Add leaves it.
  driver.Click(*window.Button8);
  EXPECT_EQ(Column("C04", "cust_disc"), "0");
  // The save leaves the new customer C04 shown, so Edit works on it. A grade gives its discount
  // only in an open entry, hence the click before the choice.
  driver.Click(*window.SpeedButton3);
  driver.Select(*window.ComboBox2, "D");
  EXPECT_EQ(window.DBEdit8->Text(), "0");
}

TEST_P(RefCustSqlTest, RefusedSavesSayWhyAndWriteNothing) {
  struct Case {
    const char* language;
    const char* code;
    const char* credit;
    const char* message;
  };
  // The credit term must be one of the current language: Cash is refused under Thai and 30 ว.
  // under English. The last case, 31 ว., is in the right language but is not an offered term.
  for (const Case& c : std::vector<Case>{{"0", "", "สด", "ไม่มีข้อมูลรหัสลูกค้า ... "},
                                         {"1", "", "Cash", "Incorrect Customer No ... "},
                                         {"0", "C05", "Cash", "ข้อมูลเครดิตไม่ถูกต้อง"},
                                         {"1", "C05", "30 ว.", "Incorrect Credit..."},
                                         {"0", "C05", "31 ว.", "ข้อมูลเครดิตไม่ถูกต้อง"}}) {
    SCOPED_TRACE(std::string(c.language) + "/" + c.code + "/" + c.credit);
    Language = c.language;
    // Opened after Language is set, so that the window comes up in the language of the case.
    TRef_Cust_Sql& window = Open();
    // Drops the message of the case before, since the check below expects exactly one.
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton1);
    driver.Type(*window.DBEdit1, c.code);
    driver.Type(*window.DBComboBox1, c.credit);
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.Mode(), EntryMode::Adding);
    // The refused entry is still open in Adding, so the window is closed and the next case starts
    // with a new one.
    driver.Close(window);
  }
  EXPECT_THAT(Codes(), ElementsAre("0", "C01", "C02"));
}

TEST_P(RefCustSqlTest, UnderEnglishAStoredThaiTermMustBeChosenAgain) {
  Language = "1";
  TRef_Cust_Sql& window = Open();
  EXPECT_EQ(window.Caption(), " Reference Customer");
  EXPECT_EQ(window.SpeedButton2->Caption(), "Quit");
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.Click(*window.SpeedButton3);
  // Nothing was changed, yet the save is refused: C01 holds 30 ว., which is not among the English
  // terms. Choosing 30 D. replaces the stored text, as the term is kept as words and not as a
  // code.
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("Incorrect Credit..."));
  driver.Select(*window.DBComboBox1, "30 D.");
  driver.Click(*window.Button8);
  EXPECT_EQ(Column("C01", "cust_cre"), "30 D.");
}

TEST_P(RefCustSqlTest, CustomerZeroCannotBeDeletedNorItsCodeChanged) {
  TRef_Cust_Sql& window = Open();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัส 0 ไม่สามารถลบได้..."));
  // Edit on customer 0 gives a warning but still opens. Only the code box stays locked, so the
  // name can be changed and saved.
  driver.Click(*window.SpeedButton3);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัส 0 ไม่สามารถลบได้...", "รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."));
  EXPECT_TRUE(window.DBEdit1->ReadOnly());
  EXPECT_FALSE(window.DBEdit2->ReadOnly());
  driver.Type(*window.DBEdit2, "Walk-in");
  driver.Click(*window.Button8);
  EXPECT_EQ(Column("0", "cust_name"), "Walk-in");
  EXPECT_THAT(Codes(), ElementsAre("0", "C01", "C02"));
}

TEST_P(RefCustSqlTest, ACodeChangeSavesOverTheOldKeyUnlessDocumentsCarryIt) {
  // A rental that carries C01 as its customer. C02 has no document, so the same test can show both
  // outcomes.
  InsertRow("v_rent", {{"m_code", "C01"}, {"v_code", "P1"}});
  TRef_Cust_Sql& window = Open();
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit1, "C01X");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kPartyCodeInDocumentsMessage));
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  // Cancel shows the last customer, whose code no document carries.
  driver.Click(*window.SpeedButton6);
  // This edit starts on C02. Its row is saved under the old key and takes the new code C09 with
  // it, so the name Malee stays and no extra row appears.
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit1, "C09");
  driver.Click(*window.Button8);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.DBEdit1->Text(), "C09");
  EXPECT_EQ(window.DBEdit2->Text(), "Malee");
  EXPECT_THAT(Codes(), ElementsAre("0", "C01", "C09"));
}

TEST_P(RefCustSqlTest, CancelSaysSoAndShowsTheLastRow) {
  TRef_Cust_Sql& window = Open();
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.DBEdit1, "C07");
  // Add was pressed on customer 0, but Cancel goes to the last row, C02, and not back to where the
  // entry began.
  driver.Click(*window.SpeedButton6);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ข้อมูล ถูกยกเลิก... "));
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.DBEdit1->Text(), "C02");
  EXPECT_THAT(Codes(), ElementsAre("0", "C01", "C02"));
}

TEST_P(RefCustSqlTest, BrowsingTheSexGradeAndCreditBoxesChangeNothing) {
  TRef_Cust_Sql& window = Open();
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.Select(*window.ComboBox1, "หญิง");
  // Leaving the sex box puts back the stored value, because the window is not in an entry.
  driver.Focus(*window.DBEdit2);
  EXPECT_EQ(window.ComboBox1->Text(), "ชาย");
  driver.Select(*window.ComboBox2, "C");
  // Grade C would bring 12.5 during an entry; while browsing the discount stays at the customer's
  // 5.
  EXPECT_EQ(window.DBEdit8->Text(), "5");
  // While browsing, the credit box passes the focus on to the discount box, so no term can be
  // chosen in it.
  driver.Focus(*window.DBComboBox1);
  EXPECT_TRUE(window.DBEdit8->Focused());
}

TEST_P(RefCustSqlTest, DeleteAndRefreshPositionTheRegister) {
  TRef_Cust_Sql& window = Open();
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(Codes(), ElementsAre("0", "C02"));
  EXPECT_EQ(window.DBEdit1->Text(), "C02");
  // After the delete the window stood on C02, the row that followed C01. Refresh starts again from
  // the first customer.
  driver.Click(*window.SpeedButton11);
  EXPECT_EQ(window.DBEdit1->Text(), "0");
}

TEST_P(RefCustSqlTest, SearchFindsTheFirstNameBeginningWithTheLettersInTheirCase) {
  // Mana shares its first two letters with Malee, so the search needs the third letter to tell
  // them apart.
  InsertRow("customer", {{"cust_no", "C10"}, {"cust_name", "Mana"}});
  TRef_Cust_Sql& window = Open();
  driver.Click(*window.BitBtn1);
  ASSERT_TRUE(window.Panel3->Visible());
  EXPECT_TRUE(window.Edit101->Focused());
  EXPECT_EQ(window.Label_Search->Caption(), "ชื่อที่ต้องการค้นหา");
  struct Case {
    const char* typed;
    const char* found;
  };
  // The order of the cases matters. No name begins with a small so, so the list stays on C10,
  // where Man left it; with a capital S it moves to C01.
  for (const Case& c : std::vector<Case>{{"Mal", "C02"}, {"Man", "C10"}, {"so", "C10"}, {"So", "C01"}}) {
    SCOPED_TRACE(c.typed);
    driver.Type(*window.Edit101, c.typed);
    EXPECT_EQ(window.DBGrid1->CurrentRowTexts()[0], c.found);
  }
  // Enter completes the typed So to the full name of the found row and moves to the list; a second
  // Enter moves on to the button.
  driver.PressEnter();
  EXPECT_EQ(window.Edit101->Text(), "Somchai");
  EXPECT_TRUE(window.DBGrid1->Focused());
  driver.PressEnter();
  EXPECT_TRUE(window.Button4->Focused());
  driver.Click(*window.Button4);
  EXPECT_FALSE(window.Panel3->Visible());
  EXPECT_EQ(window.DBEdit1->Text(), "C01");
  driver.Click(*window.BitBtn1);
  // Item 0 switches the search from names to codes, so C1 now finds C10.
  driver.Select(*window.RadioGroup1, 0);
  EXPECT_EQ(window.Label_Search->Caption(), "รหัสที่ต้องการค้นหา");
  driver.Type(*window.Edit101, "C1");
  EXPECT_EQ(window.DBGrid1->CurrentRowTexts()[0], "C10");
}

// The tests above are parameterized and run only through this instantiation, so a new TEST_P needs
// no further registration.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefCustSqlTest);

}  // namespace
}  // namespace registers_test
