#pragma once
// The totals a sales layout prints: those of the document's stored header
// (common/trade_document_totals.h), by document kind. Kinds 2 and 4 are VAT
// documents, kinds 1 and 3 take the document discount off the total, and any
// other kind prints zero totals.

#include "common/trade_document_totals.h"

namespace trade_print {

using TSalesTotals = TradeDocumentTotals;

bool IsVatKind(int kind);

}  // namespace trade_print
