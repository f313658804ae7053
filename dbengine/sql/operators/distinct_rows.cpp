/*
 * Tells whether a row of values is new and keeps it if so. The values are stored once, in rows_,
 * while the hash and the ordered set hold only row numbers and read the values back to compare.
 * Add begins with exact comparison, scanning a few rows and then using a hash, and switches for
 * good to the ordered set at the first row that does not fit. A row must be in rows_ before its
 * number enters the set, because the insertion compares through it.
 */
#include "dbengine/sql/operators/distinct_rows.h"

namespace ldb {

int TLDBDistinctRows::TEngineOrder::Compare(std::size_t row, const std::vector<TLDBVariant>& values) const {
  TLDBVariant kept;
  for (std::size_t i = 0; i < values.size(); ++i) {
    Rows->GetValue(row, i, kept);
    const CompareCode code = kept.Compare(values[i], false, false, false);
    if (code != cmpEqual) return code == cmpLess ? -1 : 1;
  }
  return 0;
}

bool TLDBDistinctRows::TEngineOrder::operator()(std::size_t first, std::size_t second) const {
  TLDBVariant firstValue, secondValue;
  for (std::size_t i = 0; i < Rows->ColumnCount(); ++i) {
    Rows->GetValue(first, i, firstValue);
    Rows->GetValue(second, i, secondValue);
    const CompareCode code = firstValue.Compare(secondValue, false, false, false);
    if (code != cmpEqual) return code == cmpLess;
  }
  // Equal rows must answer false both ways round, as std::set requires of its ordering.
  return false;
}

bool TLDBDistinctRows::TEngineOrder::operator()(const std::vector<TLDBVariant>& values, std::size_t row) const {
  // Compare places the kept row against the values, so the values come first when it answers 1.
  return Compare(row, values) > 0;
}

bool TLDBDistinctRows::TEngineOrder::operator()(std::size_t row, const std::vector<TLDBVariant>& values) const {
  return Compare(row, values) < 0;
}

bool TLDBDistinctRows::Add(const std::vector<TLDBVariant>& values) {
  if (exact_) {
    if (exactColumns_.AdmitsRow(values.data())) return AddExact(values);
    // The row that did not fit goes on to the lookup below, now among all rows kept so far.
    LeaveExact();
  }
  // This is the first kept row that does not sort before the values, so it is the only one that
  // can equal them. It also serves as the hint for the insertion.
  const auto place = kept_.lower_bound(values);
  if (place != kept_.end() && kept_.key_comp().Compare(*place, values) == 0) return false;
  const std::size_t row = rows_.RowCount();
  Keep(values);
  kept_.insert(place, row);
  return true;
}

std::uint64_t TLDBDistinctRows::HashOf(const std::vector<TLDBVariant>& values) const {
  std::uint64_t hash = 0;
  for (const TLDBVariant& value : values) hash = HashExactValue(hash, value);
  return hash;
}

bool TLDBDistinctRows::SameAsKept(std::size_t row, const std::vector<TLDBVariant>& values) const {
  for (std::size_t i = 0; i < values.size(); ++i) {
    rows_.GetValue(row, i, keptValue_);
    if (!SameExactValue(keptValue_, values[i])) return false;
  }
  return true;
}

bool TLDBDistinctRows::AddExact(const std::vector<TLDBVariant>& values) {
  const std::size_t rowCount = rows_.RowCount();
  if (slots_.empty()) {
    for (std::size_t row = 0; row < rowCount; ++row)
      if (SameAsKept(row, values)) return false;
    Keep(values);
    // The eighth row builds the first hash, of 4 * 8 = 32 slots.
    if (rows_.RowCount() == kRowsWithoutHash) GrowHash();
    return true;
  }
  const std::uint64_t hash = HashOf(values);
  TSlot& slot = SlotOf(hash, values);
  if (slot.RowPlusOne != 0) return false;
  Keep(values);
  // Filled before GrowHash, which replaces the slots and would leave this reference dangling. With
  // 32 slots, the 17th row makes them 64.
  slot = {hash, rowCount + 1};
  // At most half the slots are taken, so that a search meets an empty slot soon.
  if (rows_.RowCount() * 2 > slots_.size()) GrowHash();
  return true;
}

TLDBDistinctRows::TSlot& TLDBDistinctRows::SlotOf(std::uint64_t hash, const std::vector<TLDBVariant>& values) {
  // The mask works only for a power of two: 32 slots give 31, and a search past slot 31 wraps to
  // 0. The loop ends because some slot is always empty.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    TSlot& slot = slots_[at];
    if (slot.RowPlusOne == 0 || (slot.Hash == hash && SameAsKept(slot.RowPlusOne - 1, values))) return slot;
  }
}

void TLDBDistinctRows::GrowHash() {
  decltype(slots_) old(slots_.empty() ? 4 * kRowsWithoutHash : 2 * slots_.size(), TSlot{});
  old.swap(slots_);
  if (!old.empty()) {
    // The stored hashes are used again, so no values are read; only the first build below has to
    // compute them.
    for (const TSlot& slot : old)
      if (slot.RowPlusOne != 0) Place(slot);
    return;
  }
  std::vector<TLDBVariant> values(rows_.ColumnCount());
  for (std::size_t row = 0; row < rows_.RowCount(); ++row) {
    for (std::size_t i = 0; i < values.size(); ++i) rows_.GetValue(row, i, values[i]);
    Place({HashOf(values), row + 1});
  }
}

void TLDBDistinctRows::Place(const TSlot& slot) {
  const std::size_t mask = slots_.size() - 1;
  // No comparison is needed, since the rows placed are known to differ.
  std::size_t at = slot.Hash & mask;
  while (slots_[at].RowPlusOne != 0) at = (at + 1) & mask;
  slots_[at] = slot;
}

void TLDBDistinctRows::LeaveExact() {
  exact_ = false;
  // Swapping with an empty vector gives the memory back, which HeldBytes counts by capacity.
  decltype(slots_)().swap(slots_);
  // The kept rows differ from each other, so each goes in as it comes.
  for (std::size_t row = 0; row < rows_.RowCount(); ++row) kept_.insert(row);
}

}  // namespace ldb
