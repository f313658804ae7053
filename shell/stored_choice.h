#pragma once
// Option switches as the settings windows keep them: the item index of a
// radio group or list is stored as its decimal digit text ("0", "1", ...).

#include <string>

namespace data {
class TField;
}
namespace vcl {
class TRadioGroup;
}

namespace shell {

// Selects the item whose number the column holds; a value that is not a
// number raises data::EConvertError (the loading stops there).
void SelectStoredItem(vcl::TRadioGroup& group, const data::TField& column);

// The text a choice is stored as. A choice without a selection (its stored
// value could not be loaded) raises data::EConvertError rather than be
// stored as "-1".
std::string StoredDigit(int itemIndex);
std::string StoredDigit(const vcl::TRadioGroup& group);

}  // namespace shell
