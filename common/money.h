#pragma once
// Money as the documents charge it: the VAT rate in force, and amounts taken
// to the satang as the screens and printouts show them.

#include <cstdint>

// The VAT rate in percent that every rental and trade line, document and
// report charges.
inline constexpr double kVatPercent = 7;

// `amount` to the satang as it prints: read to 15 significant digits, then a
// half away from zero (90.045 gives 90.05, -0.125 gives -0.13).
double ToSatang(double amount);

// `amount` in whole satang, as it prints (ToSatang): sums of these add up
// exactly.
std::int64_t WholeSatang(double amount);

// A money total in satang: each amount counts as its row shows it, to the
// satang, so that the total is the sum of the figures listed.
class MoneyTotal {
 public:
  void Add(double amount);
  double Value() const { return static_cast<double>(satang_) / 100.0; }
  void Clear() { satang_ = 0; }

 private:
  std::int64_t satang_ = 0;
};
