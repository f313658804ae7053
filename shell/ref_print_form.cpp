// The sale print settings window's form: the component tree and its wiring.

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "shell/ref_print.h"

// Builds the print settings window: the toolbar through toolbar_, the option groups, the margin
// boxes with the remark field, then the database objects and the window events. CreateOptions and
// CreateMargins set the control pointers that the load and save handlers use without checking, so
// both must run before the window is first activated. Refresh is allowed while editing. Both
// queries run on Database1, which is therefore created first.
TRef_Print::TRef_Print(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ข้อมูลอ้างอิงตั้งค่าระบบ");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(720);
  SetClientHeight(490);
  toolbar_.BuildOn(*this, 720, shell::SettingsToolbar::RefreshWhileEditing::On);
  CreateOptions();
  CreateMargins();

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = NewWindowQuery(*this, Database1);
  Query1 = NewWindowQuery(*this, Database1);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Print::CreateOptions() {
  // The position in this list is what gets stored, counted from 0, while the captions count from
  // 1: "3 ..." is item 2 and is stored as 2. Inserting or reordering entries would change the
  // meaning of rows already saved, for both groups that use the list.
  const std::vector<std::string> layouts = {
      "1  กระดาษสั้น (รหัส) 8.5 * 5.5 นิ้ว (มีฟอร์มขาย)", "2  กระดาษยาว (รหัส) 8.5 * 11 นิ้ว (มีฟอร์มขาย)",
      "3  กระดาษสั้น (ลำดับ) 8.5 * 5.5 นิ้ว (มีฟอร์มขาย)", "4  กระดาษยาว (ลำดับ) 8.5 * 11 นิ้ว",
      "5  กระดาษสั้น (ใบเบิก) 8.5 * 5.5 นิ้ว", "6  กระดาษยาว (ใบเบิก) 8.5 * 11 นิ้ว",
      "7  กระดาษ Slip 3 นิ้ว Detail", "8  กระดาษ Slip 3 นิ้ว Sum", "9  ลูกค้าสั่งทำ"};
  RadioGroup3 = NewRadioGroup(*this, this, "RadioGroup3", "รูปแบบใบสำคัญ ระบบหลังร้าน", layouts, 8, 44, 350, 210);
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "การพิมพ์ ใบสำคัญซื้อ / ใบสำคัญขาย", {"ฟอร์ม", "กระดาษเปล่า"}, 368,
                              44, 190, 60);
  // Three choices, items 0 to 2; as with the layouts, their order is fixed by the stored digits.
  RadioGroup4 = NewRadioGroup(*this, this, "RadioGroup4", "ใบสำคัญ", {"ดูก่อนพิมพ์", "พิมพ์เลย", "ไม่ใช้"}, 570, 44, 140, 80);
  RadioGroup5 = NewRadioGroup(*this, this, "RadioGroup5", "โลโก้", {"ไม่มีโลโก้", "มีโลโก้"}, 368, 110, 190, 60);
  RadioGroup9 = NewRadioGroup(*this, this, "RadioGroup9", "รูปแบบค่าปริยายการพิมพ์ ระบบ POS",
                              {"ใบส่งของ", "ใบเสร็จ", "เอกสารชุด"}, 368, 242, 190, 80);
  RadioGroup11 = NewRadioGroup(*this, this, "RadioGroup11", "แสดงวันที่ในใบสำคัญ", {"ไม่แสดง", "แสดง"}, 368, 176, 190, 60);
  // The counter-sale layout is not set here; it keeps its stored value.
  RadioGroup8 = NewRadioGroup(*this, this, "RadioGroup8", "รูปแบบใบสำคัญ ระบบหน้าร้าน (POS)", layouts, 8, 340, 350, 210);
  // It lies where GroupBox1 is placed (8, 340), so it must stay hidden. It still has to exist,
  // because LoadControls and SaveRow use it.
  RadioGroup8->Hide();
  RadioGroup8->SetEnabled(false);
}

vcl::TEdit* TRef_Print::CreateMargin(vcl::TGroupBox* box, const char* name, const char* caption, int top) {
  NewLabel(*this, box, (std::string("Label_") + name).c_str(), caption, 8, top + 4, 200);
  // The caption covers 8 to 208 and the field 212 to 282, which fits the 300 pixel width of both
  // boxes.
  return NewField(*this, box, name, 212, top, 70);
}

void TRef_Print::CreateMargins() {
  GroupBox1 = Create<vcl::TGroupBox>(this, "GroupBox1");
  GroupBox1->SetBounds(8, 340, 300, 80);
  GroupBox1->SetCaption("ระยะการพิมพ์บิล");
  Edit12 = CreateMargin(GroupBox1, "Edit12", "ตั้งระยะพิมพ์กั้นบน  ( 0.00-50.00 )", 20);
  Edit13 = CreateMargin(GroupBox1, "Edit13", "ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )", 48);
  GroupBox2 = Create<vcl::TGroupBox>(this, "GroupBox2");
  // Starts 8 pixels after GroupBox1, which ends at 8 + 300 = 308.
  GroupBox2->SetBounds(316, 340, 300, 80);
  GroupBox2->SetCaption("ระยะการพิมพ์เช็ค");
  Edit18 = CreateMargin(GroupBox2, "Edit18", "ตั้งระยะพิมพ์กั้นบน  ( 0.00-50.00 )", 20);
  Edit19 = CreateMargin(GroupBox2, "Edit19", "ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )", 48);
  Label2 = Create<vcl::TLabel>(this, "Label2");
  Label2->SetBounds(8, 434, 200, 13);
  Label2->SetCaption("หมายเหตุในใบเสนอราคา ขาย");
  Edit2 = Create<vcl::TEdit>(this, "Edit2");
  Edit2->SetBounds(8, 452, 600, 21);
  Edit2->SetMaxLength(80);
  // Needs Edit12 and Edit13 to exist, so it comes last. The lock covers these two fields; the
  // cheque offsets and the remark stay open to typing in either mode.
  SetDocumentMarginsReadOnly(true);
}
