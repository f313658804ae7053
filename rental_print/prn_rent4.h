#pragma once
// TPrnRent4: the return voucher on long paper (Letter). A line with a return
// memo takes a second text row for it; the net amount is also printed in
// Thai words. TYPE_VAT decides the tax on the fines shown; the net sets the
// deposits against the fines alone.

#include <string>

#include "rental_print/return_voucher_layout.h"

namespace rental_print {

class TPrnRent4 : public TReturnVoucherLayout {
 public:
  explicit TPrnRent4(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent4"; }

  report::TQRLabel* AmountInWords;

 protected:
  void Fill() override;
  void BeforeLine() override;
};

}  // namespace rental_print
