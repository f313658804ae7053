// What the rental window refuses before it writes or proposes anything: a
// typed voucher number that is missing or used, a line without price levels,
// a due date that cannot be read, fields that hold no number, a withholding
// of 100 % or more, and search codes that match nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test opens the rental window on a prepared database, works it through the driver as a clerk
// would, and compares the exact dialog texts, the fields on screen and the stored lines. Cases
// that need an item already out store it first, switch the window to return mode, and then go on
// to the return page or, after a login, to the edit page. Dialogs pile up in the driver, so they
// are cleared just before the step under test, and answers are queued before the click that asks
// for them. Where nothing may be written, the test compares the lines or their number with the
// state before.
constexpr char kNotANumber[] = "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง";
// A refused save gives this text and a refused recompute gives kNotANumber, even when the cause is
// the same unreadable field.
constexpr char kCannotSave[] =
    "ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ รายการพิมพ์ต้องยกเลิก อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ";

class RentEntryChecksTest : public RentWindowTest {
 protected:
  // One tent out under RENT1000001, due 12/01/2567 (or the due text given).
  void StoreTentOut(const std::string& dueDate = "12/01/2567") {
    // With f_end '1' and stk_post 1 the line counts as out. Two units at a fine of 20 make 40 for
    // each day late, the base of the fines expected below. The due text goes into the SQL
    // unchanged, so a test can store an unreadable date, but it must not contain a single quote.
    Exec("insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, price, earn, fine_c, "
         "d_borrow, d_limit, stk_post, f_end, f_ok) values ('RENT1000001', 'P-TENT', 'เต็นท์', 'L1', 'C001', "
         "'สมชาย ใจดี', 2, 200, 1000, 20, '08/01/2567', '" + dueDate + "', 1, '1', '0')");
  }

  // Call this after the lines are stored, because the list is filled for the customer loaded here.
  // The mode is selected before the customer, since loading one can disable RadioGroup1.
  TRent_New& OpenReturnMode() {
    TRent_New& window = OpenWindow();
    driver.Select(*window.RadioGroup1, 1);
    LoadCustomer(window);
    return window;
  }

  // The first click on Button10 only brings up the login; the second, with permission given, opens
  // the edit page for the highlighted line. The function returns void because the ASSERT macros
  // require it.
  void LogInAndEdit(TRent_New& window) {
    driver.Click(*window.Button10);
    driver.Type(*window.login->Edit53, "admin");
    driver.Type(*window.login->Edit54, "5807");
    driver.Click(*window.login->Button28);
    driver.Click(*window.Button10);
    ASSERT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  }
};

TEST_P(RentEntryChecksTest, AsksForATypedNumberForEachVoucherAndChecksItWhenTheLineIsWritten) {
  RentNumberingMode = RentNumbering::Typed;
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.Type(*window.Edit66, "RENT1000008");
  driver.Click(*window.Button42);
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kTent, "L1");
  // The answers are used in the order of the questions. The tent carries a deposit, so the receipt
  // is offered after the voucher.
  driver.AnswerNo();  // rent voucher
  driver.AnswerNo();  // deposit receipt
  driver.Click(*window.Button12);
  ASSERT_EQ(Lines().size(), 1u);

  // The next voucher shows the number box again, empty.
  EXPECT_TRUE(window.panel_bill->Visible());
  EXPECT_EQ(window.Edit66->Text(), "");

  struct Case {
    const char* typed;
    std::vector<std::string> messages;
  };
  // An empty number fails both the length check and the duplicate check, and the duplicate message
  // ends bare because the typed number is appended to it. RENT1000008 has the required 11
  // characters (4 letters and 7 digits), so only the duplicate check stops it.
  const std::vector<Case> refused{
      {"", {"จำนวนต้องเป็น 11 หลัก เท่านั้น...", "เลขบิลซ้ำ....ใช้ไม่ได้",
            "ข้อมูลไม่ถูกต้อง หรือไม่ครบ...   ไม่สามารถบันทึกข้อมูลได้..."}},
      {"RENT1000008", {"เลขบิลซ้ำ....ใช้ไม่ได้RENT1000008",
                       "ข้อมูลไม่ถูกต้อง หรือไม่ครบ...   ไม่สามารถบันทึกข้อมูลได้..."}},
  };
  // Finishing the first voucher cleared the customer, so one has to be loaded again. Button42 is
  // not pressed this time, which leaves the checking to the moment the line is written.
  LoadCustomer(window);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    driver.Type(*window.Edit66, c.typed);
    ChoosePeriod(window, 1, 0, 1);
    driver.ClearDialogs();
    ChooseItem(window, kChair, "C1");
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    EXPECT_EQ(Lines().size(), 1u);
  }
  // The two refusals must not block the visit: a fresh number is accepted with the same customer
  // still loaded.
  driver.Type(*window.Edit66, "RENT1000009");
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kChair, "C1");
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[1].V_BILL, "RENT1000009");
}

