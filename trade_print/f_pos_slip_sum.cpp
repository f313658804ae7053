#include "trade_print/f_pos_slip_sum.h"

namespace trade_print {

TfPos_Slip_Sum::TfPos_Slip_Sum(vcl::TComponent* owner) : TCounterSlip(owner) {
  report::TQRBand* title = PageHeader;
  const vcl::TFont small = Cordia(10);
  PageHeader->SetHeight(114);
  // The lines are not printed: the detail band has no height and no elements.
  QRBand2->SetHeight(0);
  QRBand2->SetEnabled(false);
  PageFooter->SetHeight(80);

  AddField(title, "DocumentNumber", Query1, "INV_NO", 90, 0, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  AddField(title, "DocumentDate", Query1, "INV_DATE", 90, 16, kSlipWidth - 90, small, {}, vcl::taRightJustify);
  OfficeName = AddLabel(title, "OfficeName", "", 0, 52, kSlipWidth, Eucrosia(12, true), vcl::taCenter);
  OfficeAddress = AddLabel(title, "OfficeAddress", "", 0, 72, kSlipWidth, Eucrosia(9), vcl::taCenter);
  OfficeAddress->SetWordWrap(true);
  OfficeAddress->SetAutoStretch(true);
  AddShape(title, "OfficeRule", report::qrsHorLine, 0, 90, kSlipWidth, 1);
  AddCaption(title, "CustomerCaption", "ลูกค้า", "Cust.", 0, 92, 40, Eucrosia(10, true));
  AddField(title, "CustomerName", Query1, "CUST_NAME", 42, 92, kSlipWidth - 42, small);
  AddShape(title, "CustomerRule", report::qrsHorLine, 0, 112, kSlipWidth, 1);

  Total = AddAmountRow("Total", "รวมเงิน", "Total", 4).figure;
  AddPaymentAndClosing(20);
}

void TfPos_Slip_Sum::FillSlip() { Total->SetCaption(Amount(HeaderNumber("SUM_TOTAL"))); }

}  // namespace trade_print
