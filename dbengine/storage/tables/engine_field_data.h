#pragma once
// Copying one field between a record buffer (memory layout) and a caller's native value, in
// the widths the dataset layer works with, and comparing raw buffers.

#include <cstdint>

namespace ldb {

class TLDBFieldDefs;

// False when the field is null in the record; true with a null destination (a null test
// only). SHORTINT is given as a 16-bit integer, CARDINAL as a 64-bit one, SINGLE and
// EXTENDED as 8-byte floats, every other type as its MemoryDataSize bytes; BLOB fields copy
// nothing. 10000 for a field number out of range, 10003 for a null record buffer.
bool EngineGetFieldData(std::int32_t fieldNo, const TLDBFieldDefs& fieldDefs, void* destination,
                        const std::uint8_t* recordBuffer);
// The reverse copy; text is cut to the field's width and always terminated. A null source,
// or an empty text, makes the field null. 10004 for a field number out of range.
void EngineSetFieldData(std::int32_t fieldNo, const TLDBFieldDefs& fieldDefs, const void* source,
                        std::uint8_t* recordBuffer);
// Byte-for-byte equality; 10122 / 10123 for a null buffer.
bool EngineBuffersEqual(const void* first, const void* second, std::int32_t length);

}  // namespace ldb
