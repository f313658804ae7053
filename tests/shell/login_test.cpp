// Login and logout: the user's level, staff name, rights on the main menu and
// edit rights, the greeting and the width of the window.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/vcl/label.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

// Runs the login window of a started program and checks what a login leaves behind. The helpers
// insert a user into market and a staff record into sale, linked by the staff number. LogIn or a
// menu click then opens the modal window. Checks passed in as a callback run while that window is
// still open, and those after the call see the lasting result: the globals UserLevel and
// UserStaffName, the edit flags and the enabled menu items.
class LoginTest : public StartedProgramTest {
 protected:
  // A login user with the rights given as "acN" columns set to 1, all others 0.
  void AddUser(const std::string& staffNo, const std::string& userName, const std::string& password, int level,
               const std::vector<int>& rights) {
    // The column list and the value list grow in step, so a column added here needs its value at
    // the same position below.
    std::string columns = "per_no, name, usrname, passwd, type_user";
    // The name in market gets a "คุณ " prefix and so differs from sale_name. A check on
    // UserStaffName thereby shows that the name came from the staff record.
    std::string values = "'" + staffNo + "', 'คุณ " + userName + "', '" + userName + "', '" + password + "', " +
                         std::to_string(level);
    for (int n = 1; n <= 30; ++n) {
      columns += ", ac" + std::to_string(n);
      // With rights {7, 11}, ac7 and ac11 become 1 and the other 28 columns 0. A number outside 1
      // to 30 matches no column and is dropped without notice.
      values += std::find(rights.begin(), rights.end(), n) != rights.end() ? ", 1" : ", 0";
    }
    Execute("insert into market (" + columns + ") values (" + values + ")");
  }
  void AddStaff(const std::string& staffNo, const std::string& name) {
    // staffNo must equal the per_no given to AddUser, otherwise the user counts as having no staff
    // record.
    Execute("insert into sale (sale_no, sale_name) values ('" + staffNo + "', '" + name + "')");
  }
  TMAIN& Main() { return program->Main(); }
  std::vector<vcl::TMenuItem*> RentalReportItems() {
    TMAIN& m = Main();
    // One right, number 25, governs all of these, as the test with the users "with" and "without"
    // shows.
    return {m.mmrep_rent_cust, m.mmrep_rent_income, m.mmrep_pay,           m.mmrep_rent_all,
            m.mmrep_earn,      m.mmrep_contract,    m.mmrep_booking,       m.mmrep_rent_rent,
            m.mmrep_rent_live, m.mmrep_rent_return, m.mmrep_rent_return_after, m.mmrep_rent_pop,
            m.mmrep_rent_after_not_return, m.mmrep_debit_note_rent};
  }
};

TEST_P(LoginTest, TheAdministratorLogsInIgnoringLetterCaseAndSeesTheAdministration) {
  program->LogIn("ADMIN", "5807", [&](Tpassword_advance& login) {
    EXPECT_EQ(login.Width(), 792);
    EXPECT_TRUE(login.Panel2->Showing());
    EXPECT_FALSE(login.Panel4->Visible());
    EXPECT_EQ(login.Label9->Caption(), "Hello ผู้ดูแลระบบ");
    EXPECT_EQ(login.Label14->Caption(), "00001 : ผู้ดูแลระบบ");
    EXPECT_TRUE(login.Button3->Enabled());
    // The focus on Button2 is what lets the Enter below close the window.
    EXPECT_EQ(login.ActiveControl(), login.Button2);
    EXPECT_TRUE(login.CheckBoxes[24]->Checked());
    program->driver.PressEnter();  // "เข้าที่ทำงาน" closes the window
  });

  EXPECT_EQ(UserLevel, 1);
  EXPECT_EQ(UserStaffName, "ผู้ดูแลระบบ");
  EXPECT_TRUE(RentEditAllowed && StockInEditAllowed && SaleEditAllowed);
  for (vcl::TMenuItem* item : RentalReportItems()) EXPECT_TRUE(item->Enabled()) << item->Name();
  EXPECT_TRUE(Main().mmref_sys->Enabled());
  EXPECT_TRUE(Main().mmexport->Enabled());  // enabled, yet hidden by the form
  // The window must be gone after the login, not merely hidden.
  EXPECT_EQ(program->driver.App().FindForm("Tpassword_advance"), nullptr);
  EXPECT_TRUE(program->driver.Dialogs().empty());
}

