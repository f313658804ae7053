/*
 * Orders tree keys that are bare four-byte signed integers, with no null flag before the value.
 * The sizes set at construction, the comparison and the form given to searches all rest on that
 * layout and must change together.
 */
#include "dbengine/storage/btree/page_key_ref.h"

#include <cstring>

#include "dbengine/storage/values/data_types.h"

namespace ldb {

TLDBPageKeyRef::TLDBPageKeyRef() {
  KeyColumnInfo column;
  column.KeyPartSize = 4;
  column.FullKeyPartSize = 4;
  column.DataType = bdtInteger;
  Columns.push_back(column);
  KeySize = 4;
  MinLeafKeySize = 4;
  FullKeySize = 4;
  PointerSize = 2;
  CompareColumnCount = 1;
}

int TLDBPageKeyRef::CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID*,
                                std::int32_t, const std::uint8_t*, ComparedKey) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Copying the bytes allows keys at unaligned addresses; comparing instead of subtracting avoids
  // overflow, as between -2147483648 and 1.
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  return x < y ? -1 : (x > y ? 1 : 0);
}

SearchedKey TLDBPageKeyRef::Searched(const std::uint8_t* a) const {
  return SearchedKey(SearchedKey::Form::BareInt32, 0, a, false, true);
}

int TLDBPageKeyRef::CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) {
  return CompareKeys(a, b, nullptr, 0, nullptr, ComparedKey::StoredSeparator);
}

}  // namespace ldb
