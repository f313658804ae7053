// The form description of the credit-note window: toolbar, pages, header
// fields, line grid, totals, the line-entry panel with its picker of
// credited lines, the search pages and their queries, and which handler
// each event runs.

#include <string>
#include <type_traits>

#include "platform/vcl/events.h"
#include "trade/creditnote1.h"

namespace {

template <class T>
T* Place(Tcreditnote1& form, vcl::TWinControl* parent, const char* name, int left, int top, int width, int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TLabel* NewLabel(Tcreditnote1& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width = 90) {
  vcl::TLabel* label = Place<vcl::TLabel>(form, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

template <class T = vcl::TEdit>
T* NewField(Tcreditnote1& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength = 0) {
  T* edit = Place<T>(form, parent, name, left, top, width, 21);
  if (maxLength > 0) edit->SetMaxLength(maxLength);
  edit->SetTabStop(true);
  return edit;
}

template <class T = vcl::TButton>
T* NewButton(Tcreditnote1& form, vcl::TWinControl* parent, const char* name, const std::string& caption, int left,
             int top, int width = 75) {
  T* button = Place<T>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  if constexpr (std::is_base_of_v<vcl::TWinControl, T>) button->SetTabStop(true);
  return button;
}

vcl::TTabSheet* HiddenTabPage(Tcreditnote1& form, vcl::TPageControl* pages, const char* name) {
  vcl::TTabSheet* page = form.Create<vcl::TTabSheet>(pages, name);
  page->SetTabVisible(false);
  return page;
}

}  // namespace

Tcreditnote1::Tcreditnote1(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("ใบลดหนี้");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(2, 1, 1010, 690);

  CreateToolbar();
  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 44, 1010, 640);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  Inv_Seek = HiddenTabPage(*this, PageControl1, "Inv_Seek");
  fine_cust_mobile = HiddenTabPage(*this, PageControl1, "fine_cust_mobile");
  CreateHeader();
  CreateTotals();
  CreateLinePanel();
  CreateSearchPage();
  CreateCustomerPage();
  CreateDataAccess();
  ConnectEnterMoves();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

Tcreditnote1::~Tcreditnote1() = default;

void Tcreditnote1::CreateToolbar() {
  Panel2 = Place<vcl::TPanel>(*this, this, "Panel2", 0, 0, 1010, 44);
  SpeedButton5 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton5", "ค้นหา", 4, 8, 55);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton1 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton1", "เ&พิ่ม", 61, 8, 55);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton11 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton11", "ฝาก&ต่อ", 118, 8, 60);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  DBNavigator1 = Place<vcl::TDBNavigator>(*this, Panel2, "DBNavigator1", 182, 8, 200, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  SpeedButton6 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton6", "ไ&ม่บันทึก", 386, 8, 60);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton8 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton8", "บัน&ทึก", 448, 8, 55);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  SpeedButton9 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton9", "ใบส่งสิน&ค้า/ใบกำกับ", 505, 8, 120);
  SpeedButton9->OnClick = [this] { SpeedButton9Click(); };
  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton2", "เ&ลิก", 627, 8, 55);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  Shape2 = Place<vcl::TShape>(*this, Panel2, "Shape2", 690, 12, 16, 16);
}

