#pragma once
// Choosing a date: TDateTimePicker (a field with a drop-down calendar) and
// TMonthCalendar (a calendar shown on the form). Dates are whole days of the
// dataset model's TDateTime; setting one by code fires nothing.
//
// The user's pick sets the date and fires, for a picker, OnCloseUp (the
// calendar closes), for a calendar, OnClick.
//
// A picker's field shows and takes its date as day/month/year of the
// Buddhist era ("01/12/2569"), as every document, grid and calendar of the
// system shows dates; the value stays a date.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/datetime.h"
#include "platform/vcl/control.h"

namespace vcl {

using data::TDateTime;

// Buddhist-era year = Gregorian year + kBuddhistEraOffset.
inline constexpr int kBuddhistEraOffset = 543;

// "dd/mm/yyyy" with the year of the Buddhist era.
std::string BuddhistDateText(TDateTime date);
// The date of such a text; nullopt when the text is not a date of that form
// ("31/02/2569", "1/2/2569").
std::optional<TDateTime> ReadBuddhistDateText(std::string_view text);

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* owner);
  std::string ClassName() const override { return "TDateTimePicker"; }

  TDateTime Date() const { return date_; }
  // The time of day is dropped.
  void SetDate(TDateTime date);
  // What the field shows (BuddhistDateText).
  std::string Text() const { return BuddhistDateText(date_); }

  void UserPick(TDateTime date);
  // A date typed into the field and left: a date of the Buddhist era is
  // taken as a pick; any other text changes nothing and returns false.
  bool UserType(std::string_view text);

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
