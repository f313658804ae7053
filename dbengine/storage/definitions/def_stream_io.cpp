#include "dbengine/storage/definitions/def_stream_io.h"

#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
std::string_view AsShortString(std::string_view name) { return name.substr(0, 255); }

void WriteShortString(TLDBStream& stream, std::string_view name, EngineError lengthCode, EngineError charactersCode) {
  name = AsShortString(name);
  WriteValue(stream, static_cast<std::uint8_t>(name.size()), lengthCode);
  WriteStreamBuffer(name.data(), static_cast<std::int32_t>(name.size()), stream, charactersCode);
}

std::string ReadShortString(TLDBStream& stream, EngineError lengthCode, EngineError charactersCode) {
  const auto length = ReadValue<std::uint8_t>(stream, lengthCode);
  std::string name(length, '\0');
  ReadStreamBuffer(name.data(), length, stream, charactersCode);
  return name;
}

void WriteSizedShortString(TLDBStream& stream, std::string_view name, SizePrefix prefix, EngineError sizeCode,
                           EngineError bytesCode) {
  name = AsShortString(name);
  // A size byte counts at most 255 bytes: the length byte and 254 characters. A longer name
  // is cut so that the size still tells how many bytes follow.
  if (prefix == SizePrefix::Byte) name = name.substr(0, 254);
  const std::size_t size = name.size() + 1;
  if (prefix == SizePrefix::Byte)
    WriteValue(stream, static_cast<std::uint8_t>(size), sizeCode);
  else
    WriteValue(stream, static_cast<std::int32_t>(size), sizeCode);
  std::string bytes(1, static_cast<char>(name.size()));
  bytes.append(name);
  WriteStreamBuffer(bytes.data(), static_cast<std::int32_t>(size), stream, bytesCode);
}

std::string ReadSizedShortString(TLDBStream& stream, SizePrefix prefix, EngineError sizeCode, EngineError bytesCode) {
  const std::int32_t size = prefix == SizePrefix::Byte
                                ? ReadValue<std::uint8_t>(stream, sizeCode)
                                : ReadValue<std::int32_t>(stream, sizeCode);
  // No bytes at all leave the name empty; more than a short string holds would overrun it.
  if (size < 0 || size > 256)
    throw ELDBException::CreateFmt(sizeCode, "Invalid name size in stream: %d", size);
  if (size == 0) return {};
  std::vector<char> bytes(static_cast<std::size_t>(size));
  ReadStreamBuffer(bytes.data(), size, stream, bytesCode);
  const std::size_t length =
      std::min<std::size_t>(static_cast<unsigned char>(bytes[0]), static_cast<std::size_t>(size) - 1);
  return std::string(bytes.data() + 1, length);
}

}  // namespace ldb
