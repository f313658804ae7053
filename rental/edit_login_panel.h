#pragma once
// The edit-permission login of the rental windows (`Panel17`). Editing and
// deleting stored lines needs the edit permission (RentEditAllowed): a user
// brings it from the main login or logs in here with a user whose right to
// edit (`market.ac11`) is 1. "อนุญาตให้แก้ไขข้อมูลได้ ..." (`Button29`) gives
// the permission up and hides the panel; "เลิก" (`Button27`) hides it and,
// in the windows whose quit button withdraws, gives the permission up too.

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace rental {

// How the login tells a user without the right from a wrong password.
enum class LoginCheck {
  // The right is part of the lookup: both get "ข้อมูลไม่ถูกต้อง...".
  RightInLookup,
  // The user is looked up first; one without the right gets
  // "ไม่มีอำนาจการแก้ขข้อมูล...".
  RightTold,
};

// What "เลิก" does to a permission granted on the panel.
enum class QuitButton {
  WithdrawsPermission,
  // The clerk closes the panel to press the edit or delete button it covered.
  KeepsPermission,
};

class EditLoginPanel {
 public:
  // Builds the panel on `parent` (top 14, left 667), hidden.
  EditLoginPanel(vcl::TForm& form, vcl::TWinControl* parent, ado::TADOConnection* connection, LoginCheck check,
                 QuitButton quit);

  // True when the permission is held; otherwise shows the panel.
  bool HasEditPermission();
  // Shows the panel with empty fields, the focus on the user name.
  void Show();

  vcl::TPanel* Panel17;
  vcl::TLabel* Label93;
  vcl::TEdit* Edit53;
  vcl::TLabel* Label94;
  vcl::TEdit* Edit54;
  vcl::TButton* Button28;
  vcl::TButton* Button27;
  vcl::TButton* Button29;
  ado::TADOQuery* Query_Pass;

  void Button28Click();
  void Button27Click();
  void Button29Click();

 private:
  // Empties both fields after a refused login and puts the focus back.
  void Refuse(const char* message);

  LoginCheck check_;
  QuitButton quit_;
};

}  // namespace rental
