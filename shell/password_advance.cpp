// The login window's form and the login and logout.

#include "shell/password_advance.h"

#include <string>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/main.h"
#include "shell/text_trim.h"

namespace {

// Width for a user who is not an administrator. Panel1 has the same width, so the window then
// shows the login panel alone.
constexpr int kLoginWidth = 204;
constexpr int kAdministrationWidth = 792;
constexpr const char* kNoStaffMessage = "ยังไม่ได้กำหนดพนักงาน...";

}  // namespace

Tpassword_advance::Tpassword_advance(vcl::TComponent* owner) : vcl::TForm(owner) {
  // The window names what to type, never a password: the factory password
  // stays valid until changed, so showing it would open every new install.
  SetCaption(" รหัสผ่าน");
  SetBorderStyle(vcl::bsSingle);
  SetBounds(1, 1, kAdministrationWidth, 520);
  // The controls come before the data objects, because the grids and the navigator must exist when
  // they are bound to their data sources below.
  CreateLoginPanel();
  CreateAdministration();
  CreateStaffSearch();

  Database1 = Own<ado::TADOConnection>();
  // The connection string has to carry all that is needed to connect; otherwise the database layer
  // would put up a login box of its own.
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  // Login and user list share Table1, so the Locate of a login moves the row this handler follows,
  // not only browsing in the grid.
  DataSource1->OnDataChange = [this](data::TField*) { DataSource1DataChange(); };
  Query_Per = Own<ado::TADOQuery>();
  Query_Per->SetConnection(Database1);
  DataSource2 = Own<data::TDataSource>(Query_Per);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  DBGrid1->SetDataSource(DataSource1);
  DBNavigator1->SetDataSource(DataSource1);
  DBGrid2->SetDataSource(DataSource2);
  CreateUserListReport();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tpassword_advance::CreateLoginPanel() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, kLoginWidth, 520);
  Label1 = Create<vcl::TLabel>(Panel1, "Label1");
  Label1->SetBounds(8, 8, 180, 13);
  Label1->SetCaption("Login Name");
  Label2 = Create<vcl::TLabel>(Panel1, "Label2");
  Label2->SetBounds(8, 56, 180, 13);
  Label2->SetCaption("Password");
  Edit1 = Create<vcl::TEdit>(Panel1, "Edit1");
  Edit1->SetBounds(8, 24, 185, 21);
  Edit1->SetMaxLength(16);
  Edit1->SetTabStop(true);
  Edit2 = Create<vcl::TEdit>(Panel1, "Edit2");
  Edit2->SetBounds(8, 72, 185, 21);
  Edit2->SetMaxLength(16);
  Edit2->SetPasswordChar(U'x');
  Edit2->SetTabStop(true);
  Button1 = Create<vcl::TButton>(Panel1, "Button1");
  Button1->SetBounds(8, 112, 185, 25);
  Button1->SetCaption("Login");
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = Create<vcl::TButton>(Panel1, "Button2");
  Button2->SetBounds(8, 144, 185, 25);
  Button2->SetCaption("เข้าที่ทำงาน");
  Button2->OnClick = [this] { Button2Click(); };
  Button3 = Create<vcl::TButton>(Panel1, "Button3");
  Button3->SetBounds(8, 176, 185, 25);
  Button3->SetCaption("Logout");
  Button3->SetEnabled(false);
  Button3->OnClick = [this] { Button3Click(); };
  Label9 = Create<vcl::TLabel>(Panel1, "Label9");
  Label9->SetBounds(8, 216, 185, 13);
  Label14 = Create<vcl::TLabel>(Panel1, "Label14");
  Label14->SetBounds(8, 236, 185, 13);
  MoveOnEnter(Edit1, Edit2);
  MoveOnEnter(Edit2, Button1);
}

void Tpassword_advance::FormCreate() {
  // The constructor lays the window out at the full 792; it opens at 204 until an administrator
  // logs in.
  SetBounds(1, 1, kLoginWidth, Height());
  // Taken from the shared state that the start-up fills, so the window must not be created before
  // the start-up has read it.
  Database1->SetConnectionString(BusinessConnectionString);
}

void Tpassword_advance::FormActivate() {
  // A window is activated again whenever it gets the focus back, for example after a message box.
  // Without this test, such a return would lock the menus that a login has just opened.
  if (!firstActivation_) return;
  firstActivation_ = false;
  PageControl1->Hide();
  mode_ = EntryMode::Browsing;
  LockMenus();
  selectAll_ = true;
  CheckBox51->SetEnabled(false);
  Button1->SetEnabled(true);
  Button11->SetEnabled(true);
  Button8->SetEnabled(false);
  Label9->SetCaption("");
  Label14->SetCaption("");
  Button2->Hide();
  Edit1->SetFocus();
}

void Tpassword_advance::FormClose(vcl::TCloseAction& action) {
  Edit1->Clear();
  Edit2->Clear();
  Table1->Close();
  Database1->Close();
  // Frees the form, so the next login starts with a new one whose firstActivation_ is true again.
  action = vcl::caFree;
}

