#pragma once
// TLDBRecordAtLength: the form of a record stored at its length, for one table's fields: the
// null bitmap, then each field that is not null in the order of the definitions, a text up to
// and with its ending zero (a text that fills its field has none), every other field its
// stored bytes. A null field takes no bytes. The fields are planned once into parts, so that
// a record is packed and unpacked with a copy per part rather than per field; a record without
// nulls, the most common, is unpacked by a second plan whose spans also join the bitmap and
// fields across bitmap bytes, with no look at a null bit.

#include <cstdint>
#include <vector>

namespace ldb {

class TLDBFieldDefs;

// Which form of a whole record a stored record is unpacked to: the memory form of a
// cursor's record buffer, or the stored form whose fields all keep their full size.
enum class WholeRecordForm { Memory, Stored };

class TLDBRecordAtLength {
public:
  // The fields' offsets are calculated.
  explicit TLDBRecordAtLength(const TLDBFieldDefs& fields);

  // The bytes of the record at its length, written to `stored`, which takes the stored form's
  // size. `memoryRecord` is in the memory form.
  std::int32_t Pack(const std::uint8_t* memoryRecord, std::uint8_t* stored) const;
  // The whole record in `form` from the `length` bytes of a record at its length; the bytes a
  // field leaves over, and a null field's, are zero. False when the bytes are not a record of
  // these fields (too few, or some left over).
  bool Unpack(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record, WholeRecordForm form) const;

private:
  struct Place {
    std::int32_t MemoryOffset;
    std::int32_t MemoryRoom;
    std::int32_t StoredOffset;
    std::int32_t Size;  // stored bytes
  };
  // A text field, or a run of other fields whose bytes lie back to back in every form and
  // whose null bits share a bitmap byte.
  struct Part {
    std::int32_t FirstField;
    std::int32_t FieldCount;
    std::int32_t TextUnit;  // 1 or 2 for a text of that many bytes a character, 0 for a run
    std::int32_t NullByte;  // the bitmap byte and bits of the part's fields
    std::uint8_t NullBits;
    Place Whole;            // of the part's fields together
  };
  // A text, or the bitmap and fields whose bytes lie back to back in every form, of a record
  // without nulls.
  struct Span {
    std::int32_t TextUnit;  // as a part's
    Place Whole;
  };
  template <WholeRecordForm form>
  bool UnpackTo(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record) const;
  template <WholeRecordForm form>
  bool UnpackWithNulls(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record) const;
  template <WholeRecordForm form>
  bool UnpackWithoutNulls(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record) const;
  bool HasNulls(const std::uint8_t* stored) const;

  std::int32_t bitmapSize_;
  std::uint8_t lastNullBits_;  // the bits of the bitmap's last byte that fields have
  std::vector<Place> fields_;
  std::vector<Part> parts_;
  std::vector<Span> spans_;
};

}  // namespace ldb
