#pragma once
// TRef_Print: the sale print settings window. It edits the print switches of
// the office settings row (`keldasys`) that the trade documents use: the
// document layout, preview or direct printing, logo, pre-printed form or
// blank paper, the date on documents, the default print kind of counter
// sales, the margins of documents and cheques and the remark of the sales
// quotation. Each switch is stored as the digit of its choice.
//
// The window loads at its first activation; Refresh and Cancel load again.
// Edit unlocks the document margins; Save writes the row in one transaction
// and returns to browsing; a save that fails (a margin that is not a number)
// or finds no row changes nothing and says so, and the window stays in edit.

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

class TRef_Print : public vcl::TForm {
 public:
  explicit TRef_Print(vcl::TComponent* owner);

  // The toolbar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton3;   // Edit
  vcl::TSpeedButton* SpeedButton11;  // Refresh
  vcl::TSpeedButton* SpeedButton6;   // Cancel
  vcl::TSpeedButton* SpeedButton8;   // Save
  vcl::TSpeedButton* SpeedButton2;   // Exit
  vcl::TImage* Image1;               // help video

  vcl::TRadioGroup* RadioGroup3;   // document layout (line5)
  vcl::TRadioGroup* RadioGroup2;   // form or blank paper (line1)
  vcl::TRadioGroup* RadioGroup4;   // preview, print at once, not used (view1)
  vcl::TRadioGroup* RadioGroup5;   // logo (line4)
  vcl::TRadioGroup* RadioGroup9;   // counter-sale print kind (pos_print)
  vcl::TRadioGroup* RadioGroup11;  // date on documents (hide_date)
  vcl::TRadioGroup* RadioGroup8;   // counter-sale layout (line6, hidden)
  vcl::TGroupBox* GroupBox1;       // document margins
  vcl::TEdit* Edit12;              // top (prn_top)
  vcl::TEdit* Edit13;              // left (prn_left)
  vcl::TGroupBox* GroupBox2;       // cheque offsets
  vcl::TEdit* Edit18;              // top (prn_c_top)
  vcl::TEdit* Edit19;              // left (prn_c_left)
  vcl::TLabel* Label2;
  vcl::TEdit* Edit2;               // sales quotation remark (foot1)

  ado::TADOConnection* Database1;
  ado::TADOQuery* Table1;  // keldasys
  ado::TADOQuery* Query1;  // the save statement

  void FormCreate();
  void FormActivate();
  void FormClose(vcl::TCloseAction& action);
  void SpeedButton3Click();
  void SpeedButton11Click();
  void SpeedButton6Click();
  void SpeedButton8Click();
  void SpeedButton2Click();
  void Image1Click();

  // Browsing until Edit, Editing until a save succeeds or Cancel.
  EntryMode Mode() const { return toolbar_.Mode(); }

 private:
  void CreateOptions();
  void CreateMargins();
  vcl::TEdit* CreateMargin(vcl::TGroupBox* box, const char* name, const char* caption, int top);

  void OpenRow();
  void LoadControls();
  void SetDocumentMarginsReadOnly(bool readOnly);
  // The statement in one transaction; false (after the message) when it
  // fails or finds no row.
  bool SaveRow();

  shell::SettingsToolbar toolbar_;
  bool firstActivation_ = true;
};
