#include "trade_print/sales_totals.h"

namespace trade_print {

bool IsVatKind(int kind) { return kind == 2 || kind == 4; }

TSalesTotals ComputeTotals(const std::vector<TSalesLine>& lines, int kind, const std::string& vatType,
                           double documentDiscount) {
  if (!IsVatKind(kind) && kind != 1 && kind != 3) return {};
  return ComputeDocumentTotals(lines, IsVatKind(kind), vatType, documentDiscount);
}

}  // namespace trade_print
