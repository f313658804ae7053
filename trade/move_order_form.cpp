// The form description of the order import: tool bar, pages, header fields,
// line grid and totals, the search pages, the local file's queries and the
// business connection, and which handler each event runs.

#include <string>

#include "platform/vcl/events.h"
#include "trade/move_order.h"

namespace {

template <class T>
T* Place(Tmove_order& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
         int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TLabel* NewLabel(Tmove_order& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width = 90) {
  vcl::TLabel* label = Place<vcl::TLabel>(form, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

template <class T = vcl::TEdit>
T* NewField(Tmove_order& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength = 0) {
  T* edit = Place<T>(form, parent, name, left, top, width, 21);
  if (maxLength > 0) edit->SetMaxLength(maxLength);
  edit->SetTabStop(true);
  return edit;
}

template <class T = vcl::TButton>
T* NewButton(Tmove_order& form, vcl::TWinControl* parent, const char* name, const std::string& caption, int left,
             int top, int width = 75) {
  T* button = Place<T>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  return button;
}

vcl::TTabSheet* HiddenTabPage(Tmove_order& form, vcl::TPageControl* pages, const char* name) {
  vcl::TTabSheet* page = form.Create<vcl::TTabSheet>(pages, name);
  page->SetTabVisible(false);
  return page;
}

}  // namespace

Tmove_order::Tmove_order(vcl::TComponent* owner) : vcl::TForm(owner), kind_(&trade::TradeKindOf(3)) {
  SetCaption("  นำเข้าข้อมูลจากใบสั่งซื้อ");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(2, 1, 1010, 690);
  CreateToolbar();
  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 44, 1010, 640);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  Inv_Seek = HiddenTabPage(*this, PageControl1, "Inv_Seek");
  fine_cust_mobile = HiddenTabPage(*this, PageControl1, "fine_cust_mobile");
  CreateHeader();
  CreateTotals();
  CreateSearchPage();
  CreatePartyPage();
  CreateDataAccess();
  ConnectEnterMoves();
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

Tmove_order::~Tmove_order() = default;

void Tmove_order::CreateToolbar() {
  Panel2 = Place<vcl::TPanel>(*this, this, "Panel2", 0, 0, 1010, 44);
  Button11 = NewButton(*this, Panel2, "Button11", "ดำเนินการนำเข้าข้อมูลจากใบสั่งซื้อ", 4, 8, 240);
  Button11->OnClick = [this] { Button11Click(); };
  Button88 = NewButton(*this, Panel2, "Button88", "บัน&ทึก", 250, 8, 70);
  Button88->OnClick = [this] { ImportOrderAsStockIn(); };
  SpeedButton6 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton6", "ไ&ม่บันทึก", 324, 8, 70);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton5 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton5", "ค้นหา", 398, 8, 60);
  SpeedButton5->SetHint("ค้นหา");
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton2", "เ&ลิก", 462, 8, 60);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  DBNavigator1 = Place<vcl::TDBNavigator>(*this, Panel2, "DBNavigator1", 540, 8, 250, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast, vcl::nbRefresh});
}

void Tmove_order::CreateHeader() {
  Label17 = NewLabel(*this, TabSheet1, "Label17", "รหัสผู้ขาย", 8, 10);
  Edit2 = NewField(*this, TabSheet1, "Edit2", 100, 6, 120, 13);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Label2 = NewLabel(*this, TabSheet1, "Label2", "ชื่อผู้ขาย", 8, 34);
  Edit3 = NewField(*this, TabSheet1, "Edit3", 100, 30, 400, 100);
  NewLabel(*this, TabSheet1, "Label3", "ที่อยู่", 8, 58);
  Edit4 = NewField(*this, TabSheet1, "Edit4", 100, 54, 400, 80);
  Edit9 = NewField(*this, TabSheet1, "Edit9", 100, 78, 400, 80);
  Edit11 = NewField(*this, TabSheet1, "Edit11", 100, 102, 400, 80);
  NewLabel(*this, TabSheet1, "Label4", "รหัสไปรษณีย์", 8, 130);
  Edit12 = NewField(*this, TabSheet1, "Edit12", 100, 126, 80, 25);
  NewLabel(*this, TabSheet1, "Label5", "โทร.", 190, 130, 40);
  Edit13 = NewField(*this, TabSheet1, "Edit13", 230, 126, 120, 25);
  NewLabel(*this, TabSheet1, "Label7", "แฟกซ์", 360, 130, 40);
  Edit14 = NewField(*this, TabSheet1, "Edit14", 400, 126, 100, 25);

  NewLabel(*this, TabSheet1, "Label9", "เลขที่", 520, 10);
  DBEdit2 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit2", 610, 6, 130, 11);
  NewLabel(*this, TabSheet1, "Label10", "วันที่", 520, 34);
  DBEdit1 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit1", 610, 30, 130, 10);
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  NewLabel(*this, TabSheet1, "Label11", "กำหนดชำระ", 520, 58);
  ComboBox1 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox1", 610, 54, 130, 21);
  ComboBox1->SetTabStop(true);
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  ComboBox1->OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(key); };
  NewLabel(*this, TabSheet1, "Label12", "วันครบกำหนด", 520, 82);
  DBEdit4 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit4", 610, 78, 130, 10);
  Label6 = NewLabel(*this, TabSheet1, "Label6", "พนักงาน", 520, 106);
  ComboBox3 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox3", 610, 102, 170, 21);
  ComboBox3->SetTabStop(true);
  ComboBox3->OnCloseUp = [this] { DBEdit3->SetFocus(); };
  ComboBox3->OnKeyPress = [this](char32_t& key) { ComboBox3KeyPress(key); };
  Label8 = NewLabel(*this, TabSheet1, "Label8", "อ้างถึง", 520, 130);
  DBEdit3 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit3", 610, 126, 170, 20);
  Label24 = NewLabel(*this, TabSheet1, "Label24", "ส่วนลด บาท", 790, 130);
  DBEdit6 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit6", 880, 126, 100, 15);
  DBEdit6->OnKeyPress = [this](char32_t& key) { DBEdit6KeyPress(key); };
  Image1 = Place<vcl::TImage>(*this, TabSheet1, "Image1", 820, 6, 170, 110);
  Image1->SetStretch(true);

  DBGrid2 = Place<vcl::TDBGrid>(*this, TabSheet1, "DBGrid2", 8, 156, 990, 360);
  DBGrid2->SetTabStop(true);
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
}

void Tmove_order::CreateTotals() {
  NewLabel(*this, TabSheet1, "Label56", "รวม", 300, 530, 40);
  Label55 = NewLabel(*this, TabSheet1, "Label55", "", 340, 530, 100);
  Label55->SetAlignment(vcl::taRightJustify);
  Label50 = NewLabel(*this, TabSheet1, "Label50", "ส่วนลด", 450, 530, 50);
  Label19 = NewLabel(*this, TabSheet1, "Label19", "", 500, 530, 90);
  Label19->SetAlignment(vcl::taRightJustify);
  Label44 = NewLabel(*this, TabSheet1, "Label44", "บาท", 592, 530, 30);
  Label60 = NewLabel(*this, TabSheet1, "Label60", "ภาษี", 630, 530, 40);
  Label16 = NewLabel(*this, TabSheet1, "Label16", "", 670, 530, 90);
  Label16->SetAlignment(vcl::taRightJustify);
  Label62 = NewLabel(*this, TabSheet1, "Label62", "บาท", 762, 530, 30);
  NewLabel(*this, TabSheet1, "Label61", "รวมทั้งสิ้น", 800, 530, 70);
  Panel3 = Place<vcl::TPanel>(*this, TabSheet1, "Panel3", 870, 522, 128, 32);
}

void Tmove_order::CreateSearchPage() {
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, Inv_Seek, "RadioGroup3", 8, 8, 400, 40);
  RadioGroup3->SetCaption("ค้นหาโดย");
  RadioGroup3->SetColumns(3);
  RadioGroup3->Items().Assign({"เลขใบสำคัญ", "วันที่", "ชื่อ"});
  RadioGroup3->SetItemIndex(0);
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  Label13 = NewLabel(*this, Inv_Seek, "Label13", "ค้นหาเลขใบสำคัญ", 8, 58, 150);
  Edit15 = NewField(*this, Inv_Seek, "Edit15", 160, 54, 200, 100);
  Edit15->OnKeyPress = [this](char32_t& key) { Edit15KeyPress(key); };
  DBGrid4 = Place<vcl::TDBGrid>(*this, Inv_Seek, "DBGrid4", 8, 84, 600, 400);
  DBGrid4->AddColumn("inv_no", "เลขใบสำคัญ", 120);
  DBGrid4->AddColumn("inv_date", "วันที่", 100);
  DBGrid4->AddColumn("cust_name", "ชื่อ", 300);
  DBGrid4->SetReadOnly(true);
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  Button6 = NewButton(*this, Inv_Seek, "Button6", "กลับรายการหลัก", 620, 84, 110);
  Button6->OnClick = [this] { Button6Click(); };
}

