// The quick-sale buttons window's form: the component tree and its wiring.

#include "registers/ref_declare.h"

// Builds the window in code: the constructor creates the tool bar, the list, the edit panel and
// the data access, then registers them with the base form. The order matters, because
// CreateEditPanel puts its panel on the TabSheet1 that CreateList makes, and CreateDataAccess
// attaches data sources to the grids of both. Click and change events only forward to the handlers
// of the class.
TRef_declare::TRef_declare(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" กำหนด ปุ่มขายด่วน สำหรับสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsNone);
  SetClientWidth(760);
  SetClientHeight(500);
  CreateToolbar();
  CreateList();
  CreateEditPanel();
  CreateDataAccess();

  // The panel takes the place of an editing state of the tool bar.
  SetToolbar({Panel1}, {Panel2});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Query1, {DBGrid1});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_declare::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 760, 33);
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "&กำหนดสินค้าให้ ปุ่ม", 4, 140);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton1 = NewToolButton(*this, Panel1, "SpeedButton1", "กำหนดให้เป็นว่าง", 146, 120);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เลิก", 268, 60);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

void TRef_declare::CreateList() {
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 33, 760, 467);
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  // The page control has this one sheet and serves as a container, so its tab stays hidden.
  TabSheet1->SetTabVisible(false);
  DBGrid1 = Create<vcl::TDBGrid>(TabSheet1, "DBGrid1");
  DBGrid1->SetBounds(8, 8, 744, 450);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid1->AddColumn("DE_SHOW", "ปุ่มที่", 60).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("DE_ALIASE", "ชื่อปุ่ม", 130).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("DE_PRO_NO", "รหัสสินค้า", 120).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("DE_PICT", "ชื่อแฟ้มรูปภาพ", 130).SetAlignment(vcl::taCenter);
  DBGrid1->AddColumn("DE_PRO_NAME", "ชื่อสินค้า", 260);
}

void TRef_declare::CreateEditPanel() {
  Panel2 = Create<vcl::TPanel>(TabSheet1, "Panel2");
  // The panel shares the sheet with DBGrid1 and covers most of it: it spans 40 to 720 across and
  // 20 to 440 down, inside the grid's 8 to 752 and 8 to 458.
  Panel2->SetBounds(40, 20, 680, 420);
  Panel2->Hide();
  Edit1 = NewField(*this, Panel2, "Edit1", "กำหนดชื่อให้ปุ่ม", 8, 10, false, 160, RegisterCaption(150));
  // As wide as the column, so a caption is never cut by the database.
  Edit1->SetMaxLength(15);
  Edit1->OnChange = [this] { Edit1Change(); };
  Edit2 = NewField(*this, Panel2, "Edit2", "กำหนดชื่อสินค้าให้ปุ่ม", 8, 36, false, 320, RegisterCaption(150));
  DBGrid2 = Create<vcl::TDBGrid>(Panel2, "DBGrid2");
  DBGrid2->SetBounds(8, 66, 664, 310);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 130).SetAlignment(vcl::taCenter);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 480);
  // The clicked column is ignored: a click on the code and one on the name both choose the product
  // of that row.
  DBGrid2->OnCellClick = [this](vcl::TColumn&) { DBGrid2CellClick(); };
  Button8 = Create<vcl::TButton>(Panel2, "Button8");
  Button8->SetBounds(8, 386, 80, 25);
  Button8->SetCaption("&บันทึก");
  Button8->OnClick = [this] { Button8Click(); };
  SpeedButton6 = NewToolButton(*this, Panel2, "SpeedButton6", "&ยกเลิก", 96, 80);
  SpeedButton6->SetTop(386);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  MoveOnEnter(Edit1, Edit2);
  MoveOnEnter(Edit2, Button8);
}

void TRef_declare::CreateDataAccess() {
  // The three queries share this connection. It gets no connection string here, so one has to be
  // set before a query is opened.
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  DeclareTableFields(*Query1, "declare_product");
  Query_Product = Own<ado::TADOQuery>();
  Query_Product->SetConnection(Database1);
  // The two columns must match the field names given to DBGrid2. No order is asked for, so the
  // rows come as the database returns them.
  Query_Product->SQL().Add("select pro_no, pro_name from product");
  // The update query starts without a statement; its text has to be set before it is run.
  add_edit1 = Own<ado::TADOQuery>();
  add_edit1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Query1);
  DataSource2 = Own<data::TDataSource>(Query_Product);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid2->SetDataSource(DataSource2);
}