void Tcreditnote1::CreateHeader() {
  Panel6 = Place<vcl::TPanel>(*this, TabSheet1, "Panel6", 0, 0, 1002, 152);
  Label17 = NewLabel(*this, Panel6, "Label17", "รหัสลูกค้า", 8, 10);
  Edit2 = NewField(*this, Panel6, "Edit2", 100, 6, 120, 13);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Label2 = NewLabel(*this, Panel6, "Label2", "ชื่อลูกค้า ", 8, 34);
  Edit3 = NewField(*this, Panel6, "Edit3", 100, 30, 400, 100);
  Label31 = NewLabel(*this, Panel6, "Label31", "       ที่อยู่", 8, 58);
  Edit4 = NewField(*this, Panel6, "Edit4", 100, 54, 400, 80);
  Edit9 = NewField(*this, Panel6, "Edit9", 100, 78, 400, 80);
  Label32 = NewLabel(*this, Panel6, "Label32", "   จังหวัด", 8, 106);
  Edit11 = NewField(*this, Panel6, "Edit11", 100, 102, 400, 80);
  Label33 = NewLabel(*this, Panel6, "Label33", "รหัสไปรษณีย์", 8, 130);
  Edit12 = NewField(*this, Panel6, "Edit12", 100, 126, 80, 25);
  Label34 = NewLabel(*this, Panel6, "Label34", "       โทร.", 184, 130, 50);
  Edit13 = NewField(*this, Panel6, "Edit13", 236, 126, 110, 25);
  Label35 = NewLabel(*this, Panel6, "Label35", "โทร. / Fax", 350, 130, 50);
  Edit14 = NewField(*this, Panel6, "Edit14", 402, 126, 98, 25);

  Label3 = NewLabel(*this, Panel6, "Label3", "ใบสำคัญเลขที่", 520, 10);
  DBEdit2 = NewField<vcl::TDBEdit>(*this, Panel6, "DBEdit2", 610, 6, 130, 11);
  Label5 = NewLabel(*this, Panel6, "Label5", "วันที่", 520, 34);
  DBEdit1 = NewField<vcl::TDBEdit>(*this, Panel6, "DBEdit1", 610, 30, 130, 10);
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  Label7 = NewLabel(*this, Panel6, "Label7", "การชำระเงิน", 520, 58);
  ComboBox1 = Place<vcl::TComboBox>(*this, Panel6, "ComboBox1", 610, 54, 130, 21);
  ComboBox1->SetTabStop(true);
  for (const char* term : {"สด", "3 ว.", "7 ว.", "15 ว.", "30 ว.", "45 ว.", "60 ว.", "90 ว.", "120 ว.", "0 ด.",
                           "1 ด.", "2 ด.", "3 ด.", "4 ด.", "5 ด.", "6 ด.", ""})
    ComboBox1->Items().Add(term);
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  Label4 = NewLabel(*this, Panel6, "Label4", "วันครบชำระ", 520, 82);
  DBEdit4 = NewField<vcl::TDBEdit>(*this, Panel6, "DBEdit4", 610, 78, 130, 10);
  Label6 = NewLabel(*this, Panel6, "Label6", "พนักงานขาย", 520, 106);
  ComboBox3 = Place<vcl::TComboBox>(*this, Panel6, "ComboBox3", 610, 102, 170, 21);
  ComboBox3->SetTabStop(true);
  ComboBox3->OnCloseUp = [this] { ComboBox1Click(); };
  Label8 = NewLabel(*this, Panel6, "Label8", "อ้างถึงใบสั่งซื้อ", 520, 130);
  DBEdit3 = NewField<vcl::TDBEdit>(*this, Panel6, "DBEdit3", 610, 126, 170, 100);
  Label24 = NewLabel(*this, Panel6, "Label24", "ส่วนลดรวม (บาท)", 790, 130, 100);
  DBEdit6 = NewField<vcl::TDBEdit>(*this, Panel6, "DBEdit6", 892, 126, 100, 15);
  Label29 = NewLabel(*this, Panel6, "Label29", "สนง.", 830, 10, 160);
  Image1 = Place<vcl::TImage>(*this, Panel6, "Image1", 830, 30, 160, 90);
  Image1->SetStretch(true);

  DBGrid2 = Place<vcl::TDBGrid>(*this, TabSheet1, "DBGrid2", 8, 156, 990, 360);
  DBGrid2->SetTabStop(true);
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
  Shape1 = Place<vcl::TShape>(*this, TabSheet1, "Shape1", 8, 522, 256, 32);
  Shape3 = Place<vcl::TShape>(*this, TabSheet1, "Shape3", 240, 530, 16, 16);
  BitBtn1 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn1", "&1.เพิ่ม", 12, 526, 70);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn3", "&2.แก้ไข", 86, 526, 70);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn2", "&3.ลบ", 160, 526, 70);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

void Tcreditnote1::CreateTotals() {
  Panel12 = Place<vcl::TPanel>(*this, TabSheet1, "Panel12", 270, 518, 728, 76);
  const auto amount = [this](const char* name, int left, int top) {
    vcl::TEdit* edit = NewField(*this, Panel12, name, left, top, 110);
    edit->SetReadOnly(true);
    return edit;
  };
  Label50 = NewLabel(*this, Panel12, "Label50", "มูลค่าเดิม", 6, 10, 80);
  Edit1 = amount("Edit1", 88, 6);
  Label1 = NewLabel(*this, Panel12, "Label1", "มูลค่าที่ถูกต้อง", 206, 10, 90);
  Edit17 = amount("Edit17", 298, 6);
  Label53 = NewLabel(*this, Panel12, "Label53", "มูลค่าลดหนี้", 6, 42, 80);
  Edit16 = amount("Edit16", 88, 38);
  Label60 = NewLabel(*this, Panel12, "Label60", "ภาษี", 206, 42, 90);
  Edit18 = amount("Edit18", 298, 38);
  Label11 = NewLabel(*this, Panel12, "Label11", "รวมสุทธิ", 420, 26, 60);
  Panel3 = Place<vcl::TPanel>(*this, Panel12, "Panel3", 484, 18, 230, 32);
}

