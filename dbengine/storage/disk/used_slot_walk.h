#pragma once
// TLDBUsedSlotWalk: the walk over the used slots of a record page that both record layouts
// share. `Page` gives SlotCount(), the slots it may hold, and IsUsed(slot).

#include <algorithm>
#include <cstdint>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

template <class Page>
class TLDBUsedSlotWalk {
public:
  // Slots are told as plain numbers, kNoSlot for none: a walk over every record asks for one
  // per record, and an optional's byte-wise copies stall the processor on each.
  static constexpr std::int32_t kNoSlot = -1;
  // The lowest (highest) used slot; kNoSlot on an empty page.
  std::int32_t FirstSlot() const { return NextSlot(kNoSlot); }
  std::int32_t LastSlot() const { return PriorSlot(Self().SlotCount()); }
  // The used slot after (before) the slot on this page, or kNoSlot.
  std::int32_t NextSlot(std::int32_t slot) const {
    for (std::int32_t i = std::max(slot + 1, 0); i < Self().SlotCount(); ++i)
      if (Self().IsUsed(i)) return i;
    return kNoSlot;
  }
  std::int32_t PriorSlot(std::int32_t slot) const {
    for (std::int32_t i = std::min(slot, Self().SlotCount()) - 1; i >= 0; --i)
      if (Self().IsUsed(i)) return i;
    return kNoSlot;
  }
  // The used slot with `n` used slots before it (20146 when there are fewer).
  std::uint16_t SlotAt(std::int64_t n) const {
    for (std::int32_t i = 0; i < Self().SlotCount(); ++i)
      if (Self().IsUsed(i) && n-- == 0) return static_cast<std::uint16_t>(i);
    throw ELDBException(EngineError::RecordSlotEmpty, "Record not found");
  }

private:
  const Page& Self() const { return static_cast<const Page&>(*this); }
};

}  // namespace ldb
