/*
 * Gathers index entries in fixed blocks and orders them by key and then by record pointer. Add and
 * AddEntry write each entry as its stored key, the full key where cut text is possible, and the
 * pointer. Sort leaves the entries where they are and orders small items that carry the first
 * column as a number, comparing whole keys only where that number does not decide. The sorted
 * positions and HoldsEqualKeys depend on the order Sort made, so entries added later need another
 * Sort. Clear empties the batch but keeps its blocks.
 */
#include "dbengine/storage/btree/sorted_entry_batch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "dbengine/storage/btree/record_key_ref.h"
#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb {
namespace {

// Widening to 64 bits first keeps the sign: -1 becomes 0x7FFFFFFFFFFFFFFF, 0 becomes
// 0x8000000000000000 and 1 the number after it, so unsigned order matches signed order.
template <class T>
std::uint64_t OrderedNumber(const std::uint8_t* value) {
  T number;
  std::memcpy(&number, value, sizeof number);
  // The sign bit flipped, a signed number orders as the unsigned one it becomes.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(number)) ^ (std::uint64_t{1} << 63);
}

// The bytes a block of entries takes, about: a batch of few entries wastes little of it.
constexpr std::size_t kEntryBlockBytes = 65536;

// The number of entries to a block as a power of two, at least one entry.
std::uint32_t EntriesPerBlockShift(std::size_t entrySize) {
  // The loop tests the doubled block before taking it: entries of 100 bytes end at shift 9, 512
  // entries in 51200 bytes, as 1024 would need 102400. An entry above 32768 bytes gets a block of
  // its own.
  std::uint32_t shift = 0;
  while ((std::size_t{2} << shift) * entrySize <= kEntryBlockBytes) ++shift;
  return shift;
}

}  // namespace

// Each size here is computed from the ones before it, and members are initialized in the order the
// class declares them, so that order must be kept. With a stored key of 23 bytes and a full key of
// 52, the pointer stands at 75.
SortedEntryBatch::SortedEntryBatch(TLDBRecordKeyRef& keyRef)
    : keyRef_(keyRef),
      fullKeySize_(keyRef.MayCutValues() ? static_cast<std::size_t>(keyRef.FullKeySize) : 0),
      pointerOffset_(static_cast<std::size_t>(keyRef.KeySize) + fullKeySize_),
      entrySize_(pointerOffset_ + kStoredRecordIDSize),
      limit_(static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget())),
      firstColumn_(FirstColumn::Other),
      firstDescending_(!keyRef.Columns.empty() && keyRef.Columns.front().Descending),
      firstColumnAlone_(keyRef.Columns.size() == 1),
      entriesPerBlockShift_(EntriesPerBlockShift(entrySize_)) {
  // A key that may be cut keeps FirstColumn::Other, because its stored prefix may not give the
  // tree's order; its items then carry no number.
  if (keyRef.Columns.empty() || OrdersByFullKeys()) return;
  switch (keyRef.Columns.front().DataType) {
    case bdtSmallInt: firstColumn_ = FirstColumn::Int16; break;
    case bdtInteger:
    case bdtDate:
    case bdtTime: firstColumn_ = FirstColumn::Int32; break;
    case bdtLargeInt: firstColumn_ = FirstColumn::Int64; break;
    case bdtChar:
    case bdtString: firstColumn_ = FirstColumn::NarrowText; break;
    default: break;
  }
}

// The returned pointer holds only until the next call that has to grow, which moves the bytes;
// that is why spans keep offsets. With 4000 of 4096 bytes used, asking for 200 more makes room for
// 8192.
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

// The old room is dropped without copying, which is why no byte may be in use yet.
void SortedEntryBatch::GrowingBytes::Reserve(std::size_t size) {
  LDB_INVARIANT(Used == 0, "room is reserved before any byte is used");
  if (size <= Room) return;
  Data = MakeEngineArray<std::uint8_t>(size);
  Room = size;
}

