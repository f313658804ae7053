// The system settings window's form: the component tree and its wiring.

#include "shell/ref_sys_sql.h"

namespace {

constexpr int kCaptionWidth = 150;
constexpr int kHeadWidth = 60;
constexpr int kSampleWidth = 80;
constexpr int kRowHeight = 26;
constexpr const char* kFourCharactersHint = "ตัวเลข หรือ ตัวหนังสือจำนวน 4 หลัก";

}  // namespace

TRef_Sys_Sql::TRef_Sys_Sql(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ตั้งค่าระบบการทำงาน หลัก");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(720);
  SetClientHeight(450);
  CreateToolbar();
  CreateHeads();
  CreateOptions();

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  const auto query = [this] {
    auto* created = Own<ado::TADOQuery>();
    created->SetConnection(Database1);
    return created;
  };
  Query_Serv = query();
  Table2 = query();
  Table1 = query();
  Query1 = query();

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Sys_Sql::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 720, 33);
  const auto button = [this](const char* name, const char* caption, int left) {
    auto* speedButton = Create<vcl::TSpeedButton>(Panel1, name);
    speedButton->SetBounds(left, 4, 75, 25);
    speedButton->SetCaption(caption);
    speedButton->SetFlat(true);
    return speedButton;
  };
  SpeedButton3 = button("SpeedButton3", "แ&ก้ไข", 4);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton11 = button("SpeedButton11", "Refresh", 79);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  SpeedButton6 = button("SpeedButton6", "&ยกเลิก", 154);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton8 = button("SpeedButton8", "บัน&ทึก", 229);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  SpeedButton2 = button("SpeedButton2", "เ&ลิก", 304);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SetCloseButtons(SpeedButton2, SpeedButton6);
  Image1 = Create<vcl::TImage>(Panel1, "Image1");
  Image1->SetBounds(680, 2, 29, 29);
  Image1->SetHint("Video Help");
  Image1->OnClick = [this] { Image1Click(); };
}

vcl::TEdit* TRef_Sys_Sql::CreateHead(const char* name, const char* caption, const char* sample,
                                     int left, int top) {
  auto* label = Create<vcl::TLabel>(this, std::string("Label_") + name);
  label->SetBounds(left, top + 4, kCaptionWidth - 8, 13);
  label->SetCaption(caption);
  auto* head = Create<vcl::TEdit>(this, name);
  head->SetBounds(left + kCaptionWidth, top, kHeadWidth, 21);
  head->SetMaxLength(4);
  // Only shows how a number goes on after the head.
  auto* continuation = Create<vcl::TEdit>(this, std::string("Sample_") + name);
  continuation->SetBounds(left + kCaptionWidth + kHeadWidth + 2, top, kSampleWidth, 21);
  continuation->SetText(sample);
  continuation->SetReadOnly(true);
  continuation->SetTabStop(false);
  return head;
}

void TRef_Sys_Sql::CreateHeads() {
  const int left = 8;
  const int right = 364;
  const int top = 44;
  Edit2 = CreateHead("Edit2", "ขายโดยใบส่งของ", "-1-000001", left, top);
  Edit3 = CreateHead("Edit3", "ขายโดยใบกำกับภาษี", "-2-000001", left, top + kRowHeight);
  Edit9 = CreateHead("Edit9", "ซื้อโดยใบส่งของ", "-3-000001", left, top + 2 * kRowHeight);
  Edit11 = CreateHead("Edit11", "ซื้อโดยใบกำกับภาษี", "-4-000001", left, top + 3 * kRowHeight);
  Edit16 = CreateHead("Edit16", "ใบสั่งซื้อ", "-5-000001", left, top + 4 * kRowHeight);
  Edit17 = CreateHead("Edit17", "ใบเสนอราคา", "-7-000001", left, top + 5 * kRowHeight);
  Edit18 = CreateHead("Edit18", "ซ่อมโดยภาษีเหมาจ่าย", "-5-000001", right, top);
  Edit19 = CreateHead("Edit19", "ซ่อมโดยภาษีมูลค่าเพิ่ม", "-7-000001", right, top + kRowHeight);
  Edit8 = CreateHead("Edit8", "หมวดใบเช่า", "-1-000001", right, top + 3 * kRowHeight);
  Edit10 = CreateHead("Edit10", "หมวดใบคืน", "-2-000001", right, top + 4 * kRowHeight);
  for (const char* label : {"Label_Edit8", "Label_Edit10"}) {
    Find<vcl::TLabel>(label)->SetHint(kFourCharactersHint);
  }
  // The heads the numbers of sales and purchases hang on open only with Edit.
  SetSaleAndPurchaseHeadsReadOnly(true);
}