void Tmove_order::CreatePartyPage() {
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, fine_cust_mobile, "RadioGroup2", 8, 8, 300, 40);
  RadioGroup2->SetCaption("ค้นหาโดย");
  RadioGroup2->SetColumns(2);
  RadioGroup2->Items().Assign({"รหัส", "ชื่อ"});
  RadioGroup2->SetItemIndex(1);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Edit26 = NewField(*this, fine_cust_mobile, "Edit26", 8, 54, 300, 100);
  Edit26->OnKeyPress = [this](char32_t& key) { Edit26KeyPress(key); };
  DBGrid1 = Place<vcl::TDBGrid>(*this, fine_cust_mobile, "DBGrid1", 8, 84, 600, 400);
  DBGrid1->AddColumn("cust_no", "รหัส", 120);
  DBGrid1->AddColumn("cust_name", "ชื่อ", 400);
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  DBGrid1->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    Button7->SetFocus();
  };
  Button7 = NewButton(*this, fine_cust_mobile, "Button7", "ใช้ข้อมูลนี้", 620, 84, 90);
  Button7->OnClick = [this] { Button7Click(); };
  Button3 = NewButton(*this, fine_cust_mobile, "Button3", "ยกเลิก", 620, 114, 90);
  Button3->OnClick = [this] { Button3Click(); };
}

