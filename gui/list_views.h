#pragma once
// Views of the choosing controls: combo boxes and radio groups. A pick in the
// widget is the user's pick (vcl::input::SelectItem); the choice shown is
// always the control's.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>

#include "gui/control_view.h"
#include "platform/vcl/lists.h"

namespace gui {

class ComboBoxView : public ControlView {
 public:
  explicit ComboBoxView(vcl::TComboBox& comboBox);
  void Sync(std::string_view property) override;

 protected:
  void ApplyColor() override;
  void ReadValueAgain() override;

 private:
  void ShowItems();

  vcl::TComboBox& comboBox_;
  QComboBox* widget_;
};

class RadioGroupView : public ControlView {
 public:
  explicit RadioGroupView(vcl::TRadioGroup& radioGroup);
  void Sync(std::string_view property) override;

 protected:
  void ReadValueAgain() override;
  void ApplyBounds() override;
  void ApplyFont() override;

 private:
  // One radio button per item, filling the columns one after the other.
  void ShowItems();
  // Gives each item an equal cell of the space below the caption: the
  // group's height is shared by the rows, its width by the columns.
  void PlaceItems();

  vcl::TRadioGroup& radioGroup_;
  QGroupBox* widget_;
  QButtonGroup* buttons_;
};

}  // namespace gui
