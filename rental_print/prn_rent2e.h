#pragma once
// TPrnRent2e: the return voucher on short paper with English captions and
// the return time. Its first column always shows the product code; VAT
// registration (HAVE_VAT) puts 7 % tax on the fines and into the net.

#include <string>

#include "rental_print/return_voucher_layout.h"

namespace rental_print {

class TPrnRent2e : public TReturnVoucherLayout {
 public:
  explicit TPrnRent2e(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent2e"; }

 protected:
  SlipColumn ColumnMode() const override { return SlipColumn::ProductCode; }
  std::string FirstColumnCaption() const override { return "Code"; }
  void Fill() override;
};

}  // namespace rental_print
