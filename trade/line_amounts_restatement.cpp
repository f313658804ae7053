/*
 * Reads a document's lines into memory, works out their VAT shares together and writes back the
 * lines that differ. One query serves both the reading and the writing, one after the other.
 */
#include "trade/line_amounts_restatement.h"

#include <cstddef>
#include <vector>

#include "common/trade_line_amounts.h"
#include "common/trade_line_vat_shares.h"
#include "platform/ado/ado_query.h"
#include "trade/document_queries.h"
#include "trade/trade_line.h"

namespace trade {

void RestateLineAmounts(ado::TADOQuery& query, const std::string& lineTable, const std::string& number, bool withVat,
                        VatMode mode) {
  OpenDocumentLines(query, lineTable, number);
  std::vector<TradeLine> lines;
  std::vector<TradeTotalsLine> figures;
  for (query.First(); !query.Eof(); query.Next()) {
    lines.push_back(ReadTradeLine(query));
    const TradeLine& line = lines.back();
    figures.push_back({line.pro_qty, line.unit_price, line.discount, line.tax_rate});
  }
  // The updates below reuse this query, so reading must be finished. Both vectors were filled in
  // the same order, which is why shares[i] belongs to lines[i].
  query.Close();
  const std::vector<double> shares = TradeLineVatShares(figures, withVat, mode);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TradeLine& line = lines[i];
    const double price = TradeLineNet(line.pro_qty, line.unit_price, line.discount);
    const double total = LineTotal(price, shares[i], withVat, mode);
    // Compared exactly, with no tolerance: the smallest difference in one of the three amounts
    // causes a write.
    if (line.price == price && line.tax == shares[i] && line.total == total) continue;
    line.price = price;
    line.tax = shares[i];
    line.total = total;
    UpdateLinePrice(query, lineTable, line);
  }
}

}  // namespace trade
