#pragma once
// TRef_Office_Sql: the office window. It edits the identity of the business
// in the office settings row (`keldasys`): name, office number, tax id,
// address, post code, telephone, fax and e-mail, and shows the shop's logo
// ("logo.bmp" of the data folder). The office number also goes to the repair
// settings row. The values take effect at the next start of the program.
//
// Edit unlocks the fields; Save writes both rows in one transaction and
// returns to browsing; a save that fails, or finds a row missing, changes
// nothing and says so, and the window stays in edit. Cancel returns to
// browsing and keeps what was typed on screen.

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "shell/settings_toolbar.h"

class TRef_Office_Sql : public vcl::TForm {
 public:
  explicit TRef_Office_Sql(vcl::TComponent* owner);

  // The toolbar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;  // Edit
  vcl::TSpeedButton* SpeedButton6;  // Cancel
  vcl::TSpeedButton* SpeedButton8;  // Save
  vcl::TSpeedButton* SpeedButton2;  // Exit
  vcl::TImage* Image2;              // help video

  vcl::TEdit* Edit1;   // business name
  vcl::TEdit* Edit13;  // office number
  vcl::TEdit* Edit2;   // tax id
  vcl::TEdit* Edit3;   // address
  vcl::TEdit* Edit4;   // second address line
  vcl::TEdit* Edit5;   // province
  vcl::TEdit* Edit6;   // post code
  vcl::TEdit* Edit7;   // telephone
  vcl::TEdit* Edit8;   // fax
  vcl::TEdit* Edit9;   // e-mail
  vcl::TEdit* Edit10;  // the office number of the running program (hidden)
  vcl::TImage* Image1;  // the shop's logo
  vcl::TButton* Button1;  // make this the branch in use (hidden)

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // the office row
  ado::TADOQuery* Query2;  // the save statements

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton3Click();
  void SpeedButton6Click();
  void SpeedButton8Click();
  void SpeedButton2Click();
  void Edit13Exit();
  void Image1Click();
  void Button1Click();

  // Browsing until Edit, Editing until Cancel or a save.
  EntryMode Mode() const { return toolbar_.Mode(); }

 private:
  vcl::TEdit* CreateField(const char* name, const char* caption, int top, int width, int maxLength);
  void LoadRow();
  void SetFieldsReadOnly(bool readOnly);
  // Both statements in one transaction; false (after the message) when one
  // fails or finds no row.
  bool SaveRows();

  shell::SettingsToolbar toolbar_;
  bool firstActivation_ = true;
  int shownRowId_ = 0;
};