TEST_P(RentEntryChecksTest, RefusesALineWhileThePriceLevelsAreMissing) {
  // The levels are removed before the window opens, so it cannot have picked them up earlier.
  Exec("delete from scale");
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  ChoosePeriod(window, 2, 0, 1);
  driver.ClearDialogs();
  ChooseItem(window, kTent, "L1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ยังไม่ได้กำหนดระดับราคา (scale) ... ไม่สามารถบันทึกข้อมูลได้"));
  EXPECT_THAT(Lines(), IsEmpty());
}

// A stored due date that cannot be read would count from day 0: the page
// names the line, proposes no fine, and counts from a due date the clerk
// types. Today is 10/01/2567; the tent's fine is 20 a unit and day, 2 units.
TEST_P(RentEntryChecksTest, AReturnWhoseDueDateCannotBeReadProposesNoFineAndTakesATypedDueDate) {
  struct Case {
    const char* stored;
    const char* notADate;  // typed first, refused ("" types nothing)
    const char* typed;     // the due date typed then ("" types nothing)
    const char* lateDays;
    const char* fine;
    const char* status;
    const char* savedDueDate;
  };
  // In the second row 31 February is refused, then 08/01 gives 2 days late: 2 days x 2 units x 20
  // = 80, status 3. The third row lacks leading zeros and counts as unreadable; taken as a date it
  // would be 9 days late with a fine of 360. Where no due date is typed, the stored text is saved
  // back unchanged.
  const Case cases[] = {
      {"", "", "", "0", "0", "2", ""},
      {"12/13/2567", "31/02/2567", "08/01/2567", "2", "80", "3", "08/01/2567"},
      {"1/1/2567", "", "", "0", "0", "2", "1/1/2567"},
  };
  for (const Case& c : cases) StoreTentOut(c.stored);
  TRent_New& window = OpenReturnMode();
  // One answer serves all three saves, because the returns of one visit share a number.
  driver.AnswerInput("000001");  // the return number, at the first save
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    // The subtraction gives the row's index only while c is a reference into the array; a copy
    // would break it. AUTO is remembered because the three lines share item, lot and customer, so
    // it identifies the saved line whatever its position.
    const std::int64_t lineAuto = Lines("v_rent").at(&c - cases).AUTO;
    driver.ClearDialogs();
    StartReturnOfRow(window, 1);  // returned lines leave the list
    ASSERT_EQ(window.PageControl2->ActivePage(), window.tab_return);
    ASSERT_EQ(driver.DialogTexts().size(), 1u);
    EXPECT_THAT(driver.DialogTexts()[0], ::testing::HasSubstr("P-TENT เต็นท์"));
    EXPECT_THAT(driver.DialogTexts()[0], ::testing::HasSubstr(std::string("\"") + c.stored + "\""));
    EXPECT_EQ(window.Edit21->Text(), c.stored);
    EXPECT_FALSE(window.Edit21->ReadOnly());
    EXPECT_TRUE(window.Edit21->Focused());
    EXPECT_EQ(window.Edit25->Text(), "0");
    EXPECT_EQ(window.Edit26->Text(), "0");
    EXPECT_EQ(window.Edit27->Text(), "2");

    if (*c.notADate != '\0') {
      driver.Type(*window.Edit21, c.notADate);
      driver.ClearDialogs();
      driver.PressEnter();
      EXPECT_EQ(driver.DialogTexts().size(), 1u);
      EXPECT_EQ(window.Edit25->Text(), "0");
    }
    if (*c.typed != '\0') {
      driver.Type(*window.Edit21, c.typed);
      driver.PressEnter();
    }
    // Moving the focus on, also where nothing was typed, shows that the proposal stays at zero
    // without a readable due date.
    driver.Focus(*window.Edit28);
    EXPECT_EQ(window.Edit25->Text(), c.lateDays);
    EXPECT_EQ(window.Edit26->Text(), c.fine);
    EXPECT_EQ(window.Edit27->Text(), c.status);

    driver.Click(*window.Button8);
    ASSERT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
    const std::vector<rental::RentalLine> lines = Lines("v_rent");
    const auto returned = std::find_if(lines.begin(), lines.end(),
                                       [&](const rental::RentalLine& line) { return line.AUTO == lineAuto; });
    ASSERT_NE(returned, lines.end());
    EXPECT_EQ(returned->D_LIMIT, c.savedDueDate);
    EXPECT_EQ(returned->D_RETURN, "10/01/2567");
    EXPECT_EQ(returned->F_END, c.status);
    // FINE_R holds the days late and FINE_BATH the amount, so the screen texts are turned into
    // numbers for the comparison.
    EXPECT_DOUBLE_EQ(returned->FINE_R, std::stod(c.lateDays));
    EXPECT_DOUBLE_EQ(returned->FINE_BATH, std::stod(c.fine));
  }
}

