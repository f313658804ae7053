#pragma once
// TPrnContractQz: the formwork rental contract of the Qz layout set. The
// shop as lessor, the customer as lessee with the site where the goods go,
// and ten clauses, the second stating the rental period. The site and the
// period are those the contract window shows when the contract prints
// (TContractWindowEntry). No office data and no amount in words. The
// pre-printed form carries some captions and clauses itself.

#include <utility>

#include "rental_print/contract_layout.h"
#include "rental_print/contract_window_entry.h"

namespace rental_print {

class TPrnContractQz : public TContractLayout {
 public:
  explicit TPrnContractQz(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnContractQz"; }

  // What the contract window shows; handed over before the print.
  void SetWindowEntry(TContractWindowEntry entry) { entry_ = std::move(entry); }

  report::TQRLabel* CustomerLine;
  report::TQRLabel* SiteLine;
  report::TQRLabel* RentalPeriod;  // clause 2

 protected:
  void FillContract() override;
  void BeforeHeader() override;

 private:
  double AddParties(double top);
  void AddClauses(double top);
  void AddSignatures();

  TContractWindowEntry entry_;
};

}  // namespace rental_print
