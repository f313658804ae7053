#pragma once
// Reading and writing the fields of the definitions' stream forms: each step through the
// checked stream helpers with its own native error code. Integers are little-endian.

#include <cstdint>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

template <class T>
void WriteValue(TLDBStream& stream, T value, EngineError code) {
  WriteStreamBuffer(&value, sizeof value, stream, code);
}

template <class T>
T ReadValue(TLDBStream& stream, EngineError code) {
  T value{};
  ReadStreamBuffer(&value, sizeof value, stream, code);
  return value;
}

// A name is a short string: at most 255 characters, a longer one is cut.
std::string_view AsShortString(std::string_view name);

// Length byte, then the characters.
void WriteShortString(TLDBStream& stream, std::string_view name, EngineError lengthCode, EngineError charactersCode);
std::string ReadShortString(TLDBStream& stream, EngineError lengthCode, EngineError charactersCode);

// The whole short string (length byte and characters) as N bytes, preceded by N in a byte
// or in a 32-bit integer. Behind a size byte a name keeps at most 254 characters; N = 0
// reads as the empty name.
enum class SizePrefix { Byte, Int32 };
void WriteSizedShortString(TLDBStream& stream, std::string_view name, SizePrefix prefix, EngineError sizeCode,
                           EngineError bytesCode);
std::string ReadSizedShortString(TLDBStream& stream, SizePrefix prefix, EngineError sizeCode, EngineError bytesCode);

}  // namespace ldb
