#include "dbengine/storage/btree/sorted_entry_batch.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "dbengine/storage/btree/record_key_ref.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

bool AnyColumnMayCut(const TLDBRecordKeyRef& keyRef) {
  return std::any_of(keyRef.Columns.begin(), keyRef.Columns.end(),
                     [](const KeyColumnInfo& column) { return column.MayCut; });
}

}  // namespace

SortedEntryBatch::SortedEntryBatch(TLDBRecordKeyRef& keyRef)
    : keyRef_(keyRef),
      fullKeySize_(AnyColumnMayCut(keyRef) ? static_cast<std::size_t>(keyRef.FullKeySize) : 0),
      pointerOffset_(static_cast<std::size_t>(keyRef.KeySize) + fullKeySize_),
      entrySize_(pointerOffset_ + kStoredRecordIDSize),
      limit_(static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget())),
      weighsFirstColumn_(!OrdersByFullKeys() && !keyRef.Columns.empty() &&
                         (keyRef.Columns.front().DataType == bdtChar || keyRef.Columns.front().DataType == bdtString)) {}

std::uint8_t* SortedEntryBatch::GrowingBytes::Extend(std::size_t size) {
  constexpr std::size_t kFirstRoom = 4096;
  if (Used + size > Room) {
    const std::size_t room = std::max({Room * 2, Used + size, kFirstRoom});
    EngineArray<std::uint8_t> grown = MakeEngineArray<std::uint8_t>(room);
    if (Used > 0) std::memcpy(grown.get(), Data.get(), Used);
    Data = std::move(grown);
    Room = room;
  }
  std::uint8_t* at = Data.get() + Used;
  Used += size;
  return at;
}

void SortedEntryBatch::Add(const std::uint8_t* recordBuffer, const RecordID& recordId) {
  std::uint8_t* entry = bytes_.Extend(entrySize_);
  keyRef_.MakeKey(recordBuffer, entry, recordId);
  if (OrdersByFullKeys()) keyRef_.MakeFullKey(recordBuffer, entry + keyRef_.KeySize);
  recordId.Store(entry + pointerOffset_);
  ++count_;
  if (weighsFirstColumn_) AddPrimaryWeights(entry);
}

void SortedEntryBatch::AddPrimaryWeights(const std::uint8_t* key) {
  WeightSpan& span = weightSpans_.emplace_back();
  const KeyColumnInfo& column = keyRef_.Columns.front();
  const std::uint8_t* part = key + column.KeyOffset;
  if (part[0] != 0) return;  // null
  const auto* text = reinterpret_cast<const char*>(part + 1);
  const auto valueSize = static_cast<std::size_t>(column.KeyPartSize - column.TruncationBytes - 1);
  const std::string_view value(text, strnlen(text, valueSize));
  span.Offset = static_cast<std::uint32_t>(weights_.Used);
  span.Known = AsciiPrimaryWeights(value, TLDBRecordKeyRef::kTextLocale, weights_.Extend(value.size()));
  if (!span.Known) weights_.Used = span.Offset;
  span.Size = static_cast<std::uint32_t>(weights_.Used) - span.Offset;
}

int SortedEntryBatch::ComparePrimaryWeights(std::uint32_t a, std::uint32_t b) const {
  if (!weighsFirstColumn_) return 0;
  const WeightSpan& first = weightSpans_[a];
  const WeightSpan& second = weightSpans_[b];
  if (!first.Known || !second.Known) return 0;
  // Empty texts have no weights, and their batch may hold no room for any.
  const std::uint32_t common = std::min(first.Size, second.Size);
  const int shared =
      common == 0 ? 0 : std::memcmp(weights_.Data.get() + first.Offset, weights_.Data.get() + second.Offset, common);
  const int order = shared != 0 ? shared : (first.Size > second.Size) - (first.Size < second.Size);
  if (order == 0) return 0;
  return (order < 0) != keyRef_.Columns.front().Descending ? -1 : 1;
}

bool SortedEntryBatch::Full() const {
  return bytes_.Room + weights_.Room + count_ * (sizeof(SortItem) + sizeof(WeightSpan)) >= limit_;
}

int SortedEntryBatch::CompareEntryKeys(std::int32_t sessionId, std::uint32_t a, std::uint32_t b) {
  if (OrdersByFullKeys()) return keyRef_.CompareFullKeys(EntryAt(a) + keyRef_.KeySize, EntryAt(b) + keyRef_.KeySize);
  if (const int order = ComparePrimaryWeights(a, b); order != 0) return order;
  // No key is cut: the stored keys alone decide, and no record is read.
  return keyRef_.CompareKeys(EntryAt(a), EntryAt(b), nullptr, sessionId, nullptr, ComparedKey::LeafEntry);
}

void SortedEntryBatch::Sort(std::int32_t sessionId) {
  order_.resize(count_);
  for (std::uint32_t entry = 0; entry < count_; ++entry) {
    SortItem& item = order_[entry];
    item.Entry = entry;
    if (!weighsFirstColumn_ || !weightSpans_[entry].Known) continue;
    const WeightSpan& span = weightSpans_[entry];
    item.HasPrefix = true;
    item.Prefix = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
      item.Prefix = (item.Prefix << 8) | (i < span.Size ? weights_.Data[span.Offset + i] : 0u);
  }
  const bool descending = weighsFirstColumn_ && keyRef_.Columns.front().Descending;
  std::sort(order_.begin(), order_.end(), [&](const SortItem& a, const SortItem& b) {
    if (a.HasPrefix && b.HasPrefix && a.Prefix != b.Prefix) return (a.Prefix < b.Prefix) != descending;
    if (const int order = CompareEntryKeys(sessionId, a.Entry, b.Entry); order != 0) return order < 0;
    return CompareEntryPointers(EntryAt(a.Entry) + pointerOffset_, EntryAt(b.Entry) + pointerOffset_,
                                kStoredRecordIDSize) < 0;
  });
}

bool SortedEntryBatch::HoldsEqualKeys(std::int32_t sessionId) {
  for (std::size_t i = 1; i < count_; ++i)
    if (CompareEntryKeys(sessionId, order_[i - 1].Entry, order_[i].Entry) == 0) return true;
  return false;
}

void SortedEntryBatch::Clear() {
  bytes_.Used = 0;
  weights_.Used = 0;
  weightSpans_.clear();
  order_.clear();
  count_ = 0;
}

}  // namespace ldb
