// The office window's form: the component tree and its wiring.

#include "common/window_query.h"
#include "platform/vcl/form_builder.h"
#include "shell/ref_office_sql.h"

namespace {

// Builds the office window in one pass: the tool buttons, the column of captioned fields, the
// pictures and the ADO objects. CreateField sets a caption and its field on one line, both placed
// from this width. The component pointers have no initial value, so a part must be created before
// the code that uses it: the buttons before toolbar_.Use, the fields before MoveOnEnter, Database1
// before the two queries. Clicks and window events are wired as lambdas that call the form's
// handlers, and no query is opened here.
constexpr int kCaptionWidth = 150;

}  // namespace

TRef_Office_Sql::TRef_Office_Sql(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" ข้อมูลอ้างอิง สถานประกอบการ");
  SetFormStyle(vcl::fsMDIChild);
  SetClientWidth(640);
  SetClientHeight(370);

  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 640, 33);
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข", 4, 75);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 79, 75);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton8 = NewToolButton(*this, Panel1, "SpeedButton8", "&บันทึก", 154, 75);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เลิก", 229, 75);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SetCloseButtons(SpeedButton2, SpeedButton6);
  // Use takes buttons that already exist, so it has to stay below the four NewToolButton calls
  // that set these pointers.
  toolbar_.Use({.edit = SpeedButton3, .cancel = SpeedButton6, .save = SpeedButton8, .exit = SpeedButton2},
               shell::SettingsToolbar::RefreshWhileEditing::Off);
  Image2 = Create<vcl::TImage>(Panel1, "Image2");
  Image2->SetBounds(600, 2, 29, 29);
  Image2->SetHint("Video Help");
  // The help picture and the logo share Image1Click, so a change to that handler acts on both.
  Image2->OnClick = [this] { Image1Click(); };

  Edit1 = CreateField("Edit1", "ชื่อสถานประกอบการ", 44, 400, 0);
  Edit13 = CreateField("Edit13", "รหัส สนง. / สาขา", 70, 40, 3);
  Edit13->SetHint(
      "ถ้ามีสาขาเดียว หรือเป็น สนง.ใหญ่ ให้ใส่รหัส  000 สาขาต่อ ๆ ไป 001  002  003 ... 999");
  Edit13->OnExit = [this] { Edit13Exit(); };
  auto* officeNote = Create<vcl::TLabel>(this, "Label13");
  // Edit13 ends at 150 + 40 = 190, so the note starts 10 pixels after it; 74 is the field's top of
  // 70 plus the 4 that CreateField adds for captions.
  officeNote->SetBounds(kCaptionWidth + 50, 74, 250, 13);
  officeNote->SetCaption("3 หลัก (เช่น 000  001  002  999)");
  Edit2 = CreateField("Edit2", "เลขประจำตัวผู้เสียภาษี", 96, 120, 13);
  Edit3 = CreateField("Edit3", "ที่อยู่", 122, 400, 80);
  Edit4 = CreateField("Edit4", "", 148, 400, 80);
  Edit5 = CreateField("Edit5", "จังหวัด", 174, 200, 40);
  Edit6 = CreateField("Edit6", "รหัสไปรษณีย์", 200, 60, 5);
  Edit7 = CreateField("Edit7", "โทร.", 226, 200, 0);
  Edit8 = CreateField("Edit8", "แฟกซ์", 252, 200, 0);
  Edit9 = CreateField("Edit9", "E-Mail", 278, 300, 0);
  Edit10 = Create<vcl::TEdit>(this, "Edit10");
  // This spans 410 to 450 and lies over the right end of the note (200 to 450), which does not
  // show while the field is hidden.
  Edit10->SetBounds(kCaptionWidth + 260, 70, 40, 21);
  Edit10->Hide();

  Image1 = Create<vcl::TImage>(this, "Image1");
  Image1->SetBounds(470, 200, 160, 120);
  Image1->SetStretch(true);
  Image1->OnClick = [this] { Image1Click(); };
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(kCaptionWidth, 320, 200, 25);
  Button1->SetCaption("ตั้งเป็นสาขาใช้งานปัจุบัน");
  Button1->OnClick = [this] { Button1Click(); };
  Button1->Hide();

  // Enter moves on through the fields; the fax field keeps it, the e-mail
  // field goes back to the name.
  MoveOnEnter(Edit1, Edit13);
  MoveOnEnter(Edit13, Edit2);
  MoveOnEnter(Edit2, Edit3);
  MoveOnEnter(Edit3, Edit4);
  MoveOnEnter(Edit4, Edit5);
  MoveOnEnter(Edit5, Edit6);
  MoveOnEnter(Edit6, Edit7);
  MoveOnEnter(Edit7, Edit8);
  MoveOnEnter(Edit9, Edit1);

  Database1 = Own<ado::TADOConnection>();
  // Keeps the connection from asking for a user name and password when it opens.
  Database1->SetLoginPrompt(false);
  Query1 = NewWindowQuery(*this, Database1);
  Query2 = NewWindowQuery(*this, Database1);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

vcl::TEdit* TRef_Office_Sql::CreateField(const char* name, const char* caption, int top, int width,
                                         int maxLength) {
  // The caption runs from 8 to 8 + 134 = 142, which leaves 8 pixels before the field at 150. A
  // wider caption column needs only kCaptionWidth changed.
  NewLabel(*this, this, (std::string("Label_") + name).c_str(), caption, 8, top + 4, kCaptionWidth - 16);
  return NewField(*this, this, name, kCaptionWidth, top, width, maxLength);
}
