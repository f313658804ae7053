#pragma once
// TPrnTrent3: the rental quotation slip ("ใบเสนอราคาเช่าสินค้า") of the
// quotation QuotationNo (tmp_rent). Its totals: the rent value and VAT with
// VAT registration, the rent with VAT ("ค่าเช่าทั้งสิ้น"), the deposits, and
// the grand total (deposits + rent with VAT) in figures and in words.

#include <string>

#include "rental_print/offer_slip_layout.h"

namespace rental_print {

class TPrnTrent3 : public TOfferSlipLayout {
 public:
  explicit TPrnTrent3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnTrent3"; }

  report::TQRLabel* RentValue;
  report::TQRLabel* VatCaption;
  report::TQRLabel* VatRate;
  report::TQRLabel* VatTotal;
  report::TQRLabel* RentWithVat;
  report::TQRLabel* DepositTotal;
  report::TQRLabel* Note;

 protected:
  std::string LinesStatement() const override { return " select * from tmp_rent where v_bill =:r_bill "; }
  std::string DocumentNumber() const override;
  void Fill() override;

 private:
  std::vector<report::TQRPrintable*> frame_;
  std::vector<report::TQRPrintable*> rentValue_;
  std::vector<report::TQRPrintable*> netCaption_;
  std::vector<report::TQRPrintable*> vat_;
  std::vector<report::TQRPrintable*> depositCaption_;
};

}  // namespace rental_print
