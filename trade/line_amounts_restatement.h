#pragma once
// Keeping a document's stored lines adding up to what its header charges.
//
// The windows save a trade document piecewise: the header, then each line in
// a transaction of its own as it is entered, changed or deleted. A line's
// share of the document's VAT (TradeLineVatShares) depends on the other
// lines of its rate, so a change to one line can move a rounding remainder
// onto or off another. Wherever lines change, the document's lines are
// re-stated in the same transaction, before the header's totals are written.

#include <string>

#include "common/document_vat.h"

namespace ado {
class TADOQuery;
}

namespace trade {

// Re-states the amounts of document `number`'s lines in `lineTable` as the
// document charges them now: each line's net (TradeLineNet), its share of
// the document's VAT and the total that follows (LineTotal). Writes, on
// `query`, only the lines whose stored amounts differ; a line stored under an
// earlier rule is brought to the present one with its document.
void RestateLineAmounts(ado::TADOQuery& query, const std::string& lineTable, const std::string& number, bool withVat,
                        VatMode mode);

}  // namespace trade
