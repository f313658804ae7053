#pragma once
// TPrnRent1e: the rent voucher on short paper with English captions: the
// voucher date and time, the customer's registered name, tax id and address,
// ten columns whose first always shows the product code, and a grand total
// that includes the deposits, in English words.

#include <string>
#include <vector>

#include "rental_print/rent_voucher_layout.h"

namespace rental_print {

class TPrnRent1e : public TRentVoucherLayout {
 public:
  explicit TPrnRent1e(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent1e"; }

  report::TQRLabel* Title;
  report::TQRLabel* CustomerName;
  report::TQRLabel* CustomerAddress;
  report::TQRLabel* DepositTotal;
  report::TQRLabel* RentTotal;
  report::TQRLabel* TaxCaption;
  report::TQRLabel* TaxTotal;
  report::TQRLabel* GrandTotal;
  report::TQRLabel* AmountInWords;
  report::TQRLabel* FooterSentence;

 protected:
  // The code column whatever RentSlipColumnMode says.
  SlipColumn ColumnMode() const override { return SlipColumn::ProductCode; }
  std::string FirstColumnCaption() const override { return "Code"; }
  void Fill() override;

 private:
  std::vector<TVisibilityRow> visibility_;
};

}  // namespace rental_print
