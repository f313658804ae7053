#pragma once
// The 10-byte x87 extended-precision form of EXTENDED values (64-bit mantissa with explicit
// integer bit, 15-bit exponent, sign), independent of the host's long double.

namespace ldb {

inline constexpr int kExtended80Size = 10;

void StoreExtended80(long double value, void* destination);
long double LoadExtended80(const void* source);

}  // namespace ldb
