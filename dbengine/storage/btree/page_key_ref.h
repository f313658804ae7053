#pragma once
// TLDBPageKeyRef: the key descriptor of a page-number index. A key is a page number (int32,
// no null flag); the pointer is a 16-bit counter.

#include "dbengine/storage/btree/btree_key_ref.h"

namespace ldb {

class TLDBPageKeyRef : public TLDBBTreeKeyRef {
public:
  TLDBPageKeyRef();

  // Compares the page numbers as signed integers; the other arguments do not matter.
  int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                  std::int32_t sessionId, const std::uint8_t* entryPointerB,
                  ComparedKey compared) override;
  int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) override;
  SearchedKey Searched(const std::uint8_t* a) const override;
};

}  // namespace ldb
