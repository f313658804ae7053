#include "trade_print/sales_totals.h"

namespace trade_print {

bool IsVatKind(int kind) { return kind == 2 || kind == 4; }

TSalesTotals ComputeTotals(const std::vector<TSalesLine>& lines, int kind, const std::string& vatType,
                           double documentDiscount) {
  TSalesTotals totals;
  const bool withVat = IsVatKind(kind);
  if (!withVat && kind != 1 && kind != 3) return totals;
  for (const TSalesLine& line : lines) {
    const double gross = line.unitPrice * line.quantity;
    const double lineDiscount = line.discountPercent > 0 ? gross * line.discountPercent / 100 : 0;
    const double net = gross - lineDiscount;
    if (withVat && line.taxRate > 0) {
      if (vatType == "0") {
        totals.vat += net * line.taxRate / 100;
      } else if (vatType == "1") {
        totals.vat += net - net / ((line.taxRate + 100) / 100);
      }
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
