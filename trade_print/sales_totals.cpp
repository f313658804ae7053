#include "trade_print/sales_totals.h"

namespace trade_print {

bool IsVatKind(int kind) { return kind == 2 || kind == 4; }

double LineNet(const TSalesLine& line) {
  const double gross = line.unitPrice * line.quantity;
  const double discount = line.discountPercent > 0 ? gross * line.discountPercent / 100 : 0;
  return gross - discount;
}

double LineVat(double net, double taxRate, const std::string& vatType) {
  if (taxRate <= 0) return 0;
  if (vatType == "0") return net * taxRate / 100;
  if (vatType == "1") return net - net / ((taxRate + 100) / 100);
  return 0;
}

TSalesTotals ComputeTotals(const std::vector<TSalesLine>& lines, int kind, const std::string& vatType,
                           double documentDiscount) {
  TSalesTotals totals;
  const bool withVat = IsVatKind(kind);
  if (!withVat && kind != 1 && kind != 3) return totals;
  for (const TSalesLine& line : lines) {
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
