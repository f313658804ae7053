#pragma once
// TfPos_Slip_Detail: the itemised counter slip. The title band carries the
// logo, the number as stored, the date and the time of printing, the office
// name, address and tax id, the customer and the column headings; one row
// per line (quantity, name, amount); the summary the header's total, its
// discount (series digit 1) or its VAT (any other series), the document
// total, and the cash and change when the sale recorded them.

#include "trade_print/counter_slip.h"

namespace trade_print {

class TfPos_Slip_Detail : public TCounterSlip {
 public:
  explicit TfPos_Slip_Detail(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPos_Slip_Detail"; }

  report::TQRLabel* OfficeTaxId = nullptr;
  report::TQRLabel* Total = nullptr;
  report::TQRLabel* SecondAmountCaption = nullptr;
  report::TQRLabel* SecondAmount = nullptr;
  report::TQRLabel* GrandTotal = nullptr;

 protected:
  void FillSlip() override;
};

}  // namespace trade_print
