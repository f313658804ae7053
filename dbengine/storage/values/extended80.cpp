/*
 * Converts between the host's long double and a ten-byte form: 64 bits of mantissa, then the sign
 * and exponent, lowest byte first. Both directions shift single bytes out of or into integers, so
 * the host's byte order and long double layout do not affect the stored form. Storing and loading
 * must agree on the bias, the integer bit and the exponent of denormals.
 */
#include "dbengine/storage/values/extended80.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ldb {
namespace {

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;

}  // namespace

void StoreExtended80(long double value, void* destination) {
  std::uint64_t mantissa = 0;
  std::uint16_t signAndExponent = std::signbit(value) ? 0x8000 : 0;
  if (std::isnan(value)) {
    mantissa = 0xC000000000000000ull;
    signAndExponent |= kExponentMask;
  } else if (std::isinf(value)) {
    mantissa = kIntegerBit;
    signAndExponent |= kExponentMask;
  } else if (value != 0) {
    int exponent;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // For 1.0, frexp gives 0.5 and exponent 1, so the field becomes 1 - 1 + 16383 = 16383 and the
    // mantissa 2^63, just the integer bit.
    int biased = exponent - 1 + kExponentBias;
    long double scaled = std::ldexp(fraction, 64);
    if (biased <= 0) {  // denormal: shift the mantissa down, exponent field 0
      scaled = std::ldexp(scaled, biased - 1);
      biased = 0;
    }
    mantissa = static_cast<std::uint64_t>(scaled);
    signAndExponent |= static_cast<std::uint16_t>(biased);
  }
  auto* bytes = static_cast<unsigned char*>(destination);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
}

long double LoadExtended80(const void* source) {
  const auto* bytes = static_cast<const unsigned char*>(source);
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t{bytes[i]} << (8 * i);
  const std::uint16_t signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int biased = signAndExponent & kExponentMask;
  long double magnitude;
  // The shift drops the integer bit; a fraction of zero then means infinity, any other NaN.
  if (biased == kExponentMask)
    magnitude = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  else
    magnitude = std::ldexp(static_cast<long double>(mantissa),
                           (biased == 0 ? 1 : biased) - kExponentBias - 63);
  return negative ? -magnitude : magnitude;
}

}  // namespace ldb
