// The administrator's user list: adding, editing and deleting users with
// their rights, and the checks that keep the list sound.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/label.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

// Drives the user list window through simulated clicks and typing, then compares the window's
// state, the boxes it showed and the rows in the database with what is expected. Window work runs
// in a callback handed to the login, so the window is touched only inside it, while stored rows
// can also be read afterwards. The driver keeps the boxes shown across logins, so a test that logs
// in again clears them before counting anew. Rows a scenario needs are inserted by SQL before the
// login.
class UsersTest : public StartedProgramTest {
 protected:
  // Logs in as the administrator and runs `work` in the widened window.
  void AsAdministrator(const std::function<void(Tpassword_advance&)>& work) {
    // The installed list must still hold this user with this password, so a test that deletes the
    // row does so as its last step in the window.
    program->LogIn("admin", "5807", work);
  }
  vcl::TestDriver& Driver() { return program->driver; }
  // Fills the boxes without saving. The two passwords are separate arguments so that a test can
  // make them differ.
  void FillUser(Tpassword_advance& w, const std::string& staffNo, const std::string& name,
                const std::string& userName, const std::string& password, const std::string& again) {
    Driver().Type(*w.Edit7, staffNo);
    Driver().Type(*w.Edit9, name);
    Driver().Type(*w.Edit4, userName);
    Driver().Type(*w.Edit5, password);
    Driver().Type(*w.Edit6, again);
  }
  // Writes past the window's own checks. No right is given in the insert, so the rights boxes of
  // this user start unticked, while type_user 1 makes it count as an administrator when one is
  // deleted.
  void AddSecondAdministrator() {
    Execute("insert into sale (sale_no, sale_name) values ('00002', 'B')");
    Execute("insert into market (per_no, name, usrname, passwd, type_user) values ('00002', 'B', 'boss', 'x', 1)");
  }
};

// Each of the five boxes is named by the caption on its left, in its row.
TEST_P(UsersTest, EveryBoxOfAUserHasItsCaptionOnItsLeft) {
  AsAdministrator([&](Tpassword_advance& w) {
    const std::pair<vcl::TEdit*, const char*> boxes[] = {{w.Edit7, "รหัสพนักงาน"},
                                                         {w.Edit9, "ชื่อพนักงาน"},
                                                         {w.Edit4, "ชื่อผู้ใช้งาน"},
                                                         {w.Edit5, "รหัสผ่าน"},
                                                         {w.Edit6, "รหัสผ่านอีกครั้ง"}};
    for (const auto& [box, caption] : boxes) {
      SCOPED_TRACE(caption);
      std::vector<std::string> captions;
      // Only labels placed directly on the panel are looked at; the cast yields null for other
      // controls, which are passed over.
      for (const vcl::TControl* control : w.Panel2->Controls()) {
        const auto* label = dynamic_cast<const vcl::TLabel*>(control);
        // A label counts when it ends at or before the box's left edge and the two overlap in
        // height. With a box from 8 to 29, a label from 10 to 23 is in its row, but one starting
        // at 29 is not, since touching edges do not overlap.
        if (label != nullptr && label->Visible() && label->Left() + label->Width() <= box->Left() &&
            label->Top() < box->Top() + box->Height() && box->Top() < label->Top() + label->Height()) {
          captions.push_back(label->Caption());
        }
      }
      // Comparing the whole list fails on a missing caption and also on a second label to the left
      // in the same row.
      EXPECT_EQ(captions, std::vector<std::string>{caption});
    }
  });
}

