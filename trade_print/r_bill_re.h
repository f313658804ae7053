#pragma once
// TrBillRE: the billing report of the receivables billing window (Thai
// only, Letter portrait): one row per billing note of the last Process with
// its customer and total, the month of the billing note the list stood on,
// page numbers, and the total of all.

#include <string>

#include "trade_print/billing_list_layout.h"

namespace trade_print {

class TrBillRE : public TBillingListLayout {
 public:
  explicit TrBillRE(vcl::TComponent* owner);
  std::string ClassName() const override { return "TrBillRE"; }

  // The billing-note list, the billing group it stands on and the total of all.
  void SetBillingNotes(data::TDataSet* notes, const std::string& currentGroup, double grandTotal) {
    SetBillingList(notes, currentGroup, grandTotal);
  }
};

}  // namespace trade_print
