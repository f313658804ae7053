#pragma once
// Views of the date controls. A date picked in the calendar is the user's
// pick (vcl::input::PickDate); one typed into the picker's field and left is
// the user's typed date (vcl::input::TypeDate). The field shows and takes the
// year of the Buddhist era, as the picker does.

#include <QDate>
#include <QDateEdit>

#include <optional>

#include "gui/control_view.h"
#include "gui/date_typing.h"
#include "gui/thai_calendar_widget.h"
#include "platform/data/datetime.h"
#include "platform/vcl/dates.h"

namespace gui {

QDate ToQDate(data::TDateTime date);
data::TDateTime FromQDate(const QDate& date);

// A date field whose text is the picker's (vcl::BuddhistDateText): the date
// of the Buddhist era itself. The clerk's typing goes through DateTyping,
// from the section where the cursor is or over the whole date when more than
// one section is selected (Ctrl+A, a double click, Home then Shift+End, a
// drag); arrow keys and the drop-down calendar step and pick the date. A
// text that is no date when the field is left gives way to the field's date.
class BuddhistDateEdit : public QDateEdit {
 public:
  BuddhistDateEdit();
  // What is being typed ends: a day or month typed as one digit is that
  // day or month, a whole date becomes the field's date, and any other text
  // gives way to the field's date.
  void FinishTyping();

 protected:
  QString textFromDateTime(const QDateTime& dateTime) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& position) const override;
  void fixup(QString& input) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The typing that goes on from what the field shows: the same one while
  // the field shows what the last key left, else a new one from the cursor.
  DateTyping& Typing();
  bool TypingGoesOn() const;
  void Show(const DateTyping& typing);
  // The text typed over the whole field from its start (finished: in the
  // field's form); nullopt when a character of it cannot belong to a date.
  static std::optional<QString> RetypedWhole(const QString& text, bool finished);

  std::optional<DateTyping> typing_;
  QString typedText_;
  int typedSelectionStart_ = 0;
  int typedSelectionLength_ = 0;
};

class DatePickerView : public ControlView {
 public:
  explicit DatePickerView(vcl::TDateTimePicker& picker);
  void Sync(std::string_view property) override;
  // The field's own editing keys stay with it.
  bool LeavesKeyToWidget(const QKeyEvent& event) const override;
  void CommitPendingInput() override;

 protected:
  void ApplyColor() override;
  void ReadValueAgain() override;

 private:
  void Pick(const QDate& date);

  vcl::TDateTimePicker& picker_;
  BuddhistDateEdit* widget_;
};

// A month calendar: the day the clerk selects, by a click, the arrow keys or
// the month arrows, is the calendar's date at once; typed digits do nothing.
// It shows every week of its month within the size the window gives it: its text is made smaller until the weeks fit, down to a size
// that still reads; below that the calendar grows instead.
class MonthCalendarView : public ControlView {
 public:
  explicit MonthCalendarView(vcl::TMonthCalendar& calendar);
  void Sync(std::string_view property) override;
  bool LeavesKeyToWidget(const QKeyEvent& event) const override;
  void CommitPendingInput() override;

 protected:
  void ReadValueAgain() override;
  void ApplyBounds() override;

 private:
  void Pick(const QDate& date);

  vcl::TMonthCalendar& calendar_;
  ThaiCalendarWidget* widget_;
  // The day the last selection picked, which the click that made it leaves be.
  QDate pickedBySelection_;
};

}  // namespace gui
