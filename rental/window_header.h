#pragma once
// The header of the rental windows (`Panel2`): the customer code with its
// search button, name and address, the list modes, the buttons to close,
// leave the customer, finish and open the print list, and the big total
// with the window's picture. The windows wire the events themselves.

#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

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
};

}  // namespace rental
