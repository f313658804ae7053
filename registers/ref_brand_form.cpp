// The brand register's form: the component tree and its wiring.

#include "registers/ref_brand.h"

// Builds the brand window, where one query feeds two grids: the main list and the one in the
// search panel. The record page must come first, as the search panel is placed on its sheet, and
// the data access last, as it attaches both grids to the data source. The toolbar, close buttons
// and list are then registered with the base form, and the event handlers are set. The list stays
// closed until FormActivate opens it.
TRef_Brand::TRef_Brand(vcl::TComponent* owner) : registers::ListRegisterForm(owner) {
  SetCaption(" ยี่ห้อ");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetPosition(vcl::poDesktopCenter);
  SetClientWidth(470);
  SetClientHeight(430);
  CreateToolbar({.deleteCaption = "ล&บ", .saveCaption = "บัน&ทึก", .closeCaption = "เ&ลิก", .addHint = "เพิ่มข้อมูล"});
  CreateRecordPage();
  CreateSearchPanel();
  CreateDataAccess();

  // BitBtn2 sits on the record page, not on the toolbar, but is listed with Add, Edit and Delete
  // rather than with Cancel and Save, which form the second group.
  SetToolbar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton11, BitBtn2},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table2, {DBNavigator1, DBGrid1, Panel4});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Brand::CreateRecordPage() {
  RefSheet = Create<vcl::TPageControl>(this, "RefSheet");
  RefSheet->SetBounds(0, 33, 470, 397);
  Product = Create<vcl::TTabSheet>(RefSheet, "Product");
  Product->SetCaption("สินค้า");
  Product->SetTabVisible(false);
  Edit1 = NewField(*this, Product, "Edit1", "ยี่ห้อ", 8, 10, false, 300, RegisterCaption(50));
  // Typed names stop at 45 characters; the search box below has no such limit set.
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
  // The panel spans 40 to 430 across and 40 to 370 down, within DBGrid1's 8 to 458 and 40 to 385,
  // so while shown it lies over the main list.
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
  // Clicking a found name copies it to the search box; the column clicked makes no difference.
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
    // Edit1 is refilled only when the row as a whole changes, which is signalled by a null field.
    if (field == nullptr) DataSource2DataChange();
  };
  // Both grids share one data source and so one current row: choosing a row in the search grid
  // also selects it in the main list, and nothing has to be carried back when the panel closes.
  DBGrid1->SetDataSource(DataSource2);
  DBGrid2->SetDataSource(DataSource2);
}
