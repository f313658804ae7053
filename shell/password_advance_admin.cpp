// The user administration of the login window: the user list, adding,
// editing, deleting users and their rights, and the staff search.

#include <string>
#include <utility>

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/password_advance.h"

namespace {

// Shown by Button6Click when Adding and StaffExists finds no row in the table sale for the code in
// Edit7.
constexpr const char* kUnknownStaffMessage = "ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน...";
constexpr const char* kStaffHasLoginMessage = "รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว...";
constexpr const char* kPasswordsDifferMessage = "รหัสไม่เหมือนกัน ลองอีกครั้ง";
// Shown by Button4Click when the count of type_user = 1 rows is exactly 1 and the current row is
// that one.
constexpr const char* kOnlyAdministratorMessage =
    "ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ...";
constexpr const char* kDeleteQuestion = "ต้องการลบข้อมูลนี้ ?";
constexpr const char* kCannotDeleteMessage = "ไม่สามารถดำเนินการได้...";
// These two captions name what the next click on CheckBox51 will do, so they change together with
// selectAll_.
constexpr const char* kSelectAll = "เลือกทั้งหมด";
constexpr const char* kSelectNone = "ไม่เลือกทั้งหมด";

}  // namespace

// Builds the user page from the outside in: the page control, its sheet, then Panel2 with the
// grid, the entry boxes, the rights and the buttons. Panel2 starts hidden, so something else has
// to show it. CreateStaffSearch puts its panel on TabSheet1 and therefore has to run after this.
void Tpassword_advance::CreateAdministration() {
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(204, 0, 588, 520);
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  TabSheet1->SetCaption("กำหนดพนักงาน");
  Edit3 = Create<vcl::TEdit>(TabSheet1, "Edit3");
  Edit3->SetBounds(8, 4, 300, 21);
  Edit3->SetReadOnly(true);

  Panel2 = Create<vcl::TPanel>(TabSheet1, "Panel2");
  Panel2->SetBounds(0, 30, 580, 460);
  Panel2->SetVisible(false);
  DBGrid1 = Create<vcl::TDBGrid>(Panel2, "DBGrid1");
  DBGrid1->SetBounds(4, 4, 572, 120);
  // The grid only shows and selects rows. Changes go through the entry boxes and Query2, which is
  // also why DBNavigator1 below gets nothing but the four moving buttons.
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("per_no", "รหัส", 60);
  DBGrid1->AddColumn("name", "ชื่อ", 200);
  DBGrid1->AddColumn("usrname", "Login Name", 120);
  DBGrid1->AddColumn("type_user", "ประเภท", 50);
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel2, "DBNavigator1");
  DBNavigator1->SetBounds(4, 128, 120, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});

  // Each field's caption on its left.
  const std::pair<const char*, int> captions[] = {{"รหัสพนักงาน", 160},   {"ชื่อพนักงาน", 184},
                                                  {"ชื่อผู้ใช้งาน", 208}, {"รหัสผ่าน", 232},
                                                  {"รหัสผ่านอีกครั้ง", 256}};
  // The caption sits 3 pixels below the top of its box, so that the two texts line up: the box at
  // 160 has its caption at 163.
  for (const auto& [caption, top] : captions) NewLabel(*this, Panel2, "", caption, 4, top + 3, 74);
  Edit7 = NewField(*this, Panel2, "Edit7", 80, 160, 60);
  Edit7->SetMaxLength(5);
  Edit9 = NewField(*this, Panel2, "Edit9", 80, 184, 240);
  Edit9->SetMaxLength(40);
  Edit4 = NewField(*this, Panel2, "Edit4", 80, 208, 120);
  Edit4->SetMaxLength(16);
  Edit5 = NewField(*this, Panel2, "Edit5", 80, 232, 120);
  Edit5->SetMaxLength(16);
  Edit6 = NewField(*this, Panel2, "Edit6", 80, 256, 120);
  Edit6->SetMaxLength(16);
  MoveOnEnter(Edit7, Edit9);
  MoveOnEnter(Edit9, Edit4);
  MoveOnEnter(Edit4, Edit5);
  MoveOnEnter(Edit5, Edit6);
  // Enter in the last box leads to the save button, but only while a user is being added or
  // edited: BrowseState disables Button6, so there is nothing to go to while browsing. Setting the
  // key to 0 swallows the Enter in either case.
  Edit6->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    if (mode_ == EntryMode::Adding || mode_ == EntryMode::Editing) Button6->SetFocus();
  };

  RadioGroup2 = Create<vcl::TRadioGroup>(Panel2, "RadioGroup2");
  RadioGroup2->SetBounds(330, 160, 240, 60);
  RadioGroup2->SetCaption(" ประเภท USER ");
  // The order matters: the item index plus 1 is the value stored in type_user, so the first item
  // is 1 (administrator) and the second is 2.
  RadioGroup2->Items().Assign({"1 ADMIN ผู้ดูแลระบบ ", "2 USER อื่น ๆ ทั่วไป"});

  // Ten boxes a column, each column as wide as its longest caption needs.
  constexpr int kColumnLeft[] = {4, 168, 408};
  // Both arrays have three entries and index / 10 picks one, so they hold for at most 30 rights.
  // Each column ends before the next begins: 4 + 160 = 164 before 168, and 168 + 236 = 404 before
  // 408.
  constexpr int kColumnWidth[] = {160, 236, 166};
  const auto& rights = shell::UserRights();
  for (int number = 1; number <= shell::kRightCount; ++number) {
    // Rights are numbered from 1 but stored from 0. Right 21 has index 20, so it opens the third
    // column at left 408, top 284; right 30 has index 29 and lands in the same column at 284 + 9 *
    // 17 = 437, just above CheckBox51 at 456.
    const int index = number - 1;
    vcl::TCheckBox* box = Create<vcl::TCheckBox>(Panel2, "CheckBox" + std::to_string(number));
    box->SetBounds(kColumnLeft[index / 10], 284 + (index % 10) * 17, kColumnWidth[index / 10], 17);
    box->SetCaption(rights[static_cast<std::size_t>(index)].caption);
    CheckBoxes[static_cast<std::size_t>(index)] = box;
  }
  CheckBox51 = Create<vcl::TCheckBox>(Panel2, "CheckBox51");
  CheckBox51->SetBounds(4, 456, 150, 17);
  CheckBox51->SetCaption(kSelectAll);
  CheckBox51->OnClick = [this] { CheckBox51Click(); };

  Button10 = NewButton(*this, Panel2, "Button10", "เพิ่ม", 130, 128, 60);
  Button10->OnClick = [this] { Button10Click(); };
  Button5 = NewButton(*this, Panel2, "Button5", "แก้ไข", 192, 128, 60);
  Button5->OnClick = [this] { Button5Click(); };
  Button6 = NewButton(*this, Panel2, "Button6", "บันทึก", 254, 128, 60);
  Button6->OnClick = [this] { Button6Click(); };
  Button7 = NewButton(*this, Panel2, "Button7", "ยกเลิก", 316, 128, 60);
  Button7->OnClick = [this] { Button7Click(); };
  Button4 = NewButton(*this, Panel2, "Button4", "ลบ", 378, 128, 60);
  Button4->OnClick = [this] { Button4Click(); };
  Button11 = NewButton(*this, Panel2, "Button11", "พิมพ์", 440, 128, 60);
  Button11->OnClick = [this] { Button11Click(); };
  Button8 = Create<vcl::TButton>(Panel2, "Button8");
  Button8->SetBounds(144, 160, 60, 21);
  Button8->SetCaption("ค้นหา");
  Button8->OnClick = [this] { Button8Click(); };
}

