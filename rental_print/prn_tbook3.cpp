/*
 * Builds the booking slip from a column table, a grand total, a note and two signatures. At print
 * time the base layout asks for the statement and BookingNo to read the lines; Fill then sums the
 * same booking and sets the note and total.
 */
#include "rental_print/prn_tbook3.h"

#include "common/globals.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

TPrnTbook3::TPrnTbook3(vcl::TComponent* owner) : TOfferSlipLayout(owner, "ใบจองสินค้า", "V_DATE") {
  AddColumns({
      {"Name", "รายการ", "V_NAME", {64, 192, 250, 20}, {}, vcl::taLeftJustify, false},
      {"Qty", "จำนวน", "QTY", {314, 192, 50, 20}, {}, vcl::taCenter, false},
      {"UnitPrice", "ราคา/หน่วย", "P_PER_U", {364, 192, 90, 20}, kLineMask, vcl::taRightJustify, false},
      {"Discount", "ลด%", "M_DISPER", {454, 192, 40, 20}, {}, vcl::taCenter, true},
      {"StartDate", "วันที่เริ่มจอง", "D_BORROW", {494, 192, 90, 20}, {}, vcl::taCenter, true},
      {"EndDate", "จองถึงวันที่", "D_LIMIT", {584, 192, 90, 20}, {}, vcl::taCenter, false},
      {"Amount", "รวมเงิน", "TOTAL", {674, 192, 90, 20}, kLineMask, vcl::taRightJustify, true},
  });
  AddGrandTotal(2);
  Note = AddLabel(QRBand1, "Note", "จองแล้วห้ามคืน", {4, 32, 760, 20}, CaptionFont(12));
  blankPaperOnly_.push_back(Note);
  AddSignature(QRBand1, "CustomerSignature", "ลูกค้า", {100, 100, 180, 4});
  const auto staff = AddSignature(QRBand1, "StaffSignature", "เจ้าหน้าที่ / ผู้รับจอง", {480, 100, 180, 4});
  // AddSignature returns the line and its caption, so both parts of the staff signature are added.
  // The customer's signature is left out.
  blankPaperOnly_.insert(blankPaperOnly_.end(), staff.begin(), staff.end());
}

std::string TPrnTbook3::DocumentNumber() const { return BookingNo; }

void TPrnTbook3::Fill() {
  // The condition must name :r_bill, because SumTotals binds DocumentNumber() to that parameter.
  const TVoucherSums sums = SumTotals({" select * from tmp_book ", " Where v_bill=:r_bill "});
  // FOOT5 replaces the constructor's text, even when it is empty.
  Note->SetCaption(Setting("FOOT5"));
  FillSlip(sums.earn + sums.grandTotal, {});
}

}  // namespace rental_print