void Tmove_order::CreateDataAccess() {
  Database1 = Own<ldb::TLDBDatabase>();
  Database1->SetDatabaseFileName("data_velto.ldb");
  Database1->SetDatabaseName("d_mobile");
  Database1->SetSessionName("Default");
  Database1->SetMultiUser(true);
  Database1->SetExclusive(false);
  Database1->SetMaxConnections(100);
  const auto query = [this] {
    ldb::TLDBQuery* created = Own<ldb::TLDBQuery>();
    created->SetDatabaseName("d_mobile");
    return created;
  };
  const auto source = [this](data::TDataSet* dataSet) { return Own<data::TDataSource>(dataSet); };
  Query3 = query();
  q_master = query();
  Data_Master = source(q_master);
  Data_Master->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) Data_MasterDataChange();
  };
  DBNavigator1->SetDataSource(Data_Master);
  Table3 = query();
  Table4 = query();
  DataSource4 = source(Table4);
  DBGrid2->SetDataSource(DataSource4);
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 250);
  DBGrid2->AddColumn("attrib", "Lot No - S/N", 120);
  DBGrid2->AddColumn("pro_qty", "จำนวน", 70);
  DBGrid2->AddColumn("pro_unit", "หน่วย", 60);
  DBGrid2->AddColumn("unit_price", "ราคา/หน่วย", 90);
  DBGrid2->AddColumn("discount", "ลด%", 50);
  DBGrid2->AddColumn("price", "จำนวนเงิน", 100);
  TBCust = query();
  list_cust = query();
  DataSource1 = source(list_cust);
  DBGrid1->SetDataSource(DataSource1);
  list_sale = query();
  Query_Search = query();
  DataSource5 = source(Query_Search);
  DBGrid4->SetDataSource(DataSource5);
  QueryOrderMark = query();

  BusinessDatabase = Own<ado::TADOConnection>();
  BusinessDatabase->SetLoginPrompt(false);
}

void Tmove_order::ConnectEnterMoves() {
  const auto onEnter = [](vcl::TWinControl* from, vcl::TWinControl* to) {
    from->OnKeyPress = [to](char32_t& key) {
      if (key != vcl::kKeyEnter) return;
      key = 0;
      to->SetFocus();
    };
  };
  onEnter(DBEdit2, DBEdit1);
  onEnter(DBEdit1, ComboBox1);
  onEnter(DBEdit4, ComboBox3);
  onEnter(DBEdit3, DBEdit6);
  onEnter(Edit3, Edit4);
  onEnter(Edit4, Edit9);
  onEnter(Edit9, Edit11);
  onEnter(Edit11, Edit12);
  onEnter(Edit12, Edit13);
  onEnter(Edit13, Edit14);
}
