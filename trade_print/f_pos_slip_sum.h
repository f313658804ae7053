#pragma once
// TfPos_Slip_Sum: the counter slip of the totals only. A header with the
// logo, the number as stored, the date, the office name and address and the
// customer; a summary with the header's document total, and the cash and
// change when the sale recorded them. No lines are printed.

#include "trade_print/counter_slip.h"

namespace trade_print {

class TfPos_Slip_Sum : public TCounterSlip {
 public:
  explicit TfPos_Slip_Sum(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPos_Slip_Sum"; }

  report::TQRLabel* Total = nullptr;

 protected:
  void FillSlip() override;
};

}  // namespace trade_print
