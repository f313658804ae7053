#pragma once
// Emptying a hash table that is filled and emptied again and again (the pages of each commit):
// clearing it keeps every bucket it ever grew and wipes them all, so that after one large
// batch each small one would pay for the large one's buckets at every clear. A table whose
// buckets far outnumber what it held, or take more room than a batch's list may keep
// (kept_room.h), lets them go; one about as full as its buckets keeps them for the next fill of
// the same size.

#include <cstddef>

#include "dbengine/storage/errors_memory/kept_room.h"

namespace ldb {

template <class HashTable>
void EmptyHashTable(HashTable& table) {
  // Below this many buckets a wipe costs less than growing them again.
  constexpr std::size_t kBucketsAlwaysKept = 64;
  if (table.empty()) return;  // its buckets are clean already
  const bool sparse = table.bucket_count() > kBucketsAlwaysKept && table.bucket_count() > 4 * table.size();
  if (sparse || table.bucket_count() * sizeof(void*) > kMostKeptRoomBytes)
    HashTable().swap(table);
  else
    table.clear();
}

}  // namespace ldb
