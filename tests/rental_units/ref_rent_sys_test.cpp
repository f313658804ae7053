/*
 * Drives the rental settings window against real tables: a test prepares rows by SQL, opens the
 * window, works its buttons and fields through the driver and reads the rows back with queries of
 * its own. The settings live in two places, the office's row in rent_sys and the office row in
 * keldasys, and a save has to change both or neither. Rows must be prepared before the window
 * opens, because it loads them at its first activation and a later activation does not load them
 * again. Buttons, read-only fields and entry mode together show whether the window is browsing or
 * editing.
 */
#include "shell/ref_rent_sys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "tests/support/business_tables_test.h"

namespace rental_units_test {
namespace {

using Strings = std::vector<std::string>;

// Dialog texts are compared whole, so the trailing space counts.
constexpr const char* kCannotSave = "ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ";
constexpr const char* kHeadLength = "รหัส ต้องมีจำนวน 4 หลัก เป็นตัวเลขหรือตัวอักษร รวมกันก็ได้";

// The rental settings window over the installation's office "000", opened
// and used through the test driver.
class RefRentSysTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override {
    BusinessTablesTest::SetUp();
    if (IsSkipped()) return;
    // A global that has to name this run's database before the window opens.
    BusinessConnectionString = ConnectionString();
    driver.App().RegisterForm<TRef_rent_sys>("TRef_rent_sys");
  }

  TRef_rent_sys& OpenWindow() { return driver.Open<TRef_rent_sys>(); }

  // Reads the row of office 000 whatever office keldasys names, so the test with a second office
  // uses its own query. The column name goes into the SQL as it is and must be a fixed name.
  std::string RentSys(const std::string& column) {
    return QueryText("select " + column + " from rent_sys where of_no = '000'");
  }
  // Has no office filter, as keldasys is read as a table of one row.
  std::string Office(const std::string& column) {
    return QueryText("select " + column + " from keldasys");
  }

  // SpeedButton3 starts an edit, 11 loads again, 2 closes, 6 cancels and 8 saves. While browsing,
  // the first three are enabled and the last two are not.
  static bool Browsing(const TRef_rent_sys& window) {
    return window.SpeedButton3->Enabled() && window.SpeedButton11->Enabled() &&
           window.SpeedButton2->Enabled() && !window.SpeedButton6->Enabled() &&
           !window.SpeedButton8->Enabled();
  }
  // The exact opposite for all five buttons. With a mixture both checks are false, so a failed
  // Browsing does not imply Editing.
  static bool Editing(const TRef_rent_sys& window) {
    return !window.SpeedButton3->Enabled() && !window.SpeedButton11->Enabled() &&
           !window.SpeedButton2->Enabled() && window.SpeedButton6->Enabled() &&
           window.SpeedButton8->Enabled();
  }
  // The six texts that open for typing only during an edit. Edit1 and Edit2 are left out because
  // they accept typing while browsing too.
  static std::vector<bool> HeadFieldsReadOnly(const TRef_rent_sys& window) {
    return {window.Edit11->ReadOnly(), window.Edit12->ReadOnly(), window.Edit15->ReadOnly(),
            window.Edit16->ReadOnly(), window.Edit17->ReadOnly(), window.Edit18->ReadOnly()};
  }

