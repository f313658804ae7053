#pragma once
// A row of values as the engine's temporary files of rows keep it: its length (uint32), then
// for each value its null flag (byte), its type (byte), its size (int32) and its bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

inline constexpr std::size_t kStoredRowLengthBytes = sizeof(std::uint32_t);
inline constexpr std::size_t kStoredValueHeadBytes = 2 + sizeof(std::int32_t);

// Appends the row of `values` as it is stored, its bytes made room for at once.
inline void PutStoredRow(std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>& bytes,
                         const std::vector<TLDBVariant>& values) {
  std::size_t length = 0;
  for (const TLDBVariant& value : values)
    length += kStoredValueHeadBytes + (value.IsNull() ? 0 : static_cast<std::size_t>(value.DataSize()));
  const std::size_t rowStart = bytes.size();
  bytes.resize(rowStart + kStoredRowLengthBytes + length);
  std::uint8_t* at = bytes.data() + rowStart;
  StoreLE(at, static_cast<std::uint32_t>(length));
  at += kStoredRowLengthBytes;
  for (const TLDBVariant& value : values) {
    const bool null = value.IsNull();
    const std::int32_t size = null ? 0 : value.DataSize();
    at[0] = null ? 1 : 0;
    at[1] = value.DataType();
    StoreLE(at + 2, size);
    at += kStoredValueHeadBytes;
    if (size > 0) std::memcpy(at, value.Data(), static_cast<std::size_t>(size));
    at += size;
  }
}

// The stored length of the row at `at`, its length field included.
inline std::size_t LengthOfStoredRow(const std::uint8_t* at) {
  return kStoredRowLengthBytes + LoadLE<std::uint32_t>(at);
}

// Reads the stored row at `at` (all of its LengthOfStoredRow bytes at hand) into the `count`
// values from `values` on, one per value, referring to the stored bytes.
inline void ReadStoredRow(const std::uint8_t* at, TLDBVariant* values, std::size_t count) {
  at += kStoredRowLengthBytes;
  for (TLDBVariant* value = values; value != values + count; ++value) {
    const bool null = at[0] != 0;
    const std::uint8_t type = at[1];
    const auto size = LoadLE<std::int32_t>(at + 2);
    at += kStoredValueHeadBytes;
    if (null)
      value->Clear(type);
    else
      value->SetData(at, size, type, false);
    at += size;
  }
}

}  // namespace ldb
