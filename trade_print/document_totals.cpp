/*
 * Turns a list of lines into document totals in a single pass, keeping no state between calls.
 */
#include "trade_print/document_totals.h"

#include "common/money.h"
#include "common/trade_line_amounts.h"

namespace trade_print {

DocumentTotals ComputeDocumentTotals(const std::vector<TotalsLine>& lines, bool withVat,
                                     const std::string& vatType, double documentDiscount) {
  DocumentTotals totals;
  for (const TotalsLine& line : lines) {
    const double net = TradeLineNet(line.quantity, line.unitPrice, line.discountPercent);
    if (withVat) totals.vat += TradeLineVat(net, line.taxRate, vatType);
    totals.total += net;
  }
  // Sums of satang figures, held as the satang they print.
  totals.vat = ToSatang(totals.vat);
  totals.total = ToSatang(totals.total);
  if (withVat) {
    // Prices include VAT here: a total of 107.00 holding 7.00 VAT becomes 100.00, and adding the
    // VAT back for the grand total gives 107.00 again.
    if (vatType == "1") totals.total = ToSatang(totals.total - totals.vat);
    totals.afterDiscount = totals.total;
  } else {
    // Without VAT, totals.vat has stayed 0, so the grand total equals afterDiscount.
    totals.discount = ToSatang(documentDiscount);
    totals.afterDiscount = ToSatang(totals.total - totals.discount);
  }
  totals.grandTotal = ToSatang(totals.afterDiscount + totals.vat);
  return totals;
}

}  // namespace trade_print
