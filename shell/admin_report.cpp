/*
 * Shows the host's connection string and lets the user replace it. The first activation sets up
 * the control database and loads the string into both Edit1 and ADOConnection1. Button3 changes
 * both copies through a dialog, and Button2 writes Edit1's text back to the control database.
 * Until that save an edit lives only in the form and is lost when it closes.
 */
#include "shell/admin_report.h"

#include <exception>
#include <optional>
#include <string>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/host_report.h"
#include "shell/shell_constants.h"

namespace {

constexpr const char* kNothingChangedMessage = "ไม่มีการแก้ไขข้อมูล...";
constexpr const char* kSetOnceMessage =
    "เมื่อ ติดตั้งระบบเสร็จและใช้งานได้ดีแล้ว ไม่จำเป็นต้องมา ติดตั้ง/ปรับแต่ง รายการนี้อีก.... หากผิดพลาด "
    "จะไม่สามารถโอนข้อมูลไป HOST ได้ ";

}  // namespace

Tadmin_report::Tadmin_report(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Admin  Send Report");
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(600);
  SetClientHeight(300);
  PageControl1 = Create<vcl::TPageControl>(this, "PageControl1");
  PageControl1->SetBounds(0, 0, 600, 300);
  TabSheet1 = Create<vcl::TTabSheet>(PageControl1, "TabSheet1");
  TabSheet1->SetCaption("กำหนดการเชื่อมต่อ");
  Label1 = NewLabel(*this, TabSheet1, "Label1", "คำเตือน", 8, 8, 580);
  Label1->SetFontColor(vcl::clRed);
  Label2 = NewLabel(*this, TabSheet1, "Label2",
                    "การกำหนดคุณสมบัติของ PROVIDER ไม่จำเป็นต้องกระทำบ่อย ๆ เพราะหากกำหนดไม่ถูกต้อง  ", 8, 26, 580);
  Label3 = NewLabel(*this, TabSheet1, "Label3", "จะไม่สามารถส่งข้อมูลไปยัง WEB SITE ได้", 8, 44, 580);
  Edit1 = Create<vcl::TEdit>(TabSheet1, "Edit1");
  Edit1->SetBounds(8, 72, 580, 21);
  // Blocks typing only; Button3Click still replaces the text through SetText.
  Edit1->SetReadOnly(true);
  Label4 = NewLabel(*this, TabSheet1, "Label4", "", 8, 100, 580);
  Button3 = NewButton(*this, TabSheet1, "Button3", "แก้ไข PROVIDER", 8, 200, 130, 30);
  Button3->OnClick = [this] { Button3Click(); };
  Button4 = NewButton(*this, TabSheet1, "Button4", "ยกเลิกการแก้ไข", 146, 200, 130, 30);
  Button4->OnClick = [this] { Button4Click(); };
  Button2 = NewButton(*this, TabSheet1, "Button2", "บันทึกเข้าระบบ", 284, 200, 130, 30);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = NewButton(*this, TabSheet1, "Button1", "เลิก", 458, 200, 130, 30);
  Button1->OnClick = [this] { Button1Click(); };
  SetCloseButtons(Button1);

  LDBDatabase1 = Own<ldb::TLDBDatabase>();
  LDBQuery1 = Own<ldb::TLDBQuery>();
  ADOConnection1 = Own<ado::TADOConnection>();
  // With no login prompt, any user name and password have to come from the connection string
  // itself.
  ADOConnection1->SetLoginPrompt(false);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tadmin_report::FormCreate() { firstActivation_ = true; }

void Tadmin_report::FormActivate() {
  // Activation happens again whenever the user returns to the window; without this guard the
  // stored string would be reloaded over an unsaved edit.
  if (!firstActivation_) return;
  // Cleared before the loading starts, so an activation that arrives meanwhile returns at once.
  firstActivation_ = false;
  // Comes before the read below, since the string is kept in the control database.
  shell::SetUpControlDatabase(*LDBDatabase1);
  PageControl1->SetActivePage(TabSheet1);
  Edit1->SetText(shell::ReadHostConnectionString(*LDBQuery1));
  // Button3Click offers the connection's copy for editing while Button2Click saves Edit1's, so the
  // two are set together, here and after an edit.
  ADOConnection1->SetConnectionString(Edit1->Text());
}

void Tadmin_report::FormClose(vcl::TCloseAction& action) {
  // Appears on every close, also after a successful save, where it follows the restart message.
  vcl::ShowMessage(kSetOnceMessage);
  ADOConnection1->Close();
  LDBDatabase1->Close();
  action = vcl::caFree;
}

void Tadmin_report::Button3Click() {
  // On an open connection the click only closes it; the dialog then takes a second click.
  if (ADOConnection1->Connected()) {
    ADOConnection1->Close();
    return;
  }
  // The data-link dialog: the connection string, edited as text.
  const std::optional<std::string> edited =
      vcl::InputQuery("Data Link", "Connection String", ADOConnection1->ConnectionString());
  // No value means the dialog was cancelled, and both copies stay as they were. A string emptied
  // by the user is still a value and is accepted.
  if (!edited) return;
  ADOConnection1->SetConnectionString(*edited);
  Edit1->SetText(*edited);
  vcl::ShowMessage("Connection String : " + *edited);
}

void Tadmin_report::Button4Click() {
  Label4->SetCaption("");
  Edit1->SetReadOnly(false);
  vcl::ShowMessage(kNothingChangedMessage);
}

void Tadmin_report::Button2Click() {
  try {
    shell::WriteHostConnectionString(*LDBQuery1, Edit1->Text());
  } catch (const std::exception&) {
    vcl::ShowMessage(shell::kCannotSaveMessage);
    // Returns before the buttons change, so the text stays in place and the user can try the save
    // again.
    return;
  }
  Button3->SetEnabled(true);
  Button2->SetEnabled(false);
  Button4->SetEnabled(false);
  vcl::ShowMessage(shell::kRestartingMessage);
  Close();
}

void Tadmin_report::Button1Click() { Close(); }
