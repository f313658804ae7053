#include "platform/vcl/dates.h"

#include <ctime>

#include "platform/vcl/events.h"

namespace vcl {

TDateTime Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return data::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), date_(Today()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 186, 21);
}

void TDateTimePicker::SetDate(TDateTime date) { Update(date_, data::DateOf(date), prop::Date); }

void TDateTimePicker::UserPick(TDateTime date) {
  SetDate(date);
  Fire(OnCloseUp);
}

TMonthCalendar::TMonthCalendar(TComponent* owner) : TWinControl(owner), date_(Today()) {
  SetTabStop(true);
  SetBounds(0, 0, 191, 154);
}

void TMonthCalendar::SetDate(TDateTime date) { Update(date_, data::DateOf(date), prop::Date); }

void TMonthCalendar::UserPick(TDateTime date) {
  SetDate(date);
  Click();
}

}  // namespace vcl