// Builds the staff search on the same sheet as Panel2, covering its right part from x = 300. It
// stays hidden until Button8Click shows it and fills Query_Per; Button9Click hides it again and
// takes over the chosen row.
void Tpassword_advance::CreateStaffSearch() {
  Panel4 = Create<vcl::TPanel>(TabSheet1, "Panel4");
  Panel4->SetBounds(300, 30, 280, 300);
  Panel4->SetVisible(false);
  RadioGroup1 = Create<vcl::TRadioGroup>(Panel4, "RadioGroup1");
  RadioGroup1->SetBounds(4, 4, 272, 40);
  RadioGroup1->SetCaption(" ค้นหาโดย ");
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Assign({"รหัส", "ชื่อ"});
  // Choosing the other search column empties Edit8, because text typed as a code is of no use as a
  // name.
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Edit8 = Create<vcl::TEdit>(Panel4, "Edit8");
  Edit8->SetBounds(4, 48, 200, 21);
  Edit8->SetTabStop(true);
  Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };
  DBGrid2 = Create<vcl::TDBGrid>(Panel4, "DBGrid2");
  DBGrid2->SetBounds(4, 72, 272, 190);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->AddColumn("sale_no", "รหัส", 60);
  DBGrid2->AddColumn("sale_name", "ชื่อ", 190);
  Button9 = Create<vcl::TButton>(Panel4, "Button9");
  Button9->SetBounds(4, 268, 80, 25);
  Button9->SetCaption("กลับ");
  Button9->OnClick = [this] { Button9Click(); };
}