TEST_P(UsersTest, AddsAUserWithTheTickedRightsAndAQuoteInTheName) {
  // The doubled quote is SQL escaping; the stored name is O'Neil, as typed into the window below.
  Execute("insert into sale (sale_no, sale_name) values ('00002', 'O''Neil')");
  AsAdministrator([&](Tpassword_advance& w) {
    Driver().Click(*w.Button10);
    EXPECT_EQ(w.Mode(), EntryMode::Adding);
    EXPECT_TRUE(w.Button8->Enabled());
    EXPECT_FALSE(w.Button4->Enabled());
    FillUser(w, "00002", "O'Neil", "oneil", "pw'1", "pw'1");
    // The array counts from 0 and the columns from 1, so index 6 is ac7.
    Driver().Click(*w.CheckBoxes[6]);   // ac7 rent
    Driver().Click(*w.CheckBoxes[10]);  // ac11 rental edit right
    Driver().Click(*w.Button6);
    EXPECT_EQ(w.Mode(), EntryMode::Browsing);
    EXPECT_EQ(w.Table1->FieldByName("usrname")->AsString(), "oneil");  // on the last row
    EXPECT_TRUE(w.Button5->Enabled());
    EXPECT_TRUE(w.Edit7->ReadOnly());
  });
  EXPECT_TRUE(Driver().Dialogs().empty());
  EXPECT_EQ(QueryValue("select name from market where per_no = '00002'"), "O'Neil");
  EXPECT_EQ(QueryValue("select passwd from market where per_no = '00002'"), "pw'1");
  EXPECT_EQ(QueryValue("select type_user from market where per_no = '00002'"), "1");
  // Two ticked rights stored as 1 add up to 2. The sum also shows that neither is null, as a null
  // term would make the whole sum null.
  EXPECT_EQ(QueryValue("select ac7 + ac11 from market where per_no = '00002'"), "2");
  EXPECT_EQ(QueryValue("select ac1 + ac8 + ac25 from market where per_no = '00002'"), "0");
}

// One save that must fail. The first password is "pw" in each case, so `again` alone decides
// whether the two differ, and empty `messages` means the save is refused without a box.
struct RefusedSave {
  const char* name;
  std::string staffNo;
  std::string userName;
  std::string again;
  std::vector<std::string> messages;
};

TEST_P(UsersTest, RefusesToAddAUserThatWouldBreakTheList) {
  // Staff 00002 exists and has no login, so the cases using it get past the staff checks and fail
  // for their own reason.
  Execute("insert into sale (sale_no, sale_name) values ('00002', 'B')");
  const std::vector<RefusedSave> cases{
      {"staff unknown", "00077", "x", "pw", {"ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน..."}},
      {"staff has a login", "00001", "x", "pw", {"รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."}},
      {"passwords differ", "00002", "x", "other", {"รหัสไม่เหมือนกัน ลองอีกครั้ง"}},
      {"no user name", "00002", "", "pw", {}},
  };
  for (const RefusedSave& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes from the previous case would otherwise be counted in this one.
    Driver().ClearDialogs();
    AsAdministrator([&](Tpassword_advance& w) {
      Driver().Click(*w.Button10);
      FillUser(w, c.staffNo, "N", c.userName, "pw", c.again);
      Driver().Click(*w.Button6);
      EXPECT_EQ(w.Mode(), EntryMode::Adding);
      // Only differing passwords are expected to send the focus back to the first password box.
      if (c.again != "pw") {
        EXPECT_EQ(w.ActiveControl(), w.Edit5);
      }
    });
    EXPECT_EQ(Driver().DialogTexts(), c.messages);
    // The installed administrator is the one row, so a count of 1 means nothing was added.
    EXPECT_EQ(QueryCount("select count(*) from market"), 1);
  }
}

TEST_P(UsersTest, EditsAUserFoundByItsOldLoginName) {
  AddSecondAdministrator();
  AsAdministrator([&](Tpassword_advance& w) {
    Driver().Navigate(*w.DBNavigator1, vcl::nbLast);
    EXPECT_EQ(w.Edit4->Text(), "boss");
    EXPECT_FALSE(w.CheckBoxes[0]->Checked());
    Driver().Click(*w.Button5);
    EXPECT_FALSE(w.Button8->Enabled());
    Driver().Type(*w.Edit4, "chief");
    Driver().Click(*w.Button6);  // the password-again field is still empty
    EXPECT_EQ(Driver().DialogTexts(), std::vector<std::string>{"รหัสไม่เหมือนกัน ลองอีกครั้ง"});
    // Typing only the repeat is enough, because the first password box already holds the stored
    // "x" of the row being edited.
    Driver().Type(*w.Edit6, "x");
    Driver().Click(*w.CheckBox51);  // tick all
    // The caption turns to its opposite once everything is ticked, so the next click would untick.
    EXPECT_EQ(w.CheckBox51->Caption(), "ไม่เลือกทั้งหมด");
    // The choice counts from 0 and type_user from 1, so index 1 is stored as 2.
    Driver().Select(*w.RadioGroup2, 1);
    Driver().Click(*w.Button6);
    EXPECT_EQ(w.Mode(), EntryMode::Browsing);
    EXPECT_EQ(w.Table1->FieldByName("per_no")->AsString(), "00002");
  });
  // No row under the old name shows that the user was renamed in place and not added a second
  // time.
  EXPECT_EQ(QueryCount("select count(*) from market where usrname = 'boss'"), 0);
  EXPECT_EQ(QueryValue("select type_user from market where usrname = 'chief'"), "2");
  EXPECT_EQ(QueryValue("select ac1 + ac15 + ac30 from market where usrname = 'chief'"), "3");
}

