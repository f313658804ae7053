#include "trade_print/f_pos_slip_sum.h"

#include "trade_print/layout_constants.h"

namespace trade_print {

TfPos_Slip_Sum::TfPos_Slip_Sum(vcl::TComponent* owner) : TCounterSlip(owner) {
  report::TQRBand* title = PageHeader;
  const vcl::TFont small = Cordia(10);
  // Under the office address, everything stands one row lower than the
  // address's first row would leave it.
  constexpr double kBelowAddress = (kOfficeAddressRows - 1) * kSlipRowHeight;
  PageHeader->SetHeight(114 + kBelowAddress);
  // The lines are not printed: the detail band has no height and no elements.
  QRBand2->SetHeight(0);
  QRBand2->SetEnabled(false);
  PageFooter->SetHeight(80);

  AddField(title, "DocumentNumber", Query1, "INV_NO", 90, 0, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  AddField(title, "DocumentDate", Query1, "INV_DATE", 90, 16, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  OfficeName = AddLabel(title, "OfficeName", "", 0, 52, kSlipWidth, Eucrosia(12, true), vcl::taCenter);
  OfficeAddress = AddLabel(title, "OfficeAddress", "", 0, 72, kSlipWidth, Eucrosia(9), vcl::taCenter);
  OfficeAddress->SetHeight(kOfficeAddressRows * kSlipRowHeight);
  OfficeAddress->SetWordWrap(true);
  const double top = 90 + kBelowAddress;
  AddShape(title, "OfficeRule", report::qrsHorLine, 0, top, kSlipWidth, 1);
  AddCaption(title, "CustomerCaption", "ลูกค้า", "Cust.", 0, top + 2, 40, Eucrosia(10, true));
  AddField(title, "CustomerName", Query1, "CUST_NAME", 42, top + 2, kSlipWidth - 42, small);
  AddShape(title, "CustomerRule", report::qrsHorLine, 0, top + 22, kSlipWidth, 1);

  Total = AddAmountRow("Total", "รวมเงิน", "Total", 4).figure;
  AddPaymentAndClosing(20);
}

void TfPos_Slip_Sum::FillSlip() { Total->SetCaption(Amount(HeaderNumber("SUM_TOTAL"))); }

}  // namespace trade_print
