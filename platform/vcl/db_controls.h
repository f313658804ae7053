#pragma once
// Controls bound to one field of a data source's current record: TDBEdit,
// TDBMemo and TDBComboBox show the field's value and write what the user
// enters back into it (the dataset enters edit state at the first key when the
// source's AutoEdit allows it, and the value is written when the focus leaves
// the control or the record is posted); TDBText only shows it.
//
// Without a data source these are plain controls whose text code sets (the
// unbound use most windows make of them). With a source that is disabled or a
// dataset that is closed they show nothing.

#include <string>

#include "platform/data/data_source.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/field_link.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

namespace vcl {

// The binding the four controls share.
class TDataAware {
 public:
  data::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
  data::TField* Field() const { return link_.Field(); }

 protected:
  TDataAware() = default;
  ~TDataAware() = default;
  bool Bound() const { return link_.DataSource() != nullptr; }
  TFieldDataLink link_;
};

// An edit or memo bound to a field.
template <class Edit>
class TDBEditControl : public Edit, public TDataAware {
 public:
  explicit TDBEditControl(TComponent* owner) : Edit(owner) {
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { Field()->SetAsString(Edit::Text()); };
  }

 protected:
  // The text shown for the field while the record is not being edited.
  virtual std::string BrowseText(const data::TField& field) const = 0;

  bool HandleKey(char32_t key) override {
    const bool editsText = key == kKeyBackspace || key >= kKeySpace;
    if (Bound() && editsText && !Edit::ReadOnly() && !link_.Edit()) return true;
    const std::string before = Edit::Text();
    const bool used = Edit::HandleKey(key);
    if (Edit::Text() != before) link_.Modified();
    return used;
  }
  void FocusLeaving() override { link_.UpdateRecord(); }

 private:
  void ShowField() {
    if (!Bound()) return;
    const data::TField* field = Field();
    if (field == nullptr) {
      Edit::SetText({});
    } else {
      Edit::SetText(link_.Editing() ? field->AsString() : BrowseText(*field));
    }
  }
};

class TDBEdit : public TDBEditControl<TCustomEdit> {
 public:
  explicit TDBEdit(TComponent* owner) : TDBEditControl(owner) { SetBounds(0, 0, 121, 21); }
  std::string ClassName() const override { return "TDBEdit"; }

 protected:
  std::string BrowseText(const data::TField& field) const override { return field.DisplayText(); }
};

class TDBMemo : public TDBEditControl<TMemo> {
 public:
  using TDBEditControl::TDBEditControl;
  std::string ClassName() const override { return "TDBMemo"; }

 protected:
  std::string BrowseText(const data::TField& field) const override { return field.AsString(); }
};

class TDBText : public TControl, public TDataAware {
 public:
  explicit TDBText(TComponent* owner);
  std::string ClassName() const override { return "TDBText"; }

  using TControl::Caption;
};

class TDBComboBox : public TComboBox, public TDataAware {
 public:
  explicit TDBComboBox(TComponent* owner);
  std::string ClassName() const override { return "TDBComboBox"; }

  void UserSelect(int index) override;

 protected:
  bool HandleKey(char32_t key) override;
  void FocusLeaving() override { link_.UpdateRecord(); }

 private:
  void ShowField();
};

}  // namespace vcl
