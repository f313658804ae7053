#pragma once
// TPrnContractUln: the formwork rental contract of the Uln layout set. The
// lessor's own paragraph and the lessee's (name, address, card, the person
// acting for the customer), the clauses of the contract with the purpose and
// the place of use of the line that starts the page, and in the footer the
// signatures of lessee, lessor and two witnesses. No office name, telephone
// line or amount in words: the office prints its address (right-aligned)
// and its tax number only. The pre-printed form carries some captions and
// clauses itself.

#include "rental_print/contract_layout.h"

namespace rental_print {

class TPrnContractUln : public TContractLayout {
 public:
  explicit TPrnContractUln(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnContractUln"; }

  report::TQRLabel* CustomerAddress;
  report::TQRLabel* RepresentativeCaption;
  report::TQRLabel* SitePlace;
  report::TQRLabel* LesseeSignatureName;

 protected:
  void FillContract() override;
  void BeforeHeader() override;
  void BeforeFooter() override;

 private:
  void AddLessee(double top);
  double AddClauses(double top);
  void AddSignatures();
  // The lessee acts through a representative (CUST_EMAIL).
  bool HasRepresentative() const;
};

}  // namespace rental_print
