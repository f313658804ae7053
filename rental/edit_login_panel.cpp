/*
 * Asks for a login before stored lines may be edited and keeps the answer in the global
 * RentEditAllowed, so a grant is not tied to one panel. HasEditPermission returns false as soon as
 * it has shown the panel, without waiting for the login, so the clerk has to press the edit button
 * again afterwards. Button28Click looks the user up in market and either grants the permission or
 * ends in Refuse, while Button29Click and, depending on quit_, Button27Click take it back.
 */
#include "rental/edit_login_panel.h"

#include "common/globals.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "rental/rent_new_statement.h"

namespace rental {

namespace {

constexpr const char* kLoginWrongMessage = "ข้อมูลไม่ถูกต้อง...";
constexpr const char* kNoRightMessage = "ไม่มีอำนาจการแก้ขข้อมูล...";
constexpr const char* kRightToEdit = "1";

}  // namespace

EditLoginPanel::EditLoginPanel(vcl::TForm& form, vcl::TWinControl* parent, ado::TADOConnection* connection,
                               LoginCheck check, QuitButton quit)
    : check_(check), quit_(quit) {
  // Low enough to end above the page under the window's header, where the
  // line buttons the clerk presses after the login are.
  Panel17 = Place<vcl::TPanel>(form, parent, "Panel17", 667, 14, 300, 82);
  Label93 = NewLabel(form, Panel17, "Label93", "ชื่อผู้ใช้งาน", 8, 8, 80);
  Edit53 = Place<vcl::TEdit>(form, Panel17, "Edit53", 96, 4, 190, 21);
  Edit53->SetTabStop(true);
  Label94 = NewLabel(form, Panel17, "Label94", "รหัสผ่าน", 8, 32, 80);
  Edit54 = Place<vcl::TEdit>(form, Panel17, "Edit54", 96, 28, 190, 21);
  Edit54->SetPasswordChar(U'*');
  Edit54->SetTabStop(true);
  Button28 = NewButton(form, Panel17, "Button28", "เข้าใช้งาน", 96, 53, 92);
  Button28->OnClick = [this] { Button28Click(); };
  Button27 = NewButton(form, Panel17, "Button27", "เลิก", 194, 53, 92);
  Button27->OnClick = [this] { Button27Click(); };
  // Once the permission is granted it covers the fields it was granted through.
  Button29 = NewButton(form, Panel17, "Button29", "อนุญาตให้แก้ไขข้อมูลได้     กดปุ่มนี้เพื่อยกเลิก", 8, 2, 278);
  // Covers 2 to 50 from the panel's top: the fields end at 49 and the lower buttons start at 53,
  // so Button27 stays within reach.
  Button29->SetHeight(48);
  Button29->OnClick = [this] { Button29Click(); };
  MoveOnEnter(Edit53, Edit54);
  MoveOnEnter(Edit54, Button28);
  Panel17->Hide();

  Query_Pass = form.Own<ado::TADOQuery>();
  Query_Pass->SetConnection(connection);
}

bool EditLoginPanel::HasEditPermission() {
  if (RentEditAllowed) return true;
  Show();
  return false;
}

void EditLoginPanel::Show() {
  Panel17->SetBounds(667, 14, Panel17->Width(), Panel17->Height());
  // Shown before Edit53 takes the focus, as the VCL does not focus a control inside a hidden
  // parent.
  Panel17->Show();
  Button29->Hide();
  Edit53->Clear();
  Edit54->Clear();
  Edit53->SetFocus();
}

void EditLoginPanel::Button28Click() {
  // Withdrawn before the lookup, so a failed attempt also ends a permission held until then.
  RentEditAllowed = false;
  if (check_ == LoginCheck::RightInLookup) {
    SetStatement(*Query_Pass,
                 {" select * from market ", " where usrname =:pusrname and passwd =:ppasswd and ac11 = 1 "});
  } else {
    SetStatement(*Query_Pass, {" select * from market ", " where usrname =:pusrname and passwd =:ppasswd "});
  }
  Query_Pass->ParamByName("pusrname").SetAsString(text::Trim(Edit53->Text()));
  Query_Pass->ParamByName("ppasswd").SetAsString(text::Trim(Edit54->Text()));
  Query_Pass->Open();
  const bool found = !Query_Pass->IsEmpty();
  // Read only when a row was found, since an empty result has no value to test. With RightInLookup
  // the statement has already asked for the right, so a user lacking it counts as not found and
  // gets kLoginWrongMessage.
  const bool allowed = found && text::Trim(Query_Pass->FieldByName("ac11")->AsString()) == kRightToEdit;
  Query_Pass->Close();
  if (!found) {
    Refuse(kLoginWrongMessage);
    return;
  }
  if (!allowed) {
    Refuse(kNoRightMessage);
    return;
  }
  RentEditAllowed = true;
  Button29->Show();
}

void EditLoginPanel::Refuse(const char* message) {
  vcl::ShowMessage(message);
  Edit53->Clear();
  Edit54->Clear();
  Edit53->SetFocus();
}

void EditLoginPanel::Button27Click() {
  if (quit_ == QuitButton::WithdrawsPermission) RentEditAllowed = false;
  Panel17->Hide();
}

void EditLoginPanel::Button29Click() {
  RentEditAllowed = false;
  Panel17->Hide();
}

}  // namespace rental
