#pragma once
// TChoose_Database: the database kind window. It chooses which kind of
// business database the program connects to and writes the kind code into
// the data folder's "App_Database.txt", which the start-up reads. Closing the
// window, saved or not, ends the program: the kind takes effect at the next start.

#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"

class TChoose_Database : public vcl::TForm {
 public:
  explicit TChoose_Database(vcl::TComponent* owner);

  // PostgreSQL, MsSQL, reserved, SQLite.
  vcl::TRadioGroup* RadioGroup1;
  vcl::TButton* Button2;  // save
  vcl::TButton* Button1;  // exit

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void RadioGroup1Click();
  void Button2Click();
  void Button1Click();
};