TEST_P(LoginTest, TheKeyboardAloneLogsAUserIn) {
  AddStaff("00002", "สมหญิง");
  // The stored "somying" and "Pass" differ in case from what is typed below, so both comparisons
  // have to ignore case.
  AddUser("00002", "somying", "Pass", 2, {7, 11});
  // The handler has to be set before the menu click, because the click does not return until the
  // modal window closes.
  program->driver.WhenModal<Tpassword_advance>([&](Tpassword_advance&) {
    // Nothing is focused first, so this text arrives only if the window opens with the cursor in
    // the login name.
    program->driver.Type("SomYing");
    program->driver.PressEnter();
    program->driver.Type("pASS");
    program->driver.PressEnter();  // on to the Login button
    program->driver.PressEnter();  // Login
    program->driver.PressEnter();  // "เข้าที่ทำงาน"
  });
  program->driver.ClickMenu(Main(), {"เริ่ม / เลิก", "Login / Logout"});
  EXPECT_EQ(UserLevel, 2);
  EXPECT_EQ(UserStaffName, "สมหญิง");
}

TEST_P(LoginTest, AnOrdinaryUserGetsOnlyTheRightsOfTheRowAndNoAdministration) {
  AddStaff("00002", "สมหญิง");
  // Right 7 enables mmrent. Right 8, which enables mmoutstock, is left out on purpose.
  AddUser("00002", "somying", "1234", 2, {7, 11, 25});
  program->LogIn("somying", "1234", [&](Tpassword_advance& login) {
    // The window stays narrow although the login succeeded, so 204 alone does not mean a refusal.
    EXPECT_EQ(login.Width(), 204);
    EXPECT_FALSE(login.Panel2->Visible());
  });
  EXPECT_EQ(UserLevel, 2);
  EXPECT_TRUE(Main().mmrent->Enabled());
  EXPECT_TRUE(Main().mminsert_rent->Enabled());
  EXPECT_FALSE(Main().mmoutstock->Enabled());
  EXPECT_FALSE(Main().mmref_sys->Enabled());
  EXPECT_TRUE(RentEditAllowed);
  EXPECT_FALSE(SaleEditAllowed);
  EXPECT_FALSE(StockInEditAllowed);
}

TEST_P(LoginTest, AUserWithoutTheRentalReportRightLosesAllFourteenItemsAfterOneWhoHadIt) {
  AddStaff("00002", "A");
  AddStaff("00003", "B");
  AddUser("00002", "with", "1", 2, {25});
  AddUser("00003", "without", "1", 2, {7});
  program->LogIn("with", "1");
  // The items must be on first, or finding them off after the second login would prove nothing.
  for (vcl::TMenuItem* item : RentalReportItems()) ASSERT_TRUE(item->Enabled()) << item->Name();
  program->LogIn("without", "1");
  for (vcl::TMenuItem* item : RentalReportItems()) EXPECT_FALSE(item->Enabled()) << item->Name();
  // Shows that the second login succeeded; a refused one would have switched the reports off too.
  EXPECT_TRUE(Main().mmrent->Enabled());
}

TEST_P(LoginTest, AFailedLoginAfterASuccessfulOneLeavesNothingEnabled) {
  program->LogIn("admin", "5807");
  program->LogIn("admin", "wrong", [&](Tpassword_advance& login) {
    EXPECT_EQ(login.ActiveControl(), login.Edit1);
    EXPECT_EQ(login.Width(), 204);
    // The greeting of the earlier login must not reappear.
    EXPECT_EQ(login.Label9->Caption(), "");
  });
  EXPECT_TRUE(program->driver.Dialogs().empty());  // no message for a wrong password
  EXPECT_EQ(UserLevel, 0);
  for (vcl::TMenuItem* item : {Main().mmrent, Main().mminsert_rent, Main().mmrep_rent_all, Main().mmref_sys,
                               Main().mmoutstock, Main().mmcut}) {
    EXPECT_FALSE(item->Enabled()) << item->Name();
  }
  EXPECT_FALSE(RentEditAllowed || StockInEditAllowed || SaleEditAllowed);
  // A failed login keeps the last staff name, so UserLevel, not the name, tells whether someone is
  // logged in.
  EXPECT_EQ(UserStaffName, "ผู้ดูแลระบบ");
}