void Tpassword_advance::Button1Click() {
  // Cleared first, so that the level of an earlier login does not remain if opening the user list
  // fails.
  UserLevel = 0;
  // A login ends an unfinished add or edit: the list browses again, so its
  // rows show in the boxes and a later edit takes its keys from the row shown.
  mode_ = EntryMode::Browsing;
  OpenUserList();
  // The values must stand in the order of the field names given to Locate: user name, then
  // password.
  const std::vector<data::Variant> entered{Edit1->Text(), Edit2->Text()};
  // On success Table1 stays on the user's row. ApplyRights and the reads of type_user, per_no and
  // name below all take that current row, so nothing may move it in between.
  if (!Table1->Locate("USRNAME;passwd", entered, {data::loCaseInsensitive})) {
    LoginFailed();
    return;
  }
  ApplyRights();
  UserLevel = static_cast<std::int32_t>(
      data::TextToInteger(shell::Trim(Table1->FieldByName("type_user")->AsString())));
  const std::string staffNo = Table1->FieldByName("per_no")->AsString();
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select sale_no, sale_name from sale ");
  Query1->SQL().Add(" where sale_no = :sale_no ");
  Query1->SQL().Add(" order by sale_no ");
  Query1->ParamByName("sale_no").SetAsString(staffNo);
  Query1->Open();
  // A user without a row in sale still keeps the level and rights; the staff name becomes empty
  // and a message takes the place of the greeting.
  const bool staffFound = !Query1->IsEmpty();
  UserStaffName = staffFound ? Query1->FieldByName("sale_name")->AsString() : "";
  // Levels count from 1 and the entries from 0: level 1 selects entry 0, and level 0 gives -1,
  // which selects none.
  RadioGroup2->SetItemIndex(UserLevel - 1);
  PageControl1->Show();
  PageControl1->SetActivePage(TabSheet1);
  RadioGroup1->SetItemIndex(0);
  if (!staffFound) {
    Label9->SetCaption("");
    Label14->SetCaption("");
    vcl::ShowMessage(kNoStaffMessage);
  } else {
    Label14->SetCaption(Query1->FieldByName("sale_no")->AsString() + " : " + UserStaffName);
    Button3->SetEnabled(true);
    Button2->Show();
    Label9->SetCaption("Hello " + Table1->FieldByName("name")->AsString());
    Button2->SetFocus();
  }
  Query1->Close();
  ShowAdministration(UserLevel == 1);
}

// Also ends an earlier login in this window: its menu items, edit rights and level are all taken
// back.
void Tpassword_advance::LoginFailed() {
  LockMenus();
  TakeEditRightsAway();
  Label9->SetCaption("");
  Label14->SetCaption("");
  Button3->SetEnabled(false);
  Button2->Hide();
  PageControl1->Hide();
  ShowAdministration(false);
  Edit1->SetFocus();
  UserLevel = 0;
}

void Tpassword_advance::ShowAdministration(bool administrator) {
  SetWidth(administrator ? kAdministrationWidth : kLoginWidth);
  Panel2->SetVisible(administrator);
  // The steps below read the current row of Table1, which a failed login does not have to provide.
  if (!administrator) return;
  Panel4->Hide();
  BrowseState();
  ShowRights();
}

void Tpassword_advance::Button2Click() { Close(); }

void Tpassword_advance::Button3Click() {
  if (TMAIN* main = MainWindow()) main->DisableMainMenu();
  UserLevel = 0;
  TakeEditRightsAway();
  // FormClose then empties the boxes, closes the queries' connection and has the form freed.
  Close();
}

void Tpassword_advance::LockMenus() {
  if (TMAIN* main = MainWindow()) main->DisableMainMenu();
}

// Writes refusals as well as grants, so nothing of an earlier user's rights is left over. Right n
// sits at index n - 1: right 1 is rights[0], its flag comes from RightColumn(1), and its box is
// CheckBoxes[0]. If two rights name the same item, the higher number decides.
void Tpassword_advance::ApplyRights() {
  TMAIN* main = MainWindow();
  const auto& rights = shell::UserRights();
  for (int number = 1; number <= shell::kRightCount; ++number) {
    const shell::UserRight& right = rights[static_cast<std::size_t>(number - 1)];
    const bool granted = RightFlag(number);
    if (main != nullptr) {
      for (vcl::TMenuItem* TMAIN::*item : right.items) (main->*item)->SetEnabled(granted);
    }
    // Null for a right that covers menu items only.
    if (right.editRight != nullptr) *right.editRight = granted;
  }
  ShowRights();
}

void Tpassword_advance::ShowRights() {
  for (int number = 1; number <= shell::kRightCount; ++number) {
    CheckBoxes[static_cast<std::size_t>(number - 1)]->SetChecked(RightFlag(number));
  }
}

// Reads whichever row Table1 is on, so the answer changes as the list is browsed. Only 1 grants; a
// 0 or 2 refuses.
bool Tpassword_advance::RightFlag(int number) const {
  return Table1->FieldByName(shell::RightColumn(number))->AsInteger() == 1;
}

void Tpassword_advance::TakeEditRightsAway() {
  for (const shell::UserRight& right : shell::UserRights()) {
    if (right.editRight != nullptr) *right.editRight = false;
  }
}

// Runs the query anew at each login, so the check and the rights use the rows as stored now. It
// loses the current row, so callers must locate theirs again.
void Tpassword_advance::OpenUserList() {
  Table1->Close();
  Table1->SQL().Clear();
  Table1->SQL().Add(" select * from market order by per_no ");
  Table1->Open();
}
