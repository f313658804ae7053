#pragma once
// The header of the rental windows (`Panel2`): the customer code with its
// search button, name and address, the list modes, the buttons to close,
// leave the customer, finish and open the print list, and the big total
// with the window's picture; how a window takes the header over, and how the
// header turns to the customer whose code is typed.

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ado_query.h"

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "rental/rent_new_messages.h"
#include "rental/customer_queries.h"
#include "rental/rental_records.h"

namespace rental {

struct WindowHeader {
  // Builds the header on `parent`, with the list modes `modes` (the first
  // selected) and the finish button's caption.
  static WindowHeader Create(vcl::TForm& form, vcl::TWinControl* parent, const std::vector<std::string>& modes,
                             const std::string& finishCaption);

  vcl::TPanel* Panel2 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  vcl::TButton* Button21 = nullptr;
  vcl::TEdit* Edit6 = nullptr;
  vcl::TMemo* Memo1 = nullptr;
  vcl::TRadioGroup* RadioGroup1 = nullptr;
  vcl::TPanel* Panel12 = nullptr;
  vcl::TButton* Button11 = nullptr;
  vcl::TButton* Button15 = nullptr;
  vcl::TButton* Button12 = nullptr;
  vcl::TButton* Button13 = nullptr;
  vcl::TImage* Image3 = nullptr;
  vcl::TLabel* Label23 = nullptr;

  // Gives each event to the window's handler, and makes Button11 the
  // window's close button. A window without a finishing step or a print
  // list has no handler for Button12 or Button13 and hides them.
  template <class Window>
  void Wire(Window& window) const;
};

// The customer chosen in the header.
struct ChosenCustomer {
  std::string code;
  std::string name;
};

// Reads the customer whose code the window's Edit1 holds through `customer`
// (left open on the row). Found: the code can no longer be changed, the
// product entry (Edit2, Button22) opens, the modes are locked and Button15
// can leave the customer. Not found: tells the user, keeps the product entry
// shut, lets the user close the window (and open the print list), and puts
// the focus back on the code.
template <class Window>
std::optional<ChosenCustomer> LoadHeaderCustomer(Window& window, ado::TADOQuery& customer) {
  OpenCustomer(customer, window.Edit1->Text());
  if (customer.IsEmpty()) {
    vcl::ShowMessage(kCustomerNotFoundMessage);
    window.Edit2->SetEnabled(false);
    window.Button11->SetEnabled(true);
    if constexpr (requires { window.Button13; }) window.Button13->SetEnabled(true);
    window.Edit1->SetFocus();
    return std::nullopt;
  }
  window.Edit1->SetReadOnly(true);
  window.Button21->SetEnabled(false);
  window.Edit2->SetEnabled(true);
  window.Edit2->SetReadOnly(false);
  window.Button22->SetEnabled(true);
  window.RadioGroup1->SetEnabled(false);
  window.Button15->SetEnabled(true);
  return ChosenCustomer{FieldText(customer, "cust_no"), FieldText(customer, "cust_name")};
}

template <class Window>
void WindowHeader::Wire(Window& window) const {
  Edit1->OnKeyPress = [&window](char32_t& key) { window.Edit1KeyPress(key); };
  Button21->OnClick = [&window] { window.Button21Click(); };
  RadioGroup1->OnClick = [&window] { window.RadioGroup1Click(); };
  Button11->OnClick = [&window] { window.Button11Click(); };
  Button15->OnClick = [&window] { window.Button15Click(); };
  if constexpr (requires { window.Button12Click(); }) Button12->OnClick = [&window] { window.Button12Click(); };
  if constexpr (requires { window.Button13Click(); }) Button13->OnClick = [&window] { window.Button13Click(); };
  // While a customer is loaded "ปิดหน้านี้" is disabled: the voucher is
  // finished (Button12) or the customer left (Button15) first.
  window.SetCloseButtons(Button11, nullptr, {Button12, Button15});
}

}  // namespace rental
