/*
 * Turns whole-day dates into day/month/year text of the Buddhist era and back, and runs the two
 * date controls on top of that. Both controls start on today's date and keep it without a time of
 * day. Text typed into the picker goes through the strict reader first and then takes the same
 * path as a pick, which stores the date before it fires the event, so a handler already reads the
 * new value.
 */
#include "platform/vcl/dates.h"

#include <cstdio>
#include <ctime>

#include "platform/vcl/events.h"

namespace vcl {

TDateTime Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, hence the two corrections.
  return data::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string BuddhistDateText(TDateTime date) {
  int year = 0;
  int month = 0;
  int day = 0;
  data::DecodeDate(date, year, month, day);
  // Room for any three numbers, though a date's day, month and year take 10.
  char text[3 * 11 + 3];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year + kBuddhistEraOffset);
  return text;
}

std::optional<TDateTime> ReadBuddhistDateText(std::string_view text) {
  // The length and both slashes are checked first, so the fixed offsets read below stay inside the
  // text; "1/2/2569" fails here with 8 characters.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  const auto number = [text](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const std::optional<int> day = number(0, 2);
  const std::optional<int> month = number(3, 2);
  const std::optional<int> year = number(6, 4);
  if (!day || !month || !year) return std::nullopt;
  TDateTime date = 0;
  // "01/12/2569" becomes 1 December 2026 (2569 - 543), while "31/02/2569" has the right form but
  // is refused here because that day does not exist.
  if (!data::TryEncodeDate(*year - kBuddhistEraOffset, *month, *day, date)) return std::nullopt;
  return date;
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), date_(Today()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 186, 21);
}

void TDateTimePicker::SetDate(TDateTime date) { Update(date_, data::DateOf(date), prop::Date); }

void TDateTimePicker::UserPick(TDateTime date) {
  SetDate(date);
  // Fires even when the picked date equals the one held, since closing the calendar is the event.
  Fire(OnCloseUp);
}

bool TDateTimePicker::UserType(std::string_view text) {
  const std::optional<TDateTime> date = ReadBuddhistDateText(text);
  if (!date) {
    Changed(prop::Date);  // the field shows the date it keeps again
    return false;
  }
  UserPick(*date);
  return true;
}

TMonthCalendar::TMonthCalendar(TComponent* owner) : TWinControl(owner), date_(Today()) {
  SetTabStop(true);
  SetBounds(0, 0, 191, 154);
}

void TMonthCalendar::SetDate(TDateTime date) {
  // Shown again even when it is the date held: the month the clerk turned to
  // gives way to the date's own.
  if (!Update(date_, data::DateOf(date), prop::Date)) Changed(prop::Date);
}

void TMonthCalendar::UserPick(TDateTime date) {
  SetDate(date);
  Click();
}

}  // namespace vcl
