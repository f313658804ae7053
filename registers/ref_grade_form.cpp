// The member grades window's form: the component tree and its wiring.

#include "registers/ref_grade.h"

// Builds the grades window and tells the base form which controls belong to browsing, to editing
// and to the list. CreateDataAccess runs after the other two steps, because it connects the grid
// and the navigator they create. The edit fields are not bound to the data: DataSource1 reports a
// change of row, and the handlers fill them.
TRef_Grade::TRef_Grade(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" เกรดสมาชิก");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetClientWidth(440);
  SetClientHeight(330);
  CreateToolbar();
  CreateRecordFields();
  CreateDataAccess();

  SetToolbar({SpeedButton2, SpeedButton3}, {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  // The letter box counts as a list control, since picking a letter moves the list to that row.
  SetList(*Table1, {DBNavigator1, DBGrid1, ComboBox1});
  SetRecordFields({Edit2, Edit3});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Grade::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 440, 33);
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข ", 4, 55);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 59, 55);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(116, 4, 60, 25);
  Button8->SetCaption("บัน&ทึก");
  Button8->OnClick = [this] { Button8Click(); };
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel1, "DBNavigator1");
  DBNavigator1->SetBounds(182, 4, 100, 25);
  // Only the four moves are offered, so the navigator cannot insert, delete or post; changes go
  // through Button8.
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เ&ลิก", 288, 50);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

void TRef_Grade::CreateRecordFields() {
  NewLabel(*this, this, "", "เกรด", 8, 48, 120);
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(132, 44, 50, 21);
  ComboBox1->SetStyle(vcl::csDropDownList);
  // The letters are fixed here and not read from the table, and the drop-down style allows no
  // typing, so a grade outside these five cannot be picked.
  ComboBox1->Items().Assign({"A", "B", "C", "D", "E"});
  ComboBox1->SetItemIndex(0);
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  Edit2 = NewField(*this, this, "Edit2", "เช่า-ยืมได้ / หน่วย", 8, 70, false, 60, RegisterCaption(120));
  // Five characters leave room for a value such as 12.50.
  Edit2->SetMaxLength(5);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Edit3 = NewField(*this, this, "Edit3", "ส่วนลด %", 8, 96, false, 60, RegisterCaption(120));
  // Six characters are just enough for 100.00.
  Edit3->SetMaxLength(6);
  Edit3->OnKeyPress = [this](char32_t& key) { Edit3KeyPress(key); };
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 126, 424, 196);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("GRADE", "เกรด", 60).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("OTHER_UNIT", "จำนวนที่เช่า-ยืมได้", 150).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("DISC_PER", "ลด %", 100).SetAlignment(vcl::taCenter);
}

void TRef_Grade::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  // Table1 is a query despite its name, and it asks for no order of the rows.
  Table1->SQL().Add("select * from grade");
  DeclareTableFields(*Table1, "grade");
  query_temp = Own<ado::TADOQuery>();
  query_temp->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  // A null field means that the row as a whole changed, as on a move or after opening. A change of
  // one single field is passed over, as the fields need no refill then.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid1->SetDataSource(DataSource1);
  DBNavigator1->SetDataSource(DataSource1);
}
