#pragma once
// TRef_rent_sys: the rental settings window. It edits the `rent_sys` row of
// the office (voucher number heads, printout layouts, preview choices, titles
// and remark lines) and, in the same save, the three print switches of the
// office settings row (`keldasys`) that the rental and sale printouts share.
//
// The window loads at its first activation: the first office row and the
// rental row of that office, which is the row a save writes. Edit unlocks the
// six head and title fields; Save writes both rows in one transaction and
// returns to browsing; Cancel returns to browsing without
// writing (the typed texts stay in the fields). A save that fails, or that finds no row to change, changes
// nothing and tells the user so; the window then stays in editing and the
// user presses Edit again to retry.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "shell/settings_toolbar.h"

class TRef_rent_sys : public vcl::TForm {
 public:
  explicit TRef_rent_sys(vcl::TComponent* owner);

  // The toolbar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;   // Edit
  vcl::TSpeedButton* SpeedButton11;  // Refresh
  vcl::TSpeedButton* SpeedButton6;   // Cancel
  vcl::TSpeedButton* SpeedButton8;   // Save
  vcl::TSpeedButton* SpeedButton2;   // Exit

  // Number heads, titles and remark lines, each with its caption.
  vcl::TLabel* Label11;
  vcl::TEdit* Edit11;  // rent voucher head
  vcl::TLabel* Label12;
  vcl::TEdit* Edit12;  // return voucher head
  vcl::TLabel* Label15;
  vcl::TEdit* Edit15;  // rent voucher title
  vcl::TLabel* Label16;
  vcl::TEdit* Edit16;  // rent voucher remark
  vcl::TLabel* Label17;
  vcl::TEdit* Edit17;  // return voucher title
  vcl::TLabel* Label18;
  vcl::TEdit* Edit18;  // return voucher remark
  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;  // quotation remark
  vcl::TLabel* Label2;
  vcl::TEdit* Edit2;  // booking slip remark

  // Option controls: the item index is the digit stored.
  vcl::TRadioGroup* RadioGroup4;   // print style
  vcl::TRadioGroup* RadioGroup22;  // logo
  vcl::TRadioGroup* RadioGroup7;   // rent voucher preview
  vcl::TRadioGroup* RadioGroup8;   // return voucher preview
  vcl::TRadioGroup* RadioGroup2;   // rent voucher layout
  vcl::TRadioGroup* RadioGroup3;   // return voucher layout
  vcl::TRadioGroup* RadioGroup1;   // deposit receipt layout
  vcl::TRadioGroup* RadioGroup15;  // member card design
  vcl::TRadioGroup* RadioGroup17;  // sale voucher layout
  vcl::TRadioGroup* RadioGroup6;   // kind of business (hidden)
  vcl::TRadioGroup* RadioGroup10;  // skin (hidden)

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;  // rent_sys
  ado::TADOQuery* Table2;  // keldasys
  ado::TADOQuery* Query1;  // the save statements

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton3Click();
  void SpeedButton6Click();
  void SpeedButton11Click();
  void SpeedButton8Click();
  void SpeedButton2Click();
  void Edit11Exit();
  void Edit12Exit();

  // Browsing, or Editing after Edit until a save succeeds or Cancel.
  EntryMode Mode() const { return toolbar_.Mode(); }

 private:
  void CreateTextFields();
  void CreateOptions();
  vcl::TEdit* CreateField(const char* labelName, vcl::TLabel*& label, const char* editName, const char* caption,
                          int top);

  void Load();
  void OpenTables();
  // Keeps the office key and the heads written back unchanged, and fills the
  // text fields, from the first office row and that office's rental row.
  void KeepValuesAndFillTexts();
  void FillOptions();
  void SetHeadFieldsReadOnly(bool readOnly);
  // Runs both statements in one transaction; false (after the message) when
  // either fails or finds no row.
  bool SaveRows();
  void WarnUnlessFourCharacters(const vcl::TEdit& edit);

  shell::SettingsToolbar toolbar_;
  bool firstActivation_ = true;
  std::string officeNo_;
  std::string prefix3_;
  std::string prefix4_;
};
