#pragma once
// Views of the date controls. A date picked in the calendar (or typed into the
// picker's field and left) is the user's pick (vcl::input::PickDate).

#include <QDate>
#include <QDateEdit>

#include "gui/control_view.h"
#include "gui/thai_calendar_widget.h"
#include "platform/data/datetime.h"
#include "platform/vcl/dates.h"

namespace gui {

QDate ToQDate(data::TDateTime date);
data::TDateTime FromQDate(const QDate& date);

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
  QDateEdit* widget_;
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
