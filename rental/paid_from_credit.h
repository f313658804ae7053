#pragma once
// Tpaid_from_credit: records that rental lines sold on credit were paid, or
// takes such a record back, one line at a time. The window lists the lines
// whose paid flag F_OK is the opposite of what it writes: in mode Pay
// ("ชำระเงิน") the unpaid lines, which a save marks paid; in mode TakeBack the
// paid lines, which a save marks unpaid again. The mode is the menu's
// PaidFromCreditMode as it stood when the window was created; each window
// keeps its own.

#include <string>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

class Tpaid_from_credit : public vcl::TForm {
 public:
  explicit Tpaid_from_credit(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // " ลูกค้า  ": all customers, or one by name
  vcl::TLabel* Label1;            // "ลูกค้า"
  vcl::TEdit* Edit1;              // customer name searched in M_NAME
  vcl::TButton* Button1;          // rebuilds the list
  vcl::TLabel* Label2;            // "ค้นหาเลขใบเช่า"
  vcl::TEdit* Edit2;              // voucher number to find in the list
  vcl::TButton* Button2;          // finds the voucher
  vcl::TDBGrid* DBGrid1;
  vcl::TButton* Button3;  // "บันทึกการชำระเงิน"
  vcl::TButton* Button4;  // "เลิก"

  ado::TADOConnection* Database1;
  ado::TADOQuery* Query1;  // the line list
  data::TDataSource* DataSource1;
  ado::TADOQuery* Query2;  // the flag update

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void RadioGroup1Click();
  void Button1Click();
  void Button2Click();
  void DBGrid1CellClick();
  void Button3Click();
  void Button4Click();

  // What a save does to the line: records its payment, or takes it back.
  PaidFromCredit Mode() const { return mode_; }

 private:
  bool PaysLines() const { return mode_ == PaidFromCredit::Pay; }
  bool OneCustomer() const { return RadioGroup1->ItemIndex() == 1; }
  void ShowCustomerField(bool shown);
  void BuildList();
  // Writes the flag of the current line in one transaction; false when it failed.
  bool WriteCurrentFlag();

  PaidFromCredit mode_ = PaidFromCredit::TakeBack;
};