// With 512 entries to a block, entry 1000 is number 488 of block 1. The caller must fill the
// entry, as it counts from here on.
std::uint8_t* SortedEntryBatch::NewEntry() {
  const std::size_t block = count_ >> entriesPerBlockShift_;
  // After Clear the count starts at 0 while the blocks remain, so a new one is made only once the
  // kept ones are full.
  if (block == entryBlocks_.size())
    entryBlocks_.push_back(MakeEngineArray<std::uint8_t>((std::size_t{1} << entriesPerBlockShift_) * entrySize_));
  const std::size_t inBlock = count_ & ((std::size_t{1} << entriesPerBlockShift_) - 1);
  ++count_;
  return entryBlocks_[block].get() + inBlock * entrySize_;
}

// MakeKey also makes the shared key descriptor remember this record buffer, replacing the one it
// held.
void SortedEntryBatch::Add(const std::uint8_t* recordBuffer, const RecordID& recordId) {
  std::uint8_t* entry = NewEntry();
  keyRef_.MakeKey(recordBuffer, entry, recordId);
  if (OrdersByFullKeys()) keyRef_.MakeFullKey(recordBuffer, entry + keyRef_.KeySize);
  recordId.Store(entry + pointerOffset_);
}

// The key must be KeySize bytes long, not shortened to its StoredKeySize. There is no record here
// to make a full key from, hence the check.
void SortedEntryBatch::AddEntry(const std::uint8_t* key, const std::uint8_t* pointer) {
  LDB_INVARIANT(!OrdersByFullKeys(), "an entry taken with its key made is ordered by that key alone");
  std::uint8_t* entry = NewEntry();
  std::memcpy(entry, key, static_cast<std::size_t>(keyRef_.KeySize));
  std::memcpy(entry + pointerOffset_, pointer, kStoredRecordIDSize);
}

// The length is bounded because a text that fills its part has no terminator within it. For a
// null, size is left untouched.
const char* SortedEntryBatch::FirstTextOf(std::uint32_t entry, std::size_t& size) const {
  const KeyColumnInfo& column = keyRef_.Columns.front();
  const std::uint8_t* part = EntryAt(entry) + column.KeyOffset;
  if (part[0] != 0) return nullptr;  // null
  const auto* text = reinterpret_cast<const char*>(part + 1);
  size = strnlen(text, static_cast<std::size_t>(column.KeyPartSize - column.TruncationBytes - 1));
  return text;
}

void SortedEntryBatch::MakeSortItems() {
  order_.clear();
  weightSpans_.clear();
  // Must come before Reserve, which accepts only room with nothing in use.
  weights_.Used = 0;
  if (firstColumn_ == FirstColumn::NarrowText) {
    // A text's primary weights take at most a byte for each of its characters.
    std::size_t weightBytes = 0;
    for (std::uint32_t entry = 0; entry < count_; ++entry) {
      std::size_t size = 0;
      if (FirstTextOf(entry, size)) weightBytes += size;
    }
    weights_.Reserve(weightBytes);
    weightSpans_.reserve(count_);
  }
  order_.reserve(count_);
  // The items start in the order of their entries, which SortByRankAndNumber relies on for ties.
  for (std::uint32_t entry = 0; entry < count_; ++entry) order_.push_back(ItemOf(entry));
}

