#pragma once
// TPrnEarn1: the deposit receipt on half-letter paper (215.9 x 139.7 mm):
// number, date, customer, one row per line with its rent amount and deposit,
// and the total deposit. English number and date captions with Language "1".

#include <string>

#include "rental_print/deposit_receipt_layout.h"

namespace rental_print {

class TPrnEarn1 : public TDepositReceiptLayout {
 public:
  explicit TPrnEarn1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnEarn1"; }

  report::TQRLabel* NumberCaption;
  report::TQRLabel* DateCaption;

 protected:
  void Fill() override;
};

}  // namespace rental_print