  vcl::TestDriver driver;
};

// The size has to match the number of fields in HeadFieldsReadOnly, since comparing vectors
// compares their lengths as well.
const std::vector<bool> kAllReadOnly(6, true);
const std::vector<bool> kAllEditable(6, false);

TEST_P(RefRentSysTest, OpensOnTheStoredSettings) {
  Execute(
      "update rent_sys set foot4 = 'เสนอราคา', foot5 = 'จอง', line2 = '1', line3 = '2', "
      "line9 = '3', line4 = '1', line8 = '5', view1 = '1', view2 = '0', business = '1', "
      "skin_rent = '2'");
  // The two rows disagree on purpose. The rental line1 stays 1 against 0 here, so RadioGroup4 at 1
  // proves it reads the rental row; rental line2 is 1 against line4 at 0 here, so RadioGroup22 at
  // 0 proves it reads the office row.
  Execute("update keldasys set line1 = '0', line4 = '0', line5 = '3'");
  TRef_rent_sys& window = OpenWindow();

  EXPECT_EQ(window.Caption(), " ข้อมูลระบบ");
  EXPECT_EQ(window.Top(), 1);
  EXPECT_EQ(window.Left(), 2);
  EXPECT_EQ(window.Edit11->Text(), "RENT");
  EXPECT_EQ(window.Edit12->Text(), "RETN");
  EXPECT_EQ(window.Edit15->Text(), "ใบเช่าสินค้า");
  EXPECT_EQ(window.Edit16->Text(), "");
  EXPECT_EQ(window.Edit17->Text(), "ใบคืนสินค้า");
  EXPECT_EQ(window.Edit1->Text(), "เสนอราคา");
  EXPECT_EQ(window.Edit2->Text(), "จอง");
  // The print style comes from the rental row, the logo from the office row.
  EXPECT_EQ(window.RadioGroup4->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup22->ItemIndex(), 0);
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 2);
  EXPECT_EQ(window.RadioGroup1->ItemIndex(), 3);
  EXPECT_EQ(window.RadioGroup3->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup15->ItemIndex(), 5);
  EXPECT_EQ(window.RadioGroup7->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup8->ItemIndex(), 0);
  EXPECT_EQ(window.RadioGroup6->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup10->ItemIndex(), 2);
  EXPECT_EQ(window.RadioGroup17->ItemIndex(), 3);
  // Both groups are loaded although they are hidden; they stand for the columns business and
  // skin_rent.
  EXPECT_FALSE(window.RadioGroup6->Visible());
  EXPECT_FALSE(window.RadioGroup10->Visible());

  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(HeadFieldsReadOnly(window), kAllReadOnly);
  EXPECT_FALSE(window.Edit1->ReadOnly());
  EXPECT_FALSE(window.Edit2->ReadOnly());
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_P(RefRentSysTest, EmptyOptionSelectsTheFirstItem) {
  // An empty option counts as 0, while line8 shows that a number beside the empty ones is still
  // loaded.
  Execute("update rent_sys set line3 = '', view1 = '', line8 = '4'");
  TRef_rent_sys& window = OpenWindow();
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 0);
  EXPECT_EQ(window.RadioGroup7->ItemIndex(), 0);
  EXPECT_EQ(window.RadioGroup15->ItemIndex(), 4);
}

TEST_P(RefRentSysTest, LoadingStopsAtAnOptionThatIsNotANumber) {
  // line9 holds a good value, so RadioGroup1 left at -1 shows that loading did not get that far.
  // The order in which the options load therefore matters: line1, then line3, then line9.
  Execute("update rent_sys set line3 = 'x', line9 = '2'");
  TRef_rent_sys& window = OpenWindow();
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_EQ(window.RadioGroup4->ItemIndex(), 1);  // loaded before the bad value
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), -1);
  EXPECT_EQ(window.RadioGroup1->ItemIndex(), -1);  // after it: as designed
  // The texts are filled even though the options stopped halfway.
  EXPECT_EQ(window.Edit11->Text(), "RENT");
}

TEST_P(RefRentSysTest, SavesTheRentalRowAndTheOfficeSwitchesTogether) {
  // Columns this test does not edit get values of their own, so a save that blanked them would be
  // noticed.
  Execute("update rent_sys set prefix3 = 'PF3X', prefix4 = 'PF4X', com_port = '3', cash_drawer = '1'");
  TRef_rent_sys& window = OpenWindow();

  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  EXPECT_TRUE(Editing(window));
  EXPECT_EQ(HeadFieldsReadOnly(window), kAllEditable);
  EXPECT_TRUE(window.Edit15->Focused());

  driver.Type(*window.Edit11, "RNT2");
  driver.Type(*window.Edit12, "RTN2");
  // The quotes in the title have to arrive in the column as text and not end the SQL string.
  driver.Type(*window.Edit15, "สัญญาเช่า 'พิเศษ'");
  driver.Type(*window.Edit16, "คืนภายในกำหนด");
  driver.Type(*window.Edit17, "ใบรับคืน");
  driver.Type(*window.Edit18, "ขอบคุณ");
  driver.Type(*window.Edit1, "ราคานี้ 7 วัน");
  driver.Type(*window.Edit2, "มัดจำไม่คืน");
  // Three choices are stored twice: RadioGroup4 in line1 of both tables, RadioGroup22 in rental
  // line2 and office line4, RadioGroup17 in paper_sale and office line5.
  driver.Select(*window.RadioGroup4, 0);
  driver.Select(*window.RadioGroup22, 1);
  driver.Select(*window.RadioGroup7, 1);
  driver.Select(*window.RadioGroup8, 1);
  driver.Select(*window.RadioGroup2, 4);
  driver.Select(*window.RadioGroup3, 3);
  driver.Select(*window.RadioGroup1, 2);
  driver.Select(*window.RadioGroup15, 5);
  driver.Select(*window.RadioGroup17, 4);
  driver.Click(*window.SpeedButton8);

  EXPECT_TRUE(driver.Dialogs().empty());
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(HeadFieldsReadOnly(window), kAllReadOnly);

  // The values stand in the order of the columns below, so the two lists must change together. The
  // 2 and 0 for business and skin_rent were not chosen above; they are what the row already held.
  const Strings expectedRental = {"RNT2", "RTN2", "สัญญาเช่า 'พิเศษ'", "คืนภายในกำหนด", "ใบรับคืน",
                                  "ขอบคุณ", "ราคานี้ 7 วัน", "มัดจำไม่คืน", "0", "1", "4", "3",
                                  "5", "2", "1", "1", "4", "2", "0", "PF3X", "PF4X", "3", "1"};
  const Strings columns = {"prefix1", "prefix2", "head1", "foot1", "head2", "foot2", "foot4",
                           "foot5", "line1", "line2", "line3", "line4", "line8", "line9",
                           "view1", "view2", "paper_sale", "business", "skin_rent",
                           "prefix3", "prefix4", "com_port", "cash_drawer"};
  Strings stored;
  for (const std::string& column : columns) stored.push_back(RentSys(column));
  EXPECT_EQ(stored, expectedRental);
  EXPECT_EQ((Strings{Office("line1"), Office("line4"), Office("line5")}), (Strings{"0", "1", "4"}));

  // A second save keeps the heads the window has no field for.
  driver.Click(*window.SpeedButton3);
  // The first save ended the edit, so a new one has to be started before the field can be typed
  // in.
  driver.Type(*window.Edit16, "อีกครั้ง");
  driver.Click(*window.SpeedButton8);
  EXPECT_EQ(RentSys("foot1"), "อีกครั้ง");
  EXPECT_EQ(RentSys("prefix3"), "PF3X");
  EXPECT_EQ(RentSys("prefix4"), "PF4X");
  EXPECT_EQ(RentSys("prefix1"), "RNT2");
}

