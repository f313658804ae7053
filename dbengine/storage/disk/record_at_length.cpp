/*
 * Turns records between a whole form, where each field has a fixed place, and a packed one: the
 * null bitmap, then the fields in order, nulls left out and texts cut after their ending zero. The
 * constructor works out the copying once, as parts for records with nulls and as longer spans for
 * records without. Pack goes by the parts; Unpack looks at the bitmap and takes one of the two.
 * Text lengths are not stored, so unpacking finds each end by its zero and must use up exactly the
 * bytes given.
 */
#include "dbengine/storage/disk/record_at_length.h"

#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// The bytes of a text at its length of at most `limit` bytes: up to and with its ending zero
// (a character of `unit` bytes), all `size` of them when it has none.
[[gnu::always_inline]] inline std::int32_t TextLength(const std::uint8_t* text, std::int32_t unit, std::int32_t size,
                                                      std::int32_t limit) {
  // Without a zero within `limit` the answer is still the full `size`: a text of 10 bytes with 4
  // stored bytes left gives 10, which makes Unpack return false.
  if (limit > size) limit = size;
  if (unit == 1) {
    const void* end = limit > 0 ? std::memchr(text, 0, static_cast<std::size_t>(limit)) : nullptr;
    return end == nullptr ? size : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(end) - text) + 1;
  }
  // Steps by whole characters, so that zero bytes of two neighbours are not taken for an end: the
  // bytes 61 00 00 00 end at 4, not at 3.
  for (std::int32_t at = 0; at + unit <= limit; at += unit)
    if (text[at] == 0 && text[at + unit - 1] == 0) return at + unit;
  return size;
}