// Copies the current row of Table1 into the entry boxes. It works only while browsing: when a user
// is being added or edited, a move or reload of the table must not overwrite what has been typed.
void Tpassword_advance::DataSource1DataChange() {
  if (mode_ != EntryMode::Browsing || !Table1->Active() || Table1->IsEmpty()) return;
  Edit7->SetText(Table1->FieldByName("per_no")->AsString());
  Edit9->SetText(Table1->FieldByName("name")->AsString());
  Edit3->SetText(Table1->FieldByName("name")->AsString());
  Edit4->SetText(Table1->FieldByName("usrname")->AsString());
  Edit5->SetText(Table1->FieldByName("passwd")->AsString());
  // The second password box is left empty, so a user with a password can be saved after
  // Button5Click only once it has been typed again: Button6Click compares Edit5 with Edit6.
  Edit6->Clear();
  // type_user counts from 1 and the radio items from 0, so 1 selects item 0 and 2 selects item 1.
  // BindUserValues adds the 1 back.
  RadioGroup2->SetItemIndex(static_cast<int>(Table1->FieldByName("type_user")->AsInteger()) - 1);
  ShowRights();
}

// The counterpart of EditState: it sets the buttons and makes the boxes read-only, but does not
// touch mode_. Callers set mode_ themselves, and the two have to agree.
void Tpassword_advance::BrowseState() {
  Button4->SetEnabled(true);
  Button5->SetEnabled(true);
  Button11->SetEnabled(true);
  Button6->SetEnabled(false);
  Button7->SetEnabled(false);
  Button8->SetEnabled(false);
  CheckBox51->SetEnabled(false);
  DBNavigator1->SetEnabled(true);
  SetFieldsReadOnly(true);
}

// Locks the list commands and opens the boxes for typing. DBNavigator1 is disabled so that its
// buttons cannot move to another row during an entry. staffSearch is true when adding, where the
// person is picked from the staff table, and false when editing an existing user.
void Tpassword_advance::EditState(bool staffSearch) {
  Button4->SetEnabled(false);
  Button5->SetEnabled(false);
  Button11->SetEnabled(false);
  DBNavigator1->SetEnabled(false);
  Button6->SetEnabled(true);
  Button7->SetEnabled(true);
  CheckBox51->SetEnabled(true);
  Button8->SetEnabled(staffSearch);
  SetFieldsReadOnly(false);
}

void Tpassword_advance::SetFieldsReadOnly(bool readOnly) {
  for (vcl::TEdit* edit : {Edit7, Edit9, Edit4, Edit5, Edit6}) edit->SetReadOnly(readOnly);
}

void Tpassword_advance::CheckAllRights(bool checked) {
  for (vcl::TCheckBox* box : CheckBoxes) box->SetChecked(checked);
}

// mode_ leaves Browsing before the boxes are cleared, so from here on DataSource1DataChange no
// longer fills them from the table.
void Tpassword_advance::Button10Click() {
  mode_ = EntryMode::Adding;
  EditState(true);
  CheckAllRights(false);
  CheckBox51->SetCaption(kSelectAll);
  // Reset together with the caption: the rights have just been cleared, so the first click on
  // CheckBox51 has to tick them.
  selectAll_ = true;
  for (vcl::TEdit* edit : {Edit7, Edit9, Edit4, Edit5, Edit6}) edit->Clear();
  Edit7->SetFocus();
}

void Tpassword_advance::Button5Click() {
  EditState(false);
  mode_ = EntryMode::Editing;
  // Kept because both boxes can be changed before the save: the staff code leads back to the row
  // afterwards, and the login name is what UpdateUser looks for.
  editedStaffNo_ = Edit7->Text();
  editedUserName_ = Edit4->Text();
  Edit9->SetText(Table1->FieldByName("name")->AsString());
  Edit4->SetText(Table1->FieldByName("usrname")->AsString());
  Edit5->SetText(Table1->FieldByName("passwd")->AsString());
  Edit7->SetFocus();
}