// A shop whose office row is not the first rental row: the window shows the
// office's own rental row, and a save changes that row only.
TEST_P(RefRentSysTest, ShowsAndSavesTheRentalRowOfTheOffice) {
  // The office number in keldasys decides which rental row the window uses. The row of office 000
  // stays in the table as the one that must not change.
  Execute("update keldasys set of_no = '001'");
  InsertRow("rent_sys", {{"of_no", "001"}, {"prefix1", "BRN1"}, {"prefix2", "BRT1"},
                         {"prefix3", "B3XX"}, {"head1", "ใบเช่าสาขา"}, {"line1", "0"},
                         {"line3", "3"}, {"view1", "1"}, {"skin_rent", "1"}});
  TRef_rent_sys& window = OpenWindow();
  EXPECT_EQ(window.Edit11->Text(), "BRN1");
  EXPECT_EQ(window.Edit15->Text(), "ใบเช่าสาขา");
  EXPECT_EQ(window.RadioGroup4->ItemIndex(), 0);
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 3);
  EXPECT_EQ(window.RadioGroup7->ItemIndex(), 1);

  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit16, "หมายเหตุสาขา");
  driver.Click(*window.SpeedButton8);
  EXPECT_TRUE(driver.Dialogs().empty());

  // Reads the same six columns for either office, so one comparison covers both the changed text
  // and the values that must stay.
  const auto row = [this](const char* office) {
    Strings values;
    for (const char* column : {"prefix1", "prefix3", "head1", "foot1", "line3", "view1"})
      values.push_back(QueryText(std::string("select ") + column + " from rent_sys where of_no = '" +
                                 office + "'"));
    return values;
  };
  EXPECT_EQ(row("001"), (Strings{"BRN1", "B3XX", "ใบเช่าสาขา", "หมายเหตุสาขา", "3", "1"}));
  // Still the values the test database starts with, down to the empty foot1.
  EXPECT_EQ(row("000"), (Strings{"RENT", "", "ใบเช่าสินค้า", "", "0", "0"}));
  EXPECT_EQ(window.Edit16->Text(), "หมายเหตุสาขา");  // reloaded from the office's row
}

TEST_P(RefRentSysTest, WarnsOfAHeadThatIsNotFourCharactersButSavesIt) {
  struct Case {
    const char* head;
    Strings messages;
  };
  // The length is counted in characters, not bytes: the Thai word has four characters, which take
  // twelve bytes in UTF-8, and brings no warning.
  const Case cases[] = {
      {"RN1", {kHeadLength}},
      {"", {kHeadLength}},
      {"เช่า", {}},
      {"R001", {}},
  };
  TRef_rent_sys& window = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    driver.Click(*window.SpeedButton3);
    driver.Type(*window.Edit12, c.head);
    if (std::string(c.head).empty()) driver.PressBackspace();  // clears the selected text
    // Cleared just before the focus moves, so what is compared next comes from leaving the field.
    driver.ClearDialogs();
    driver.Focus(*window.Edit15);
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    // Ends the edit as well, which lets the next round press SpeedButton3 on the same window.
    driver.Click(*window.SpeedButton8);
    EXPECT_EQ(RentSys("prefix2"), c.head);
  }
}

