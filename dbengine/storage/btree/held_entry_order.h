#pragma once
// The order in which index entries held for removal leave their tree: the tree's own order,
// by key and then by record id, so that each leaf is reached once for all of its entries.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

// Held entries and their order, in memory the engine counts.
using HeldEntryBytes = std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>;
using HeldEntryOrder = std::vector<std::int32_t, EngineAllocator<std::int32_t>>;

class TLDBRecordKeyRef;

// The positions of the held entries (a key of `keySize` bytes, then its stored record id,
// one after another in `entries`) in tree order; no key may be cut (MayCutValues). Keys whose
// compared columns are all integers (dates and times among them) are ordered by a few words
// per entry that order as the key and record id do; other keys pass over entries already in
// order (those of the index a walk went along) with one key comparison each, and are sorted
// as a new index's entries are where they are not.
HeldEntryOrder HeldEntriesInTreeOrder(TLDBRecordKeyRef& keyRef, std::int32_t sessionId,
                                                 std::span<const std::uint8_t> entries, std::size_t keySize);

}  // namespace ldb