void Tcreditnote1::CreateLinePanel() {
  Panel8 = Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 181, 35, 810, 470);
  Label20 = NewLabel(*this, Panel8, "Label20", "เลขใบสำคัญ", 4, 10, 90);
  MaskEdit2 = NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit2", 96, 6, 130, 11);
  Button10 = NewButton(*this, Panel8, "Button10", "ค้นหา", 230, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Button11 = NewButton(*this, Panel8, "Button11", "ดูทั้งหมด", 304, 5, 80);
  Button11->OnClick = [this] { Button11Click(); };
  RadioGroup1 = Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 34, 380, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(2);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label14 = NewLabel(*this, Panel8, "Label14", "รหัสสินค้า ", 4, 84, 90);
  MaskEdit1 = NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 96, 80, 200, 15);
  MaskEdit1->OnEnter = [this] { DBGrid3->SetEnabled(true); };
  DBGrid3 = Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 108, 560, 318);
  DBGrid3->AddColumn("inv_no", "อ้างถึงเลขใบสำคัญ", 110);
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 190);
  DBGrid3->AddColumn("attrib", "Lot No. - SN", 90);
  DBGrid3->AddColumn("pro_qty", "จำนวน", 60);
  DBGrid3->SetReadOnly(true);
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { DBGrid3CellClick(); };

  Image2 = Place<vcl::TImage>(*this, Panel8, "Image2", 680, 4, 120, 100);
  Image2->SetStretch(true);
  Label13 = NewLabel(*this, Panel8, "Label13", "", 680, 108, 120);
  Label22 = NewLabel(*this, Panel8, "Label22", "มูลค่าเดิม", 572, 134, 100);
  Edit5 = NewField(*this, Panel8, "Edit5", 676, 130, 124, 15);
  Label18 = NewLabel(*this, Panel8, "Label18", "จำนวนที่ขายได้", 572, 162, 100);
  Edit8 = NewField(*this, Panel8, "Edit8", 676, 158, 124, 15);
  Label23 = NewLabel(*this, Panel8, "Label23", "จำนวนลดหนี้", 572, 190, 100);
  Edit15 = NewField(*this, Panel8, "Edit15", 676, 186, 124, 15);
  Label30 = NewLabel(*this, Panel8, "Label30", "หน่วยนับ", 572, 218, 100);
  Edit7 = NewField(*this, Panel8, "Edit7", 676, 214, 124, 10);
  Label27 = NewLabel(*this, Panel8, "Label27", "ราคา/หน่วย", 572, 246, 100);
  Edit10 = NewField(*this, Panel8, "Edit10", 676, 242, 124, 15);
  Label26 = NewLabel(*this, Panel8, "Label26", "ลด%", 572, 274, 100);
  Edit6 = NewField(*this, Panel8, "Edit6", 676, 270, 124, 8);
  Button2 = NewButton(*this, Panel8, "Button2", "ตกลง", 572, 310, 110);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = NewButton(*this, Panel8, "Button1", "ยกเลิก", 690, 310, 110);
  Button1->OnClick = [this] { Button1Click(); };
  Panel8->Hide();
}

void Tcreditnote1::CreateSearchPage() {
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, Inv_Seek, "RadioGroup3", 8, 8, 400, 40);
  RadioGroup3->SetCaption("  ค้นหาโดย  ");
  RadioGroup3->SetColumns(3);
  RadioGroup3->Items().Assign({"เลขใบสำคัญ", "วันที่", "ชื่อ"});
  RadioGroup3->SetItemIndex(0);
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  Label9 = NewLabel(*this, Inv_Seek, "Label9", "ข้อมูลที่ค้นหา", 8, 58);
  Edit19 = NewField(*this, Inv_Seek, "Edit19", 100, 54, 200, 100);
  Edit19->OnKeyPress = [this](char32_t& key) { Edit19KeyPress(key); };
  DBGrid4 = Place<vcl::TDBGrid>(*this, Inv_Seek, "DBGrid4", 8, 84, 640, 420);
  DBGrid4->AddColumn("inv_no", "เลขใบสำคัญ", 110);
  DBGrid4->AddColumn("inv_date", "วันที่", 90);
  DBGrid4->AddColumn("cust_name", "ลูกค้า", 380);
  DBGrid4->SetReadOnly(true);
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    DBGrid4CellClick();
    Button6->SetFocus();
  };
  Button6 = NewButton(*this, Inv_Seek, "Button6", "กลับรายการหลัก", 660, 84, 110);
  Button6->OnClick = [this] { Button6Click(); };
}