TEST_P(RentEntryChecksTest, TellsWhichFieldHoldsNoNumberOnTheReturnPage) {
  StoreTentOut();
  const std::vector<rental::RentalLine> before = Lines();
  TRent_New& window = OpenReturnMode();
  StartReturnOfRow(window, 1);
  ASSERT_EQ(window.PageControl2->ActivePage(), window.tab_return);
  const std::string fineShown = window.Edit26->Text();

  // The Thai word for twenty: a number to a reader, but not to the field.
  driver.Type(*window.Edit28, "ยี่สิบ");
  driver.ClearDialogs();
  driver.Focus(*window.Edit26);  // leaving the fine rate recomputes
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kNotANumber));
  EXPECT_EQ(window.Edit26->Text(), fineShown);

  // The fine rate still holds the word typed above, so two fields are unreadable now, yet the save
  // gives a single message.
  driver.Type(*window.Edit25, "x");
  driver.ClearDialogs();
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kCannotSave));
  EXPECT_EQ(window.PageControl2->ActivePage(), window.tab_return);
  EXPECT_EQ(Lines(), before);
}

TEST_P(RentEntryChecksTest, AReturnDateThatIsNotADateChangesNothingAndCannotBeSaved) {
  StoreTentOut();
  const std::vector<rental::RentalLine> before = Lines();
  TRent_New& window = OpenReturnMode();
  StartReturnOfRow(window, 1);
  // Two days after the due date: 2 x 2 units x 20 = 80. Starting from values other than zero shows
  // that a refused date keeps them instead of resetting them.
  driver.Type(*window.Edit24, "14/01/2567");
  driver.Focus(*window.Edit28);
  ASSERT_EQ(window.Edit25->Text(), "2");
  ASSERT_EQ(window.Edit26->Text(), "80");
  ASSERT_EQ(window.Edit27->Text(), "3");

  // The messages read as the shop has always seen them, spaces and all.
  struct Case {
    const char* notADate;
    const char* message;
  };
  // The first text is complete but names no real day; the second has a two-digit year and is
  // reported as incomplete.
  for (const Case& c : {Case{"31/02/2567", "ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที"},
                        Case{"14/01/25", "ข้อมูล วัน เดือน ปี  ไม่ครบ"}}) {
    SCOPED_TRACE(c.notADate);
    driver.Type(*window.Edit24, c.notADate);
    driver.ClearDialogs();
    driver.Focus(*window.Edit28);  // leaving the return date recomputes
    EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(window.Edit25->Text(), "2");
    EXPECT_EQ(window.Edit26->Text(), "80");
    EXPECT_EQ(window.Edit27->Text(), "3");
    driver.ClearDialogs();
    driver.Click(*window.Button8);
    EXPECT_EQ(driver.DialogTexts().size(), 1u);
    EXPECT_EQ(window.PageControl2->ActivePage(), window.tab_return);
    EXPECT_TRUE(window.Edit24->Focused());
    EXPECT_EQ(Lines(), before);
  }

  driver.Type(*window.Edit24, "13/01/2567");
  driver.Focus(*window.Edit28);
  // The number is queued only now, as the refused saves above stop before one is needed. One day
  // late gives 1 x 2 x 20 = 40.
  driver.AnswerInput("000001");
  driver.Click(*window.Button8);
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
  const rental::RentalLine returned = Lines()[0];
  EXPECT_EQ(returned.D_RETURN, "13/01/2567");
  EXPECT_EQ(returned.F_END, "3");
  EXPECT_DOUBLE_EQ(returned.FINE_R, 1);
  EXPECT_DOUBLE_EQ(returned.FINE_BATH, 40);
}

