#pragma once
// The row at the top of a rental window's line page where a line starts: the
// product code "รหัสสินค้า" (`Edit2`) with its search button (`Button22`),
// the period button "[*] เวลา" (`Button32`) and the period caption
// (`Label123`).

#include <functional>

#include "platform/vcl/buttons.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace rental {

// What the keys typed in the item code ask for: "*" the period panel, "+"
// finishing the document, "-" or "/" the edit page of the highlighted line,
// and Enter the item. A window leaves out what it does not offer; the key is
// taken all the same.
struct ItemCodeKeys {
  std::function<void()> period;
  std::function<void()> finish;
  std::function<void()> editLine;
  std::function<void()> enter;
};

// Runs what `key` asks for, the key taken (set to 0); other keys pass.
void TakeItemCodeKey(char32_t& key, const ItemCodeKeys& keys);

struct ProductEntryRow {
  // The row on `parent` with the code field's top at `top`.
  static ProductEntryRow Create(vcl::TForm& form, vcl::TWinControl* parent, int top);

  vcl::TLabel* Label2 = nullptr;
  vcl::TEdit* Edit2 = nullptr;
  vcl::TButton* Button22 = nullptr;
  vcl::TButton* Button32 = nullptr;
  vcl::TLabel* Label123 = nullptr;

  // Gives each event to the window's handler.
  template <class Window>
  void Wire(Window& window) const {
    Edit2->OnKeyPress = [&window](char32_t& key) { window.Edit2KeyPress(key); };
    Button22->OnClick = [&window] { window.Button22Click(); };
    Button32->OnClick = [&window] { window.Button32Click(); };
  }
};

}  // namespace rental
