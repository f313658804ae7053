#pragma once
// TReceipt: the receipt of the receivables billing window: the office with
// its tax id, the customer and address, the documents paid with their
// amounts, the total in figures and words, boxes to fill in by hand for the
// means of payment, and the collector's and manager's signatures.

#include <string>
#include <vector>

#include "trade_print/billing_layout.h"

namespace trade_print {

class TReceipt : public TBillingLayout {
 public:
  explicit TReceipt(vcl::TComponent* owner);
  std::string ClassName() const override { return "TReceipt"; }

  report::TQRLabel* OfficeTaxId;
  report::TQRLabel* CustomerAddress;
  report::TQRLabel* ChequeNote;

 protected:
  void ApplyCaptions(bool english) override;

 private:
  struct Caption {
    report::TQRLabel* label;
    const char* thai;
    const char* english;
  };
  std::vector<Caption> captions_;
};

}  // namespace trade_print