void Tpassword_advance::Button7Click() {
  Table1->Cancel();
  BrowseState();
  mode_ = EntryMode::Browsing;
}

// The action follows selectAll_, not the tick of CheckBox51 itself. After Button10Click the first
// click ticks the rights and shows kSelectNone; the second clears them and shows kSelectAll.
void Tpassword_advance::CheckBox51Click() {
  CheckAllRights(selectAll_);
  CheckBox51->SetCaption(selectAll_ ? kSelectNone : kSelectAll);
  selectAll_ = !selectAll_;
}

// Query_Per is left open for as long as the panel is shown, since Edit8KeyPress searches in it and
// Button9Click reads its current row.
void Tpassword_advance::Button8Click() {
  Panel4->Show();
  Edit8->Clear();
  Query_Per->Close();
  Query_Per->SQL().Clear();
  Query_Per->SQL().Add(" select sale_no, sale_name from sale ");
  Query_Per->Open();
  // Starts the search at the staff member of the user that is current in Table1, if the staff
  // table has that code.
  Query_Per->Locate("sale_no", Table1->FieldByName("per_no")->AsString(), {data::loCaseInsensitive});
}

void Tpassword_advance::Edit8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // Any index other than 1, including no choice at all, searches by staff code. The partial key
  // option lets the beginning of a code or name find its row.
  const char* column = RadioGroup1->ItemIndex() == 1 ? "sale_name" : "sale_no";
  Query_Per->Locate(column, Edit8->Text(), {data::loPartialKey});
}

void Tpassword_advance::RadioGroup1Click() {
  Edit8->Clear();
  Edit8->SetFocus();
}

void Tpassword_advance::Button9Click() {
  Panel4->Hide();
  // The row has to be read before Query_Per is closed. Whatever row is current is taken over,
  // whether it was found through Edit8 or picked in the grid.
  Edit7->SetText(Query_Per->FieldByName("sale_no")->AsString());
  Edit9->SetText(Query_Per->FieldByName("sale_name")->AsString());
  Query_Per->Close();
}

// Checks the entry, writes it through Query2 and returns to browsing. Each early return leaves
// mode_ and the buttons as they are, so the user can correct the boxes and press save again.
void Tpassword_advance::Button6Click() {
  if (mode_ == EntryMode::Adding) {
    // A new user must be in the staff table and must not have a login yet, so the code is looked
    // up first in sale and then in market.
    if (!StaffExists(Edit7->Text())) {
      vcl::ShowMessage(kUnknownStaffMessage);
      return;
    }
    if (LoginExists(Edit7->Text())) {
      vcl::ShowMessage(kStaffHasLoginMessage);
      return;
    }
  } else if (mode_ != EntryMode::Editing) {
    return;
  }
  if (Edit4->Text().empty()) return;
  if (Edit5->Text() != Edit6->Text()) {
    vcl::ShowMessage(kPasswordsDifferMessage);
    Edit5->SetFocus();
    return;
  }
  if (mode_ == EntryMode::Editing) {
    UpdateUser();
  } else {
    InsertUser();
  }
  // The write went through Query2 and not through Table1, so the list is opened again before a row
  // is sought in it.
  OpenUserList();
  BrowseState();
  if (mode_ == EntryMode::Adding) {
    Table1->Last();
  } else {
    Table1->Locate("per_no", editedStaffNo_, {data::loCaseInsensitive});
  }
  // Set last, because the branch above still needs to know whether this was an addition or an
  // edit.
  mode_ = EntryMode::Browsing;
}

bool Tpassword_advance::StaffExists(const std::string& staffNo) {
  return FindsRow(" select sale_no from sale ", " where sale_no = :pkey ", staffNo);
}

bool Tpassword_advance::LoginExists(const std::string& staffNo) {
  return FindsRow(" select per_no from market ", " where per_no = :pkey ", staffNo);
}