TEST_P(UsersTest, BrowsingTheListShowsEachRowsRightsWithoutGrantingThem) {
  Execute("insert into sale (sale_no, sale_name) values ('00002', 'B')");
  Execute("insert into market (per_no, name, usrname, passwd, type_user) values ('00002', 'B', 'clerk', 'x', 2)");
  AsAdministrator([&](Tpassword_advance& w) {
    Driver().Navigate(*w.DBNavigator1, vcl::nbLast);
    EXPECT_EQ(w.Edit9->Text(), "B");
    EXPECT_EQ(w.RadioGroup2->ItemIndex(), 1);
    EXPECT_FALSE(w.CheckBoxes[6]->Checked());
  });
  // The row shown lacks the rent right, yet the menu and the global edit right must remain those
  // of the logged-in administrator.
  EXPECT_TRUE(program->Main().mmrent->Enabled());
  EXPECT_TRUE(RentEditAllowed);
}

TEST_P(UsersTest, TheOnlyAdministratorCannotBeDeletedButOneOfTwoCan) {
  AsAdministrator([&](Tpassword_advance& w) { Driver().Click(*w.Button4); });
  // The refusal is the only box: the question about deleting is not asked when the last
  // administrator is chosen.
  EXPECT_EQ(Driver().DialogTexts(),
            std::vector<std::string>{"ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."});
  EXPECT_EQ(QueryCount("select count(*) from market"), 1);

  AddSecondAdministrator();
  Driver().ClearDialogs();
  AsAdministrator([&](Tpassword_advance& w) {
    // The answer is set before the click, because the question comes up while the click is being
    // handled.
    Driver().AnswerNo();
    Driver().Click(*w.Button4);
    EXPECT_EQ(QueryCount("select count(*) from market"), 2);
    Driver().AnswerYes();
    Driver().Click(*w.Button4);  // the logged-in administrator's own row
  });
  // One question for the refused deletion and one for the confirmed one, with no refusal now that
  // a second administrator exists.
  EXPECT_EQ(Driver().DialogTexts(), (std::vector<std::string>{"ต้องการลบข้อมูลนี้ ?", "ต้องการลบข้อมูลนี้ ?"}));
  EXPECT_EQ(QueryValue("select usrname from market"), "boss");
}

TEST_P(UsersTest, TheStaffSearchFillsTheStaffCodeAndName) {
  Execute("insert into sale (sale_no, sale_name) values ('00005', 'Somchai')");
  Execute("insert into sale (sale_no, sale_name) values ('00006', 'somsak')");
  AsAdministrator([&](Tpassword_advance& w) {
    Driver().Click(*w.Button10);
    Driver().Click(*w.Button8);
    EXPECT_TRUE(w.Panel4->Showing());
    Driver().Select(*w.RadioGroup1, 1);
    // The typing that follows names no control and relies on the focus, so the focus is checked
    // first.
    EXPECT_EQ(w.ActiveControl(), w.Edit8);
    Driver().Type("Som");
    Driver().PressEnter();  // a prefix, letter case respected
    // Takes the row found into the staff boxes and closes the search panel.
    Driver().Click(*w.Button9);
    EXPECT_FALSE(w.Panel4->Visible());
    EXPECT_EQ(w.Edit7->Text(), "00005");
    EXPECT_EQ(w.Edit9->Text(), "Somchai");
  });
}

