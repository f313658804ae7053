#pragma once
// TPrnEarn3: the deposit receipt on Letter paper, with the customer's
// address and the rent amount and deposit of each line.

#include <string>

#include "rental_print/deposit_receipt_layout.h"

namespace rental_print {

class TPrnEarn3 : public TDepositReceiptLayout {
 public:
  explicit TPrnEarn3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnEarn3"; }

  report::TQRLabel* CustomerAddress;

 protected:
  void Fill() override;
};

}  // namespace rental_print
