#pragma once
// TPrnRentUln: the rent voucher of the customer layout set Uln on Letter
// paper: the long-paper header with the contract the equipment list belongs
// to (ATTRIB2 of the current line), and a footer with the delivery choice,
// the acknowledgements and the receiver's and the deliverer's signature
// blocks. It keeps its designed margins.

#include <string>

#include "rental_print/long_rent_voucher.h"

namespace rental_print {

class TPrnRentUln : public TLongRentVoucher {
 public:
  explicit TPrnRentUln(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRentUln"; }

 protected:
  void Fill() override;
};

}  // namespace rental_print
