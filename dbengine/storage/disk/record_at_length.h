#pragma once
// A record stored at its length: the null bitmap, then each field that is not null in the
// order of the definitions, a text up to and with its ending zero (a text that fills its
// field has none), every other field its stored bytes. A null field takes no bytes.

#include <cstdint>

namespace ldb {

class TLDBFieldDefs;

// Which form of a whole record a stored record is unpacked to: the memory form of a
// cursor's record buffer, or the stored form whose fields all keep their full size.
enum class WholeRecordForm { Memory, Stored };

// The bytes of the record at its length, written to `stored`, which takes the stored form's
// size. `memoryRecord` is in the memory form.
std::int32_t PackRecordAtLength(const TLDBFieldDefs& fields, const std::uint8_t* memoryRecord, std::uint8_t* stored);

// The whole record in `form` from the `length` bytes of a record at its length; the bytes a
// field leaves over, and a null field's, are zero. False when the bytes are not a record of
// these fields (too few, or some left over).
bool UnpackRecordAtLength(const TLDBFieldDefs& fields, const std::uint8_t* stored, std::int32_t length,
                          std::uint8_t* record, WholeRecordForm form);

}  // namespace ldb
