#pragma once
// Tprn_cheque: the cheque printing tool. One cheque from what the user types
// and chooses: the crossing, whether the or-bearer words are struck out and
// where the bank's form has them, the date in boxes or as one text, the
// payee, and the amount, shown in Thai words under the field. It previews the
// cheque fed upright (QuickRep1) or sideways (QuickRep2); the user prints
// from the preview. Nothing is stored; each print reads the print position
// (keldasys cheque_top, cheque_left) anew.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "trade/prn_cheque_layout.h"

class Tprn_cheque : public vcl::TForm {
 public:
  explicit Tprn_cheque(vcl::TComponent* owner);

  vcl::TPanel* Panel1;
  vcl::TButton* Button2;  // upright
  vcl::TButton* Button3;  // sideways
  vcl::TButton* Button1;  // close
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet3;
  vcl::TRadioGroup* RadioGroup1;  // crossing
  vcl::TRadioGroup* RadioGroup2;  // strike the or-bearer words
  vcl::TRadioGroup* RadioGroup3;  // where the or-bearer words stand
  vcl::TRadioGroup* RadioGroup4;  // date style
  vcl::TDateTimePicker* DateTimePicker1;
  vcl::TEdit* Edit1;  // payee
  vcl::TEdit* Edit2;  // amount
  vcl::TLabel* Label4;  // amount in words

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // keldasys
  trade::TPrnChequeLayout* QuickRep1;
  trade::TPrnChequeLayout* QuickRep2;

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void DateTimePicker1Click();
  void Edit1KeyPress(char32_t& key);
  void Edit2KeyPress(char32_t& key);
  void Edit2Exit();
  void QuickRep1BeforePrint();
  void QuickRep2BeforePrint();

 private:
  void CreateInputPage();
  vcl::TRadioGroup* NewChoice(const char* name, const char* caption, std::vector<std::string> items, int top);
  // The amount in words under the field. An amount that cannot be written on
  // a cheque keeps the words as they were and returns false, after telling
  // the user when `tell`.
  bool RefreshWords(bool tell);
  // Lays the cheque out on `layout` at the installation's print position.
  void PrepareCheque(trade::TPrnChequeLayout& layout);
  void PreviewCheque(trade::TPrnChequeLayout& layout);
};
