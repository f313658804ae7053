/*
 * Builds the controls of the product entry row and turns the keys typed in its code field into
 * window actions. The row keeps plain pointers to controls built on the form, so it can be copied
 * freely.
 */
#include "rental/product_entry_row.h"

#include "platform/vcl/events.h"
#include "platform/vcl/form_builder.h"


namespace rental {

void TakeItemCodeKey(char32_t& key, const ItemCodeKeys& keys) {
  const std::function<void()>* action = nullptr;
  switch (key) {
    case U'*':
      action = &keys.period;
      break;
    case U'+':
      action = &keys.finish;
      break;
    case U'-':
    case U'/':
      action = &keys.editLine;
      break;
    case vcl::kKeyEnter:
      action = &keys.enter;
      break;
    default:
      return;
  }
  // Cleared before the action runs, so the field does not also receive the character.
  key = 0;
  // Calling an empty std::function throws, so an action left out is skipped.
  if (*action) (*action)();
}

ProductEntryRow ProductEntryRow::Create(vcl::TForm& form, vcl::TWinControl* parent, int top) {
  ProductEntryRow row;
  row.Label2 = NewLabel(form, parent, "Label2", "รหัสสินค้า", 8, top + 4, 60);
  row.Edit2 = Place<vcl::TEdit>(form, parent, "Edit2", 72, top, 140, 21);
  row.Edit2->SetMaxLength(13);
  row.Edit2->SetTabStop(true);
  row.Button22 = NewButton(form, parent, "Button22", "ค้น", 216, top - 1, 40);
  row.Button32 = NewButton(form, parent, "Button32", "[*] เวลา", 260, top - 1, 70);
  row.Label123 = NewLabel(form, parent, "Label123", "", 336, top + 4, 400);
  return row;
}

}  // namespace rental
