/*
 * Builds the page on which one rental line is corrected and moves values between its controls and
 * a RentalLine. A window calls Create once, ShowLine to fill the controls, and later reads the
 * entries back with ReadLineTexts for the texts and period and ReadFigures for the numbers.
 * SetEditedFigures then puts the numbers into the line and has its amounts worked out. The page
 * itself writes nothing to the database and leaves most button handlers to the window that hosts
 * it. Controls a window did not ask for stay null, so code that uses them has to test first.
 */
#include "rental/line_edit_page.h"

#include <algorithm>
#include <string>

#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_form_parts.h"
#include "common/thai_date.h"

namespace rental {

// Returns the page by value as a set of pointers to controls placed on the form. That is why the
// other methods can be const although they change what the controls show.
LineEditPage LineEditPage::Create(vcl::TForm& form, vcl::TTabSheet* page, bool withRemarkAndPayment) {
  LineEditPage p;
  p.Panel4 = Place<vcl::TPanel>(form, page, "Panel4", 8, 8, 990, 510);
  p.Label34 = NewLabel(form, p.Panel4, "Label34", "แก้ไขรายการเช่า - ยืม", 8, 8, 300);
  p.Edit3 = NewField(form, p.Panel4, "Edit3", "รหัสรายการ", 8, 32, true, 160);
  p.Edit4 = NewField(form, p.Panel4, "Edit4", "ชื่อรายการ", 8, 58, false, 290);
  p.Edit56 = NewField(form, p.Panel4, "Edit56", "Lot NO / SN", 8, 84, true, 160);
  p.Edit55 = NewField(form, p.Panel4, "Edit55", "อ้างถึง", 8, 110, false, 160);
  p.Edit55->SetMaxLength(20);
  p.Edit5 = NewField(form, p.Panel4, "Edit5", "จำนวนที่เช่า / ยืม", 8, 136, false, 80);
  NewLabel(form, p.Panel4, "", "วันที่เช่า / ยืม", 8, 165, 110);
  p.Edit7 = Place<vcl::TDateTimePicker>(form, p.Panel4, "Edit7", 123, 162, 120, 21);
  NewLabel(form, p.Panel4, "", "วันครบกำหนด", 8, 191, 110);
  p.Edit9 = Place<vcl::TDateTimePicker>(form, p.Panel4, "Edit9", 123, 188, 120, 21);
  NewLabel(form, p.Panel4, "", "กำหนดระยะเวลาเช่า / ยืม แบบ", 8, 217, 152);
  p.ComboBox2 = Place<vcl::TComboBox>(form, p.Panel4, "ComboBox2", 165, 214, 100, 21);
  // The list allows no free text, and the order of its items is a rule: index 0 is the daily price
  // and index 1 the monthly one, as ShowLine sets it and the recompute handler reads it.
  p.ComboBox2->SetStyle(vcl::csDropDownList);
  p.ComboBox2->Items().Assign(kPriceModeItems);
  p.Edit57 = NewField(form, p.Panel4, "Edit57", "จำนวนระยะเวลา", 8, 240, true, 80);
  p.Edit10 = NewField(form, p.Panel4, "Edit10", "เงินประกัน", 8, 266, false, 100);
  p.Edit11 = NewField(form, p.Panel4, "Edit11", "ราคาต่อหน่วย", 8, 292, false, 100);
  p.Edit59 = NewField(form, p.Panel4, "Edit59", "ส่วนลด %", 8, 318, false, 80);
  p.RentCaption = NewLabel(form, p.Panel4, "", "ค่าเช่า", 8, 347, 110);
  p.Label50 = NewLabel(form, p.Panel4, "Label50", "", 123, 347, 120);
  p.DepositCaption = NewLabel(form, p.Panel4, "", "เงินประกัน", 8, 367, 110);
  p.Label117 = NewLabel(form, p.Panel4, "Label117", "", 123, 367, 120);

  p.Label51 = NewLabel(form, p.Panel4, "Label51", "วันที่คืน", 420, 35, 110);
  p.Edit12 = Place<vcl::TEdit>(form, p.Panel4, "Edit12", 535, 32, 100, 21);
  p.Edit12->SetTabStop(true);
  p.Label52 = NewLabel(form, p.Panel4, "Label52", "จำนวนปรับ", 420, 61, 110);
  p.Edit62 = Place<vcl::TEdit>(form, p.Panel4, "Edit62", 535, 58, 100, 21);
  p.Edit62->SetReadOnly(true);
  // This label and the baht label further down have no member of their own; they are kept only
  // through returnFields.
  vcl::TLabel* lateDaysUnit = NewLabel(form, p.Panel4, "", "หน่วย", 640, 61, 40);
  p.Label53 = NewLabel(form, p.Panel4, "Label53", "ค่าปรับหน่วยละ", 420, 87, 110);
  p.Edit13 = Place<vcl::TEdit>(form, p.Panel4, "Edit13", 535, 84, 100, 21);
  p.Edit13->SetTabStop(true);
  p.Label54 = NewLabel(form, p.Panel4, "Label54", "ค่าปรับ", 420, 113, 110);
  p.Edit14 = Place<vcl::TEdit>(form, p.Panel4, "Edit14", 535, 110, 100, 21);
  p.Edit14->SetTabStop(true);
  vcl::TLabel* fineUnit = NewLabel(form, p.Panel4, "", "บาท", 640, 113, 40);
  p.Label55 = NewLabel(form, p.Panel4, "Label55", "สถานะการเช่า", 420, 139, 110);
  p.Edit15 = Place<vcl::TEdit>(form, p.Panel4, "Edit15", 535, 136, 100, 21);
  p.Edit15->SetHint("[ 1 เช่า   2 คืนปกติ   3 คืนเกินกำหนด ]");
  p.Edit15->SetTabStop(true);
  // ShowReturnFields works through this list alone. A control added to the return block must be
  // added here too, or it would stay visible when the block is hidden.
  p.returnFields = {p.Label51, p.Edit12, p.Label52, p.Edit62, lateDaysUnit, p.Label53, p.Edit13,
                    p.Label54, p.Edit14, fineUnit, p.Label55, p.Edit15};
  // When these two controls are left out, ShowLine relies on their pointers being null.
  if (withRemarkAndPayment) {
    p.RadioGroup7 = Place<vcl::TRadioGroup>(form, p.Panel4, "RadioGroup7", 420, 170, 250, 40);
    p.RadioGroup7->SetCaption(" การรับเงิน ");
    p.RadioGroup7->SetColumns(2);
    // The order is tied to ShowLine, which selects index 1 for a paid line and 0 otherwise.
    p.RadioGroup7->Items().Assign({"ยังไม่รับเงิน", "รับเงินแล้ว"});
    p.edit_remark = NewField(form, p.Panel4, "edit_remark", "หมายเหตุ", 420, 220, false, 300);
  }
  p.Button37 = NewButton(form, p.Panel4, "Button37", "ประมวลผล", 250, 290, 90);
  p.Button35 = NewButton(form, p.Panel4, "Button35", "เงินเพิ่ม / เปลี่ยนราคา", 250, 316, 140);
  p.Panel5 = Place<vcl::TPanel>(form, p.Panel4, "Panel5", 420, 460, 250, 40);
  p.Button5 = NewButton(form, p.Panel5, "Button5", "บัน&ทึก", 8, 8, 110);
  p.Button3 = NewButton(form, p.Panel5, "Button3", "&ยกเลิก", 128, 8, 110);

  // The panel lies over part of the return block, from 324 to 564 across and 61 to 151 down, so it
  // starts hidden and is shown on request.
  p.Panel11 = Place<vcl::TPanel>(form, p.Panel4, "Panel11", 324, 61, 240, 90);
  p.Label127 = NewLabel(form, p.Panel11, "Label127", "หักภาษี", 8, 12, 60);
  p.Edit60 = Place<vcl::TEdit>(form, p.Panel11, "Edit60", 70, 8, 60, 21);
  // The starting rate is 5 percent. At that rate Button40Click turns a price of 95 into 95 * 100 /
  // (100 - 5) = 100.
  p.Edit60->SetText("5");
  p.Edit60->SetTabStop(true);
  p.Button40 = NewButton(form, p.Panel11, "Button40", "ประมวลผล ", 8, 50, 100);
  p.Button43 = NewButton(form, p.Panel11, "Button43", "ประมวลผล ", 120, 50, 100);
  p.Panel11->Hide();

  // Enter moves through the page; from the reference the window decides.
  MoveOnEnter(p.Edit3, p.Edit4);
  MoveOnEnter(p.Edit4, p.Edit5);
  MoveOnEnter(p.Edit56, p.Edit5);
  MoveOnEnter(p.Edit5, p.Edit7);
  MoveOnEnter(p.Edit57, p.Edit7);
  MoveOnEnter(p.Edit10, p.Edit11);
  // Enter in the price field keeps the focus there, so the save button is not reached from it by
  // accident.
  MoveOnEnter(p.Edit11, p.Edit11);
  MoveOnEnter(p.Edit13, p.Edit14);
  MoveOnEnter(p.Edit14, p.Edit15);
  MoveOnEnter(p.Edit15, p.Button5);
  MoveOnEnter(p.Edit12, p.Button5);
  // From the discount Enter goes straight to the save button, as it does from the return date and
  // the status.
  MoveOnEnter(p.Edit59, p.Button5);
  return p;
}

void LineEditPage::ShowReturnFields(bool visible) const {
  for (vcl::TControl* control : returnFields) control->SetVisible(visible);
}

// Puts a stored line on the page. The amounts shown are the stored ones until the window
// recomputes them.
void LineEditPage::ShowLine(const RentalLine& line) const {
  // EARN is the deposit of the whole line, so 300 for 3 units shows as 100 each. A line with
  // quantity 0 shows 0 instead of dividing by zero.
  const double depositPerUnit = line.QTY != 0 ? line.EARN / line.QTY : 0;
  Edit3->SetText(line.V_CODE);
  Edit4->SetText(line.V_NAME);
  Edit56->SetText(line.ATTRIB);
  Edit55->SetText(line.ATTRIB2);
  Edit5->SetText(data::FloatToText(line.QTY));
  // Dates are stored as Thai text and are converted only after the check; a text that fails it
  // leaves the picker at the date it had.
  if (IsValidThaiDate(line.D_BORROW)) Edit7->SetDate(ThaiTextToDate(line.D_BORROW));
  if (IsValidThaiDate(line.D_LIMIT)) Edit9->SetDate(ThaiTextToDate(line.D_LIMIT));
  Edit12->SetText(line.D_RETURN);
  // Any stored period that does not read as daily is shown as monthly.
  ComboBox2->SetItemIndex(PriceBasisOf(line.R_PERIOD) == PriceBasis::Daily ? 0 : 1);
  Edit57->SetText(data::FloatToText(line.RENT_D));
  Edit11->SetText(data::FloatToText(line.P_PER_U));
  Edit10->SetText(data::FloatToText(depositPerUnit));
  Edit59->SetText(data::FloatToText(line.M_DISPER));
  Edit13->SetText(data::FloatToText(line.FINE_C));
  Edit14->SetText(data::FloatToText(line.FINE_BATH));
  Edit15->SetText(line.F_END);
  if (RadioGroup7 != nullptr) RadioGroup7->SetItemIndex(line.F_OK_FLAG == kPaid ? 1 : 0);
  if (edit_remark != nullptr) edit_remark->SetText(line.RENT_MEMO);
  Label50->SetCaption(text::FormatFloat(kAmountMask, line.TOTAL));
  Label117->SetCaption(text::FormatFloat(kAmountMask, depositPerUnit * line.QTY));
}

// Copies the period and the texts into line. The period is checked first, so a refusal leaves the
// codes, names and price kind of the line unchanged.
bool LineEditPage::ReadLineTexts(RentalLine& line) const {
  if (const std::string refusal = SetLinePeriod(line, Edit7->Date(), Edit9->Date()); !refusal.empty()) {
    vcl::ShowMessage(refusal);
    // The focus goes to the due date, so the period can be corrected at once.
    Edit9->SetFocus();
    return false;
  }
  // The day count field follows the line's period, so it is refreshed even if the dates were
  // changed without a recompute.
  Edit57->SetText(data::FloatToText(line.RENT_D));
  line.V_CODE = Edit3->Text();
  line.V_NAME = Edit4->Text();
  line.ATTRIB = Edit56->Text();
  line.ATTRIB2 = Edit55->Text();
  line.R_PERIOD = StoredPeriod(PriceBasisAt(ComboBox2->ItemIndex()));
  return true;
}

// Price, rent and deposit come as separate arguments and not from figures, so a caller can pass
// values it has adjusted. Those with the same meaning inside figures are not used here.
void LineEditPage::SetEditedFigures(RentalLine& line, const EditedFigures& figures, double unitPrice, double rent,
                                    double depositPerUnit, VatRegime vat) const {
  line.QTY = figures.quantity;
  line.P_PER_U = unitPrice;
  line.M_DISPER = figures.discount;
  // This must follow the quantity, price and discount above, because the amounts are set on the
  // line from what it already holds.
  SetLineAmounts(line, rent, StoredPrice::AfterDiscount, vat);
  // Stored for the whole line again, the reverse of the division in ShowLine: 100 each for 3 units
  // becomes 300.
  line.EARN = depositPerUnit * figures.quantity;
  line.FINE_C = figures.fineRate;
  line.FINE_BATH = figures.fine;
  line.STK_RET = figures.status;
}

// Reads the fine and status fields too, even while they are hidden. A window that does not use the
// return block can read just its own fields, as Tinsert_rent::ReadEditedLine does. On false the
// figures must not be used.
bool LineEditPage::ReadFigures(EditedFigures& figures) const {
  return ReadNumberFields({{Edit5, &figures.quantity},
                           {Edit11, &figures.unitPrice},
                           {Edit59, &figures.discount},
                           {Edit10, &figures.depositPerUnit},
                           {Edit13, &figures.fineRate},
                           {Edit14, &figures.fine},
                           {Edit15, &figures.status}},
                          kValueFailedMessage);
}

}  // namespace rental
