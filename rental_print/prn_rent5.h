#pragma once
// TPrnRent5: the receipt of return of the customer layout set Ferol (Letter):
// always titled "ใบรับคืน", with the member code, the renter's and the
// lessor's signatures and the terms of the pump rental. TYPE_VAT decides the
// tax on the fines shown; the net sets the deposits against the fines alone.

#include <string>

#include "rental_print/return_voucher_layout.h"

namespace rental_print {

class TPrnRent5 : public TReturnVoucherLayout {
 public:
  explicit TPrnRent5(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent5"; }

 protected:
  void Fill() override;
};

}  // namespace rental_print
