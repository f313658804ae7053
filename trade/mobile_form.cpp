// The form description of the sales window: toolbar, pages, header fields,
// line grid, totals, unlock panel, line-entry panel and their queries, and
// which handler each event runs.

#include <string>
#include <type_traits>

#include "platform/vcl/events.h"
#include "trade/mobile.h"

namespace {

template <class T>
T* Place(Tmobile& form, vcl::TWinControl* parent, const char* name, int left, int top, int width, int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TLabel* NewLabel(Tmobile& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width = 90) {
  vcl::TLabel* label = Place<vcl::TLabel>(form, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

template <class T = vcl::TEdit>
T* NewField(Tmobile& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength = 0) {
  T* edit = Place<T>(form, parent, name, left, top, width, 21);
  if (maxLength > 0) edit->SetMaxLength(maxLength);
  edit->SetTabStop(true);
  return edit;
}

template <class T = vcl::TButton>
T* NewButton(Tmobile& form, vcl::TWinControl* parent, const char* name, const std::string& caption, int left,
             int top, int width = 75) {
  T* button = Place<T>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  if constexpr (std::is_base_of_v<vcl::TWinControl, T>) button->SetTabStop(true);
  return button;
}

vcl::TTabSheet* HiddenTabPage(Tmobile& form, vcl::TPageControl* pages, const char* name) {
  vcl::TTabSheet* page = form.Create<vcl::TTabSheet>(pages, name);
  page->SetTabVisible(false);
  return page;
}

}  // namespace

Tmobile::Tmobile(vcl::TComponent* owner) : vcl::TForm(owner), kind_(&trade::TradeKindOf(1)) {
  SetCaption("ขายสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetBounds(2, 1, 1010, 690);

  CreateToolbar();
  PageControl1 = Place<vcl::TPageControl>(*this, this, "PageControl1", 0, 44, 1010, 640);
  TabSheet1 = HiddenTabPage(*this, PageControl1, "TabSheet1");
  Inv_Seek = HiddenTabPage(*this, PageControl1, "Inv_Seek");
  fine_cust_mobile = HiddenTabPage(*this, PageControl1, "fine_cust_mobile");
  help_inv = HiddenTabPage(*this, PageControl1, "help_inv");
  Panel14 = Place<vcl::TPanel>(*this, this, "Panel14", 380, 260, 250, 40);
  Panel14->SetCaption("กำลัง Load ข้อมูล ...");
  CreateHeader();
  CreateTotals();
  CreateUnlockPanel();
  CreateLinePanel();
  CreateSearchPage();
  CreateCustomerPage();
  CreateHelpPage();
  CreateDataAccess();
  ConnectEnterMoves();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

Tmobile::~Tmobile() = default;

void Tmobile::CreateToolbar() {
  Panel2 = Place<vcl::TPanel>(*this, this, "Panel2", 0, 0, 1010, 44);
  SpeedButton1 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton1", "เ&พิ่ม", 4, 8, 55);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton4", "แ&ก้ไข", 61, 8, 55);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton3 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton3", "&ลบ", 118, 8, 55);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton6 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton6", "ไ&ม่บันทึก", 175, 8, 60);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button88 = NewButton(*this, Panel2, "Button88", "บัน&ทึก", 237, 8, 55);
  Button88->OnClick = [this] { Button88Click(); };
  SpeedButton5 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton5", "ค้นหา", 294, 8, 55);
  SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
  SpeedButton9 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton9", "ใบส่งของ", 351, 8, 95);
  SpeedButton9->OnClick = [this] { SpeedButton9Click(); };
  SpeedButton10 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton10", "ใบเสร็จ", 448, 8, 85);
  SpeedButton10->OnClick = [this] { SpeedButton10Click(); };
  SpeedButton7 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton7", "------", 535, 8, 70);
  SpeedButton7->OnClick = [this] { SpeedButton7Click(); };
  SpeedButton2 = NewButton<vcl::TSpeedButton>(*this, Panel2, "SpeedButton2", "เ&ลิก", 607, 8, 55);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  DBNavigator1 = Place<vcl::TDBNavigator>(*this, Panel2, "DBNavigator1", 668, 8, 200, 25);
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
  Button20 = NewButton(*this, Panel2, "Button20", "[<", 668, 8, 30);
  Button18 = NewButton(*this, Panel2, "Button18", "<", 700, 8, 30);
  Button19 = NewButton(*this, Panel2, "Button19", ">", 732, 8, 30);
  Button21 = NewButton(*this, Panel2, "Button21", ">]", 764, 8, 30);
  Button22 = NewButton(*this, Panel2, "Button22", "Refresh", 874, 8, 70);
  Button22->OnClick = [this] { Button22Click(); };
}

void Tmobile::CreateHeader() {
  Label17 = NewLabel(*this, TabSheet1, "Label17", "รหัสลูกค้า", 8, 10);
  Edit2 = NewField(*this, TabSheet1, "Edit2", 100, 6, 120, 13);
  Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
  Button10 = NewButton(*this, TabSheet1, "Button10", "ค้น/เพิ่ม", 224, 5, 70);
  Button10->OnClick = [this] { Button10Click(); };
  Label2 = NewLabel(*this, TabSheet1, "Label2", "ชื่อลูกค้า ", 8, 34);
  Edit3 = NewField(*this, TabSheet1, "Edit3", 100, 30, 400, 100);
  Label31 = NewLabel(*this, TabSheet1, "Label31", "       ที่อยู่", 8, 58);
  Edit4 = NewField(*this, TabSheet1, "Edit4", 100, 54, 400, 80);
  Edit9 = NewField(*this, TabSheet1, "Edit9", 100, 78, 400, 80);
  Label32 = NewLabel(*this, TabSheet1, "Label32", "   จังหวัด", 8, 106);
  Edit11 = NewField(*this, TabSheet1, "Edit11", 100, 102, 400, 80);
  Label33 = NewLabel(*this, TabSheet1, "Label33", "รหัสไปรษณีย์", 8, 130);
  Edit12 = NewField(*this, TabSheet1, "Edit12", 100, 126, 80, 25);
  Label34 = NewLabel(*this, TabSheet1, "Label34", "       โทร.", 184, 130, 50);
  Edit13 = NewField(*this, TabSheet1, "Edit13", 236, 126, 110, 25);
  Label35 = NewLabel(*this, TabSheet1, "Label35", "โทร. / Fax", 350, 130, 50);
  Edit14 = NewField(*this, TabSheet1, "Edit14", 402, 126, 98, 25);

  Label3 = NewLabel(*this, TabSheet1, "Label3", "ใบสำคัญเลขที่", 520, 10);
  DBEdit2 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit2", 610, 6, 130, 11);
  Label5 = NewLabel(*this, TabSheet1, "Label5", "วันที่", 520, 34);
  DBEdit1 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit1", 610, 30, 130, 10);
  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  Label7 = NewLabel(*this, TabSheet1, "Label7", "การชำระเงิน", 520, 58);
  ComboBox1 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox1", 610, 54, 130, 21);
  ComboBox1->SetTabStop(true);
  for (const char* term : {"สด", "3 ว.", "7 ว.", "15 ว.", "30 ว.", "45 ว.", "60 ว.", "90 ว.", "120 ว.", "0 ด.",
                           "1 ด.", "2 ด.", "3 ด.", "4 ด.", "5 ด.", "6 ด."})
    ComboBox1->Items().Add(term);
  ComboBox1->OnCloseUp = [this] { ComboBox1Click(); };
  ComboBox1->OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(key); };
  ComboBox1->OnEnter = [this] { ComboBox1Enter(); };
  Label4 = NewLabel(*this, TabSheet1, "Label4", "วันครบชำระ", 520, 82);
  DBEdit4 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit4", 610, 78, 130, 10);
  Label6 = NewLabel(*this, TabSheet1, "Label6", "พนักงานขาย", 520, 106);
  ComboBox3 = Place<vcl::TComboBox>(*this, TabSheet1, "ComboBox3", 610, 102, 170, 21);
  ComboBox3->SetTabStop(true);
  ComboBox3->OnEnter = [this] { ComboBox3Enter(); };
  ComboBox3->OnExit = [this] { ComboBox3->SetColor(vcl::clWhite); };
  ComboBox3->OnCloseUp = [this] { DBEdit3->SetFocus(); };
  Button27 = NewButton(*this, TabSheet1, "Button27", "ค้น", 784, 101, 30);
  Button27->OnClick = [this] { Button27Click(); };
  Label8 = NewLabel(*this, TabSheet1, "Label8", "อ้างถึง", 520, 130);
  DBEdit3 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit3", 610, 126, 170, 20);
  DBEdit6 = NewField<vcl::TDBEdit>(*this, TabSheet1, "DBEdit6", 790, 126, 60, 15);
  DBEdit6->Hide();
  Label29 = NewLabel(*this, TabSheet1, "Label29", "สนง.", 830, 10, 160);
  Image1 = Place<vcl::TImage>(*this, TabSheet1, "Image1", 830, 30, 160, 90);
  Image1->SetStretch(true);

  DBGrid2 = Place<vcl::TDBGrid>(*this, TabSheet1, "DBGrid2", 8, 156, 990, 360);
  DBGrid2->SetTabStop(true);
  DBGrid2->OnKeyPress = [this](char32_t& key) { DBGrid2KeyPress(key); };
  BitBtn1 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn1", "เพิ่ม", 12, 524, 80);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn3 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn3", "แก้ไข", 96, 524, 80);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn2 = NewButton<vcl::TBitBtn>(*this, TabSheet1, "BitBtn2", "ลบ", 180, 524, 80);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
}

void Tmobile::CreateTotals() {
  Panel12 = Place<vcl::TPanel>(*this, TabSheet1, "Panel12", 270, 518, 728, 76);
  Label53 = NewLabel(*this, Panel12, "Label53", "รวม", 6, 10, 40);
  Label55 = NewLabel(*this, Panel12, "Label55", "", 46, 10, 100);
  Label55->SetAlignment(vcl::taRightJustify);
  Button26 = NewButton(*this, Panel12, "Button26", "ส่วนลดรวม(บาท)", 150, 4, 100);
  Button26->OnClick = [this] { Button26Click(); };
  Label19 = NewLabel(*this, Panel12, "Label19", "", 252, 10, 80);
  Label19->SetAlignment(vcl::taRightJustify);
  Label44 = NewLabel(*this, Panel12, "Label44", "บาท", 334, 10, 30);
  Label60 = NewLabel(*this, Panel12, "Label60", "ภาษี", 370, 10, 40);
  Label16 = NewLabel(*this, Panel12, "Label16", "", 410, 10, 80);
  Label16->SetAlignment(vcl::taRightJustify);
  Label62 = NewLabel(*this, Panel12, "Label62", "บาท", 492, 10, 30);
  Label11 = NewLabel(*this, Panel12, "Label11", "รวมสุทธิ", 530, 10, 60);
  Panel3 = Place<vcl::TPanel>(*this, Panel12, "Panel3", 592, 4, 130, 28);
  Label50 = NewLabel(*this, Panel12, "Label50", "", 400, 40, 320);
  Label50->SetAlignment(vcl::taRightJustify);

  Panel20 = Place<vcl::TPanel>(*this, TabSheet1, "Panel20", 420, 470, 250, 40);
  Label48 = NewLabel(*this, Panel20, "Label48", "ลดเงินสด", 8, 12, 60);
  Edit8 = NewField(*this, Panel20, "Edit8", 70, 8, 120, 15);
  Edit8->OnKeyPress = [this](char32_t& key) { Edit8KeyPress(key); };
  Label24 = NewLabel(*this, Panel20, "Label24", "บาท", 196, 12, 40);
  Panel20->Hide();
}

void Tmobile::CreateUnlockPanel() {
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

void Tmobile::CreateLinePanel() {
  Panel8 = Place<vcl::TPanel>(*this, TabSheet1, "Panel8", 300, 160, 698, 356);
  RadioGroup1 = Place<vcl::TRadioGroup>(*this, Panel8, "RadioGroup1", 4, 4, 330, 40);
  RadioGroup1->SetCaption("ค้นหาโดย");
  RadioGroup1->SetColumns(3);
  RadioGroup1->Items().Assign({"รหัสสินค้า", "ชื่อสินค้า", "กลุ่มสินค้า"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label14 = NewLabel(*this, Panel8, "Label14", "ข้อมูลที่ต้องการค้นหา", 4, 50, 120);
  MaskEdit1 = NewField<vcl::TMaskEdit>(*this, Panel8, "MaskEdit1", 128, 46, 206, 50);
  MaskEdit1->OnChange = [this] { MaskEdit1Change(); };
  MaskEdit1->OnEnter = [this] { MaskEdit1Enter(); };
  MaskEdit1->OnKeyPress = [this](char32_t& key) { MaskEdit1KeyPress(key); };
  DBGrid3 = Place<vcl::TDBGrid>(*this, Panel8, "DBGrid3", 4, 72, 330, 240);
  DBGrid3->AddColumn("pro_no", "รหัสสินค้า", 90);
  DBGrid3->AddColumn("pro_name", "ชื่อสินค้า", 170);
  DBGrid3->AddColumn("pro_group", "กลุ่มสินค้า", 50);
  DBGrid3->SetReadOnly(true);
  DBGrid3->OnCellClick = [this](vcl::TColumn&) { ShowProductOnLine(); };
  DBGrid3->OnKeyPress = [this](char32_t& key) { DBGrid3KeyPress(key); };
  DBGrid6 = Place<vcl::TDBGrid>(*this, Panel8, "DBGrid6", 4, 72, 330, 240);
  DBGrid6->AddColumn("attrib", "Serial Number (S/N)", 280);
  DBGrid6->SetReadOnly(true);
  DBGrid6->OnCellClick = [this](vcl::TColumn&) { DBGrid6CellClick(); };
  DBGrid6->OnKeyPress = [this](char32_t& key) { DBGrid6KeyPress(key); };
  DBGrid6->Hide();

  Label1 = NewLabel(*this, Panel8, "Label1", "Lot No. / SN : ", 342, 8, 110);
  DBEdit17 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit17", 456, 4, 150, 40);
  DBEdit17->SetReadOnly(true);
  Label18 = NewLabel(*this, Panel8, "Label18", "รายละเอียด S/N 2", 342, 32, 110);
  DBEdit18 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit18", 456, 28, 150, 40);
  Label12 = NewLabel(*this, Panel8, "Label12", "ราคาซื้อ", 342, 56, 110);
  DBEdit19 = NewField<vcl::TDBEdit>(*this, Panel8, "DBEdit19", 456, 52, 150, 15);
  Label54 = NewLabel(*this, Panel8, "Label54", "คงเหลือ", 342, 80, 110);
  Edit1 = NewField(*this, Panel8, "Edit1", 456, 76, 150);
  Edit1->SetReadOnly(true);
  Label22 = NewLabel(*this, Panel8, "Label22", "จำนวน", 342, 104, 110);
  Edit5 = NewField(*this, Panel8, "Edit5", 456, 100, 150, 15);
  Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
  Edit5->OnExit = [this] { Edit5Exit(); };
  Label30 = NewLabel(*this, Panel8, "Label30", "หน่วยนับ", 342, 128, 110);
  Edit7 = NewField(*this, Panel8, "Edit7", 456, 124, 150, 10);
  Label27 = NewLabel(*this, Panel8, "Label27", "ราคา/หน่วย", 342, 152, 110);
  Edit10 = NewField(*this, Panel8, "Edit10", 456, 148, 150, 15);
  Label23 = NewLabel(*this, Panel8, "Label23", "ลด%", 342, 176, 110);
  Edit6 = NewField(*this, Panel8, "Edit6", 456, 172, 150, 8);
  Shape4 = Place<vcl::TShape>(*this, Panel8, "Shape4", 342, 202, 16, 16);
  Label25 = NewLabel(*this, Panel8, "Label25", "  <Update Stock>", 362, 204, 160);
  Image2 = Place<vcl::TImage>(*this, Panel8, "Image2", 612, 4, 80, 80);
  Image2->SetStretch(true);
  Label58 = NewLabel(*this, Panel8, "Label58", "กด Enter ว่าง สำหรับคีย์ข้อมูลสด", 342, 226, 340);
  Button12 = NewButton(*this, Panel8, "Button12", "ราคาเดิม", 342, 250, 80);
  Button12->OnClick = [this] { Button12Click(); };
  Button23 = NewButton(*this, Panel8, "Button23", "เปิด Lot-S/N", 428, 250, 100);
  Button23->OnClick = [this] { Button23Click(); };
  Panel9 = Place<vcl::TPanel>(*this, Panel8, "Panel9", 4, 316, 690, 36);
  Button2 = NewButton(*this, Panel9, "Button2", "ตกลง", 4, 5, 90);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = NewButton(*this, Panel9, "Button1", "จบ/ยกเลิก", 100, 5, 90);
  Button1->OnClick = [this] { Button1Click(); };
  Button11 = NewButton(*this, Panel9, "Button11", "Refresh", 196, 5, 70);
  Button11->OnClick = [this] { OpenProductList(); };

  Panel18 = Place<vcl::TPanel>(*this, Panel8, "Panel18", 342, 60, 220, 250);
  DBGrid5 = Place<vcl::TDBGrid>(*this, Panel18, "DBGrid5", 4, 4, 212, 200);
  DBGrid5->AddColumn("unit_price", "ราคาเดิม", 150);
  DBGrid5->SetReadOnly(true);
  Button14 = NewButton(*this, Panel18, "Button14", "ใช้ราคานี้", 4, 214, 100);
  Button14->OnClick = [this] { Button14Click(); };
  Button13 = NewButton(*this, Panel18, "Button13", "ยกเลิก", 110, 214, 100);
  Button13->OnClick = [this] { Button13Click(); };
  Panel18->Hide();
  Panel8->Hide();

  Panel19 = Place<vcl::TPanel>(*this, TabSheet1, "Panel19", 400, 130, 300, 30);
  Panel19->SetCaption("บันทึกเสร็จแล้ว");
  Panel19->Hide();
  Timer1 = Create<vcl::TTimer>("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

void Tmobile::CreateSearchPage() {
  RadioGroup3 = Place<vcl::TRadioGroup>(*this, Inv_Seek, "RadioGroup3", 8, 8, 500, 40);
  RadioGroup3->SetCaption("  ค้นหาโดย  ");
  RadioGroup3->SetColumns(5);
  RadioGroup3->Items().Assign({"เลขใบสำคัญ", "ชื่อ", "วันที่", "เวลา ", "จำนวนเงิน"});
  RadioGroup3->SetItemIndex(0);
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  Label13 = NewLabel(*this, Inv_Seek, "Label13", "ข้อมูลที่ค้นหา", 8, 58);
  Edit15 = NewField(*this, Inv_Seek, "Edit15", 100, 54, 200, 100);
  DBGrid4 = Place<vcl::TDBGrid>(*this, Inv_Seek, "DBGrid4", 8, 84, 640, 420);
  DBGrid4->AddColumn("inv_no", "เลขใบสำคัญ", 110);
  DBGrid4->AddColumn("cust_name", "ชื่อ", 250);
  DBGrid4->AddColumn("inv_date", "วันที่", 90);
  DBGrid4->AddColumn("inv_time", "เวลา", 80);
  DBGrid4->AddColumn("sum_total", "จำนวนเงิน", 100);
  DBGrid4->SetReadOnly(true);
  DBGrid4->OnCellClick = [this](vcl::TColumn&) { DBGrid4CellClick(); };
  DBGrid4->OnKeyPress = [this](char32_t& key) { DBGrid4KeyPress(key); };
  Button24 = NewButton(*this, Inv_Seek, "Button24", "ดูทั้งหมด", 660, 84, 110);
  Button24->OnClick = [this] { Button24Click(); };
  Button25 = NewButton(*this, Inv_Seek, "Button25", "ดูรายการที่ค้นหา", 660, 114, 110);
  Button25->OnClick = [this] { Button25Click(); };
  Button25->OnKeyPress = [this](char32_t& key) {
    if (key == vcl::kKeyEnter) Button6->SetFocus();
  };
  Button6 = NewButton(*this, Inv_Seek, "Button6", "กลับ", 660, 144, 110);
  Button6->OnClick = [this] { Button6Click(); };
  Image3 = Place<vcl::TImage>(*this, Inv_Seek, "Image3", 660, 184, 40, 40);
  Image3->SetHint("help");
  Image3->OnClick = [this] { Image3Click(); };
}

void Tmobile::CreateCustomerPage() {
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

void Tmobile::CreateHelpPage() {
  Button4 = NewButton(*this, help_inv, "Button4", "กลับหน้าหลัก", 720, 8, 100);
  Button4->OnClick = [this] { ShowMainPage(); };
}

void Tmobile::CreateDataAccess() {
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
  Table3 = query();
  Table4 = query();
  DataSource4 = source(Table4);
  DataSource4->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource4DataChange();
  };
  DBGrid2->SetDataSource(DataSource4);
  DBGrid2->AddColumn("pro_no", "รหัสสินค้า", 100);
  DBGrid2->AddColumn("pro_name", "ชื่อสินค้า", 250);
  DBGrid2->AddColumn("attrib", "S/N", 110);
  DBGrid2->AddColumn("attrib2", "S/N 2", 90);
  DBGrid2->AddColumn("pro_qty", "จำนวน", 70);
  DBGrid2->AddColumn("pro_unit", "หน่วยนับ", 70);
  DBGrid2->AddColumn("unit_price", "ราคา/หน่วย", 90);
  DBGrid2->AddColumn("discount", "ลด%", 50);
  DBGrid2->AddColumn("price", "เป็นเงิน", 110);
  TBCust = query();
  TBPart = query();
  list_part = query();
  DataSource3 = source(list_part);
  DBGrid3->SetDataSource(DataSource3);
  list_serial = query();
  DataSource6 = source(list_serial);
  DBGrid6->SetDataSource(DataSource6);
  Query_Old = query();
  DataSource5 = source(Query_Old);
  DBGrid5->SetDataSource(DataSource5);
  list_cust = query();
  DataSource1 = source(list_cust);
  DBGrid1->SetDataSource(DataSource1);
  list_sale = query();
  Query_Search = query();
  DataSource7 = source(Query_Search);
  DBGrid4->SetDataSource(DataSource7);
  Query_Pass = query();
  query_temp = query();
}

void Tmobile::ConnectEnterMoves() {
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
  // The discount field is never shown, so the reference is the last header
  // field and Enter there stays.
  DBEdit3->OnKeyPress = [](char32_t& key) {
    if (key == vcl::kKeyEnter) key = 0;
  };
  onEnter(Edit15, Button25);
  onEnter(Edit18, Edit19);
  onEnter(Edit19, Button16);
  onEnter(Edit7, Edit10);
  onEnter(Edit10, Edit6);
  onEnter(Edit6, Button2);
  onEnter(DBEdit17, DBEdit18);
  onEnter(DBEdit18, Edit5);
}
