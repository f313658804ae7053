/*
 * Groups the lines by VAT rate, gives each its own rounded VAT, then corrects one line per rate so
 * that the group matches the document's figure. The sums are compared in whole satang, so the
 * correction is exact.
 */
#include "common/trade_line_vat_shares.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>

#include "common/money.h"
#include "common/trade_line_amounts.h"

std::vector<double> TradeLineVatShares(const std::vector<TradeTotalsLine>& lines, bool withVat, VatMode mode) {
  std::vector<double> shares(lines.size(), 0);
  if (!withVat) return shares;
  // The lines of each rate that charges VAT, in their order.
  std::map<double, std::vector<std::size_t>> linesAtRate;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].taxRate > 0) linesAtRate[lines[i].taxRate].push_back(i);
  }
  for (const auto& [rate, indexes] : linesAtRate) {
    std::vector<TradeTotalsLine> ofRate;
    std::int64_t linesVat = 0;
    std::size_t largest = indexes.front();
    // Below any size, so even a line with net 0 is taken; the strict comparison keeps the first of
    // equals.
    double largestNet = -1;
    for (const std::size_t i : indexes) {
      const TradeTotalsLine& line = lines[i];
      ofRate.push_back(line);
      const double net = TradeLineNet(line.quantity, line.unitPrice, line.discountPercent);
      shares[i] = TradeVat(net, rate, mode);
      linesVat += WholeSatang(shares[i]);
      if (std::fabs(net) > largestNet) {
        largestNet = std::fabs(net);
        largest = i;
      }
    }
    const std::int64_t documentVat = WholeSatang(ComputeTradeDocumentTotals(ofRate, true, mode, 0).vat);
    // Three nets of 10.05 at 7 on top bear 0.70 each, 210 satang, but 30.15 bears 211: the first
    // line gets 70 + 211 - 210 = 71.
    shares[largest] = static_cast<double>(WholeSatang(shares[largest]) + documentVat - linesVat) / 100.0;
  }
  return shares;
}
