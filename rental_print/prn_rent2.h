#pragma once
// TPrnRent2: the return voucher on short paper (custom 215.9 x 139.7 mm,
// designed margins). VAT registration (HAVE_VAT) hides the deposits, which
// then give their room to the due and return dates; a registered office with
// prices that include VAT (TYPE_VAT "1") charges the fines with 7 % tax and
// does not set the deposits against them.

#include <string>

#include "rental_print/return_voucher_layout.h"

namespace rental_print {

class TPrnRent2 : public TReturnVoucherLayout {
 public:
  explicit TPrnRent2(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent2"; }

  report::TQRLabel* DueDateHeading;
  report::TQRLabel* ReturnDateHeading;
  report::TQRDBText* LineDueDate;
  report::TQRDBText* LineReturnDate;

 protected:
  void Fill() override;
};

}  // namespace rental_print
