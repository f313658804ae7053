#pragma once
// TLDBPassDialog: the engine's password dialog, asked through when a database
// file refuses its password and the database has no OnPassword handler. It
// lives for one question; OK gives the typed text to the database as its
// password, Cancel leaves the password as it was. In the program's language:
// Thai, or English when the program speaks English.

#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace vcl {
class TApplication;
}

namespace ldb {

class TLDBDatabase;

class TLDBPassDialog : public vcl::TForm {
 public:
  explicit TLDBPassDialog(vcl::TComponent* owner);

  vcl::TLabel* lbName;
  vcl::TLabel* Label1;
  vcl::TEdit* Pass;
  vcl::TButton* cbOk;
  vcl::TButton* cbCancel;

  // The database the dialog asks for; OK sets its password.
  TLDBDatabase* Database = nullptr;

  void cbOkClick();
};

// Shows the dialog for the database with the name text; true when OK was
// pressed.
bool ShowDatabasePasswordDialog(TLDBDatabase& database, const std::string& nameText);

// Registers the dialog with the application and makes it the prompt every
// database asks through.
void InstallDatabasePasswordDialog(vcl::TApplication& application);

}  // namespace ldb
