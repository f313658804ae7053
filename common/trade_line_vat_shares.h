#pragma once
// The VAT each line of a trade document stores: its share of the VAT the
// document charges (ComputeTradeDocumentTotals), so that the stored lines of
// each rate add up to the document's VAT at that rate, and every report that
// sums line VATs states what the documents charged.
//
// Each line takes the VAT of its own net (TradeVat). What rounding line by
// line leaves over at a rate - the document's VAT at that rate less the sum
// of its lines' - goes to the line of that rate with the largest net by size,
// the first of equal ones: the line a satang weighs least on, and one that a
// further small line does not move. A line at a rate of 0 or less, and every
// line of a document without VAT, stores none.

#include <vector>

#include "common/document_vat.h"
#include "common/trade_document_totals.h"

// The VAT of each line of `lines`, in their order, to the satang.
std::vector<double> TradeLineVatShares(const std::vector<TradeTotalsLine>& lines, bool withVat, VatMode mode);
