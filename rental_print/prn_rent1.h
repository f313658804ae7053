#pragma once
// TPrnRent1: the rent voucher on short paper (139.7 mm long, on the
// printer's own paper): the office, the customer box, one row per item with
// its deposit and due date, and a framed totals row with the grand total in
// Thai words. On the pre-printed form only the data and the totals the form
// leaves blank print; VAT registration (HAVE_VAT) decides the rent and tax
// figures. The footer sentence is the current line's RENT_MEMO, or a fixed
// acknowledgement when that is empty.

#include <string>

#include "rental_print/rent_voucher_layout.h"

namespace rental_print {

class TPrnRent1 : public TRentVoucherLayout {
 public:
  explicit TPrnRent1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnRent1"; }

  report::TQRLabel* Title;
  report::TQRBarcode* BillBarcode;
  report::TQRLabel* CustomerAddress;
  report::TQRLabel* DepositTotal;
  report::TQRLabel* RentTotal;
  report::TQRLabel* TaxCaption;
  report::TQRLabel* TaxTotal;
  report::TQRLabel* GrandTotal;
  report::TQRLabel* AmountInWords;
  report::TQRLabel* FooterSentence;

 protected:
  void Fill() override;
  void BeforeFooter() override;

 private:
  std::vector<TVisibilityRow> visibility_;
};

}  // namespace rental_print
