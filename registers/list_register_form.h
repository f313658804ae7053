#pragma once
// ListRegisterForm: the register design of the brands and the rental types,
// on top of the register design (ref_register_form.h): one tool bar across
// a 470-point window - add, edit, delete, refresh, cancel, save, close and
// the navigator, at the same places - whose buttons run the member's
// handlers. The members differ only in how three buttons read and in the add
// button's hint.

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_navigator.h"
#include "registers/ref_register_form.h"

namespace registers {

class ListRegisterForm : public RefRegisterForm {
 public:
  // The tool bar.
  vcl::TPanel* Panel1;
  vcl::TSpeedButton* SpeedButton1;   // add
  vcl::TSpeedButton* SpeedButton3;   // edit
  vcl::TSpeedButton* SpeedButton4;   // delete
  vcl::TSpeedButton* SpeedButton11;  // refresh
  vcl::TSpeedButton* SpeedButton6;   // cancel
  vcl::TButton* Button8;             // save
  vcl::TSpeedButton* SpeedButton2;   // close
  vcl::TDBNavigator* DBNavigator1;

  virtual void SpeedButton1Click() = 0;
  virtual void SpeedButton3Click() = 0;
  virtual void SpeedButton4Click() = 0;
  virtual void SpeedButton11Click() = 0;
  virtual void SpeedButton6Click() = 0;
  virtual void Button8Click() = 0;
  virtual void SpeedButton2Click() = 0;

 protected:
  explicit ListRegisterForm(vcl::TComponent* owner) : RefRegisterForm(owner) {}

  // How the member's tool bar reads where the two differ.
  struct ToolbarTexts {
    const char* deleteCaption;
    const char* saveCaption;
    const char* closeCaption;
    const char* addHint = nullptr;  // none when null
  };
  // Builds the tool bar and wires its buttons to the handlers.
  void CreateToolbar(const ToolbarTexts& texts);
};

}  // namespace registers
