/*
 * Carries one field's value between the dataset and a control through two callbacks. modified_
 * marks a control value still to be written: Show has the control refreshed and drops the mark,
 * UpdateData has the value written and drops it.
 */
#include "platform/vcl/field_link.h"

namespace vcl {

void TFieldDataLink::SetFieldName(std::string name) {
  if (name == fieldName_) return;
  fieldName_ = std::move(name);
  Show();
}

data::TField* TFieldDataLink::Field() const {
  if (!Active() || fieldName_.empty()) return nullptr;
  return DataSet()->FindField(fieldName_);
}

bool TFieldDataLink::Edit() {
  data::TField* field = Field();
  if (field == nullptr || field->ReadOnly() || !DataSet()->CanModify()) return false;
  if (!Editing() && DataSource()->AutoEdit()) DataSet()->Edit();
  return Editing();
}

void TFieldDataLink::UpdateRecord() {
  if (modified_ && Editing()) UpdateData();
}

void TFieldDataLink::RecordChanged(data::TField* field) {
  if (field == nullptr || field == Field()) Show();
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  if (Field() != nullptr && OnUpdateData) OnUpdateData();
  // Not reached when the handler throws, so the value stays pending.
  modified_ = false;
}

void TFieldDataLink::Show() {
  if (OnDataChange) OnDataChange();
  modified_ = false;
}

}  // namespace vcl
