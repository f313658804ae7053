/*
 * True for kinds 2 and 4, false for other numbers.
 */
#include "trade_print/sales_totals.h"

namespace trade_print {

bool IsVatKind(int kind) { return kind == 2 || kind == 4; }

}  // namespace trade_print