SortedEntryBatch::SortItem SortedEntryBatch::ItemOf(std::uint32_t entry) {
  SortItem item{};
  item.Entry = entry;
  if (firstColumn_ == FirstColumn::Other) return item;
  const std::uint8_t* part = EntryAt(entry) + keyRef_.Columns.front().KeyOffset;
  // A null gets a span as well, left unknown, so that the span at an index belongs to the entry of
  // that number.
  WeightSpan* span = firstColumn_ == FirstColumn::NarrowText ? &weightSpans_.emplace_back() : nullptr;
  // A null keeps rank 0 and number 0 and is exact: two nulls tie on the column with no further
  // comparison.
  item.HasPrefix = true;
  item.Exact = true;
  if (part[0] == 0) {  // not null
    item.Rank = 1;
    switch (firstColumn_) {
      case FirstColumn::Int16: item.Prefix = OrderedNumber<std::int16_t>(part + 1); break;
      case FirstColumn::Int32: item.Prefix = OrderedNumber<std::int32_t>(part + 1); break;
      case FirstColumn::Int64: item.Prefix = OrderedNumber<std::int64_t>(part + 1); break;
      default: {
        std::size_t size = 0;
        const char* text = FirstTextOf(entry, size);
        const std::string_view value(text, size);
        span->Offset = static_cast<std::uint32_t>(weights_.Used);
        span->Known = AsciiPrimaryWeights(value, TLDBRecordKeyRef::kTextLocale, weights_.Extend(value.size()));
        // Gives back the room taken for the weights. Without a prefix the item is ordered by
        // CompareEntryKeys.
        if (!span->Known) {
          weights_.Used = span->Offset;
          item.HasPrefix = false;
          return item;
        }
        span->Size = static_cast<std::uint32_t>(weights_.Used) - span->Offset;
        // The first weight goes into the highest byte, so comparing the numbers compares the
        // weights in text order: the two weights 0x12 0x34 give 0x1234000000000000.
        for (std::uint32_t i = 0; i < 8; ++i)
          item.Prefix = (item.Prefix << 8) | (i < span->Size ? weights_.Data[span->Offset + i] : 0u);
        // Eight equal weights do not prove equal texts: a later character or the case of a letter
        // may still differ.
        item.Exact = false;
      }
    }
  }
  // Turns the rank from 0 and 1 to 1 and 0, which puts nulls last, and inverts the number's bits,
  // which reverses its unsigned order.
  if (firstDescending_) {
    item.Rank = static_cast<std::uint8_t>(1 - item.Rank);
    item.Prefix = ~item.Prefix;
  }
  return item;
}

// A 0 means undecided, not equal; the caller then has to compare the keys themselves.
int SortedEntryBatch::ComparePrimaryWeights(std::uint32_t a, std::uint32_t b) const {
  if (firstColumn_ != FirstColumn::NarrowText) return 0;
  const WeightSpan& first = weightSpans_[a];
  const WeightSpan& second = weightSpans_[b];
  if (!first.Known || !second.Known) return 0;
  // Empty texts have no weights, and their batch may hold no room for any.
  const std::uint32_t common = std::min(first.Size, second.Size);
  const int shared =
      common == 0 ? 0 : std::memcmp(weights_.Data.get() + first.Offset, weights_.Data.get() + second.Offset, common);
  // Where the shared weights tie, the shorter run comes first: sizes 3 and 5 give -1.
  const int order = shared != 0 ? shared : (first.Size > second.Size) - (first.Size < second.Size);
  if (order == 0) return 0;
  return (order < 0) != firstDescending_ ? -1 : 1;
}

// Only reports: Add does not check the limit, so the caller has to ask between entries.
bool SortedEntryBatch::Full() const {
  // Each entry, and what the sort will add to it: its item (twice where the key is one
  // number: SortByRankAndNumber moves the items to room of their size and back) and, for a
  // first column of narrow text, its span and at most a byte of weight for each byte the
  // column keeps.
  std::size_t perEntry = entrySize_ + (KeyIsOneNumber() ? 2 : 1) * sizeof(SortItem);
  if (firstColumn_ == FirstColumn::NarrowText)
    perEntry += sizeof(WeightSpan) + static_cast<std::size_t>(keyRef_.Columns.front().KeyPartSize);
  return count_ * perEntry >= limit_;
}

int SortedEntryBatch::CompareEntryKeys(std::int32_t sessionId, std::uint32_t a, std::uint32_t b) {
  if (OrdersByFullKeys()) return keyRef_.CompareFullKeys(EntryAt(a) + keyRef_.KeySize, EntryAt(b) + keyRef_.KeySize);
  if (const int order = ComparePrimaryWeights(a, b); order != 0) return order;
  // No key is cut: the stored keys alone decide, and no record is read.
  return keyRef_.CompareKeys(EntryAt(a), EntryAt(b), nullptr, sessionId, nullptr, ComparedKey::LeafEntry);
}

bool SortedEntryBatch::KeyIsOneNumber() const {
  return firstColumnAlone_ && (firstColumn_ == FirstColumn::Int16 || firstColumn_ == FirstColumn::Int32 ||
                               firstColumn_ == FirstColumn::Int64);
}

