#include "gui/list_views.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "gui/colors.h"
#include "gui/qt_text.h"
#include "platform/vcl/input.h"

namespace gui {

ComboBoxView::ComboBoxView(vcl::TComboBox& comboBox)
    : ControlView(comboBox, new QComboBox), comboBox_(comboBox), widget_(static_cast<QComboBox*>(Widget())) {
  widget_->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(widget_, &QComboBox::activated, Context(), [this](int index) {
    UserAction([&comboBox = comboBox_, index] { vcl::input::SelectItem(comboBox, index); });
  });
}

void ComboBoxView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Style)) {
    const QSignalBlocker blocker(widget_);
    widget_->setEditable(comboBox_.Style() == vcl::csDropDown);
  }
  if (Concerns(property, vcl::prop::Items)) ShowItems();
  if (Concerns(property, vcl::prop::ItemIndex) || Concerns(property, vcl::prop::Text) ||
      Concerns(property, vcl::prop::Selection)) {
    ReadValueAgain();
  }
}

void ComboBoxView::ShowItems() {
  const QSignalBlocker blocker(widget_);
  widget_->clear();
  for (const std::string& item : comboBox_.Items()) widget_->addItem(ToQString(item));
  ReadValueAgain();
}

void ComboBoxView::ReadValueAgain() {
  const QSignalBlocker blocker(widget_);
  widget_->setCurrentIndex(comboBox_.ItemIndex());
  if (QLineEdit* line = widget_->lineEdit()) {
    line->setText(ToQString(comboBox_.Text()));
    if (comboBox_.AllSelected()) {
      line->selectAll();
    } else {
      line->end(false);
    }
  }
}

void ComboBoxView::ApplyColor() { SetPaletteColor(*widget_, QPalette::Base, ToQColor(comboBox_.Color())); }

RadioGroupView::RadioGroupView(vcl::TRadioGroup& radioGroup)
    : ControlView(radioGroup, new QGroupBox),
      radioGroup_(radioGroup),
      widget_(static_cast<QGroupBox*>(Widget())),
      buttons_(new QButtonGroup(widget_)) {
  buttons_->setExclusive(false);
  // Groups are designed tight (one row of choices in 40 pixels).
  auto* grid = new QGridLayout(widget_);
  grid->setContentsMargins(6, widget_->fontMetrics().height(), 6, 0);
  grid->setSpacing(0);
  QObject::connect(buttons_, &QButtonGroup::idClicked, Context(), [this](int index) {
    UserAction([&radioGroup = radioGroup_, index] { vcl::input::SelectItem(radioGroup, index); });
  });
}

void RadioGroupView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) widget_->setTitle(PlainCaption(radioGroup_.Caption()));
  if (Concerns(property, vcl::prop::Items) || Concerns(property, vcl::prop::Columns)) ShowItems();
  if (Concerns(property, vcl::prop::ItemIndex)) ReadValueAgain();
}

void RadioGroupView::ShowItems() {
  for (QAbstractButton* button : buttons_->buttons()) {
    buttons_->removeButton(button);
    button->hide();
    button->deleteLater();
  }
  auto* grid = static_cast<QGridLayout*>(widget_->layout());
  const int count = radioGroup_.Items().Count();
  const int columns = std::max(radioGroup_.Columns(), 1);
  const int rows = std::max((count + columns - 1) / columns, 1);
  for (int index = 0; index < count; ++index) {
    auto* button = new QRadioButton(MnemonicCaption(radioGroup_.Items()[index]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoExclusive(false);
    buttons_->addButton(button, index);
    grid->addWidget(button, index % rows, index / rows);
  }
  ReadValueAgain();
}

void RadioGroupView::ReadValueAgain() {
  for (QAbstractButton* button : buttons_->buttons()) {
    button->setChecked(buttons_->id(button) == radioGroup_.ItemIndex());
  }
}

}  // namespace gui