// Joins the two SQL pieces, binds key to :pkey and tells whether at least one row came back. Every
// where piece passed in must use the name pkey. Query1 is closed before returning, as Button4Click
// uses it as well.
bool Tpassword_advance::FindsRow(const char* select, const char* where, const std::string& key) {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(select);
  Query1->SQL().Add(where);
  Query1->ParamByName("pkey").SetAsString(key);
  Query1->Open();
  const bool found = !Query1->IsEmpty();
  Query1->Close();
  return found;
}

void Tpassword_advance::UpdateUser() {
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(" update market ");
  Query2->SQL().Add(" set ");
  Query2->SQL().Add(" per_no = :per_no, ");
  Query2->SQL().Add(" name = :name, ");
  Query2->SQL().Add(" usrname = :usrname, ");
  Query2->SQL().Add(" passwd = :passwd, ");
  Query2->SQL().Add(" type_user = :type_user, ");
  for (int number = 1; number <= shell::kRightCount; ++number) {
    const std::string column = shell::RightColumn(number);
    // Each right is followed by a comma except the last, which stands directly before the where
    // clause.
    Query2->SQL().Add(" " + column + " = :" + column + (number < shell::kRightCount ? "," : ""));
  }
  Query2->SQL().Add(" where usrname = :old_usrname ");
  BindUserValues();
  // The row is found by the login name it had when editing began. Edit4 may hold a new one by now,
  // so :usrname and :old_usrname can differ in the same statement.
  Query2->ParamByName("old_usrname").SetAsString(editedUserName_);
  Query2->ExecSQL();
}

void Tpassword_advance::InsertUser() {
  std::string columns;
  std::string values;
  for (int number = 1; number <= shell::kRightCount; ++number) {
    const std::string column = shell::RightColumn(number);
    // Here the comma leads, because five fixed columns come before the rights. Both strings grow
    // in the same loop, so that the columns and values stay in the same order.
    columns += "," + column;
    values += ",:" + column;
  }
  Query2->Close();
  Query2->SQL().Clear();
  Query2->SQL().Add(" insert into market ");
  Query2->SQL().Add(" (per_no,name,usrname,passwd,type_user" + columns + ") ");
  Query2->SQL().Add(" values ");
  Query2->SQL().Add(" (:per_no,:name,:usrname,:passwd,:type_user" + values + ") ");
  BindUserValues();
  Query2->ExecSQL();
}

// Fills the parameters that the update and the insert have in common. It must run after the SQL
// text is complete, and a column added to one statement needs its parameter in the other and here.
// Rights are stored as 1 or 0.
void Tpassword_advance::BindUserValues() {
  Query2->ParamByName("per_no").SetAsString(Edit7->Text());
  Query2->ParamByName("name").SetAsString(Edit9->Text());
  Query2->ParamByName("usrname").SetAsString(Edit4->Text());
  Query2->ParamByName("passwd").SetAsString(Edit5->Text());
  Query2->ParamByName("type_user").SetAsInteger(RadioGroup2->ItemIndex() + 1);
  for (int number = 1; number <= shell::kRightCount; ++number) {
    const bool granted = CheckBoxes[static_cast<std::size_t>(number - 1)]->Checked();
    Query2->ParamByName(shell::RightColumn(number)).SetAsInteger(granted ? 1 : 0);
  }
}

void Tpassword_advance::Button4Click() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select type_user from market ");
  Query1->SQL().Add(" where type_user = 1 ");
  Query1->Open();
  const int administrators = Query1->RecordCount();
  Query1->Close();
  // Refuses to delete the last administrator. With two administrators either may go, and an
  // ordinary user may go even when there is only one administrator.
  if (administrators == 1 && Table1->FieldByName("type_user")->AsInteger() == 1) {
    vcl::ShowMessage(kOnlyAdministratorMessage);
    return;
  }
  if (!vcl::Confirm(kDeleteQuestion)) return;
  try {
    Database1->BeginTrans();
    Query2->Close();
    Query2->SQL().Clear();
    Query2->SQL().Add(" delete from market ");
    Query2->SQL().Add(" where per_no = :per_no ");
    Query2->ParamByName("per_no").SetAsString(Edit7->Text());
    Query2->ExecSQL();
    Database1->CommitTrans();
  } catch (const std::exception&) {
    // The exception may come from BeginTrans itself, in which case there is no transaction to roll
    // back.
    if (Database1->InTransaction()) Database1->RollbackTrans();
    vcl::ShowMessage(kCannotDeleteMessage);
    return;
  }
  OpenUserList();
  Table1->Last();
}
