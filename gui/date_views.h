#pragma once
// Views of the date controls. A date picked in the calendar is the user's
// pick (vcl::input::PickDate); one typed into the picker's field and left is
// the user's typed date (vcl::input::TypeDate). The field shows and takes the
// year of the Buddhist era, as the picker does.

#include <QDate>
#include <QDateEdit>

#include "gui/control_view.h"
#include "gui/thai_calendar_widget.h"
#include "platform/data/datetime.h"
#include "platform/vcl/dates.h"

namespace gui {

QDate ToQDate(data::TDateTime date);
data::TDateTime FromQDate(const QDate& date);

// A date field whose text is the picker's (vcl::BuddhistDateText): the
// desktop's date editing (sections, arrow keys, the drop-down calendar) works
// on it as on a Gregorian field, and a whole date typed over its selected
// text is taken when the field is left; a text that is no date is dropped.
class BuddhistDateEdit : public QDateEdit {
 public:
  BuddhistDateEdit();

 protected:
  QString textFromDateTime(const QDateTime& dateTime) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& position) const override;
  void fixup(QString& input) const override;

 private:
  // The same text with its year moved between the eras; a text without a
  // whole year (still being typed) stays as it is.
  static QString ShiftYear(const QString& text, int years);
  // A whole date typed over the text, day/month/year with or without
  // slashes ("1/12/2569", "01122569"), in the field's own form
  // ("01/12/2569"); any other text stays as it is.
  static QString WholeTypedDate(const QString& text);
  // A whole date in the field's form that is no day of the calendar.
  static bool NamesNoDay(const QString& whole);
  // Digits and slashes that may still become a whole date.
  static bool IsBeingTyped(const QString& text);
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

// A month calendar shows every week of its month within the size the window
// gives it: its text is made smaller until the weeks fit, down to a size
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
  vcl::TMonthCalendar& calendar_;
  ThaiCalendarWidget* widget_;
};

}  // namespace gui
