// The brand register's form: the component tree and its wiring.

#include "registers/ref_brand.h"

TRef_Brand::TRef_Brand(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" ยี่ห้อ");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetPosition(vcl::poDesktopCenter);
  SetClientWidth(470);
  SetClientHeight(430);
  CreateToolbar();
  CreateRecordPage();
  CreateSearchPanel();
  CreateDataAccess();

  SetToolbar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton11, BitBtn2},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table2, {DBNavigator1, DBGrid1, Panel4});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Brand::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 470, 33);
  SpeedButton1 = NewToolButton(*this, Panel1, "SpeedButton1", "เ&พิ่ม", 4, 50);
  SpeedButton1->SetHint("เพิ่มข้อมูล");
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข", 54, 50);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4 = NewToolButton(*this, Panel1, "SpeedButton4", "ล&บ", 104, 50);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton11 = NewToolButton(*this, Panel1, "SpeedButton11", "Refresh", 154, 55);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 209, 50);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(261, 4, 55, 25);
  Button8->SetCaption("บัน&ทึก");
  Button8->OnClick = [this] { Button8Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เ&ลิก", 318, 45);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel1, "DBNavigator1");
  DBNavigator1->SetBounds(366, 4, 100, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
}

void TRef_Brand::CreateRecordPage() {
  RefSheet = Create<vcl::TPageControl>(this, "RefSheet");
  RefSheet->SetBounds(0, 33, 470, 397);
  Product = Create<vcl::TTabSheet>(RefSheet, "Product");
  Product->SetCaption("สินค้า");
  Product->SetTabVisible(false);
  Edit1 = NewField(*this, Product, "Edit1", "ยี่ห้อ", 8, 10, false, 300, RegisterCaption(50));
  Edit1->SetMaxLength(45);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  BitBtn2 = Create<vcl::TBitBtn>(Product, "BitBtn2");
  BitBtn2->SetBounds(370, 8, 30, 25);
  BitBtn2->SetCaption("?");
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  DBGrid1 = Create<vcl::TDBGrid>(Product, "DBGrid1");
  DBGrid1->SetBounds(8, 40, 450, 345);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("BRAND", "ยี่ห้อ", 400);
}

void TRef_Brand::CreateSearchPanel() {
  Panel4 = Create<vcl::TPanel>(Product, "Panel4");
  Panel4->SetBounds(40, 40, 390, 330);
  Panel4->Hide();
  NewLabel(*this, Panel4, "", "ชื่อสินค้าที่ต้องการค้นหา", 8, 10, 200);
  Edit2 = Create<vcl::TEdit>(Panel4, "Edit2");
  Edit2->SetBounds(8, 28, 300, 21);
  Edit2->OnChange = [this] { Edit2Change(); };
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Button1 = Create<vcl::TButton>(Panel4, "Button1");
  Button1->SetBounds(314, 26, 68, 25);
  Button1->SetCaption("&ตกลง");
  Button1->OnClick = [this] { Button1Click(); };
  DBGrid2 = Create<vcl::TDBGrid>(Panel4, "DBGrid2");
  DBGrid2->SetBounds(8, 58, 374, 264);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->AddColumn("BRAND", "ยี่ห้อ", 330);
  DBGrid2->OnCellClick = [this](vcl::TColumn&) { DBGrid2CellClick(); };
}

void TRef_Brand::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table2 = Own<ado::TADOQuery>();
  Table2->SetConnection(Database1);
  Table2->SQL().Add("select brand from brand");
  DeclareTableFields(*Table2, "brand");
  add_edit = Own<ado::TADOQuery>();
  add_edit->SetConnection(Database1);
  DataSource2 = Own<data::TDataSource>(Table2);
  DataSource2->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource2DataChange();
  };
  DBGrid1->SetDataSource(DataSource2);
  DBGrid2->SetDataSource(DataSource2);
}
