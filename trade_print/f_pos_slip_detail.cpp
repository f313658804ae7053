/*
 * Lays out an itemised counter slip and fills in its figures. The constructor places every element
 * once: some are bound to a field of Query1 (the header) or Query2 (the lines), while the labels
 * kept as members start empty or with a provisional caption. FillSlip then gives those labels
 * their text for the current document. The summary figures are read from the stored header and are
 * not added up from the printed lines.
 */
#include "trade_print/f_pos_slip_detail.h"

#include <cctype>

#include "common/document_vat.h"
#include "platform/report/computed_text.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

TfPos_Slip_Detail::TfPos_Slip_Detail(vcl::TComponent* owner) : TCounterSlip(owner) {
  report::TQRBand* title = PageHeader;
  const vcl::TFont small = Cordia(10);
  // Under the office address, everything stands one row lower than the
  // address's first row would leave it.
  constexpr double kBelowAddress = (kOfficeAddressRows - 1) * kSlipRowHeight;
  // The heading row starts at 88 + 40 = 128 below the shift, which leaves it 20 of the 148. Both
  // move by kBelowAddress, so a change to the address rows keeps them in step.
  PageHeader->SetHeight(148 + kBelowAddress);
  QRBand2->SetHeight(kSlipRowHeight);
  PageFooter->SetHeight(128);

  AddField(title, "DocumentNumber", Query1, "INV_NO", 90, 0, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  AddField(title, "DocumentDate", Query1, "INV_DATE", 90, 16, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  auto* time = Create<report::TQRSysData>(title, "PrintTime");
  time->SetBounds(90, 32, kSlipWidth - 90, 18);
  time->SetData(report::qrsTime);
  time->SetFont(small);
  time->SetAlignment(vcl::taRightJustify);
  OfficeName = AddLabel(title, "OfficeName", "", 0, 52, kSlipWidth, Eucrosia(12, true), vcl::taCenter);
  OfficeAddress = AddLabel(title, "OfficeAddress", "", 0, 72, kSlipWidth, Eucrosia(9), vcl::taCenter);
  OfficeAddress->SetHeight(kOfficeAddressRows * kSlipRowHeight);
  OfficeAddress->SetWordWrap(true);
  const double top = 88 + kBelowAddress;
  OfficeTaxId = AddLabel(title, "OfficeTaxId", "", 0, top, kSlipWidth, Eucrosia(9), vcl::taCenter);
  AddShape(title, "OfficeRule", report::qrsHorLine, 0, top + 18, kSlipWidth, 1);
  AddCaption(title, "CustomerCaption", "ลูกค้า", "Cust.", 0, top + 20, 40, Eucrosia(10, true));
  AddField(title, "CustomerName", Query1, "CUST_NAME", 42, top + 20, kSlipWidth - 42, small);
  AddShape(title, "CustomerRule", report::qrsHorLine, 0, top + 38, kSlipWidth, 1);
  vcl::TFont heading = Eucrosia(10, true);
  heading.underline = true;
  AddCaption(title, "QtyHeading", "จำนวน", "Qty", 0, top + 40, 40, heading);
  AddCaption(title, "NameHeading", "รายการ", "Descript", 42, top + 40, 100, heading);
  AddCaption(title, "AmountHeading", "จำนวนเงิน", "Amount", 142, top + 40, 70, heading, vcl::taRightJustify);

  // The three columns repeat the left edges and widths of the headings above (0, 42 and 142), so
  // change them together.
  AddField(QRBand2, "LineQty", Query2, "PRO_QTY", 0, 0, 40, small);
  AddField(QRBand2, "LineName", Query2, "PRO_NAME", 42, 0, 100, small);
  AddField(QRBand2, "LineAmount", Query2, "PRICE", 142, 0, 70, small, kLineAmountMask, vcl::taRightJustify);

  AddShape(PageFooter, "SummaryRule", report::qrsHorLine, 0, 0, kSlipWidth, 1);
  Total = AddAmountRow("Total", "รวมเงิน", "Total", 4).figure;
  // Both parts of this row are kept because FillSlip decides whether it shows discount or VAT; the
  // caption given here is replaced there.
  const TAmountRow second = AddAmountRow("SecondAmount", "ส่วนลด", "Discount", 4 + kSlipRowHeight);
  SecondAmountCaption = second.caption;
  SecondAmount = second.figure;
  GrandTotal = AddAmountRow("GrandTotal", "เป็นเงิน", "Grand Total", 4 + 2 * kSlipRowHeight).figure;
  AddPaymentAndClosing(4 + 3 * kSlipRowHeight);
}

void TfPos_Slip_Detail::FillSlip() {
  // The series digit of the number is the document's kind: a sale without
  // VAT prints its discount on the second line, any other its VAT.
  const std::string number = Header("INV_NO");
  // The length test guards the read of number[4], and the cast keeps isdigit defined for bytes
  // above 127. A number that is too short or has no digit in fifth place is treated as carrying
  // VAT.
  const bool seriesDigit = number.size() >= 5 && std::isdigit(static_cast<unsigned char>(number[4]));
  const bool withoutVat = seriesDigit && !DocumentKindCarriesVat(number[4] - '0');
  if (withoutVat) {
    SecondAmountCaption->SetCaption(English() ? "Discount" : "ส่วนลด");
    SecondAmount->SetCaption(Amount(HeaderNumber("DISCOUNT")));
  } else {
    SecondAmountCaption->SetCaption(English() ? "Tax" : "ภาษี");
    SecondAmount->SetCaption(Amount(HeaderNumber("TAX")));
  }
  const std::string taxId = Office("OF_TAXID");
  // Without a tax id the whole label is blank, so no prefix prints alone.
  OfficeTaxId->SetCaption(taxId.empty() ? std::string()
                                        : (English() ? "Tax Id.  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  Total->SetCaption(Amount(HeaderNumber("TOTAL")));
  GrandTotal->SetCaption(Amount(HeaderNumber("SUM_TOTAL")));
}

}  // namespace trade_print
