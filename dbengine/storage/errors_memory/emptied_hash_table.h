#pragma once
// Emptying a hash table that is filled and emptied again and again (the pages of each commit):
// clearing it keeps every bucket it ever grew and wipes them all, so that after one large
// batch each small one would pay for the large one's buckets at every clear. A table whose
// buckets far outnumber what it held lets them go; one about as full as its buckets keeps them
// for the next fill of the same size.

#include <cstddef>

namespace ldb {

template <class HashTable>
void EmptyHashTable(HashTable& table) {
  // Below this many buckets a wipe costs less than growing them again.
  constexpr std::size_t kBucketsAlwaysKept = 64;
  if (table.empty()) return;  // its buckets are clean already
  if (table.bucket_count() > kBucketsAlwaysKept && table.bucket_count() > 4 * table.size())
    HashTable().swap(table);
  else
    table.clear();
}

}  // namespace ldb
