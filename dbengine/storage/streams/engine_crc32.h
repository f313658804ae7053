#pragma once
// The engine's CRC-32: reflected IEEE 802.3 polynomial, the register starts at the caller's
// value and is never complemented. Callers start from 0.

#include <cstdint>

namespace ldb {

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length);

}  // namespace ldb
