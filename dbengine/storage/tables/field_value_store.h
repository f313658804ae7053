#pragma once
// Writing a value into a field of a record buffer (memory layout): the one place where a
// value of any type and size meets the fixed width of a field.

#include <cstdint>

namespace ldb {

class TLDBFieldDef;
class TLDBVariant;

// Converts a copy of the value to the field's storage type and writes it at the field's
// offset: at most the field's width is copied, the rest of the field is zero-filled, and text
// is cut to the column width and always terminated. The field is marked not null. A null
// value marks the field null and leaves its bytes alone.
void StoreFieldValue(const TLDBVariant& value, const TLDBFieldDef& field, std::int32_t nullBitNo,
                     std::uint8_t* recordBuffer);

}  // namespace ldb
