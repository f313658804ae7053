#include "trade_print/document_totals.h"

namespace trade_print {

double LineNet(const TotalsLine& line) {
  const double gross = line.quantity * line.unitPrice;
  const double discount = line.discountPercent > 0 ? gross * line.discountPercent / 100 : 0;
  return gross - discount;
}

double LineVat(double net, double taxRate, const std::string& vatType) {
  if (taxRate <= 0) return 0;
  if (vatType == "0") return net * taxRate / 100;
  if (vatType == "1") return net - net / ((taxRate + 100) / 100);
  return 0;
}

DocumentTotals ComputeDocumentTotals(const std::vector<TotalsLine>& lines, bool withVat,
                                     const std::string& vatType, double documentDiscount) {
  DocumentTotals totals;
  for (const TotalsLine& line : lines) {
    const double net = LineNet(line);
    if (withVat) totals.vat += LineVat(net, line.taxRate, vatType);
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
