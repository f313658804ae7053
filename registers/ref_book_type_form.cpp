// The rental-type register's form: the component tree and its wiring.

#include "registers/ref_book_type.h"

// Builds the rental-type window in three steps and then registers the results with the base form.
// The order is fixed: CreateDataAccess attaches its data source to the grid that CreateRecordPage
// makes, and the calls after them pass on pointers that the steps have filled. Nothing is
// connected or opened here; FormCreate, FormActivate and FormClose are only hooked up to run
// later.
TRef_Book_Type::TRef_Book_Type(vcl::TComponent* owner) : registers::ListRegisterForm(owner) {
  SetCaption(" ประเภทสินค้าที่ให้เช่า");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(470);
  SetClientHeight(400);
  CreateToolbar({.deleteCaption = "&ลบ", .saveCaption = "&บันทึก", .closeCaption = "เลิก"});
  CreateRecordPage();
  CreateDataAccess();

  SetToolbar({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton11},
             {SpeedButton6, Button8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetList(*Table1, {DBNavigator1, DBGrid2});
  SetRecordFields({Edit2, Edit3});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Book_Type::CreateRecordPage() {
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 33, 470, 367);
  Customer = Create<vcl::TTabSheet>(PageControl1, "Customer");
  Customer->SetTabVisible(false);
  Edit2 = NewField(*this, Customer, "Edit2", "รหัสประเภท", 8, 10, false, 40, RegisterCaption());
  Edit2->SetMaxLength(2);
  // The code box has its own Enter handler because the duplicate test must run there; the name box
  // needs no test, so MoveOnEnter takes it straight to Save.
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Edit3 = NewField(*this, Customer, "Edit3", "ชื่อประเภทสินค้า", 8, 36, false, 320, RegisterCaption());
  Edit3->SetMaxLength(50);
  MoveOnEnter(Edit3, Button8);
  DBGrid2 = Create<vcl::TDBGrid>(Customer, "DBGrid2");
  DBGrid2->SetBounds(8, 66, 450, 290);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  DBGrid2->AddColumn("TYPE_NO", "รหัส", 50).SetAlignment(vcl::taCenter);
  DBGrid2->AddColumn("TYPE_NAME", "ชื่อ", 350);
}

void TRef_Book_Type::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  Table1->SQL().Add("select * from  type_rent");
  DeclareTableFields(*Table1, "type_rent");
  // A query apart from Table1, so reading the codes for the duplicate test does not move the row
  // shown in the list.
  query6 = Own<ado::TADOQuery>();
  query6->SetConnection(Database1);
  query6->SQL().Add("select Type_no from  type_rent  order by Type_no");
  add_edit = Own<ado::TADOQuery>();
  add_edit->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  DataSource1->OnDataChange = [this](data::TField* field) {
    // A null field means the row as a whole changed, as when the list moves to another row; a
    // change to a single field is passed over.
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid2->SetDataSource(DataSource1);
}
