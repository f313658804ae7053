#pragma once
// TRef_Sys_Sql: the system settings window. It edits the office settings row
// (`keldasys`): the heads of the trade document numbers, the VAT regime, the
// language, guided entry and the hidden option switches; the repair settings
// (`servsys`: repair heads and kind of repair business); the rent and return
// voucher heads of the office's `rent_sys` row; and the cash-drawer port,
// kept both in `keldasys.com_port` and in the data folder's "App_Cash.txt".
//
// The window loads at its first activation. Edit unlocks the four sale and
// purchase heads; Save checks them, writes the three rows in one transaction
// and, once that is committed, the port file; then it tells the user when a
// head changed (the document numbers must be set anew) and offers to end the
// program, since the settings take effect at the next start. A save that
// fails, or finds a row missing, changes nothing and says so; the window
// stays in edit. Cancel and Exit both close the window without writing.

#include <array>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "shell/settings_toolbar.h"

class TRef_Sys_Sql : public vcl::TForm {
 public:
  explicit TRef_Sys_Sql(vcl::TComponent* owner);

  // The toolbar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;   // Edit
  vcl::TSpeedButton* SpeedButton11;  // Refresh
  vcl::TSpeedButton* SpeedButton6;   // Cancel
  vcl::TSpeedButton* SpeedButton8;   // Save
  vcl::TSpeedButton* SpeedButton2;   // Exit
  vcl::TImage* Image1;               // help video

  // Document number heads, each with its caption and a sample of how a
  // number continues after it.
  vcl::TEdit* Edit2;   // sale by delivery note (prefix1)
  vcl::TEdit* Edit3;   // sale by tax invoice (prefix2)
  vcl::TEdit* Edit9;   // purchase by delivery note (prefix3)
  vcl::TEdit* Edit11;  // purchase by tax invoice (prefix4)
  vcl::TEdit* Edit16;  // purchase order (prefix5, prefix6)
  vcl::TEdit* Edit17;  // sales quotation (prefix7, prefix8)
  vcl::TEdit* Edit18;  // repair with lump-sum tax (servsys.prefix1)
  vcl::TEdit* Edit19;  // repair with VAT (servsys.prefix2)
  vcl::TEdit* Edit8;   // rent voucher (rent_sys.prefix1)
  vcl::TEdit* Edit10;  // return voucher (rent_sys.prefix2)

  // Option controls: the item index is the digit stored.
  vcl::TRadioGroup* RadioGroup10;  // VAT regime
  vcl::TLabel* Label1;
  vcl::TComboBox* ComboBox1;       // cash-drawer port "0" to "8"
  vcl::TLabel* Label2;
  vcl::TRadioGroup* RadioGroup3;   // repair staff assignment
  vcl::TRadioGroup* RadioGroup1;   // language (shown, disabled)
  vcl::TRadioGroup* RadioGroup2;   // guided entry
  vcl::TRadioGroup* RadioGroup4;   // kind of repair business
  vcl::TRadioGroup* RadioGroup6;   // VAT type (hidden, always saved "0")
  vcl::TRadioGroup* RadioGroup13;  // stock drawn from (hidden)
  vcl::TRadioGroup* RadioGroup7;   // counter-sale stock check (hidden)
  vcl::TRadioGroup* RadioGroup14;  // skin (hidden)
  vcl::TRadioGroup* RadioGroup15;  // mixed-goods price adjustment (hidden)

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query_Serv;  // servsys
  ado::TADOQuery* Table2;      // rent_sys
  ado::TADOQuery* Table1;      // keldasys
  ado::TADOQuery* Query1;      // the save statements

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton3Click();
  void SpeedButton11Click();
  void SpeedButton8Click();
  void SpeedButton6Click();
  void SpeedButton2Click();
  void Image1Click();
  void RadioGroup7Click();

  // Browsing until Edit, Editing until a save succeeds.
  EntryMode Mode() const { return toolbar_.Mode(); }

 private:
  void CreateHeads();
  void CreateOptions();
  vcl::TEdit* CreateHead(const char* name, const char* caption, const char* sample, int left, int top);

  void Load();
  void OpenRows();
  void KeepServiceHeads();
  void LoadControls();
  void SetSaleAndPurchaseHeadsReadOnly(bool readOnly);
  // The first of the four sale and purchase heads that is not 4 characters.
  vcl::TEdit* IncompleteHead() const;
  // The three statements in one transaction; false (after the message) when
  // one fails or finds no row.
  bool SaveRows();
  // The port file, after the rows; false (after the message) when it cannot be written.
  bool SavePortFile();
  bool HeadsChanged() const;

  shell::SettingsToolbar toolbar_;
  bool firstActivation_ = true;
  // The office whose rental row carries the rent and return heads.
  std::string officeNo_;
  // prefix1, prefix2, prefix3, prefix4, prefix5, prefix7 as loaded.
  std::array<std::string, 6> loadedHeads_;
  std::string servicePrefix1_;
  std::string servicePrefix2_;
};