// The window shows the login a new installation comes with as a hint; what a
// user stored is never shown, and the typed password shows as "x".
TEST_P(LoginTest, TheWindowNamesWhatToTypeAndShowsNoPassword) {
  Execute("update market set passwd = 'n3w9' where usrname = 'admin'");
  program->LogIn("admin", "5807", [&](Tpassword_advance& login) {
    EXPECT_EQ(login.Caption(), " รหัสผ่าน");
    EXPECT_EQ(login.Label1->Caption(), "Login Name");
    EXPECT_EQ(login.Label2->Caption(), "Password");
    EXPECT_EQ(login.Edit2->PasswordChar(), U'x');
    EXPECT_EQ(login.Width(), 204);  // the factory password no longer opens it
    for (int index = 0; index < login.ComponentCount(); ++index) {
      // The cast gives null for components that are not labels, which skips them.
      if (const auto* label = dynamic_cast<const vcl::TLabel*>(login.Component(index))) {
        EXPECT_EQ(label->Caption().find("n3w9"), std::string::npos) << label->Name();
        EXPECT_EQ(label->Caption().find("5807"), std::string::npos) << label->Name();
      }
    }
  });
  EXPECT_EQ(UserLevel, 0);
  // The new password works, so the refusal above was due to the old password and not to a damaged
  // row.
  program->LogIn("admin", "n3w9");
  EXPECT_EQ(UserLevel, 1);
}

TEST_P(LoginTest, AUserWithoutAStaffRecordIsLoggedInAllTheSameWithoutAGreeting) {
  // No AddStaff call goes with 00009; that gap is the case under test.
  AddUser("00009", "nostaff", "1", 2, {8});
  program->LogIn("nostaff", "1", [&](Tpassword_advance& login) {
    EXPECT_EQ(login.Label9->Caption(), "");
    EXPECT_EQ(login.Label14->Caption(), "");
    EXPECT_FALSE(login.Button3->Enabled());
    EXPECT_FALSE(login.Button2->Visible());
  });
  EXPECT_EQ(program->driver.DialogTexts(), std::vector<std::string>{"ยังไม่ได้กำหนดพนักงาน..."});
  EXPECT_EQ(UserLevel, 2);
  EXPECT_EQ(UserStaffName, "");
  EXPECT_TRUE(Main().mmoutstock->Enabled());
}

TEST_P(LoginTest, LogoutLocksTheMenuAndKeepsTheStaffName) {
  // Button3 both logs out and closes the window, so nothing else has to be pressed.
  program->LogIn("admin", "5807", [&](Tpassword_advance& login) { program->driver.Click(*login.Button3); });
  EXPECT_EQ(UserLevel, 0);
  EXPECT_EQ(UserStaffName, "ผู้ดูแลระบบ");
  EXPECT_FALSE(RentEditAllowed);
  EXPECT_FALSE(Main().mmrent->Enabled());
  // The login item has to survive the lock, or nobody could log in again.
  EXPECT_TRUE(Main().mmlogin1->Enabled());
  EXPECT_EQ(program->driver.App().FindForm("Tpassword_advance"), nullptr);
}

TEST_P(LoginTest, OpeningTheLoginWindowLocksTheMenuUntilSomeoneLogsIn) {
  program->LogIn("admin", "5807");
  program->driver.WhenModal<Tpassword_advance>([&](Tpassword_advance& login) {
    // Nothing has been typed yet: opening the window is enough to take the administrator's rights
    // away.
    EXPECT_FALSE(Main().mmrent->Enabled());
    EXPECT_EQ(login.Width(), 204);
    EXPECT_FALSE(login.PageControl1->Visible());
    program->driver.Close(login);
  });
  program->driver.ClickMenu(Main(), {"เริ่ม / เลิก", "Login / Logout"});
  // Closing the window without a login does not bring the earlier rights back.
  EXPECT_FALSE(Main().mmrent->Enabled());
}

// Supplies the parameters of the TEST_P tests above; GoogleTest runs none of them without an
// instantiation.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LoginTest);

}  // namespace
}  // namespace shelltest
