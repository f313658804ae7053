/*
 * Sums money as whole satang in integers and turns it into baht only when the result is filled, so
 * binary fractions cannot build up over many lines. One pass over the lines gathers both the
 * overall net and the net at each VAT rate, and the VAT step then works from the rate sums. Header
 * figures already saved take a separate path that rounds them without looking at lines.
 */
#include "common/trade_document_totals.h"

#include <cstdint>
#include <map>

#include "common/money.h"
#include "common/trade_line_amounts.h"

namespace {

double Baht(std::int64_t satang) { return static_cast<double>(satang) / 100.0; }

}  // namespace

TradeDocumentTotals ComputeTradeDocumentTotals(const std::vector<TradeTotalsLine>& lines, bool withVat, VatMode mode,
                                               double documentDiscount) {
  std::int64_t total = 0;
  std::map<double, std::int64_t> netAtRate;
  for (const TradeTotalsLine& line : lines) {
    const std::int64_t net = WholeSatang(TradeLineNet(line.quantity, line.unitPrice, line.discountPercent));
    total += net;
    if (line.taxRate > 0) netAtRate[line.taxRate] += net;
  }
  TradeDocumentTotals totals;
  if (withVat) {
    std::int64_t vat = 0;
    for (const auto& [rate, net] : netAtRate) vat += WholeSatang(TradeVat(Baht(net), rate, mode));
    // One line of 107.00 at rate 7 has VAT 7.00 inside it: total falls from 10700 to 10000 satang,
    // and total + vat below gives 107.00 again.
    if (mode == VatMode::Inside) total -= vat;
    totals.total = Baht(total);
    totals.vat = Baht(vat);
    totals.afterDiscount = totals.total;
    totals.grandTotal = Baht(total + vat);
  } else {
    const std::int64_t discount = WholeSatang(documentDiscount);
    totals.total = Baht(total);
    totals.discount = Baht(discount);
    totals.afterDiscount = Baht(total - discount);
    totals.grandTotal = totals.afterDiscount;
  }
  return totals;
}

TradeDocumentTotals StoredTradeDocumentTotals(double total, double discount, double vat, double grandTotal,
                                              bool withVat) {
  TradeDocumentTotals totals;
  totals.total = ToSatang(total);
  totals.discount = withVat ? 0 : ToSatang(discount);
  totals.vat = ToSatang(vat);
  // Rounded once more because the difference of two doubles can carry a binary fraction.
  totals.afterDiscount = ToSatang(totals.total - totals.discount);
  totals.grandTotal = ToSatang(grandTotal);
  return totals;
}
