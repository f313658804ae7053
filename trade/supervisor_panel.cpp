/*
 * Asks for a user name and password and turns the answer into a bool that belongs to the window.
 * Create builds the controls hidden, ConnectButtons wires them, and Open shows an empty form.
 * LogIn and Withdraw then write the result through the `right` pointer, so that bool must outlive
 * the panel.
 */
#include "trade/supervisor_panel.h"

#include "common/window_query.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/label.h"
#include "trade/mobile_fields.h"
#include "trade/user_queries.h"

namespace trade {

SupervisorPanel SupervisorPanel::Create(vcl::TForm& form, vcl::TWinControl* page, const char* rightColumn,
                                        bool& right) {
  SupervisorPanel panel;
  panel.rightColumn = rightColumn;
  panel.right = &right;
  panel.Panel17 = vcl::Place<vcl::TPanel>(form, page, "Panel17", 15, 45, 320, 110);
  panel.Panel17->SetColor(vcl::clRed);
  vcl::NewLabel(form, panel.Panel17, "", "ชื่อผู้ใช้งาน", 8, 12, 80);
  panel.Edit18 = vcl::NewField(form, panel.Panel17, "Edit18", 100, 8, 200, 16);
  panel.Edit18->SetPasswordChar(U'*');
  vcl::NewLabel(form, panel.Panel17, "", "รหัสผ่าน", 8, 40, 80);
  panel.Edit19 = vcl::NewField(form, panel.Panel17, "Edit19", 100, 36, 200, 16);
  panel.Edit19->SetPasswordChar(U'*');
  panel.Button16 = vcl::NewButton(form, panel.Panel17, "Button16", "เข้าใช้งาน", 100, 70, 90);
  panel.Button17 = vcl::NewButton(form, panel.Panel17, "Button17", "เลิก", 200, 70, 90);
  // Has the panel's full 320 x 110 size, so once shown it covers the login controls.
  panel.Button15 = vcl::Place<vcl::TButton>(form, panel.Panel17, "Button15", 0, 0, 320, 110);
  panel.Button15->SetCaption("อนุญาตให้แก้ไขข้อมูลได้       กดปุ่มนี้เพื่อยกเลิกการอนุญาต...");
  panel.Button15->Hide();
  panel.Panel17->Hide();
  vcl::MoveOnEnter(panel.Edit18, panel.Edit19);
  vcl::MoveOnEnter(panel.Edit19, panel.Button16);
  return panel;
}

// The handlers keep `this`, so call this on the panel where it will stay: after a copy or move
// they would still point at the old object.
void SupervisorPanel::ConnectButtons(vcl::TForm& form, ado::TADOConnection* connection) {
  ado::TADOQuery* users = NewWindowQuery(form, connection);
  Button16->OnClick = [this, users] { LogIn(*users); };
  Button17->OnClick = [this] { Withdraw(); };
  Button15->OnClick = [this] { Withdraw(); };
}

void SupervisorPanel::Open() const {
  Panel17->SetBounds(15, 45, Panel17->Width(), Panel17->Height());
  Edit18->Clear();
  Edit19->Clear();
  // A granted login hid both fields, so they are shown again before one takes the focus.
  Edit18->Show();
  Edit19->Show();
  Button15->Hide();
  Panel17->Show();
  Edit18->SetFocus();
}

void SupervisorPanel::LogIn(ado::TADOQuery& users) const {
  OpenUser(users, Edit18->Text(), Edit19->Text());
  // The empty test comes first because without a row there is no field to read.
  const bool granted = !users.IsEmpty() && FieldNumber(users, rightColumn.c_str()) == 1;
  // The answer is already in `granted`, so the query can be closed for the next login. A refused
  // login also writes false, which ends an earlier grant.
  users.Close();
  *right = granted;
  if (granted) {
    Edit18->Hide();
    Edit19->Hide();
    Button15->Show();
    return;
  }
  vcl::ShowMessage("ไม่พบข้อมูลผู้มีอำนาจนี้...");
  Edit18->SetFocus();
}

void SupervisorPanel::Withdraw() const {
  *right = false;
  Panel17->Hide();
}

}  // namespace trade
