#include "dbengine/sql/operators/exact_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ldb {

namespace {

template <class T>
bool IsPlainFloat(const std::uint8_t* data) {
  T number;
  std::memcpy(&number, data, sizeof number);
  return !std::isnan(number) && !(number == 0 && std::signbit(number));
}

// Whether equal values of the type have equal bytes, and this value's bytes are its own.
bool HasExactBytes(const TLDBVariant& value) {
  const std::uint8_t type = value.DataType();
  if (IsIntegerBaseType(type)) return true;
  switch (type) {
    case bdtDate:
    case bdtTime:
    case bdtDateTime: return true;
    case bdtSingle: return value.DataSize() == sizeof(float) && IsPlainFloat<float>(value.Data());
    case bdtFloat:
    case bdtCurrency: return value.DataSize() == sizeof(double) && IsPlainFloat<double>(value.Data());
    default: return false;
  }
}

// Every bit of the result depends on every bit of both: the hash's slot is taken from its
// low bits, where the bytes of round numbers are all zero.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t bits) {
  std::uint64_t mixed = seed ^ (bits + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
  mixed = (mixed ^ (mixed >> 33)) * 0xFF51AFD7ED558CCDULL;
  mixed = (mixed ^ (mixed >> 33)) * 0xC4CEB9FE1A85EC53ULL;
  return mixed ^ (mixed >> 33);
}

}  // namespace

bool TLDBExactColumns::Admits(std::size_t column, const TLDBVariant& value) {
  if (value.IsNull()) return true;
  std::uint8_t& type = types_[column];
  if (type == bdtNone) {
    if (!HasExactBytes(value)) return false;
    type = value.DataType();
    return true;
  }
  return value.DataType() == type && HasExactBytes(value);
}

bool TLDBExactColumns::AdmitsRow(const TLDBVariant* values) {
  for (std::size_t column = 0; column < types_.size(); ++column)
    if (!Admits(column, values[column])) return false;
  return true;
}

std::uint64_t HashExactValue(std::uint64_t seed, const TLDBVariant& value) {
  if (value.IsNull()) return Mix(seed, 0x6E756C6CULL);
  std::uint64_t bits = 0;
  std::memcpy(&bits, value.Data(), std::min<std::size_t>(sizeof bits, static_cast<std::size_t>(value.DataSize())));
  return Mix(seed, bits);
}

bool SameExactValue(const TLDBVariant& first, const TLDBVariant& second) {
  if (first.IsNull() || second.IsNull()) return first.IsNull() && second.IsNull();
  return first.DataSize() == second.DataSize() &&
         std::memcmp(first.Data(), second.Data(), static_cast<std::size_t>(first.DataSize())) == 0;
}

}  // namespace ldb
