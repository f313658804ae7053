#pragma once
// Tinput_none: the sales window's dialog for an item that has no product
// record. The user types its name, quantity, unit, unit price and discount;
// however the dialog is closed, it hands them to the sales window's entry
// fields under the product code "I", ready to be confirmed there. It checks
// nothing: the sales window's OK button checks the numbers.

#include "platform/vcl/buttons.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

class Tinput_none : public vcl::TForm {
 public:
  explicit Tinput_none(vcl::TComponent* owner);

  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;  // name
  vcl::TLabel* Label2;
  vcl::TEdit* Edit2;  // quantity
  vcl::TLabel* Label3;
  vcl::TEdit* Edit3;  // unit
  vcl::TLabel* Label4;
  vcl::TEdit* Edit4;  // unit price
  vcl::TLabel* Label5;
  vcl::TEdit* Edit5;  // discount percent
  vcl::TButton* Button1;

 private:
  void Button1Click();
  void FormClose(vcl::TCloseAction& action);
  // Hands the typed item to the open sales window.
  void HandOver();
};
