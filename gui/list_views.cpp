/*
 * Shows combo boxes and radio groups and passes the user's picks to the controls. A pick goes
 * through UserAction to vcl::input::SelectItem; the widget's own state is not trusted as the
 * answer, and ReadValueAgain sets it from the control. ShowItems rebuilds the list and ends with
 * ReadValueAgain, because rebuilding loses the choice shown.
 */
#include "gui/list_views.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "gui/colors.h"
#include "gui/qt_text.h"
#include "platform/vcl/input.h"

namespace gui {

ComboBoxView::ComboBoxView(vcl::TComboBox& comboBox)
    : ControlView(comboBox, new QComboBox), comboBox_(comboBox), widget_(static_cast<QComboBox*>(Widget())) {
  widget_->setInsertPolicy(QComboBox::NoInsert);
  // Qt emits activated only for a choice made by the user, so setting the index from code does not
  // come back as a pick.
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
  // Clearing and refilling change the widget's current index; the blocker keeps those passing
  // states from listeners.
  const QSignalBlocker blocker(widget_);
  widget_->clear();
  for (const std::string& item : comboBox_.Items()) widget_->addItem(ToQString(item));
  ReadValueAgain();
}

void ComboBoxView::ReadValueAgain() {
  const QSignalBlocker blocker(widget_);
  // The index goes first because setCurrentIndex also overwrites the edit line. With ItemIndex -1
  // and the text "abc", it empties the line and setText then restores "abc".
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
  // An exclusive group refuses to uncheck its checked button, so an ItemIndex of -1 could not be
  // shown. The buttons' own autoExclusive is turned off below for the same reason.
  buttons_->setExclusive(false);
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
  // deleteLater keeps the old buttons alive until the event loop runs, so they are taken out of
  // the group and hidden at once; otherwise PlaceItems and ReadValueAgain would still find them.
  for (QAbstractButton* button : buttons_->buttons()) {
    buttons_->removeButton(button);
    button->hide();
    button->deleteLater();
  }
  for (int index = 0; index < radioGroup_.Items().Count(); ++index) {
    auto* button = new QRadioButton(MnemonicCaption(radioGroup_.Items()[index]), widget_);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoExclusive(false);
    // The id is the item's index, which clicks, placing and checking all use.
    buttons_->addButton(button, index);
    button->show();
  }
  PlaceItems();
  ReadValueAgain();
}

void RadioGroupView::PlaceItems() {
  const QList<QAbstractButton*> buttons = buttons_->buttons();
  if (buttons.isEmpty()) return;
  // Groups are designed tight (a row of choices in 40 pixels, two rows in
  // 60), so the cells are cut from the group's own size and never grow to
  // what the buttons would like: a larger cell would lie over its
  // neighbour's.
  const int count = static_cast<int>(buttons.size());
  const int columns = std::max(radioGroup_.Columns(), 1);
  // Rounds up: 7 items in 3 columns need 3 rows. The early return above keeps rows from being 0 in
  // the divisions below.
  const int rows = (count + columns - 1) / columns;
  const int captionHeight = widget_->fontMetrics().height();
  const int itemsHeight = std::max(widget_->height() - captionHeight - 5, 0);
  const int cellHeight = itemsHeight / rows;
  const int cellWidth = std::max((widget_->width() - 10) / columns, 0);
  // Half of the pixels left over by the division go above the first row.
  const int top = captionHeight + 1 + (itemsHeight % rows) / 2;
  for (QAbstractButton* button : buttons) {
    const int index = buttons_->id(button);
    // Items run down a column before starting the next. With 7 items in 3 columns, a group of 310
    // by 100 and a caption height of 16, cells are 100 by 26 and top is 17, so item 4 sits in
    // column 1, row 1, at 108, 43.
    button->setGeometry(8 + (index / rows) * cellWidth, top + (index % rows) * cellHeight, cellWidth, cellHeight);
  }
}

void RadioGroupView::ApplyBounds() {
  ControlView::ApplyBounds();
  PlaceItems();
}

void RadioGroupView::ApplyFont() {
  ControlView::ApplyFont();
  // The caption's height depends on the font, so the cells are cut again.
  PlaceItems();
}

void RadioGroupView::ReadValueAgain() {
  for (QAbstractButton* button : buttons_->buttons()) {
    // An ItemIndex of -1 matches no id and leaves all buttons unchecked.
    button->setChecked(buttons_->id(button) == radioGroup_.ItemIndex());
  }
}

}  // namespace gui
