/*
 * Converts between a radio group's item index and the decimal text a settings column holds,
 * refusing to store a missing selection.
 */
#include "shell/stored_choice.h"

#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/lists.h"

namespace shell {

void SelectStoredItem(vcl::TRadioGroup& group, const data::TField& column) {
  // Indexes start at 0, so the text "2" selects the third item.
  group.SetItemIndex(static_cast<int>(data::TextToInteger(column.AsString())));
}

std::string StoredDigit(int itemIndex) {
  if (itemIndex < 0) throw data::EConvertError("A setting has no choice selected");
  return std::to_string(itemIndex);
}

std::string StoredDigit(const vcl::TRadioGroup& group) { return StoredDigit(group.ItemIndex()); }

}  // namespace shell
