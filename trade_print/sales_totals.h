#pragma once
// ComputeTotals: the totals every sales layout prints, by document kind, on
// the one totals rule of document_totals.h (computed afresh from the lines,
// each figure to the satang as it prints). Kinds 2 and 4 are VAT
// documents, kinds 1 and 3 take the document discount off the total, and
// any other kind has zero totals.

#include <string>
#include <vector>

#include "trade_print/document_totals.h"

namespace trade_print {

using TSalesLine = TotalsLine;
using TSalesTotals = DocumentTotals;

bool IsVatKind(int kind);

TSalesTotals ComputeTotals(const std::vector<TSalesLine>& lines, int kind, const std::string& vatType,
                           double documentDiscount);

}  // namespace trade_print
