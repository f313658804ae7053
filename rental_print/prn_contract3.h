#pragma once
// TPrnContract3: the general rental contract ("สัญญาเช่า") of the contract
// ContractNo, one Letter page per contract line. The page header holds the
// whole contract: the office, the lessee, the goods with their rate, period,
// deposit, place of delivery and condition, the amount in figures and in
// words (the whole contract's rent with its VAT, on every page), and five blank lines for conditions agreed by hand; the page footer
// the two signatures. The pre-printed form hides the captions it carries.

#include <string>
#include <vector>

#include "rental_print/contract_layout.h"

namespace rental_print {

class TPrnContract3 : public TContractLayout {
 public:
  explicit TPrnContract3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnContract3"; }

  // What a contract of the general design says in its own words.
  struct Wording {
    std::string goodsCaption;                 // before V_NAME
    std::string agreementHeading;             // the conditions' heading
    std::vector<std::string> agreementLines;  // one printed line each
    bool addressWithFax = false;              // " Fax. " after the telephone
  };

  report::TQRLabel* CustomerAddress;
  report::TQRLabel* Opening;
  report::TQRLabel* DeliveryPlace;
  report::TQRLabel* Amount;
  report::TQRLabel* AmountInWords;
  report::TQRLabel* DepositCaption;

 protected:
  TPrnContract3(vcl::TComponent* owner, Wording wording);
  // The sentence that opens the contract.
  virtual std::string OpeningSentence() const;
  void FillContract() override;
  // The texts of the line that starts the page.
  void BeforeHeader() override;

 private:
  void AddContractBody();
  report::TQRLabel* FormCaption(std::string_view name, std::string caption, TBox box);

  Wording wording_;
};

}  // namespace rental_print
