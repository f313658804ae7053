/*
 * Decodes the first compared column of a searched key once, so that Order can compare it in place
 * with many stored keys, and orders entries by their pointer parts. A key left in form General
 * gets kUndecided from Order, which leaves the comparison to CompareKeys.
 */
#include "dbengine/storage/btree/btree_key_ref.h"

namespace ldb {

[[gnu::hot]]
SearchedKey::SearchedKey(Form form, std::int32_t offset, const std::uint8_t* key, bool descending, bool decidesAlone)
    : form_(form), descending_(descending), decidesAlone_(decidesAlone), offset_(offset) {
  const std::uint8_t* part = key + offset;
  // Handled before the flag test: a bare number starts at the offset itself, so its first byte is
  // value, not a null flag.
  if (form == Form::BareInt32) {
    integer_ = Load<std::int32_t>(part);
    return;
  }
  isNull_ = part[0] != 0;
  if (isNull_) return;
  switch (form) {
    case Form::Int16: integer_ = Load<std::int16_t>(part + 1); break;
    case Form::Int32: integer_ = Load<std::int32_t>(part + 1); break;
    case Form::Int64: integer_ = Load<std::int64_t>(part + 1); break;
    default: break;
  }
}

[[gnu::hot]]
SearchedKey::SearchedKey(std::int32_t offset, std::int32_t valueSize, const std::uint8_t* key, bool descending,
                         bool decidesAlone, bool caseInsensitive, std::uint32_t localeId)
    : form_(Form::NarrowText), descending_(descending), decidesAlone_(decidesAlone), offset_(offset),
      valueSize_(valueSize) {
  const std::uint8_t* part = key + offset;
  isNull_ = part[0] != 0;
  if (isNull_) return;
  const auto* text = reinterpret_cast<const char*>(part + 1);
  // The length is bounded because text filling all `valueSize` bytes may have no terminator.
  text_ = SearchedNarrowText({text, strnlen(text, static_cast<std::size_t>(valueSize))}, caseInsensitive, localeId);
  // A text the collation must order itself leaves every comparison to CompareKeys.
  if (!text_.Usable()) form_ = Form::General;
}


int CompareEntryPointers(const std::uint8_t* a, const std::uint8_t* b, std::int32_t size) {
  if (size == kStoredRecordIDSize) {
    const RecordID x = RecordID::Load(a);
    const RecordID y = RecordID::Load(b);
    if (x.PageNo != y.PageNo) return x.PageNo < y.PageNo ? -1 : 1;
    if (x.RowNo != y.RowNo) return x.RowNo < y.RowNo ? -1 : 1;
    return 0;
  }
  // The first differing byte decides: 01 FF sorts before 02 00.
  for (std::int32_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

}  // namespace ldb
