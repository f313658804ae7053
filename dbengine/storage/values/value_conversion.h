#pragma once
// Conversion of one value buffer from one storage type to another.

#include <cstdint>
#include <cstring>
#include <optional>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {

// Converts the value at `source` (the characters for the text types 1 to 4 and MEMO, the
// stored value for the others) from `sourceType` to `destinationType` and returns it in a
// new block, text with its terminator; the block's Size() is the destination size.
// `sourceSize` bounds a text or MEMO source (−1 when the text ends at its terminator); a MEMO
// of a known size converted to CHAR or STRING keeps exactly those bytes.
// Raises 30051 "Cannot cast from '%s' to '%s'" when the value does not convert and 30052 with
// the same text when the pair has no conversion or no block could be had for the result.
EngineMemoryBlock ConvertValueBuffer(const void* source, std::int32_t sourceSize,
                                     std::uint8_t sourceType, std::uint8_t destinationType);

// What `use` answers for a value (zero) of the C++ type an integer base type is stored as,
// or nothing when `type` is not an integer type.
template <class Use>
auto WithIntegerType(std::uint8_t type, const Use& use) -> std::optional<decltype(use(std::int64_t{}))> {
  switch (type) {
    case bdtShortInt: return use(std::int8_t{});
    case bdtSmallInt: return use(std::int16_t{});
    case bdtInteger: return use(std::int32_t{});
    case bdtLargeInt: return use(std::int64_t{});
    case bdtByte: return use(std::uint8_t{});
    case bdtWord: return use(std::uint16_t{});
    case bdtCardinal: return use(std::uint32_t{});
    default: return std::nullopt;
  }
}

// The value of an integer of any width stored at `source` in the form of `sourceType`, or
// nothing when that is not an integer type. Read for every integer a query compares, sums
// or converts, so inline.
inline std::optional<std::int64_t> LoadStoredInteger(const void* source, std::uint8_t sourceType) {
  return WithIntegerType(sourceType, [source]<class T>(T value) -> std::int64_t {
    std::memcpy(&value, source, sizeof value);
    return value;
  });
}

// Room for any number in its storage form (EXTENDED takes the most).
inline constexpr std::int32_t kSmallNumberSize = 16;

// Converts a number without a block of its own: from an integer type to another or to
// SINGLE, FLOAT, EXTENDED or CURRENCY, and among SINGLE, FLOAT and CURRENCY (to EXTENDED as
// well), as ConvertValueBuffer does. Gives the size written, or 0 (nothing written) for any
// other pair. None of these conversions can fail.
std::int32_t ConvertNumberInPlace(const void* source, std::uint8_t sourceType, std::uint8_t destinationType,
                                  std::uint8_t (&destination)[kSmallNumberSize]);

}  // namespace ldb
