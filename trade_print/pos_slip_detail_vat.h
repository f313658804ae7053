#pragma once
// tPos_Slip_Detail_Vat: the narrow counter receipt with VAT, 56 mm wide at
// the left of a Letter page: title, logo, number and date, office name,
// address and tax id, the party and its address, one row per line
// (quantity, name, amount) under column headings, and a summary with the
// subtotal, the VAT, the total and the total in Thai words.
//
// The totals are those the document's header stores, as on every sales
// layout; the VAT figure prints for kinds 2 and 4 only. The page header shrinks when
// the party has no address or telephone.

#include "trade_print/sales_report.h"

namespace trade_print {

class tPos_Slip_Detail_Vat : public TSalesReport {
 public:
  explicit tPos_Slip_Detail_Vat(vcl::TComponent* owner);
  std::string ClassName() const override { return "tPos_Slip_Detail_Vat"; }

  report::TQRBand* ColumnHeader = nullptr;
  report::TQRLabel* QRLabel12 = nullptr;    // title
  report::TQRLabel* QRLabel20 = nullptr;    // office name
  report::TQRLabel* QRRichText1 = nullptr;  // office address
  report::TQRLabel* QRLabel9 = nullptr;     // office tax id
  report::TQRLabel* QRRichText2 = nullptr;  // party address
  report::TQRShape* QRShape3 = nullptr;     // the rule closing the page header
  report::TQRLabel* QRLabel56 = nullptr;  // subtotal
  report::TQRLabel* QRLabel54 = nullptr;  // VAT
  report::TQRLabel* QRLabel53 = nullptr;  // total
  report::TQRLabel* QRLabel22 = nullptr;  // total in Thai words

 protected:
  void PrepareReport() override;

 private:
  // A line of parts: the first, then each further one that is set after its
  // separator, then " โทร. " and the telephone when set.
  static std::string AddressLine(const std::string& first, const std::string& second, const std::string& third,
                                 const std::string& telephone);
};

}  // namespace trade_print
