#pragma once
// TFieldDataLink: how a data-aware control follows one field of the current
// record of its data source, and writes its own value back into it.

#include <functional>
#include <string>

#include "platform/data/data_source.h"

namespace vcl {

class TFieldDataLink : public data::TDataLink {
 public:
  // Show the field's value of the current record (or nothing without one).
  std::function<void()> OnDataChange;
  // Write the control's value into the field (before a post, on leaving the control).
  std::function<void()> OnUpdateData;

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string name);
  // The field, while the source is active and has one of that name.
  data::TField* Field() const;
  // The control now holds a value the field does not have yet.
  void Modified() { modified_ = true; }
  // Puts the dataset into edit state when the source allows it (AutoEdit)
  // and returns whether the field may now take the control's value.
  bool Edit();
  // Writes a pending value into the field now.
  void UpdateRecord();

 protected:
  void ActiveChanged() override { Show(); }
  void RecordChanged(data::TField* field) override;
  void LayoutChanged() override { Show(); }
  void UpdateData() override;

 private:
  void Show();

  std::string fieldName_;
  bool modified_ = false;
};

}  // namespace vcl
