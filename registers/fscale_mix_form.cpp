// The mixed-goods price levels window's form: the component tree and its wiring.

#include "registers/fscale_mix.h"

Tfscale_mix::Tfscale_mix(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" จำนวนสินค้าที่ขายแบบคละ");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsNone);
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(600);
  SetClientHeight(420);
  CreateToolbar();
  CreateRecordFields();
  // Must follow CreateRecordFields, because it attaches the data source to DBGrid1, which is
  // created there.
  CreateDataAccess();

  SetToolbar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton11},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table1, {DBGrid1});
  // The price edits are left out: they are hidden and only carry values between the table and
  // Save.
  SetRecordFields({Edit1, Edit2, Edit4, Edit6, Edit8});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tfscale_mix::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 600, 33);
  SpeedButton1 = NewToolButton(*this, Panel1, "SpeedButton1", "เ&พิ่ม", 4, 55);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข ", 59, 55);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4 = NewToolButton(*this, Panel1, "SpeedButton4", "ล&บ", 114, 55);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton11 = NewToolButton(*this, Panel1, "SpeedButton11", "Refresh", 169, 60);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 229, 55);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  // A TButton and not a speed button like the others, because Edit8KeyPress moves the focus here
  // and a TSpeedButton cannot take it.
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(286, 4, 60, 25);
  Button8->SetCaption("บัน&ทึก");
  Button8->OnClick = [this] { Button8Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เลิก", 348, 55);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

void Tfscale_mix::CreateRecordFields() {
  Edit1 = NewField(*this, this, "Edit1", "รหัสกลุ่ม", 8, 44, false, 60, RegisterCaption(100));
  Edit1->SetMaxLength(5);
  Edit1->OnExit = [this] { Edit1Exit(); };
  const char* levelCaptions[] = {"ระดับที่ 1", "ระดับที่ 2", "ระดับที่ 3"};
  // Captions stand 150 apart, at 112, 262 and 412, one above each quantity.
  for (int level = 0; level < 3; ++level) NewLabel(*this, this, "", levelCaptions[level], 112 + level * 150, 72, 100);
  Edit2 = NewField(*this, this, "Edit2", "จำนวน >= ", 8, 90, false, 60, RegisterCaption(100));
  Edit4 = NewField(*this, this, "Edit4", "จำนวน >= ", 178, 90, false, 60, RegisterCaption(60));
  Edit6 = NewField(*this, this, "Edit6", "จำนวน >= ", 328, 90, false, 60, RegisterCaption(60));
  // Created although never shown: Fields() hands them out with the rest, so loading, the
  // empty-field check and saving all use them.
  Edit3 = Create<vcl::TEdit>(this, "Edit3");
  Edit5 = Create<vcl::TEdit>(this, "Edit5");
  Edit7 = Create<vcl::TEdit>(this, "Edit7");
  for (vcl::TEdit* price : {Edit3, Edit5, Edit7}) price->Hide();
  Edit8 = NewField(*this, this, "Edit8", "ชื่อกลุ่มสินค้า", 8, 118, false, 300, RegisterCaption(100));
  Edit8->SetMaxLength(40);

  // Only levels 1 and 2 have a level above to copy to, so Edit6 needs no change handler.
  Edit2->OnChange = [this] { Edit2Change(); };
  Edit4->OnChange = [this] { Edit4Change(); };
  // Exit checks sit on levels 2 and 3 alone, since level 1 has no earlier quantity to be compared
  // with.
  Edit4->OnExit = [this] { Edit4Exit(); };
  Edit6->OnExit = [this] { Edit6Exit(); };
  // Enter follows the visible fields: code, three quantities, name. The hidden prices are skipped
  // because they cannot take the focus, and Edit8KeyPress ends the chain at Save.
  MoveOnEnter(Edit1, Edit2);
  MoveOnEnter(Edit2, Edit4);
  MoveOnEnter(Edit4, Edit6);
  MoveOnEnter(Edit6, Edit8);
  Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };

  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 150, 584, 262);
  // The grid is for choosing a row; changes go through the edits, so that the checks in
  // Button8Click apply to them.
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("pro_mix", "รหัสกลุ่ม", 70);
  DBGrid1->AddColumn("pro_qty1", "จำนวน >= ", 80).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("pro_qty2", "จำนวน >=", 80).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("pro_qty3", "จำนวน >=", 80).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("attrib", "ชื่อกลุ่มสินค้า", 240);
  // The key and the prices get columns that stay invisible, in line with the prices being hidden
  // above.
  for (const char* hidden : {"auto", "pro_price1", "pro_price2", "pro_price3"}) {
    DBGrid1->AddColumn(hidden).SetVisible(false);
  }
}

// Builds the data objects closed. FormCreate supplies the connection string and the first
// activation opens the list, so nothing here may run a query.
void Tfscale_mix::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  DeclareTableFields(*Table1, "scale_mix");
  // Separate from Table1, so testing for a duplicate does not disturb the open list or its current
  // row.
  Query6 = Own<ado::TADOQuery>();
  Query6->SetConnection(Database1);
  // Shared by insert, update and delete; each use sets its own statement before binding
  // parameters.
  add_edit1 = Own<ado::TADOQuery>();
  add_edit1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  // A null field signals a change of the whole record, such as a move in the grid, and that is
  // when the edits are refilled.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid1->SetDataSource(DataSource1);
}
