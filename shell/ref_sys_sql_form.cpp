// The system settings window's form: the component tree and its wiring.

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "shell/ref_sys_sql.h"

namespace {

// A row is laid out from its left edge by these widths. For the left column at 8 the caption ends
// at 150, the head spans 158 to 218 and the sample 220 to 300, clear of the right column at 364.
// There the sample ends at 656, inside the width of 720.
constexpr int kHeadCaptionWidth = 150;
constexpr int kHeadWidth = 60;
constexpr int kSampleWidth = 80;
// Six rows from 44 put the last one at 44 + 5 * 26 = 174, above the option groups that start at
// 216. A larger step or a seventh row has to be checked against that line.
constexpr int kRowHeight = 26;
constexpr const char* kFourCharactersHint = "ตัวเลข หรือ ตัวหนังสือจำนวน 4 หลัก";

}  // namespace

TRef_Sys_Sql::TRef_Sys_Sql(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ตั้งค่าระบบการทำงาน หลัก");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(720);
  SetClientHeight(450);
  // Refresh stays available during editing in this window; its handler fetches the stored values
  // again.
  toolbar_.BuildOn(*this, 720, shell::SettingsToolbar::RefreshWhileEditing::On);
  CreateHeads();
  CreateOptions();

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  // The four queries share one connection, so the updates run through Query1 fall inside the
  // transaction that the save opens on Database1.
  Query_Serv = NewWindowQuery(*this, Database1);
  Table2 = NewWindowQuery(*this, Database1);
  Table1 = NewWindowQuery(*this, Database1);
  Query1 = NewWindowQuery(*this, Database1);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

vcl::TEdit* TRef_Sys_Sql::CreateHead(const char* name, const char* caption, const char* sample,
                                     int left, int top) {
  // The label gets its name from the edit, for example "Label_Edit8" for "Edit8". CreateHeads
  // finds labels by this name, so the prefix must stay the same in both places.
  NewLabel(*this, this, (std::string("Label_") + name).c_str(), caption, left, top + 4, kHeadCaptionWidth - 8);
  auto* head = NewField(*this, this, name, left + kHeadCaptionWidth, top, kHeadWidth, 4);
  // Only shows how a number goes on after the head.
  auto* continuation = NewField(*this, this, (std::string("Sample_") + name).c_str(),
                                left + kHeadCaptionWidth + kHeadWidth + 2, top, kSampleWidth);
  continuation->SetText(sample);
  continuation->SetReadOnly(true);
  // Tab skips the sample and moves on to the next control that takes input.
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
  // The right column leaves its third row empty, which sets the two repair heads apart from the
  // two rental heads below.
  Edit18 = CreateHead("Edit18", "ซ่อมโดยภาษีเหมาจ่าย", "-5-000001", right, top);
  Edit19 = CreateHead("Edit19", "ซ่อมโดยภาษีมูลค่าเพิ่ม", "-7-000001", right, top + kRowHeight);
  Edit8 = CreateHead("Edit8", "หมวดใบเช่า", "-1-000001", right, top + 3 * kRowHeight);
  Edit10 = CreateHead("Edit10", "หมวดใบคืน", "-2-000001", right, top + 4 * kRowHeight);
  for (const char* label : {"Label_Edit8", "Label_Edit10"}) {
    // CreateHead returns only the edit and the labels have no members, so they are looked up by
    // name. Both heads must have been created before this loop.
    Find<vcl::TLabel>(label)->SetHint(kFourCharactersHint);
  }
  // The heads the numbers of sales and purchases hang on open only with Edit.
  SetSaleAndPurchaseHeadsReadOnly(true);
}

// The columns at 8, 184, 360 and 536 are 176 apart and the groups 170 wide, which leaves gaps of 6
// pixels and ends the last group at 706. The order of the items matters as well, since the item
// index is what gets stored: moving an item would change the meaning of rows already saved.
void TRef_Sys_Sql::CreateOptions() {
  const int top = 216;
  RadioGroup10 = NewRadioGroup(*this, this, "RadioGroup10", "ระบบภาษี", {"เหมาจ่าย", "มูลค่าเพิ่ม"}, 8, top, 170, 60);
  RadioGroup3 = NewRadioGroup(*this, this, "RadioGroup3", "การกำหนดพนักงานระบบ ซ่อม", {"ครั้งเดียว", "ทุกครั้งที่เปิดบิล"}, 184,
                              top, 170, 60);
  RadioGroup1 =
      NewRadioGroup(*this, this, "RadioGroup1", "รูปแบบภาษา ( Langque )", {"ภาษาไทย", "English"}, 360, top, 170, 60);
  // The user cannot change the language here, but the group is still filled on load and its index
  // is written back on save.
  RadioGroup1->SetEnabled(false);
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "ระบบนำทางอัตโนมัติ", {"ไม่", "นำทางอัตโนมัติ"}, 536, top, 170, 60);
  RadioGroup4 = NewRadioGroup(*this, this, "RadioGroup4", "ประเภทการซ่อม",
                              {"รถยนต์ จักรยานยนต์", "แอร์ เครื่องเย็น", "คอมฯ เครื่องไฟฟ้า", "มือถือ"}, 8, top + 70, 170, 100);

  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(184, top + 74, 260, 13);
  Label1->SetCaption("ลิ้นชักเก็บเงินต่อที่ ComPort 1-8");
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(184, top + 92, 60, 21);
  // This style allows no free text, so the port can only be one of the listed entries.
  ComboBox1->SetStyle(vcl::csDropDownList);
  // Each text equals its own index, "0" at 0 up to "8" at 8. The save stores the index as a digit
  // and the load searches for that text, so an entry inserted or left out in the middle would make
  // the two disagree.
  ComboBox1->Items().Assign({"0", "1", "2", "3", "4", "5", "6", "7", "8"});
  Label2 = Create<vcl::TLabel>(this, "Label2");
  Label2->SetBounds(252, top + 96, 200, 13);
  Label2->SetCaption("0 ไม่ต่อลิ้นชักเก็บเงิน");

  // Switches the shop does not set here; they keep their stored values.
  RadioGroup6 = NewRadioGroup(*this, this, "RadioGroup6", "รูปแบบภาษี", {"ไม่รวม (EXT VAT)", "รวมแล้ว (INC VAT)"}, 8,
                              top + 180, 170, 60);
  RadioGroup13 = NewRadioGroup(*this, this, "RadioGroup13", "เบิก STOCK สินค้าจาก", {"ส่วนกลาง", "เฉพาะแต่ละสาขา"}, 184,
                               top + 180, 170, 60);
  RadioGroup7 = NewRadioGroup(*this, this, "RadioGroup7", "ระบบ POS ตรวจจำนวนสินค้าก่อน หรือ ไม่", {"ไม่นับ", "ตรวจนับ"}, 360,
                              top + 180, 170, 60);
  RadioGroup7->OnClick = [this] { RadioGroup7Click(); };
  RadioGroup14 = NewRadioGroup(*this, this, "RadioGroup14", "SKIN (User Interface)", {"1", "2", "3", "4", "5"}, 536,
                               top + 180, 170, 100);
  RadioGroup15 = NewRadioGroup(*this, this, "RadioGroup15", "ปรับอัตโนมัติ สำหรับการขายแบบคละสินค้า", {"ไม่ปรับ", "ปรับ"}, 8,
                               top + 250, 170, 60);
  // The hidden groups must still be created, because LoadControls selects their items and SaveRows
  // reads them. They also reach below the client height of 450: the row at 396 ends at 456 or 496
  // and RadioGroup15 at 526, so showing them calls for a taller window.
  for (vcl::TRadioGroup* hidden : {RadioGroup6, RadioGroup13, RadioGroup7, RadioGroup14, RadioGroup15}) {
    hidden->Hide();
  }
}
