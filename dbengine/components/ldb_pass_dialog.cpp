/*
 * Asks for a database password in a modal form. InstallDatabasePasswordDialog has to run first: it
 * registers the form class and installs ShowDatabasePasswordDialog as the prompt. Each question
 * then creates a form, shows it and releases it. The typed text reaches the database through the
 * OK handler, while the caller learns only whether OK was pressed.
 */
#include "dbengine/components/ldb_pass_dialog.h"

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_password_prompt.h"
#include "platform/vcl/application.h"

namespace ldb {

namespace {

// Registration and creation share this name, and the static_cast after CreateForm relies on that.
constexpr const char* kClassName = "TLDBPassDialog";

}  // namespace

TLDBPassDialog::TLDBPassDialog(vcl::TComponent* owner) : vcl::TForm(owner) {
  // It speaks the program's language, as the message boxes do.
  const bool thai = vcl::Application->Language() == vcl::TLanguage::Thai;
  SetCaption(thai ? "ฐานข้อมูลต้องการรหัสผ่าน" : "Database authentication");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(216);
  SetClientHeight(118);
  SetFont({"MS Sans Serif", 8});
  lbName = Create<vcl::TLabel>(this, "lbName");
  lbName->SetBounds(8, 8, 193, 13);
  lbName->SetAlignment(vcl::taCenter);
  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(8, 36, 49, 13);
  Label1->SetCaption(thai ? "รหัสผ่าน :" : "Password:");
  Pass = Create<vcl::TEdit>(this, "Pass");
  Pass->SetBounds(72, 32, 130, 21);
  Pass->SetPasswordChar(U'*');
  Pass->SetTabOrder(0);
  cbOk = Create<vcl::TButton>(this, "cbOk");
  cbOk->SetBounds(8, 72, 75, 25);
  cbOk->SetCaption(thai ? "ตกลง" : "OK");
  cbOk->SetDefault(true);
  // The modal result ends the dialog; storing the password is left to the click handler.
  cbOk->SetModalResult(vcl::mrOk);
  cbOk->SetTabOrder(1);
  cbOk->OnClick = [this] { cbOkClick(); };
  cbCancel = Create<vcl::TButton>(this, "cbCancel");
  cbCancel->SetBounds(128, 72, 75, 25);
  cbCancel->SetCaption(thai ? "ยกเลิก" : "Cancel");
  cbCancel->SetModalResult(vcl::mrCancel);
  cbCancel->SetTabOrder(2);
}

// Database has to be set before the form is shown, since it is used here without a null test.
void TLDBPassDialog::cbOkClick() { Database->SetPassword(Pass->Text()); }

bool ShowDatabasePasswordDialog(TLDBDatabase& database, const std::string& nameText) {
  auto* dialog = static_cast<TLDBPassDialog*>(vcl::Application->CreateForm(kClassName));
  dialog->Pass->SetText("");
  dialog->Database = &database;
  dialog->lbName->SetCaption(nameText);
  const bool confirmed = dialog->ShowModal() == vcl::mrOk;
  // The result is read before this call, and the form is not touched after it.
  dialog->Release();
  return confirmed;
}

void InstallDatabasePasswordDialog(vcl::TApplication& application) {
  application.RegisterForm<TLDBPassDialog>(kClassName);
  SetDatabasePasswordPrompt(ShowDatabasePasswordDialog);
}

}  // namespace ldb
