/*
 * Builds the quotation slip and fills its block of totals. The constructor creates the labels and
 * sorts them into groups that are shown or hidden together. Fill sums the lines of QuotationNo,
 * writes the captions and passes the grand total with one visibility rule per group to FillSlip.
 * The captions are written whether or not their group ends up visible.
 */
#include "rental_print/prn_trent3.h"

#include "common/globals.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

constexpr char kTotalMask[] = "###,###,##0.00";

}  // namespace

TPrnTrent3::TPrnTrent3(vcl::TComponent* owner) : TOfferSlipLayout(owner, "ใบเสนอราคาเช่าสินค้า", "D_BORROW") {
  AddColumns({
      {"Name", "รายการ", "V_NAME", {64, 192, 220, 20}, {}, vcl::taLeftJustify, false},
      {"Qty", "จำนวน", "QTY", {284, 192, 50, 20}, {}, vcl::taCenter, false},
      {"UnitPrice", "ราคา/หน่วย", "P_PER_U", {334, 192, 80, 20}, kLineMask, vcl::taRightJustify, false},
      {"Discount", "ลด%", "M_DISPER", {414, 192, 40, 20}, {}, vcl::taCenter, true},
      {"Deposit", "ประกัน", "EARN", {454, 192, 80, 20}, kLineMask, vcl::taRightJustify, false},
      {"RentDate", "วันเช่า", "D_BORROW", {534, 192, 75, 20}, {}, vcl::taCenter, true},
      {"DueDate", "ครบกำหนด", "D_LIMIT", {609, 192, 75, 20}, {}, vcl::taCenter, false},
      {"Amount", "จำนวนเงิน", "TOTAL", {684, 192, 80, 20}, kLineMask, vcl::taRightJustify, true},
  });

  const vcl::TFont caption = CaptionFont(12);
  const vcl::TFont amount = DataFont(12);
  frame_ = {AddShape(QRBand1, "RentValueFrame", report::qrsRectangle, {420, 2, 348, 24})};
  rentValue_ = {AddLabel(QRBand1, "RentValueCaption", "รวมมูลค่าเช่าสินค้า", {424, 6, 150, 20}, caption)};
  RentValue = AddLabel(QRBand1, "RentValue", "", {580, 6, 184, 20}, amount, vcl::taRightJustify);
  rentValue_.push_back(RentValue);
  netCaption_ = {AddLabel(QRBand1, "NetCaption", "ราคาสุทธิ", {424, 6, 150, 20}, caption)};
  VatCaption = AddLabel(QRBand1, "VatCaption", "", {424, 28, 100, 20}, caption);
  VatTotal = AddLabel(QRBand1, "VatTotal", "", {580, 28, 184, 20}, amount, vcl::taRightJustify);
  vat_ = {VatCaption, VatTotal};
  // Kept out of vat_ because it has a visibility rule of its own in Fill.
  VatRate = AddLabel(QRBand1, "VatRate", "", {524, 28, 50, 20}, amount, vcl::taRightJustify);
  AddLabel(QRBand1, "RentWithVatCaption", "ค่าเช่าทั้งสิ้น", {424, 50, 150, 20}, caption);
  RentWithVat = AddLabel(QRBand1, "RentWithVat", "", {580, 50, 184, 20}, amount, vcl::taRightJustify);
  depositCaption_ = {AddLabel(QRBand1, "DepositCaption", "เงินประกัน", {424, 72, 150, 20}, caption)};
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {580, 72, 184, 20}, amount, vcl::taRightJustify);
  AddGrandTotal(98);
  Note = AddLabel(QRBand1, "Note", "", {4, 128, 760, 20}, caption);
  blankPaperOnly_.push_back(Note);
  AddSignature(QRBand1, "CustomerSignature", "ลูกค้า", {100, 190, 180, 4});
  const auto staff = AddSignature(QRBand1, "StaffSignature", "เจ้าหน้าที่ / ผู้เสนอราคา", {480, 190, 180, 4});
  blankPaperOnly_.insert(blankPaperOnly_.end(), staff.begin(), staff.end());
}

std::string TPrnTrent3::DocumentNumber() const { return QuotationNo; }

void TPrnTrent3::Fill() {
  const TVoucherSums sums = SumTotals({" select * from tmp_rent ", " Where v_bill=:r_bill "});
  // Just the exact text "1" counts as VAT; any other value, or no office record, gives the texts
  // without VAT.
  const bool withVat = Office("HAVE_VAT") == "1";
  RentValue->SetCaption(AmountText(kTotalMask, sums.total));
  VatCaption->SetCaption(withVat ? "ภาษี  [ VAT ]" : "");
  // The rate of the last line; without VAT only the sign is left on the form.
  std::string lastRate;
  // This walk moves Query1, the query the report prints from, so the First() below is needed to
  // put it back on the first line. With rates 7 and 10 in that order the caption becomes "10%";
  // with no lines the rate stays empty.
  for (Query1->First(); !Query1->Eof(); Query1->Next()) lastRate = Line("TAX_RATE");
  Query1->First();
  VatRate->SetCaption(withVat ? lastRate + "%" : "%");
  VatTotal->SetCaption(AmountText(kTotalMask, sums.tax));
  RentWithVat->SetCaption(AmountText(kTotalMask, sums.grandTotal));
  DepositTotal->SetCaption(AmountText(kTotalMask, sums.earn));
  Note->SetCaption(Setting("FOOT4"));
  // The letters follow the order ApplyVisibility reads: blank paper with VAT, blank paper without,
  // the other paper with VAT, the other paper without. "Y-YY" therefore hides the rate just on
  // blank paper without VAT. The amount is deposits plus rent with VAT: 500 in deposits, 1000 rent
  // and 70 VAT give 1570.
  FillSlip(sums.earn + sums.grandTotal, {{"YY--", frame_},
                                         {"Y-Y-", rentValue_},
                                         {"--Y-", netCaption_},
                                         {"Y-Y-", vat_},
                                         {"Y-YY", {VatRate}},
                                         {"YY--", depositCaption_},
                                         {"YY-Y", {DepositTotal}}});
}

}  // namespace rental_print
