#include "dbengine/storage/btree/btree_key_ref.h"

namespace ldb {

int CompareEntryPointers(const std::uint8_t* a, const std::uint8_t* b, std::int32_t size) {
  if (size == kStoredRecordIDSize) {
    const RecordID x = RecordID::Load(a);
    const RecordID y = RecordID::Load(b);
    if (x.PageNo != y.PageNo) return x.PageNo < y.PageNo ? -1 : 1;
    if (x.RowNo != y.RowNo) return x.RowNo < y.RowNo ? -1 : 1;
    return 0;
  }
  for (std::int32_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

}  // namespace ldb
