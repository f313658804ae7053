/*
 * Parses fields in the order given, straight into the caller's variables, up to the first failure.
 */
#include "rental/number_fields.h"

#include <string>

#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"

namespace rental {

bool ReadNumberFields(std::initializer_list<NumberField> fields, const char* message, FocusOnError focus) {
  for (const NumberField& field : fields) {
    // Values of fields before the failing one are already stored when false is returned.
    if (!data::TryTextToFloat(text::Trim(field.edit->Text()), *field.value)) {
      vcl::ShowMessage(message);
      if (focus == FocusOnError::Field) field.edit->SetFocus();
      return false;
    }
  }
  return true;
}

}  // namespace rental
