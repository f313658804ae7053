#include "common/money.h"

#include <cmath>

#include "platform/text/format_mask.h"

// The printing rule itself, so that a figure taken to the satang is the one
// the page shows.
double ToSatang(double amount) { return text::RoundAsPrinted("0.00", amount); }

std::int64_t WholeSatang(double amount) { return std::llround(ToSatang(amount) * 100.0); }

void MoneyTotal::Add(double amount) { satang_ += WholeSatang(amount); }