// Copies and clears of a few bytes without a call, in at most two overlapping moves of a fixed
// size: the parts of a record are mostly that short, and every record read copies each.
[[gnu::always_inline]] inline void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::int32_t count) {
  const auto size = static_cast<std::size_t>(count);
  if (count > 16) {
    std::memcpy(to, from, size);
  } else if (count >= 8) {
    // The two moves overlap in the middle: 11 bytes are copied as 0 to 7 and 3 to 10. The next
    // case works alike with 4 bytes, and for 1 to 3 bytes the first, middle and last cover them
    // all.
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

[[gnu::always_inline]] inline void ClearBytes(std::uint8_t* to, std::int32_t count) {
  static constexpr std::uint8_t kZeros[16] = {};
  if (count > 16)
    std::memset(to, 0, static_cast<std::size_t>(count));
  else
    CopyBytes(to, kZeros, count);
}

}  // namespace

// The mask keeps the bits of the last bitmap byte that belong to fields: ten fields use two of
// them, so 0xFF >> 6 = 3, while sixteen use all eight and the shift is 0.
TLDBRecordAtLength::TLDBRecordAtLength(const TLDBFieldDefs& fields)
    : bitmapSize_(NullBitmapSize(fields.GetCount())),
      lastNullBits_(static_cast<std::uint8_t>(0xFFu >> ((8 - fields.GetCount() % 8) % 8))) {
  for (const auto& def : fields) {
    const std::int32_t fieldNo = static_cast<std::int32_t>(fields_.size());
    const Place place{def->MemoryOffset, def->MemoryDataSize, def->StoredOffset, def->StoredDataSize};
    fields_.push_back(place);
    const std::int32_t unit =
        IsStringBaseType(def->BaseType) ? (IsWideStringBaseType(def->BaseType) ? 2 : 1) : 0;
    const auto bit = static_cast<std::uint8_t>(1u << (fieldNo % 8));
    // A run goes on while its memory bytes end where the next field's begin (a BLOB
    // reference takes more bytes in memory than stored: the run ends with it).
    Part* run = parts_.empty() ? nullptr : &parts_.back();
    // A run also stays within one bitmap byte, so that a single masked byte tells whether it holds
    // a null. Fields 0 to 2 of 4, 2 and 8 bytes become one part of 14 bytes with null bits 7.
    if (unit == 0 && run != nullptr && run->TextUnit == 0 && run->Whole.MemoryRoom == run->Whole.Size &&
        run->NullByte == fieldNo / 8) {
      ++run->FieldCount;
      run->NullBits = static_cast<std::uint8_t>(run->NullBits | bit);
      run->Whole.MemoryRoom += place.MemoryRoom;
      run->Whole.Size += place.Size;
      continue;
    }
    parts_.push_back(Part{fieldNo, 1, unit, fieldNo / 8, bit, place});
  }
  // Without nulls the bitmap lies before the first field in every form, and a run goes on
  // past a bitmap byte's fields.
  spans_.push_back(Span{0, Place{0, bitmapSize_, 0, bitmapSize_}});
  // Ten fields of 4 bytes make runs of 32 and 8 bytes, since the ninth has its bit in the next
  // byte, but a single span together with the bitmap.
  for (const Part& part : parts_) {
    Span& last = spans_.back();
    if (part.TextUnit == 0 && last.TextUnit == 0 && last.Whole.MemoryRoom == last.Whole.Size) {
      last.Whole.MemoryRoom += part.Whole.MemoryRoom;
      last.Whole.Size += part.Whole.Size;
    } else {
      spans_.push_back(Span{part.TextUnit, part.Whole});
    }
  }
}

std::int32_t TLDBRecordAtLength::Pack(const std::uint8_t* memoryRecord, std::uint8_t* stored) const {
  CopyBytes(stored, memoryRecord, bitmapSize_);
  std::int32_t length = bitmapSize_;
  for (const Part& part : parts_) {
    const Place& whole = part.Whole;
    const std::uint8_t nulls = memoryRecord[part.NullByte] & part.NullBits;
    if (part.TextUnit != 0) {
      // A null text takes no bytes, not even an ending zero; its bit in the bitmap is what tells
      // Unpack so.
      if (nulls != 0) continue;
      const std::uint8_t* text = memoryRecord + whole.MemoryOffset;
      const std::int32_t size = TextLength(text, part.TextUnit, whole.Size, whole.Size);
      CopyBytes(stored + length, text, size);
      length += size;
    } else if (nulls == 0) {
      CopyBytes(stored + length, memoryRecord + whole.MemoryOffset, whole.Size);
      length += whole.Size;
    } else {
      // Some field of the run is null, so the others are copied one by one: 4, 2 and 8 bytes with
      // the second null take 12.
      for (std::int32_t fieldNo = part.FirstField; fieldNo < part.FirstField + part.FieldCount; ++fieldNo) {
        if (IsFieldNull(fieldNo, memoryRecord)) continue;
        const Place& field = fields_[static_cast<std::size_t>(fieldNo)];
        CopyBytes(stored + length, memoryRecord + field.MemoryOffset, field.Size);
        length += field.Size;
      }
    }
  }
  return length;
}

// False means that the bytes do not fit the fields; the record may be partly written by then.
bool TLDBRecordAtLength::Unpack(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record,
                                WholeRecordForm form) const {
  return form == WholeRecordForm::Memory ? UnpackTo<WholeRecordForm::Memory>(stored, length, record)
                                         : UnpackTo<WholeRecordForm::Stored>(stored, length, record);
}

namespace {

// The place's bytes in the record's `form` from `size` stored ones, the rest zero.
template <WholeRecordForm form, class AnyPlace>
[[gnu::always_inline]] inline void Fill(std::uint8_t* record, const AnyPlace& place, const std::uint8_t* from,
                                        std::int32_t size) {
  constexpr bool memory = form == WholeRecordForm::Memory;
  std::uint8_t* target = record + (memory ? place.MemoryOffset : place.StoredOffset);
  CopyBytes(target, from, size);
  // A size of 0 clears the whole place, which is how null fields come out as zeros. In the memory
  // form the room can exceed even a full stored size, as for a BLOB reference.
  const std::int32_t room = memory ? place.MemoryRoom : place.Size;
  if (room > size) ClearBytes(target + size, room - size);
}

}  // namespace

bool TLDBRecordAtLength::HasNulls(const std::uint8_t* stored) const {
  // The bits past the last field's are no field's, whatever they hold.
  if (bitmapSize_ == 0) return false;
  std::uint8_t nulls = stored[bitmapSize_ - 1] & lastNullBits_;
  for (std::int32_t at = 0; at + 1 < bitmapSize_; ++at) nulls = static_cast<std::uint8_t>(nulls | stored[at]);
  return nulls != 0;
}

template <WholeRecordForm form>
[[gnu::hot]] bool TLDBRecordAtLength::UnpackWithoutNulls(const std::uint8_t* stored, std::int32_t length,
                                            std::uint8_t* record) const {
  // Starts at 0 because the first span begins with the bitmap, which is copied along with any
  // fixed fields right after it.
  std::int32_t at = 0;
  for (const Span& span : spans_) {
    const std::int32_t size =
        span.TextUnit == 0 ? span.Whole.Size : TextLength(stored + at, span.TextUnit, span.Whole.Size, length - at);
    if (at + size > length) return false;
    Fill<form>(record, span.Whole, stored + at, size);
    at += size;
  }
  return at == length;
}

template <WholeRecordForm form>
bool TLDBRecordAtLength::UnpackTo(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record) const {
  // Must come first, as HasNulls reads the whole bitmap.
  if (length < bitmapSize_) return false;
  return HasNulls(stored) ? UnpackWithNulls<form>(stored, length, record)
                          : UnpackWithoutNulls<form>(stored, length, record);
}

template <WholeRecordForm form>
bool TLDBRecordAtLength::UnpackWithNulls(const std::uint8_t* stored, std::int32_t length, std::uint8_t* record) const {
  CopyBytes(record, stored, bitmapSize_);
  std::int32_t at = bitmapSize_;
  for (const Part& part : parts_) {
    const Place& whole = part.Whole;
    const std::uint8_t nulls = stored[part.NullByte] & part.NullBits;
    if (part.TextUnit != 0) {
      // The limit is what is left of the stored bytes, so the search for the ending zero does not
      // run past them.
      const std::int32_t size = nulls != 0 ? 0 : TextLength(stored + at, part.TextUnit, whole.Size, length - at);
      if (at + size > length) return false;
      Fill<form>(record, whole, stored + at, size);
      at += size;
    } else if (nulls == 0) {
      if (at + whole.Size > length) return false;
      Fill<form>(record, whole, stored + at, whole.Size);
      at += whole.Size;
    } else {
      for (std::int32_t fieldNo = part.FirstField; fieldNo < part.FirstField + part.FieldCount; ++fieldNo) {
        const Place& field = fields_[static_cast<std::size_t>(fieldNo)];
        const std::int32_t size = IsFieldNull(fieldNo, stored) ? 0 : field.Size;
        if (at + size > length) return false;
        Fill<form>(record, field, stored + at, size);
        at += size;
      }
    }
  }
  return at == length;
}

}  // namespace ldb
