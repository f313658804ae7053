#pragma once
// The red panel of the sales and purchase windows on which a supervisor
// grants the right to change or delete saved lines: user name and password,
// "เข้าใช้งาน" to log in and "เลิก" to quit. Once granted, a button covering
// the panel says so and withdraws the grant when pressed. The right is the
// user's column of the market table (ac12 for sales lines, ac10 for purchase
// lines) holding 1.

#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"

namespace trade {

struct SupervisorPanel {
  // The panel on `page`, hidden; `right` holds whether the right is granted.
  static SupervisorPanel Create(vcl::TForm& form, vcl::TWinControl* page, const char* rightColumn, bool& right);

  // Wires the panel's buttons: "เข้าใช้งาน" logs in through a query of
  // `form` on `connection`; "เลิก" and the covering button withdraw the grant.
  void ConnectButtons(vcl::TForm& form, ado::TADOConnection* connection);

  // The panel with its fields cleared, the user name focused.
  void Open() const;
  // "เข้าใช้งาน": the user and password are looked up in the market table
  // through `users`; a user with the right is granted it.
  void LogIn(ado::TADOQuery& users) const;
  // "เลิก" and the covering button: the grant ends and the panel goes.
  void Withdraw() const;

  vcl::TPanel* Panel17 = nullptr;
  vcl::TEdit* Edit18 = nullptr;  // user
  vcl::TEdit* Edit19 = nullptr;  // password
  vcl::TButton* Button16 = nullptr;  // log in
  vcl::TButton* Button17 = nullptr;  // quit
  vcl::TButton* Button15 = nullptr;  // covers the panel once granted: withdraws the grant
  std::string rightColumn;
  bool* right = nullptr;
};

}  // namespace trade
