#pragma once
// TrBillRE: the billing report of the receivables billing window (Thai
// only, Letter portrait): one row per billing note of the last Process with
// its customer and total, the month of the billing note the list stood on,
// page numbers, and the total of all.

#include <string>

#include "platform/data/dataset.h"
#include "platform/report/band.h"
#include "platform/report/computed_text.h"
#include "platform/report/quick_rep.h"
#include "platform/report/text_elements.h"

namespace trade_print {

class TrBillRE : public report::TQuickRep {
 public:
  explicit TrBillRE(vcl::TComponent* owner);
  std::string ClassName() const override { return "TrBillRE"; }

  // The billing-note list, the billing group it stands on and the total of all.
  void SetBillingNotes(data::TDataSet* notes, const std::string& currentGroup, double grandTotal);

  report::TQRLabel* Title;
  report::TQRLabel* MonthLine;
  report::TQRLabel* GrandTotal;

 private:
  report::TQRLabel* AddLabel(report::TQRBand* band, const char* name, std::string caption, double left, double top,
                             double width, vcl::TAlignment alignment = vcl::taLeftJustify);

  std::string currentGroup_;
  double grandTotal_ = 0;
};

// The Thai name of a month "01" to "12"; any other text is December's.
std::string ThaiMonthName(const std::string& month);

}  // namespace trade_print
