/*
 * Connects the text and combo controls to their field link: data changes refill the control, and
 * user input first asks the link for edit state, then marks the record modified.
 */
#include "platform/vcl/db_controls.h"

namespace vcl {

TDBText::TDBText(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 65, 17);
  link_.OnDataChange = [this] {
    // Without a source the caption set by code must stay, so nothing is cleared.
    if (!Bound()) return;
    const data::TField* field = Field();
    SetCaption(field != nullptr ? field->DisplayText() : std::string());
  };
}

TDBComboBox::TDBComboBox(TComponent* owner) : TComboBox(owner) {
  link_.OnDataChange = [this] { ShowField(); };
  link_.OnUpdateData = [this] { Field()->SetAsString(Text()); };
}

void TDBComboBox::UserSelect(int index) {
  if (Bound() && !link_.Edit()) return;
  TComboBox::UserSelect(index);
  if (Bound()) link_.Modified();
}

bool TDBComboBox::HandleKey(char32_t key) {
  const bool editsText = key == kKeyBackspace || key >= kKeySpace;
  // When the dataset refuses to edit, the key counts as used and the text stays unchanged.
  if (Bound() && editsText && !link_.Edit()) return true;
  const std::string before = Text();
  const bool used = TComboBox::HandleKey(key);
  if (Text() != before) link_.Modified();
  return used;
}

void TDBComboBox::ShowField() {
  if (!Bound()) return;
  const data::TField* field = Field();
  SetText(field != nullptr ? field->AsString() : std::string());
}

}  // namespace vcl
