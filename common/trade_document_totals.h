#pragma once
// The totals of a trade document: the figures the windows show and write into
// its header, the layouts print and the sales-tax report lists.
//
// Computed from the lines' quantity, unit price, discount percent and VAT
// rate (never from line amounts stored by older versions, which kept no
// satang rule). Each line's net is TradeLineNet, to the satang as the line
// prints it, and the total is the sum of the nets. The VAT is the document's,
// not a sum of line VATs: the nets are summed at each rate above 0 and the VAT
// of each such sum taken once, to the satang (on top: net x rate / 100;
// prices including VAT: gross x rate / (100 + rate)); the document's VAT is
// the sum of those. With prices including VAT the VAT is then taken off the
// total, so the lines add up to the grand total. A VAT document ignores the
// document discount; any other takes it, to the satang, off the total. Every
// figure is in satang, so the printed figures add up.
//
// A stored document prints what its header holds (StoredTradeDocumentTotals):
// what it charged when it was saved, whatever rule was in force then.

#include <vector>

#include "common/document_vat.h"

struct TradeTotalsLine {
  double quantity = 0;
  double unitPrice = 0;
  double discountPercent = 0;
  double taxRate = 0;
};

struct TradeDocumentTotals {
  double total = 0;          // before VAT and before the document discount
  double discount = 0;       // the document discount that applied
  double vat = 0;
  double afterDiscount = 0;  // total less the document discount
  double grandTotal = 0;
};

// `mode` adds the VAT on top of the prices or finds it inside them; unset,
// like a document without VAT, it charges none.
TradeDocumentTotals ComputeTradeDocumentTotals(const std::vector<TradeTotalsLine>& lines, bool withVat, VatMode mode,
                                               double documentDiscount);

// The totals a stored header holds (its total, discount, tax and sum_total
// columns), each to the satang as it prints; a VAT document takes no document
// discount, as when it was computed.
TradeDocumentTotals StoredTradeDocumentTotals(double total, double discount, double vat, double grandTotal,
                                              bool withVat);