// Equal pointers count as not rising. A batch of no or one entry passes.
bool SortedEntryBatch::AddedInPointerOrder() const {
  for (std::uint32_t entry = 1; entry < count_; ++entry)
    if (CompareEntryPointers(EntryAt(entry - 1) + pointerOffset_, EntryAt(entry) + pointerOffset_,
                             kStoredRecordIDSize) >= 0)
      return false;
  return true;
}

void SortedEntryBatch::SortByRankAndNumber() {
  // The key's bytes from the lowest: the number's eight, then the rank.
  constexpr int kDigits = 9;
  const auto digitOf = [](const SortItem& item, int digit) {
    return digit < 8 ? static_cast<std::uint8_t>(item.Prefix >> (8 * digit)) : item.Rank;
  };
  const std::size_t count = order_.size();
  // One walk over the items counts for all nine passes, since moving items does not change how
  // often a byte occurs.
  std::array<std::array<std::size_t, 256>, kDigits> counts{};
  for (const SortItem& item : order_)
    for (int digit = 0; digit < kDigits; ++digit) ++counts[digit][digitOf(item, digit)];
  if (sortRoomSize_ < count) {
    sortRoom_ = MakeEngineArray<SortItem>(count);
    sortRoomSize_ = count;
  }
  SortItem* from = order_.data();
  SortItem* to = sortRoom_.get();
  for (int digit = 0; digit < kDigits; ++digit) {
    std::array<std::size_t, 256>& places = counts[digit];
    // Such a pass would copy the items in the order they have. For keys 0 to 255 without nulls
    // only the lowest byte differs, so one pass runs. An empty batch skips them all.
    if (std::find(places.begin(), places.end(), count) != places.end()) continue;
    std::size_t place = 0;
    // Turns the counts into starting places: 3, 0, 2 become 0, 3, 3.
    for (std::size_t& inPlace : places) place += std::exchange(inPlace, place);
    // Walking forward and filling each place upward keeps items with the same byte in order, which
    // the result of the earlier passes depends on.
    for (std::size_t i = 0; i < count; ++i) to[places[digitOf(from[i], digit)]++] = from[i];
    std::swap(from, to);
  }
  // After an odd number of passes the sorted items stand in the spare room and must be copied
  // back.
  if (from != order_.data()) std::copy(from, from + count, order_.data());
}

void SortedEntryBatch::Sort(std::int32_t sessionId) {
  MakeSortItems();
  const bool entryNumbersOrderPointers = AddedInPointerOrder();
  // Both conditions are needed, because that sort never looks at a pointer.
  if (KeyIsOneNumber() && entryNumbersOrderPointers) {
    // The items stand in the order the entries were added: a stable sort by rank and number
    // leaves entries of equal keys in the order of their pointers.
    SortByRankAndNumber();
    return;
  }
  std::sort(order_.begin(), order_.end(), [&](const SortItem& a, const SortItem& b) {
    // Set only when the number is exact and the key has no other column; the key comparison can
    // then be skipped.
    bool keysTie = false;
    if (a.HasPrefix && b.HasPrefix) {
      if (a.Rank != b.Rank) return a.Rank < b.Rank;
      if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
      keysTie = firstColumnAlone_ && a.Exact && b.Exact;
    }
    if (!keysTie)
      if (const int order = CompareEntryKeys(sessionId, a.Entry, b.Entry); order != 0) return order < 0;
    // Comparing entry numbers gives the same order as the pointers without reading the entries.
    if (entryNumbersOrderPointers) return a.Entry < b.Entry;
    return CompareEntryPointers(EntryAt(a.Entry) + pointerOffset_, EntryAt(b.Entry) + pointerOffset_,
                                kStoredRecordIDSize) < 0;
  });
}

// Equal keys are neighbours after Sort, so one walk finds them. Two null keys count as equal.
bool SortedEntryBatch::HoldsEqualKeys(std::int32_t sessionId) {
  for (std::size_t i = 1; i < count_; ++i)
    if (CompareEntryKeys(sessionId, order_[i - 1].Entry, order_[i].Entry) == 0) return true;
  return false;
}

// Keys and pointers handed out before are overwritten by the next entries added.
void SortedEntryBatch::Clear() {
  weights_.Used = 0;
  weightSpans_.clear();
  order_.clear();
  count_ = 0;
}

}  // namespace ldb
