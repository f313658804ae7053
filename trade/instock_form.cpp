// The form description of the purchase window: toolbar, pages, header
// fields, line grid, line panel, permission panel and their queries, and
// which handler each event runs.

#include <string>

#include "trade/instock.h"

namespace {

template <class T>
T* Place(Tinstock& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
         int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TLabel* NewLabel(Tinstock& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width = 90) {
  vcl::TLabel* label = Place<vcl::TLabel>(form, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

template <class T = vcl::TEdit>
T* NewField(Tinstock& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength = 0) {
  T* edit = Place<T>(form, parent, name, left, top, width, 21);
  if (maxLength > 0) edit->SetMaxLength(maxLength);
  edit->SetTabStop(true);
  return edit;
}

template <class T = vcl::TButton>
T* NewButton(Tinstock& form, vcl::TWinControl* parent, const char* name, const std::string& caption, int left,
             int top, int width = 75) {
  T* button = Place<T>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  return button;
}

vcl::TTabSheet* HiddenTabPage(Tinstock& form, vcl::TPageControl* pages, const char* name) {
  vcl::TTabSheet* page = form.Create<vcl::TTabSheet>(pages, name);
  page->SetTabVisible(false);
  return page;
}

}  // namespace

Tinstock::Tinstock(vcl::TComponent* owner) : vcl::TForm(owner), kind_(&trade::TradeKindOf(3)) {
  SetCaption("ซื้อสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(2, 1, 1010, 690);

  CreateToolbar();
  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 44, 1010, 640);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  Inv_Seek = HiddenTabPage(*this, PageControl1, "Inv_Seek");
  fine_cust_mobile = HiddenTabPage(*this, PageControl1, "fine_cust_mobile");
  Panel14 = Place<vcl::TPanel>(*this, this, "Panel14", 380, 260, 250, 40);
  Panel14->SetCaption("กำลัง Load ข้อมูล ...");
  CreateHeader();
  CreateTotals();
  CreateLinePanel();
  CreateOldPricePanel();
  CreatePermissionPanel();
  CreateSearchPage();
  CreatePartyPage();
  CreateDataAccess();
  ConnectEnterMoves();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

Tinstock::~Tinstock() = default;

void Tinstock::CreateToolbar() {
  Panel1 = Place<vcl::TPanel>(*this, this, "Panel1", 0, 0, 1010, 44);
  SpeedButton1 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton1", "เ&พิ่ม", 4, 8, 60);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton4", "แ&ก้ไข", 66, 8, 60);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton3 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton3", "&ลบ", 128, 8, 60);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton6 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton6", "ยกเ&ลิก", 190, 8, 60);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button88 = NewButton(*this, Panel1, "Button88", "&บันทึก", 252, 8, 60);
  Button88->OnClick = [this] { SaveDocumentHeader(); };
  SpeedButton5 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton5", "ค้&นหา", 314, 8, 60);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton9 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton9", "ใบนำเข้า", 376, 8, 80);
  SpeedButton9->OnClick = [this] { SpeedButton9Click(); };
  SpeedButton10 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton10", "------", 458, 8, 60);
  SpeedButton10->Hide();
  SpeedButton7 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton7", "------", 520, 8, 60);
  SpeedButton7->Hide();
  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, Panel1, "SpeedButton2", "เ&ลิก", 582, 8, 60);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  DBNavigator1 = Place<vcl::TDBNavigator>(*this, Panel1, "DBNavigator1", 660, 8, 200, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  Button22 = NewButton(*this, Panel1, "Button22", "Refresh", 866, 8, 70);
  Button22->OnClick = [this] { Button22Click(); };
  Image2 = Place<vcl::TImage>(*this, Panel1, "Image2", 960, 4, 36, 36);
  Image2->OnClick = [this] { Image2Click(); };
}

void Tinstock::CreateHeader() {
  Label1 = NewLabel(*this, TabSheet1, "Label1", "รหัสผู้ขาย", 8, 10);
  Edit2 = NewField(*this, TabSheet1, "Edit2", 100, 6, 120, 13);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Button10 = NewButton(*this, TabSheet1, "Button10", "ค้น/เพิ่ม", 224, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Label2 = NewLabel(*this, TabSheet1, "Label2", "ชื่อผู้ขาย", 8, 34);
  Edit3 = NewField(*this, TabSheet1, "Edit3", 100, 30, 400, 100);
  Label3 = NewLabel(*this, TabSheet1, "Label3", "ที่อยู่", 8, 58);
  Edit4 = NewField(*this, TabSheet1, "Edit4", 100, 54, 400, 80);
  Edit9 = NewField(*this, TabSheet1, "Edit9", 100, 78, 400, 80);
  Edit11 = NewField(*this, TabSheet1, "Edit11", 100, 102, 400, 80);
  Label4 = NewLabel(*this, TabSheet1, "Label4", "รหัสไปรษณีย์", 8, 130);
  Edit12 = NewField(*this, TabSheet1, "Edit12", 100, 126, 80, 25);
  Label5 = NewLabel(*this, TabSheet1, "Label5", "โทร.", 190, 130, 40);
  Edit13 = NewField(*this, TabSheet1, "Edit13", 230, 126, 120, 25);
  Label6 = NewLabel(*this, TabSheet1, "Label6", "แฟกซ์", 360, 130, 40);
  Edit14 = NewField(*this, TabSheet1, "Edit14", 400, 126, 100, 25);

  Label7 = NewLabel(*this, TabSheet1, "Label7", "เลขที่", 520, 10);
  DBEdit2 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit2", 610, 6, 130, 11);
  Label8 = NewLabel(*this, TabSheet1, "Label8", "วันที่", 520, 34);
  DBEdit1 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit1", 610, 30, 130, 10);
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  Label9 = NewLabel(*this, TabSheet1, "Label9", "กำหนดชำระ", 520, 58);
  ComboBox1 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox1", 610, 54, 130, 21);
  ComboBox1->SetTabStop(true);
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  ComboBox1->OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(key); };
  ComboBox1->OnEnter = [this] { ComboBox1Enter(); };
  Label10 = NewLabel(*this, TabSheet1, "Label10", "วันครบกำหนด", 520, 82);
  DBEdit4 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit4", 610, 78, 130, 10);
  Label11 = NewLabel(*this, TabSheet1, "Label11", "พนักงาน", 520, 106);
  ComboBox3 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox3", 610, 102, 170, 21);
  ComboBox3->SetTabStop(true);
  ComboBox3->OnExit = [this] { ComboBox3Exit(); };
  Button26 = NewButton(*this, TabSheet1, "Button26", "?", 784, 101, 25);
  Button26->OnClick = [this] { Button26Click(); };
  Label13 = NewLabel(*this, TabSheet1, "Label13", "อ้างอิง", 520, 130);
  DBEdit3 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit3", 610, 126, 170, 20);
  Label24 = NewLabel(*this, TabSheet1, "Label24", "ส่วนลด บาท", 790, 130);
  DBEdit6 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit6", 880, 126, 100, 15);
  DBEdit6->OnKeyPress = [this](char32_t& key) { DBEdit6KeyPress(key); };
  Label29 = NewLabel(*this, TabSheet1, "Label29", "สนง.", 820, 10, 160);
  Image1 = Place<vcl::TImage>(*this, TabSheet1, "Image1", 820, 30, 170, 90);
  Image1->SetStretch(true);

  DBGrid2 = Place<vcl::TDBGrid>(*this, TabSheet1, "DBGrid2", 8, 156, 990, 360);
  DBGrid2->SetTabStop(true);
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
  Shape1 = Place<vcl::TShape>(*this, TabSheet1, "Shape1", 8, 520, 260, 32);
  BitBtn1 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn1", "&1.เพิ่ม", 12, 524, 80);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn3", "&2.แก้ไข", 96, 524, 80);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn2", "&3.ลบ", 180, 524, 80);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

void Tinstock::CreateTotals() {
  Label56 = NewLabel(*this, TabSheet1, "Label56", "รวม", 300, 530, 40);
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
  Label61 = NewLabel(*this, TabSheet1, "Label61", "รวมทั้งสิ้น", 800, 530, 70);
  Panel3 = Place<vcl::TPanel>(*this, TabSheet1, "Panel3", 870, 522, 128, 32);
}

void Tinstock::CreateLinePanel() {
  Panel8 = Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 439, 186, 560, 330);
  DBGrid3 = Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 4, 300, 200);
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 90);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 150);
  DBGrid3->AddColumn("pro_group", "กลุ่ม", 50);
  DBGrid3->SetReadOnly(true);
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { DBGrid3CellClick(); };
  DBGrid3->OnKeyPress = [this](char32_t& key) { DBGrid3KeyPress(key); };
  RadioGroup1 = Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 208, 300, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า", "กลุ่มสินค้า"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Panel9 = Place<vcl::TPanel>(*this, Panel8, "Panel9", 4, 292, 250, 33);
  Button1 = NewButton(*this, Panel9, "Button1", "จบ/ยกเลิก", 0, 4, 80);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = NewButton(*this, Panel9, "Button2", "ตกลง", 86, 4, 80);
  Button2->OnClick = [this] { Button2Click(); };
  Button11 = NewButton(*this, Panel9, "Button11", "Refresh", 172, 4, 70);
  Button11->OnClick = [this] { Button11Click(); };

  Label20 = NewLabel(*this, Panel8, "Label20", "รหัสสินค้า ", 312, 8);
  MaskEdit1 = NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 410, 4, 140, 50);
  MaskEdit1->OnEnter = [this] { MaskEdit1Enter(); };
  MaskEdit1->OnKeyPress = [this](char32_t& key) { MaskEdit1KeyPress(key); };
  Label21 = NewLabel(*this, Panel8, "Label21", "Lot No. / SN : ", 312, 32);
  DBEdit17 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit17", 410, 28, 140, 40);
  Label22 = NewLabel(*this, Panel8, "Label22", "รายละเอียด S/N 2", 312, 56);
  DBEdit18 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit18", 410, 52, 140, 40);
  Label23 = NewLabel(*this, Panel8, "Label23", "วันสิ้นอายุ", 312, 80);
  Edit8 = NewField(*this, Panel8, "Edit8", 410, 76, 140, 10);
  Label12 = NewLabel(*this, Panel8, "Label12", "รับประกัน", 312, 104);
  DBEdit19 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit19", 410, 100, 140, 10);
  Label54 = NewLabel(*this, Panel8, "Label54", "คงเหลือ", 312, 128);
  Edit1 = NewField(*this, Panel8, "Edit1", 410, 124, 140);
  Edit1->SetReadOnly(true);
  Label15 = NewLabel(*this, Panel8, "Label15", "", 312, 148, 240);
  Label15->Hide();
  Label26 = NewLabel(*this, Panel8, "Label26", "จำนวน", 312, 172);
  Edit5 = NewField(*this, Panel8, "Edit5", 410, 168, 140, 15);
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  Label27 = NewLabel(*this, Panel8, "Label27", "หน่วยนับ", 312, 196);
  Edit7 = NewField(*this, Panel8, "Edit7", 410, 192, 140, 10);
  Label28 = NewLabel(*this, Panel8, "Label28", "ราคา/หน่วย", 312, 220);
  Edit10 = NewField(*this, Panel8, "Edit10", 410, 216, 140, 15);
  Label30 = NewLabel(*this, Panel8, "Label30", "ลด%", 312, 244);
  Edit6 = NewField(*this, Panel8, "Edit6", 410, 240, 140, 8);
  Button12 = NewButton(*this, Panel8, "Button12", "ราคาเดิม", 312, 268, 80);
  Button12->OnClick = [this] { Button12Click(); };
  Button23 = NewButton(*this, Panel8, "Button23", "เปิด Lot-S/N", 396, 268, 90);
  Button23->OnClick = [this] { Button23Click(); };
  DBGrid6 = Place<vcl::TDBGrid>(*this, Panel8, "DBGrid6", 4, 4, 300, 200);
  DBGrid6->AddColumn("attrib", "Serial Number (S/N)", 250);
  DBGrid6->SetReadOnly(true);
  DBGrid6->OnCellClick = [this](vcl::TColumn&) { DBGrid6CellClick(); };
  DBGrid6->OnKeyPress = [this](char32_t& key) { DBGrid6KeyPress(key); };
  DBGrid6->Hide();
  Shape4 = Place<vcl::TShape>(*this, Panel8, "Shape4", 312, 298, 16, 16);
  Label25 = NewLabel(*this, Panel8, "Label25", "<Update Stock>", 332, 300, 150);
  Panel19 = Place<vcl::TPanel>(*this, TabSheet1, "Panel19", 439, 150, 300, 30);
  Panel19->Hide();
  Timer1 = Create<vcl::TTimer>("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

void Tinstock::CreateOldPricePanel() {
  Panel18 = Place<vcl::TPanel>(*this, TabSheet1, "Panel18", 380, 138, 200, 220);
  DBGrid5 = Place<vcl::TDBGrid>(*this, Panel18, "DBGrid5", 4, 4, 192, 170);
  DBGrid5->AddColumn("unit_price", "ราคาเดิม", 150);
  DBGrid5->SetReadOnly(true);
  Button14 = NewButton(*this, Panel18, "Button14", "ใช้ราคานี้", 4, 184, 90);
  Button14->OnClick = [this] { Button14Click(); };
  Button13 = NewButton(*this, Panel18, "Button13", "ยกเลิก", 100, 184, 90);
  Button13->OnClick = [this] { Button13Click(); };
  Panel18->Hide();
}

void Tinstock::CreatePermissionPanel() {
  Panel17 = Place<vcl::TPanel>(*this, TabSheet1, "Panel17", 15, 45, 320, 110);
  Panel17->SetColor(vcl::clRed);
  NewLabel(*this, Panel17, "", "ชื่อผู้ใช้งาน", 8, 12, 80);
  Edit18 = NewField(*this, Panel17, "Edit18", 100, 8, 200, 16);
  Edit18->SetPasswordChar(U'*');
  NewLabel(*this, Panel17, "", "รหัสผ่าน", 8, 40, 80);
  Edit19 = NewField(*this, Panel17, "Edit19", 100, 36, 200, 16);
  Edit19->SetPasswordChar(U'*');
  Button16 = NewButton(*this, Panel17, "Button16", "เข้าใช้งาน", 100, 70, 90);
  Button16->OnClick = [this] { Button16Click(); };
  Button17 = NewButton(*this, Panel17, "Button17", "เลิก", 200, 70, 90);
  Button17->OnClick = [this] { Button15Click(); };
  Button15 = Place<vcl::TButton>(*this, Panel17, "Button15", 0, 0, 320, 110);
  Button15->SetCaption("อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต...");
  Button15->OnClick = [this] { Button15Click(); };
  Button15->Hide();
  Panel17->Hide();
}

void Tinstock::CreateSearchPage() {
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, Inv_Seek, "RadioGroup3", 8, 8, 400, 40);
  RadioGroup3->SetCaption("  ค้นหาโดย  ");
  RadioGroup3->SetColumns(3);
  RadioGroup3->Items().Assign({"เลขใบสำคัญ", "วันที่", "ชื่อผู้ขาย"});
  RadioGroup3->SetItemIndex(0);
  Label32 = NewLabel(*this, Inv_Seek, "Label32", "ค้นหา ...", 8, 58);
  Edit15 = NewField(*this, Inv_Seek, "Edit15", 100, 54, 200, 100);
  Edit15->OnKeyPress = [this](char32_t& key) { Edit15KeyPress(key); };
  DBGrid4 = Place<vcl::TDBGrid>(*this, Inv_Seek, "DBGrid4", 8, 84, 600, 400);
  DBGrid4->AddColumn("inv_no", "เลขใบสำคัญ", 120);
  DBGrid4->AddColumn("inv_date", "วันที่", 100);
  DBGrid4->AddColumn("cust_name", "ชื่อผู้ขาย", 300);
  DBGrid4->SetReadOnly(true);
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) { DBGrid4KeyPress(key); };
  Button6 = NewButton(*this, Inv_Seek, "Button6", "กลับ", 620, 84, 90);
  Button6->OnClick = [this] { Button6Click(); };
  Button25 = NewButton(*this, Inv_Seek, "Button25", "ดูรายการ", 620, 114, 90);
  Button25->OnClick = [this] { Button25Click(); };
  Button24 = NewButton(*this, Inv_Seek, "Button24", "ดูทั้งหมด", 620, 144, 90);
  Button24->OnClick = [this] { Button24Click(); };
}

