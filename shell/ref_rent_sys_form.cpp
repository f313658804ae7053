// The rental settings window's form: the component tree and its wiring.

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "shell/ref_rent_sys.h"

namespace {

// Each text row puts its label at 8 with a width of 160 - 16 = 144, so the label ends at 152 and
// leaves 8 pixels before the field. The field then runs from 160 to 620, inside the client width
// of 640.
constexpr int kFieldLeft = 160;
constexpr int kFieldWidth = 460;
// The option groups stand in three columns at 8, 218 and 428. With a width of 205 they end at 213,
// 423 and 633, so a wider group would run into its neighbour or past the 640 pixel edge.
constexpr int kOptionWidth = 205;

}  // namespace

TRef_rent_sys::TRef_rent_sys(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ข้อมูลระบบ");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(640);
  SetClientHeight(560);
  toolbar_.BuildOn(*this, 640, shell::SettingsToolbar::RefreshWhileEditing::Off);
  CreateTextFields();
  CreateOptions();

  Database1 = Own<ado::TADOConnection>();
  // No login dialog appears when the connection opens, so whatever the database needs for signing
  // in must come with the connection string.
  Database1->SetLoginPrompt(false);
  Table1 = NewWindowQuery(*this, Database1);
  Table2 = NewWindowQuery(*this, Database1);
  Query1 = NewWindowQuery(*this, Database1);

  // The handlers are attached last, when the controls, the connection and the queries they may use
  // all exist.
  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

// Hands back both controls of a row: the label through the reference parameter, the edit as the
// return value. The label sits 4 pixels lower than the edit so that its text lines up with the
// text in the box.
vcl::TEdit* TRef_rent_sys::CreateField(const char* labelName, vcl::TLabel*& label,
                                       const char* editName, const char* caption, int top) {
  label = NewLabel(*this, this, labelName, caption, 8, top + 4, kFieldLeft - 16);
  return NewField(*this, this, editName, kFieldLeft, top, kFieldWidth);
}

void TRef_rent_sys::CreateTextFields() {
  Edit11 = CreateField("Label11", Label11, "Edit11", "หมวดใบเช่า", 44);
  // CreateField gives each edit the full width of 460. The two head fields are narrowed afterwards
  // and limited to 4 characters of typing.
  Edit11->SetWidth(60);
  Edit11->SetMaxLength(4);
  // OnExit runs when the focus leaves the field, so the handler sees the finished entry and not
  // each keystroke.
  Edit11->OnExit = [this] { Edit11Exit(); };
  Edit12 = CreateField("Label12", Label12, "Edit12", "หมวดใบคืน", 70);
  Edit12->SetWidth(60);
  Edit12->SetMaxLength(4);
  Edit12->OnExit = [this] { Edit12Exit(); };
  Edit15 = CreateField("Label15", Label15, "Edit15", "หัวใบสำคัญเช่า / ยืม", 96);
  Edit16 = CreateField("Label16", Label16, "Edit16", "หมายเหตุใบสำคัญเช่า / ยืม", 122);
  Edit17 = CreateField("Label17", Label17, "Edit17", "หัวใบสำคัญคืน", 148);
  Edit18 = CreateField("Label18", Label18, "Edit18", "หมายเหตุใบสำคัญคืน", 174);
  Edit1 = CreateField("Label1", Label1, "Edit1", "หมายเหตุใบสำคัญเสนอราคา", 200);
  Edit2 = CreateField("Label2", Label2, "Edit2", "หมายเหตุใบสำคัญจอง", 226);
  // The heads, titles and voucher remarks open only with Edit; the remarks of
  // quotations and bookings are always open.
  SetHeadFieldsReadOnly(true);
}

// Positions are absolute, so a group that grows must not reach the next one in its column. In the
// right column the groups span 256 to 316, 320 to 380, 384 to 494 and 496 to 556, which just fits
// the client height of 560.
void TRef_rent_sys::CreateOptions() {
  RadioGroup4 =
      NewRadioGroup(*this, this, "RadioGroup4", "รูปแบบการพิมพ์", {"บนฟอร์ม", "กระดาษเปล่า"}, 8, 256, kOptionWidth, 60);
  RadioGroup22 = NewRadioGroup(*this, this, "RadioGroup22", "โลโก้", {"ไม่มี", "มีโลโก้"}, 218, 256, kOptionWidth, 60);
  RadioGroup7 =
      NewRadioGroup(*this, this, "RadioGroup7", "การพิมพ์ใบเช่า", {"แสดงก่อนพิมพ์", "พิมพ์เลย"}, 428, 256, kOptionWidth, 60);
  RadioGroup8 =
      NewRadioGroup(*this, this, "RadioGroup8", "การพิมพ์ใบคืน", {"แสดงก่อนพิมพ์", "พิมพ์เลย"}, 428, 320, kOptionWidth, 60);
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "แบบใบสำคัญเช่า  / ยืม",
                              {"เช่า / ยืมกระดาษสั้น (รหัส)", "เช่า / ยืมกระดาษยาว (รหัส)", "เช่า / ยืมกระดาษสั้น (ลำดับ)",
                               "เช่า / ยืมกระดาษยาว (ลำดับ)", "ลูกค้าสั่งทำ"},
                              8, 320, kOptionWidth, 110);
  RadioGroup3 = NewRadioGroup(*this, this, "RadioGroup3", "แบบใบสำคัญคืน / เปลี่ยน",
                              {"คืน(เช่า)กระดาษสั้น", "คืน(เช่า)กระดาษยาว", "คืน(ยืม)กระดาษสั้น", "คืน(ยืม)กระดาษยาว", "ลูกค้าสั่งทำ"},
                              218, 320, kOptionWidth, 110);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "แบบใบสำคัญเงินประกัน",
                              {"กระดาษสั้น (รหัส)", "กระดาษยาว (รหัส)", "กระดาษสั้น (ลำดับ)", "กระดาษยาว (ลำดับ)", "ลูกค้าสั่งทำ"},
                              8, 434, kOptionWidth, 110);
  RadioGroup15 =
      NewRadioGroup(*this, this, "RadioGroup15", "รูปแบบบัตรสมาชิก",
                    {"แบบที่ 1", "แบบที่ 2", "แบบที่ 3", "แบบที่ 4", "แบบที่ 5", "ลูกค้าสั่งทำ"}, 218, 434, kOptionWidth, 120);
  RadioGroup17 =
      NewRadioGroup(*this, this, "RadioGroup17", "แบบใบสำคัญจำหน่าย",
                    {"กระดาษสั้น", "กระดาษยาว", "กระดาษสั้น", "กระดาษยาว", "ลูกค้าสั่งทำ"}, 428, 384, kOptionWidth, 110);
  // This group and RadioGroup10 take the same rectangle at 428, 496. Both are hidden, so they do
  // not clash; showing both would draw one over the other.
  RadioGroup6 =
      NewRadioGroup(*this, this, "RadioGroup6", "ประเภทธุรกิจ", {"VCD DVD", "หนังสือ", "อื่นๆ"}, 428, 496, kOptionWidth, 60);
  RadioGroup6->Hide();
  RadioGroup10 = NewRadioGroup(*this, this, "RadioGroup10", "รูปแบบ Skin", {"1", "2", "3"}, 428, 496, kOptionWidth, 60);
  RadioGroup10->Hide();
}
