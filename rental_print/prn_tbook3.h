#pragma once
// TPrnTbook3: the booking slip ("ใบจองสินค้า") of the booking BookingNo
// (tmp_book), dated with the day the booking was entered (V_DATE). Its only
// total is the grand total (deposits + booking amounts with VAT) in figures
// and in words.

#include <string>

#include "rental_print/offer_slip_layout.h"

namespace rental_print {

class TPrnTbook3 : public TOfferSlipLayout {
 public:
  explicit TPrnTbook3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnTbook3"; }

  report::TQRLabel* Note;

 protected:
  std::string LinesStatement() const override { return " select * from tmp_book where v_bill =:r_bill "; }
  std::string DocumentNumber() const override;
  void Fill() override;
};

}  // namespace rental_print
