#pragma once
// The totals of a trade document, computed afresh from its lines' quantity,
// unit price, discount percent and VAT rate (never from the stored line
// amounts, which older versions stored unrounded). The windows show them and
// write them into the header; the layouts print them.
//
// Each line's net and VAT are the line's figures of trade_line_amounts.h, to
// the satang as the line prints them; the total is the sum of the nets and
// the VAT the sum of the lines' VAT (on a VAT document). With prices
// including VAT the VAT is then taken off the total. A VAT document ignores
// the document discount; any other takes it, to the satang, off the total.
// So every figure is in satang and the printed figures add up.

#include <string>
#include <vector>

namespace trade_print {

struct TotalsLine {
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

struct DocumentTotals {
  double total = 0;          // before VAT and before the document discount
  double discount = 0;       // the document discount that applied
  double vat = 0;
  double afterDiscount = 0;  // total less the document discount
  double grandTotal = 0;
};

DocumentTotals ComputeDocumentTotals(const std::vector<TotalsLine>& lines, bool withVat,
                                     const std::string& vatType, double documentDiscount);

}  // namespace trade_print
