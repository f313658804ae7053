#pragma once
// Money as the documents charge it: the VAT rate in force, and amounts taken
// to the satang as the screens and printouts show them.

// The VAT rate in percent that every rental and trade line, document and
// report charges.
inline constexpr double kVatPercent = 7;

// `amount` to the satang as it prints: read to 15 significant digits, then a
// half away from zero (90.045 gives 90.05, -0.125 gives -0.13).
double ToSatang(double amount);
