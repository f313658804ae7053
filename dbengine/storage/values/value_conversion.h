#pragma once
// Conversion of one value buffer from one storage type to another.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "dbengine/storage/errors_memory/memory_manager.h"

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

// The value of a stored integer of one of the integer types SHORTINT to CARDINAL; nothing
// for another type.
std::optional<std::int64_t> LoadStoredInteger(const void* source, std::uint8_t sourceType);
// Stores `value` as the integer type `destination` (SHORTINT to CARDINAL) holds it, cut to
// its width as every conversion to it is, and answers the bytes written: 0 for another type.
std::size_t StoreIntegerAs(std::int64_t value, std::uint8_t destination, void* target);

}  // namespace ldb
