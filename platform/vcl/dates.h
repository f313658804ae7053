#pragma once
// Choosing a date: TDateTimePicker (a field with a drop-down calendar) and
// TMonthCalendar (a calendar shown on the form). Dates are whole days of the
// dataset model's TDateTime; setting one by code fires nothing.
//
// The user's pick sets the date and fires, for a picker, OnCloseUp (the
// calendar closes), for a calendar, OnClick.

#include <functional>

#include "platform/data/datetime.h"
#include "platform/vcl/control.h"

namespace vcl {

using data::TDateTime;

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* owner);
  std::string ClassName() const override { return "TDateTimePicker"; }

  TDateTime Date() const { return date_; }
  // The time of day is dropped.
  void SetDate(TDateTime date);

  void UserPick(TDateTime date);

  std::function<void()> OnCloseUp;

 private:
  TDateTime date_;
};

class TMonthCalendar : public TWinControl {
 public:
  explicit TMonthCalendar(TComponent* owner);
  std::string ClassName() const override { return "TMonthCalendar"; }

  TDateTime Date() const { return date_; }
  void SetDate(TDateTime date);

  void UserPick(TDateTime date);

 private:
  TDateTime date_;
};

// Today, as a whole day.
TDateTime Today();

}  // namespace vcl
