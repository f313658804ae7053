#pragma once
// TprnBill2: the billing note of the receivables billing window: the office,
// the customer, the documents handed over for payment with their numbers
// written "####-#-######", the total in figures and words, and the places
// for the pay date and the two signatures.

#include <array>
#include <string>

#include "trade_print/billing_layout.h"

namespace trade_print {

class TprnBill2 : public TBillingLayout {
 public:
  explicit TprnBill2(vcl::TComponent* owner);
  std::string ClassName() const override { return "TprnBill2"; }

  report::TQRLabel* LineNumberMasked;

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