void Tcreditnote1::CreateCustomerPage() {
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, fine_cust_mobile, "RadioGroup2", 8, 8, 300, 40);
  RadioGroup2->SetCaption("ค้นหาโดย");
  RadioGroup2->SetColumns(2);
  RadioGroup2->Items().Assign({"รหัส", "ชื่อ"});
  RadioGroup2->SetItemIndex(1);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Label43 = NewLabel(*this, fine_cust_mobile, "Label43", "ข้อมูลการค้นหา", 8, 58);
  Edit26 = NewField(*this, fine_cust_mobile, "Edit26", 100, 54, 300, 100);
  Edit26->OnKeyPress = [this](char32_t& key) { Edit26KeyPress(key); };
  DBGrid1 = Place<vcl::TDBGrid>(*this, fine_cust_mobile, "DBGrid1", 8, 84, 600, 420);
  DBGrid1->AddColumn("cust_no", "รหัส", 120);
  DBGrid1->AddColumn("cust_name", "ชื่อ", 400);
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  DBGrid1->OnKeyPress = [this](char32_t& key) {
    if (key == vcl::kKeyEnter) Button7->SetFocus();
  };
  Button7 = NewButton(*this, fine_cust_mobile, "Button7", "ใช้ข้อมูลนี้", 620, 84, 90);
  Button7->OnClick = [this] { Button7Click(); };
  Button3 = NewButton(*this, fine_cust_mobile, "Button3", "ยกเลิก", 620, 114, 90);
  Button3->OnClick = [this] { Button3Click(); };
}

void Tcreditnote1::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  const auto query = [this] {
    ado::TADOQuery* created = Own<ado::TADOQuery>();
    created->SetConnection(Database1);
    return created;
  };
  const auto source = [this](ado::TADOQuery* dataSet) { return Own<data::TDataSource>(dataSet); };
  q_master = query();
  Data_Master = source(q_master);
  Data_Master->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) Data_MasterDataChange();
  };
  DBNavigator1->SetDataSource(Data_Master);
  DBGrid4->SetDataSource(Data_Master);
  Table3 = query();
  Table4 = query();
  DataSource4 = source(Table4);
  DBGrid2->SetDataSource(DataSource4);
  DBGrid2->AddColumn("inv_ref", "อ้างถึงเลขใบสำคัญ", 100);
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 220);
  DBGrid2->AddColumn("attrib", "Lot No. - SN", 90);
  DBGrid2->AddColumn("pro_sale", "ขาย", 60);
  DBGrid2->AddColumn("pro_qty", "ลดหนี้", 60);
  DBGrid2->AddColumn("pro_unit", "หน่วยนับ", 60);
  DBGrid2->AddColumn("unit_price", "ราคา/หน่วย", 90);
  DBGrid2->AddColumn("discount", "ลด%", 50);
  DBGrid2->AddColumn("price", "เป็นเงิน", 100);
  TBCust = query();
  list_part = query();
  Data_List_Part = source(list_part);
  DBGrid3->SetDataSource(Data_List_Part);
  list_cust = query();
  DataSource1 = source(list_cust);
  DBGrid1->SetDataSource(DataSource1);
  list_sale = query();
  query_temp = query();
}

void Tcreditnote1::ConnectEnterMoves() {
  const auto onEnter = [](vcl::TWinControl* from, vcl::TWinControl* to) {
    from->OnKeyPress = [to](char32_t& key) {
      if (key != vcl::kKeyEnter) return;
      key = 0;
      to->SetFocus();
    };
  };
  onEnter(Edit3, Edit4);
  onEnter(Edit4, Edit9);
  onEnter(Edit9, Edit11);
  onEnter(Edit11, Edit12);
  onEnter(Edit12, Edit13);
  onEnter(Edit13, Edit14);
  DBEdit1->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter || mode_ != "add") return;
    key = 0;
    DBEdit4->SetFocus();
  };
  onEnter(Edit5, Edit8);
  onEnter(Edit8, Edit15);
  onEnter(Edit15, Button2);
  onEnter(Edit7, Edit10);
  onEnter(Edit10, Edit6);
  onEnter(Edit6, Button2);
  onEnter(MaskEdit1, Button10);
  onEnter(MaskEdit2, Button10);
}
