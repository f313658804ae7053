#pragma once
// The period panel of the rental windows (`Panel19`): the units of the next
// line, its start and end dates on two calendars, the price mode and the day
// count "รวมเช่า / วัน". The windows wire its events to their own handlers;
// what the panel computes - the day count, the summary line, the values it
// shows again after each line - is the same in all of them.

#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "rental/rental_line.h"

namespace rental {

struct PeriodPanel {
  // Builds the panel on `parent` (top 0, left 228), hidden.
  static PeriodPanel Create(vcl::TForm& form, vcl::TWinControl* parent);

  // Whole days from the start to the end date, rounded.
  int DayCount() const;
  // PeriodRefusal of the calendars' dates.
  std::string Refusal() const;
  // "จำนวน : " + units + "  ตั้งแต่ " + start + " - " + end.
  std::string Summary() const;
  // One unit, daily prices; the calendars start today and end tomorrow, or
  // today, and the day count is theirs.
  void Reset(bool endTomorrow) const;
  // The units typed in the panel; false when they are not a number.
  bool Units(double& units) const;
  // The price basis chosen.
  PriceBasis Basis() const;

  vcl::TPanel* Panel19 = nullptr;
  vcl::TLabel* Label16 = nullptr;
  vcl::TEdit* Edit8 = nullptr;
  vcl::TLabel* Label24 = nullptr;
  vcl::TMonthCalendar* MonthCalendar1 = nullptr;
  vcl::TLabel* Label25 = nullptr;
  vcl::TMonthCalendar* MonthCalendar2 = nullptr;
  vcl::TLabel* Label26 = nullptr;
  vcl::TComboBox* ComboBox1 = nullptr;
  vcl::TLabel* Label28 = nullptr;
  vcl::TEdit* Edit58 = nullptr;
  vcl::TButton* Button39 = nullptr;
};

}  // namespace rental
