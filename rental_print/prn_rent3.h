#pragma once
// TPrnRent3: the rent voucher on long paper (279.4 mm, on the printer's own
// paper). Each item shows its name with its lot, and under it ATTRIB2 on a
// second line when there is one. The footer carries the remarks of all lines
// run together, the reference of the current line, the footer sentence foot1
// and the signatures of the renter and the staff.

#include <string>

#include "rental_print/long_rent_voucher.h"

namespace rental_print {

class TPrnRent3 : public TLongRentVoucher {
 public:
  explicit TPrnRent3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent3"; }

  report::TQRLabel* ItemText;
  report::TQRLabel* RemarkText;
  report::TQRLabel* RemarkLine;
  report::TQRLabel* FooterSentence;

 protected:
  void Fill() override;
  void BeforeLine() override;
  void BeforeFooter() override;
};

}  // namespace rental_print