vcl::TRadioGroup* TRef_Sys_Sql::CreateOption(const char* name, const char* caption,
                                             std::vector<std::string> items, int left, int top,
                                             int height) {
  auto* group = Create<vcl::TRadioGroup>(this, name);
  group->SetBounds(left, top, 170, height);
  group->SetCaption(caption);
  group->Items().Assign(std::move(items));
  return group;
}

void TRef_Sys_Sql::CreateOptions() {
  const int top = 216;
  RadioGroup10 = CreateOption("RadioGroup10", "ระบบภาษี", {"เหมาจ่าย", "มูลค่าเพิ่ม"}, 8, top, 60);
  RadioGroup3 = CreateOption("RadioGroup3", "การกำหนดพนักงานระบบ ซ่อม",
                             {"ครั้งเดียว", "ทุกครั้งที่เปิดบิล"}, 184, top, 60);
  RadioGroup1 = CreateOption("RadioGroup1", "รูปแบบภาษา ( Langque )", {"ภาษาไทย", "English"}, 360, top, 60);
  RadioGroup1->SetEnabled(false);
  RadioGroup2 = CreateOption("RadioGroup2", "ระบบนำทางอัตโนมัติ", {"ไม่", "นำทางอัตโนมัติ"}, 536, top, 60);
  RadioGroup4 = CreateOption("RadioGroup4", "ประเภทการซ่อม",
                             {"รถยนต์ จักรยานยนต์", "แอร์ เครื่องเย็น", "คอมฯ เครื่องไฟฟ้า", "มือถือ"},
                             8, top + 70, 100);

  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(184, top + 74, 260, 13);
  Label1->SetCaption("ลิ้นชักเก็บเงินต่อที่ ComPort 1-8");
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(184, top + 92, 60, 21);
  ComboBox1->SetStyle(vcl::csDropDownList);
  ComboBox1->Items().Assign({"0", "1", "2", "3", "4", "5", "6", "7", "8"});
  Label2 = Create<vcl::TLabel>(this, "Label2");
  Label2->SetBounds(252, top + 96, 200, 13);
  Label2->SetCaption("0 ไม่ต่อลิ้นชักเก็บเงิน");

  // Switches the shop does not set here; they keep their stored values.
  RadioGroup6 = CreateOption("RadioGroup6", "รูปแบบภาษี", {"ไม่รวม (EXT VAT)", "รวมแล้ว (INC VAT)"}, 8, top + 180, 60);
  RadioGroup13 = CreateOption("RadioGroup13", "เบิก STOCK สินค้าจาก", {"ส่วนกลาง", "เฉพาะแต่ละสาขา"}, 184, top + 180, 60);
  RadioGroup7 = CreateOption("RadioGroup7", "ระบบ POS ตรวจจำนวนสินค้าก่อน หรือ ไม่", {"ไม่นับ", "ตรวจนับ"}, 360, top + 180, 60);
  RadioGroup7->OnClick = [this] { RadioGroup7Click(); };
  RadioGroup14 = CreateOption("RadioGroup14", "SKIN (User Interface)", {"1", "2", "3", "4", "5"}, 536, top + 180, 100);
  RadioGroup15 = CreateOption("RadioGroup15", "ปรับอัตโนมัติ สำหรับการขายแบบคละสินค้า", {"ไม่ปรับ", "ปรับ"}, 8, top + 250, 60);
  for (vcl::TRadioGroup* hidden : {RadioGroup6, RadioGroup13, RadioGroup7, RadioGroup14, RadioGroup15}) {
    hidden->Hide();
  }
}
