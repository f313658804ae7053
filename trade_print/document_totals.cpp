#include "trade_print/document_totals.h"

namespace trade_print {

DocumentTotals ComputeDocumentTotals(const std::vector<TotalsLine>& lines, bool withVat,
                                     const std::string& vatType, double documentDiscount) {
  DocumentTotals totals;
  for (const TotalsLine& line : lines) {
    const double gross = line.quantity * line.unitPrice;
    const double lineDiscount = line.discountPercent > 0 ? line.discountPercent * gross / 100 : 0;
    const double net = gross - lineDiscount;
    if (withVat && line.taxRate > 0) {
      if (vatType == "0") totals.vat += net * line.taxRate / 100;
      if (vatType == "1") totals.vat += net - net / ((line.taxRate + 100) / 100);
    }
    totals.total += net;
  }
  if (withVat) {
    if (vatType == "1") totals.total -= totals.vat;
    totals.afterDiscount = totals.total;
    totals.grandTotal = totals.total + totals.vat;
  } else {
    totals.discount = documentDiscount;
    totals.afterDiscount = totals.total - documentDiscount;
    totals.grandTotal = totals.afterDiscount;
  }
  return totals;
}

}  // namespace trade_print
