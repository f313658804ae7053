#pragma once
// TPrnEarn4s: the deposit receipt on half-letter paper with English
// captions ("Deposit Note"), the customer's tax id or passport number and
// address. The first column's heading follows the mode and Language.

#include <string>

#include "rental_print/deposit_receipt_layout.h"

namespace rental_print {

class TPrnEarn4s : public TDepositReceiptLayout {
 public:
  explicit TPrnEarn4s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnEarn4s"; }

  report::TQRLabel* CustomerAddress;

 protected:
  std::string FirstColumnCaption() const override;
  void Fill() override;
};

}  // namespace rental_print
