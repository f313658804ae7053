#pragma once
// TPrnContractFerol: the water-pump rental contract of the Ferol layout set.
// The general contract with the model ("รุ่น") before the goods, an opening
// sentence of its own, the customer's fax in the address, no deposit caption
// for a VAT-registered office, and the fixed conditions of pump rental in
// place of the lines for conditions written by hand.

#include <string>

#include "rental_print/prn_contract3.h"

namespace rental_print {

class TPrnContractFerol : public TPrnContract3 {
 public:
  explicit TPrnContractFerol(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnContractFerol"; }

 protected:
  std::string OpeningSentence() const override;
  void FillContract() override;
};

}  // namespace rental_print