// Cancel treats the two kinds of input differently: the options go back to the stored values,
// while typed texts stay in their fields.
TEST_P(RefRentSysTest, CancelWritesNothingAndKeepsTheTypedTexts) {
  TRef_rent_sys& window = OpenWindow();
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit15, "ยังไม่บันทึก");
  driver.Select(*window.RadioGroup2, 4);
  driver.Click(*window.SpeedButton6);

  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_EQ(HeadFieldsReadOnly(window), kAllReadOnly);
  EXPECT_EQ(window.Edit15->Text(), "ยังไม่บันทึก");
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 0);
  EXPECT_EQ(RentSys("head1"), "ใบเช่าสินค้า");
  EXPECT_EQ(RentSys("line3"), "0");

  // Starting an edit does not load the texts again, so the one typed before the cancel is still
  // there and this save stores it.
  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(window.Edit15->Text(), "ยังไม่บันทึก");
  driver.Click(*window.SpeedButton8);
  EXPECT_EQ(RentSys("head1"), "ยังไม่บันทึก");
}

// The save fails once because 81 characters do not fit the title column and once because office
// 000 has no rental row. Either way both tables must keep their old values.
TEST_P(RefRentSysTest, FailedSaveChangesNeitherRowAndSaysSo) {
  struct Case {
    const char* name;
    const char* before;  // statement run before the window opens
    std::string title;
  };
  const Case cases[] = {
      {"title longer than its column", "", std::string(81, 'x')},
      {"no rental row for the office", "update rent_sys set of_no = '001'", "ชื่อใหม่"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the row back for each round, since the second case moves it to another office.
    Execute("update rent_sys set of_no = '000', head1 = 'เดิม', line1 = '1'");
    Execute("update keldasys set line1 = '1', line5 = '0'");
    if (*c.before != '\0') Execute(c.before);
    TRef_rent_sys& window = OpenWindow();
    driver.Click(*window.SpeedButton3);
    driver.Type(*window.Edit15, c.title);
    // These two choices also belong to keldasys, so a save that got only halfway would show there
    // as line1 = 0 or line5 = 2.
    driver.Select(*window.RadioGroup4, 0);
    driver.Select(*window.RadioGroup17, 2);
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton8);

    EXPECT_EQ(driver.DialogTexts(), Strings{kCannotSave});
    // Read without an office filter: in the second case the row belongs to 001 and RentSys would
    // not find it.
    EXPECT_EQ(QueryText("select head1 from rent_sys"), "เดิม");
    EXPECT_EQ(QueryText("select line1 from rent_sys"), "1");
    EXPECT_EQ(Office("line1"), "1");
    EXPECT_EQ(Office("line5"), "0");
    // After a failed save the mode still says editing while the buttons are those of browsing, so
    // a retry begins with SpeedButton3 again.
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(Browsing(window));
    EXPECT_EQ(window.RadioGroup4->ItemIndex(), 1);  // the options show what is stored
    EXPECT_EQ(window.Edit15->Text(), c.title);
    // The next round needs a new window, because an open one would not load the rows prepared for
    // it.
    driver.Close(window);
  }
}

TEST_P(RefRentSysTest, RetryAfterAFailedSave) {
  TRef_rent_sys& window = OpenWindow();
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit17, std::string(81, 'y'));
  driver.Click(*window.SpeedButton8);
  // An assertion, since the retry below means nothing unless the first save failed.
  ASSERT_EQ(driver.DialogTexts(), Strings{kCannotSave});

  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit17, "ใบคืน");
  driver.Click(*window.SpeedButton8);
  EXPECT_EQ(RentSys("head2"), "ใบคืน");
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
}

TEST_P(RefRentSysTest, LoadsAtFirstActivationAndOnRefresh) {
  TRef_rent_sys& window = OpenWindow();
  // Changes the row behind the open window, as another workstation would. Activating it again
  // still shows the old title; the refresh button brings the new one.
  Execute("update rent_sys set head1 = 'เปลี่ยนจากเครื่องอื่น'");
  driver.Activate(window);
  EXPECT_EQ(window.Edit15->Text(), "ใบเช่าสินค้า");
  driver.Click(*window.SpeedButton11);
  EXPECT_EQ(window.Edit15->Text(), "เปลี่ยนจากเครื่องอื่น");
}

TEST_P(RefRentSysTest, ExitClosesAndFreesTheWindow) {
  TRef_rent_sys& window = OpenWindow();
  driver.Click(*window.SpeedButton2);
  // The window is gone after the click, so its reference must not be used and the check goes by
  // name.
  EXPECT_EQ(driver.App().FindForm("TRef_rent_sys"), nullptr);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefRentSysTest);

}  // namespace
}  // namespace rental_units_test
