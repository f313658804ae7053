/*
 * Builds the panel for the next line's units, dates and price mode, and reads the choices back
 * from the controls, which hold the state themselves. Create leaves the dates and the count unset,
 * so Reset has to run before the panel shows its starting values. DayCount and Refusal both look
 * at the calendars, not at the count displayed, which changes only when it is written again.
 */
#include "rental/period_panel.h"

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"
#include "rental/rental_form_parts.h"

namespace rental {

PeriodPanel PeriodPanel::Create(vcl::TForm& form, vcl::TWinControl* parent) {
  PeriodPanel panel;
  panel.Panel19 = Place<vcl::TPanel>(form, parent, "Panel19", 228, 0, 520, 260);
  panel.Label16 = NewLabel(form, panel.Panel19, "Label16", "จำนวนหน่วยที่ เช่า / ยืม", 8, 12, 130);
  panel.Edit8 = Place<vcl::TEdit>(form, panel.Panel19, "Edit8", 140, 8, 60, 21);
  panel.Edit8->SetTabStop(true);
  panel.Label24 = NewLabel(form, panel.Panel19, "Label24", "วันที่เริ่มต้น", 8, 40, 120);
  panel.MonthCalendar1 = Place<vcl::TMonthCalendar>(form, panel.Panel19, "MonthCalendar1", 8, 56, 240, 150);
  panel.Label25 = NewLabel(form, panel.Panel19, "Label25", "วันที่สิ้นสุด", 264, 40, 120);
  panel.MonthCalendar2 = Place<vcl::TMonthCalendar>(form, panel.Panel19, "MonthCalendar2", 264, 56, 240, 150);
  panel.Label26 = NewLabel(form, panel.Panel19, "Label26", "กำหนดราคาเช่า / ยืม แบบ", 8, 218, 130);
  panel.ComboBox1 = Place<vcl::TComboBox>(form, panel.Panel19, "ComboBox1", 140, 214, 100, 21);
  // A pick-only list: if typing were allowed, a text matching no item would leave Basis with index
  // -1.
  panel.ComboBox1->SetStyle(vcl::csDropDownList);
  // The order of these items carries meaning, as Basis passes the chosen index to PriceBasisAt.
  panel.ComboBox1->Items().Assign(kPriceModeItems);
  panel.ComboBox1->SetItemIndex(0);
  panel.ComboBox1->SetTabStop(true);
  panel.Label28 = NewLabel(form, panel.Panel19, "Label28", "รวมเช่า / วัน", 264, 218, 80);
  panel.Edit58 = Place<vcl::TEdit>(form, panel.Panel19, "Edit58", 346, 214, 60, 21);
  // The count is derived from the calendars, so the user cannot type one that disagrees with them.
  panel.Edit58->SetReadOnly(true);
  panel.Button39 = NewButton(form, panel.Panel19, "Button39", "กลับ", 412, 212, 92);
  panel.Panel19->Hide();
  return panel;
}

int PeriodPanel::DayCount() const { return DaysBetween(MonthCalendar1->Date(), MonthCalendar2->Date()); }

std::string PeriodPanel::Refusal() const { return PeriodRefusal(MonthCalendar1->Date(), MonthCalendar2->Date()); }

std::string PeriodPanel::Summary() const {
  return "จำนวน : " + Edit8->Text() + "  ตั้งแต่ " + DateToThaiText(MonthCalendar1->Date()) + " - " +
         DateToThaiText(MonthCalendar2->Date());
}

void PeriodPanel::Reset(bool endTomorrow) const {
  Edit8->SetText("1");
  MonthCalendar1->SetDate(Today());
  MonthCalendar2->SetDate(endTomorrow ? Today() + 1 : Today());
  // Counted after both calendars are set, or it would belong to the previous dates: 1 when the end
  // is tomorrow, 0 when it is today.
  Edit58->SetText(std::to_string(DayCount()));
  ComboBox1->SetItemIndex(0);
}

// Blanks are trimmed first, so " 2 " reads as 2.
bool PeriodPanel::Units(double& units) const { return data::TryTextToFloat(text::Trim(Edit8->Text()), units); }

PriceBasis PeriodPanel::Basis() const { return PriceBasisAt(ComboBox1->ItemIndex()); }

}  // namespace rental