// A login while an add is unfinished: the list browses again, so the boxes
// follow the rows and an edit changes the row it shows, not another one.
TEST_P(UsersTest, ALoginDuringAnUnfinishedAddBrowsesTheListAgain) {
  AddSecondAdministrator();
  AsAdministrator([&](Tpassword_advance& w) {
    // Leaves the window in adding mode, with nothing saved, when the second login happens.
    Driver().Click(*w.Button10);
    Driver().Type(*w.Edit1, "admin");
    Driver().Type(*w.Edit2, "5807");
    Driver().Click(*w.Button1);
    EXPECT_EQ(w.Mode(), EntryMode::Browsing);
    Driver().Navigate(*w.DBNavigator1, vcl::nbLast);
    EXPECT_EQ(w.Edit4->Text(), "boss");
    Driver().Click(*w.Button5);
    Driver().Type(*w.Edit5, "new");
    Driver().Type(*w.Edit6, "new");
    Driver().Click(*w.Button6);
  });
  EXPECT_TRUE(Driver().Dialogs().empty());
  EXPECT_EQ(QueryValue("select passwd from market where usrname = 'boss'"), "new");
  // Checked along with the edited row, since a save applied to the wrong user would show up here.
  EXPECT_EQ(QueryValue("select passwd from market where usrname = 'admin'"), "5807");
}

// Keeps the text lines of each previewed page, by the component that printed them.
class PreviewedTexts : public report::ReportOutput {
 public:
  // Collects lines in page order, so a component printed once per user has one entry per user,
  // also across pages. A second preview would append to the same lists.
  void ShowPreview(report::TQuickRep& report) override {
    ++previews;
    for (const report::Page& page : report.Pages()) {
      for (const report::PageText& text : page.texts) texts[text.component].push_back(text.text);
    }
  }
  void SendToPrinter(report::TQuickRep&) override { ++printed; }

  int previews = 0;
  int printed = 0;
  std::map<std::string, std::vector<std::string>> texts;
};

TEST_P(UsersTest, PrintPreviewsEveryUserWithPasswordAndRightsAndKeepsTheRowShown) {
  Execute("insert into sale (sale_no, sale_name) values ('00002', 'B')");
  std::string columns = "per_no, name, usrname, passwd, type_user";
  std::string values = "'00002', 'สมชาย', 'clerk', 'pw', 2";
  // Columns and values grow in step so that they match one to one. At n = 7 they gain ", ac7" and
  // ", 1"; the other rights get 0.
  for (int n = 1; n <= 30; ++n) {
    columns += ", ac" + std::to_string(n);
    values += n == 7 ? ", 1" : ", 0";
  }
  Execute("insert into market (" + columns + ") values (" + values + ")");
  auto output = std::make_shared<PreviewedTexts>();
  // Installed before the window is used, so that the print button reaches this output; the shared
  // pointer lets the test read the results afterwards.
  report::ScopedReportOutput installed(output);

  AsAdministrator([&](Tpassword_advance& w) {
    // Starting on the first row makes a list left at its end by printing show up as the wrong
    // user.
    Driver().Navigate(*w.DBNavigator1, vcl::nbFirst);
    Driver().Click(*w.Button11);
    EXPECT_EQ(w.Edit4->Text(), "admin");
    EXPECT_EQ(w.Table1->FieldByName("usrname")->AsString(), "admin");
    Driver().Navigate(*w.DBNavigator1, vcl::nbNext);
    EXPECT_EQ(w.Edit4->Text(), "clerk");  // the boxes follow the list again
  });

  EXPECT_EQ(output->previews, 1);
  EXPECT_EQ(output->printed, 0);
  EXPECT_EQ(output->texts["QRLabelTitle"], std::vector<std::string>{"รายชื่อและสิทธิเข้าใช้งานเมนูต่าง ๆ"});
  // Entries line up by position: the administrator first, the clerk second. Hence ac7 is 1 for
  // both, while ac1 and ac30 are 1 and 0.
  const std::vector<std::pair<std::string, std::vector<std::string>>> columnsPrinted{
      {"QRDBText_per_no", {"00001", "00002"}},  {"QRDBText_name", {"ผู้ดูแลระบบ", "สมชาย"}},
      {"QRDBText_usrname", {"admin", "clerk"}}, {"QRDBText_passwd", {"5807", "pw"}},
      {"QRDBText_ac1", {"1", "0"}},             {"QRDBText_ac7", {"1", "1"}},
      {"QRDBText_ac30", {"1", "0"}},
  };
  // Looking up a component that printed nothing gives an empty list, so the comparison fails and
  // names that component.
  for (const auto& [component, lines] : columnsPrinted) EXPECT_EQ(output->texts[component], lines) << component;
}

// Parameterised tests run only once instantiated; this supplies the database kinds.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(UsersTest);

}  // namespace
}  // namespace shelltest
