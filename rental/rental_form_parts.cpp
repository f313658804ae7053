/*
 * Lays out the grid columns and the totals row that the rental windows have in common. The column
 * functions append to a grid in display order, giving for each column the field name, the heading
 * and the width. A totals row is created once for a form and then refreshed through ShowSums,
 * which formats figures the caller has already added up.
 */
#include "rental/rental_form_parts.h"

#include "platform/vcl/form_builder.h"
#include "platform/vcl/types.h"
#include "rental/rental_line.h"
#include "platform/text/format_mask.h"
#include "rental/rent_new_messages.h"

namespace rental {

void AddRentalLineColumns(vcl::TDBGrid& grid, const std::string& statusHeading, bool withPaidFlag) {
  grid.AddColumn("V_BILL", "ใบสำคัญ", 90);
  grid.AddColumn("V_CODE", "รหัสรายการ", 90);
  grid.AddColumn("V_NAME", "ชื่อรายการ", 160);
  grid.AddColumn("ATTRIB", "LOT / SN", 70);
  grid.AddColumn("ATTRIB2", "อ้างถึง", 70);
  grid.AddColumn("QTY", "จำนวน", 45);
  grid.AddColumn("P_PER_U", "ราคา/หน่วย", 60);
  grid.AddColumn("M_DISPER", "ลด %", 35);
  // Shows the calculated field, not a stored column, so the grid's list has to declare it and fill
  // it for each record.
  grid.AddColumn(std::string(kPeriodMarkField), "#ราคา", 35);
  grid.AddColumn("D_BORROW", "วันเช่า / ยืม", 70);
  grid.AddColumn("D_LIMIT", "วันครบ", 70);
  grid.AddColumn("D_RETURN", "วันคืน", 70);
  grid.AddColumn("EARN", "เงินประกัน", 60);
  grid.AddColumn("TOTAL", "ค่าเช่า", 60);
  grid.AddColumn("F_END", statusHeading, 15);
  // The optional column comes last, so leaving it out does not shift the others.
  if (withPaidFlag) grid.AddColumn("F_OK", "P", 15);
}

void AddReturnedLineColumns(vcl::TDBGrid& grid) {
  grid.AddColumn("V_CODE", "รหัสรายการ", 90);
  grid.AddColumn("V_NAME", "ชื่อรายการ", 160);
  grid.AddColumn("ATTRIB", "Lot No. / SN", 70);
  grid.AddColumn("QTY", "จำนวน", 45);
  grid.AddColumn("V_BILL", "ใบเช่า", 90);
  grid.AddColumn("R_BILL", "ใบคืน", 90);
  grid.AddColumn("D_BORROW", "วันที่ยืม", 70);
  grid.AddColumn("D_RETURN", "วันที่คืน", 70);
  grid.AddColumn("FINE_R", "ปรับ/หน่วย", 65);
  grid.AddColumn("FINE_C", "ปรับ หน่วยละ", 75);
  grid.AddColumn("FINE_BATH", "รวมค่าปรับ", 60);
  grid.AddColumn("F_END", "#", 15);
  grid.AddColumn("F_OK", "P", 15);
}

TotalsRow TotalsRow::Create(vcl::TForm& form, vcl::TWinControl* parent) {
  TotalsRow t;
  // All labels share the top 462, and each value starts 2 to the right of where its caption ends:
  // 8 + 40 = 48, so ledit7 starts at 50.
  t.Label7 = vcl::NewLabel(form, parent, "Label7", "จำนวน", 8, 462, 40);
  t.ledit7 = vcl::NewLabel(form, parent, "ledit7", "", 50, 462, 60);
  t.Label4 = vcl::NewLabel(form, parent, "Label4", "รวมเงิน", 120, 462, 50);
  t.ledit3 = vcl::NewLabel(form, parent, "ledit3", "", 172, 462, 90);
  t.Label5 = vcl::NewLabel(form, parent, "Label5", "ภาษี", 270, 462, 30);
  t.ledit4 = vcl::NewLabel(form, parent, "ledit4", "", 302, 462, 80);
  t.Label20 = vcl::NewLabel(form, parent, "Label20", "เงินประกัน", 390, 462, 60);
  t.Label21 = vcl::NewLabel(form, parent, "Label21", "", 452, 462, 90);
  t.Label6 = vcl::NewLabel(form, parent, "Label6", "รวมทั้งสิ้น", 550, 462, 60);
  t.ledit5 = vcl::NewLabel(form, parent, "ledit5", "", 612, 462, 100);
  // Label21 belongs with the values in spite of its name: it shows the deposits.
  for (vcl::TLabel* amount : {t.ledit7, t.ledit3, t.ledit4, t.Label21, t.ledit5})
    amount->SetAlignment(vcl::taRightJustify);
  return t;
}

// Needs a row made by Create, since the label pointers of a default TotalsRow are null. The units
// are a whole count and take no mask.
void TotalsRow::ShowSums(double amounts, double vat, double deposits, double grandTotal, std::int64_t units) const {
  ledit3->SetCaption(text::FormatFloat(kTotalMask, amounts));
  ledit4->SetCaption(text::FormatFloat(kTotalMask, vat));
  Label21->SetCaption(text::FormatFloat(kDepositMask, deposits));
  ledit5->SetCaption(text::FormatFloat(kTotalMask, grandTotal));
  ledit7->SetCaption(std::to_string(units));
}

}  // namespace rental
