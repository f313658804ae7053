#pragma once
// Amount formats the voucher printouts share.

namespace rental_print {

// The amounts of a line.
inline constexpr char kLineMask[] = "##,###,##0.00";
// Totals that print 0 when nothing is due.
inline constexpr char kTotalsMask[] = "###,##0.00;;0";
// Totals that print nothing when nothing is due.
inline constexpr char kTotalsBlankZeroMask[] = "###,##0.00;;";

}  // namespace rental_print
