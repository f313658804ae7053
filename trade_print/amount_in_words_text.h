#pragma once
// The amount in words as the trade printouts show it under their totals:
// between angle brackets, read from the amount to two decimals.

#include <string>

namespace trade_print {

// English words when `english`, else Thai words.
std::string BracketedAmountInWords(double amount, bool english);

}  // namespace trade_print