void Tinstock::CreatePartyPage() {
  RadioGroup2 = Place<vcl::TRadioGroup>(*this, fine_cust_mobile, "RadioGroup2", 8, 8, 300, 40);
  RadioGroup2->SetCaption("ค้นหาโดย");
  RadioGroup2->SetColumns(2);
  RadioGroup2->Items().Assign({"รหัส", "ชื่อ"});
  RadioGroup2->SetItemIndex(1);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Edit26 = NewField(*this, fine_cust_mobile, "Edit26", 8, 54, 300, 100);
  Edit26->OnKeyPress = [this](char32_t& key) { Edit26KeyPress(key); };
  DBGrid1 = Place<vcl::TDBGrid>(*this, fine_cust_mobile, "DBGrid1", 8, 84, 600, 400);
  DBGrid1->AddColumn("cust_no", "รหัสผู้ขาย", 120);
  DBGrid1->AddColumn("cust_name", "ชื่อผู้ขาย", 400);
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

void Tinstock::CreateDataAccess() {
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
  Query1 = query();
  Table1 = query();
  DataSource4 = source(Table1);
  DataSource4->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource4DataChange();
  };
  DBGrid2->SetDataSource(DataSource4);
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 250);
  DBGrid2->AddColumn("attrib", "Lot No - S/N", 120);
  DBGrid2->AddColumn("exp_date", "วันสิ้นอายุ", 80);
  DBGrid2->AddColumn("pro_qty", "จำนวน", 70);
  DBGrid2->AddColumn("pro_unit", "หน่วย", 60);
  DBGrid2->AddColumn("unit_price", "ราคา/หน่วย", 90);
  DBGrid2->AddColumn("discount", "ลด%", 50);
  DBGrid2->AddColumn("price", "จำนวนเงิน", 100);
  list_part = query();
  DataSource3 = source(list_part);
  DBGrid3->SetDataSource(DataSource3);
  list_lot = query();
  DataSource6 = source(list_lot);
  DBGrid6->SetDataSource(DataSource6);
  Query_Old = query();
  DataSource7 = source(Query_Old);
  DBGrid5->SetDataSource(DataSource7);
  list_cust = query();
  DataSource1 = source(list_cust);
  DBGrid1->SetDataSource(DataSource1);
  list_sale = query();
  q_seek = query();
  DataSource5 = source(q_seek);
  DBGrid4->SetDataSource(DataSource5);
  Query_Pass = query();
  query_temp = query();
}

void Tinstock::ConnectEnterMoves() {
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
  onEnter(DBEdit2, DBEdit1);
  onEnter(DBEdit1, ComboBox1);
  onEnter(DBEdit4, ComboBox3);
  onEnter(ComboBox3, DBEdit3);
  DBEdit3->OnKeyPress = [this](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    if (haveVat_ == "0") DBEdit6->SetFocus();
  };
  onEnter(DBEdit17, DBEdit18);
  onEnter(DBEdit18, Edit5);
  onEnter(Edit8, DBEdit19);
  onEnter(DBEdit19, Edit5);
  onEnter(Edit7, Edit10);
  onEnter(Edit10, Edit6);
  onEnter(Edit6, Button2);
  onEnter(Edit18, Edit19);
  onEnter(Edit19, Button16);
}