TEST_P(RentEntryChecksTest, TellsWhichFieldHoldsNoNumberOnTheEditPageAndInThePeriodPanel) {
  StoreTentOut();
  const std::vector<rental::RentalLine> before = Lines();
  TRent_New& window = OpenReturnMode();
  LogInAndEdit(window);
  struct Case {
    const char* what;
    vcl::TEdit* field;
    vcl::TButton* button;
    const char* message;
  };
  const std::vector<Case> cases{
      {"quantity, recompute", window.editPage.Edit5, window.editPage.Button37, kNotANumber},
      {"discount, recompute", window.editPage.Edit59, window.editPage.Button37, kNotANumber},
      {"unit price, save", window.editPage.Edit11, window.editPage.Button5, kCannotSave},
      {"fine, save", window.editPage.Edit14, window.editPage.Button5, kCannotSave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kept = c.field->Text();
    const std::string rentShown = window.editPage.Label50->Caption();
    // The text begins with digits, so a conversion that stopped at the first letter would accept
    // it as 12.
    driver.Type(*c.field, "12a");
    driver.ClearDialogs();
    driver.Click(*c.button);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.PageControl2->ActivePage(), window.edit_product);
    EXPECT_EQ(window.editPage.Label50->Caption(), rentShown);
    // Putting the old text back leaves one bad field per case, so each message belongs to the
    // field named.
    driver.Type(*c.field, kept);
  }
  EXPECT_EQ(Lines(), before);

  driver.Click(*window.editPage.Button3);
  // The visit is ended before the mode changes, since RadioGroup1 may be disabled while a customer
  // is loaded.
  driver.Click(*window.Button15);
  driver.Select(*window.RadioGroup1, 0);
  LoadCustomer(window);
  driver.Click(*window.Button32);
  driver.Type(*window.period.Edit8, "two");
  driver.ClearDialogs();
  driver.Click(*window.period.Button39);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kNotANumber));
  EXPECT_TRUE(window.period.Panel19->Visible());
}

TEST_P(RentEntryChecksTest, RefusesAWithholdingOfAHundredPercentOrMore) {
  StoreTentOut();
  TRent_New& window = OpenReturnMode();
  LogInAndEdit(window);
  driver.Type(*window.editPage.Edit11, "100");
  // The price is divided by what remains after withholding: 100 % would divide by zero and 120 %
  // would turn the price negative.
  for (const char* withholding : {"100", "120"}) {
    SCOPED_TRACE(withholding);
    driver.Click(*window.editPage.Button35);
    driver.Type(*window.editPage.Edit60, withholding);
    driver.ClearDialogs();
    driver.Click(*window.editPage.Button40);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("หักภาษี ต้องน้อยกว่า 100 % ..."));
    EXPECT_EQ(window.editPage.Edit11->Text(), "100");
    EXPECT_TRUE(window.editPage.Panel11->Visible());
  }
  // The panel is still open after the last refusal. 100 / 0.95 = 105.26, whereas adding 5 % would
  // give 105.00.
  driver.Type(*window.editPage.Edit60, "5");
  driver.Click(*window.editPage.Button40);
  EXPECT_EQ(window.editPage.Edit11->Text(), "105.26");
}

TEST_P(RentEntryChecksTest, KeepsACodeTypedOnASearchPageThatMatchesNothing) {
  TRent_New& window = OpenWindow();
  driver.Click(*window.Button21);
  driver.Type(*window.customerSearch->Edit34, "C999");
  driver.ClearDialogs();
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบรหัสนี้.."));
  EXPECT_EQ(window.customerSearch->Edit34->Text(), "C999");

  driver.Click(*window.customerSearch->Button14);  // the customer highlighted
  driver.Focus(*window.Edit2);
  driver.PressEnter();
  driver.Type(*window.productSearch->Edit35, "P-NONE");
  driver.ClearDialogs();
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบรายการนี้..."));
  EXPECT_EQ(window.productSearch->Edit35->Text(), "P-NONE");
  EXPECT_FALSE(window.productSearch->Button23->Enabled());

  // A code in lower case finds the item, and the box then holds the item's own code. Button23
  // becomes usable only with a match.
  driver.Type(*window.productSearch->Edit35, "p-chair");
  driver.PressEnter();
  EXPECT_EQ(window.productSearch->Edit35->Text(), kChair);
  EXPECT_TRUE(window.productSearch->Button23->Enabled());
}

// TEST_P bodies run only for the parameters instantiated here.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentEntryChecksTest);

}  // namespace
}  // namespace rental_test
