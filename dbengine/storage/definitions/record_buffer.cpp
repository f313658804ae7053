/*
 * Sets or clears single bits in a record's null bitmap, and makes candidate names from a prefix
 * and a random number.
 */
#include "dbengine/storage/definitions/record_buffer.h"

#include <cstring>
#include <random>

namespace ldb {

[[gnu::hot]] void SetFieldNull(bool isNull, std::int32_t fieldNo, void* recordBuffer) {
  auto* bitmap = static_cast<std::uint8_t*>(recordBuffer);
  // Field 10 is bit 2 of byte 1, so its mask is 4.
  const auto mask = static_cast<std::uint8_t>(1u << (fieldNo % 8));
  if (isNull)
    bitmap[fieldNo / 8] |= mask;
  else
    bitmap[fieldNo / 8] &= static_cast<std::uint8_t>(~mask);
}

std::string GenerateUniqueName(std::string_view prefix) {
  // One generator per thread, seeded on first use, needs no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::int32_t> draw(0, 2147483646);
  return std::string(prefix) + std::to_string(draw(generator) % 1000000);
}

}  // namespace ldb
