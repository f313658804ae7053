#include "dbengine/storage/btree/held_entry_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <type_traits>

#include "dbengine/storage/btree/record_key_ref.h"
#include "dbengine/storage/btree/sorted_entry_batch.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// Words of an entry's image: up to three for its key, one for its record id.
constexpr std::size_t kMostImageWords = 4;

// An entry's image of `words` words, and the entry's position among the held ones.
template <std::size_t words>
struct EntryImage {
  std::array<std::uint64_t, words> Words{};
  std::int32_t Entry = 0;
};

// A stored integer as an unsigned number of the same order.
template <class T>
std::uint64_t OrderedBits(const std::uint8_t* value) {
  T stored;
  std::memcpy(&stored, value, sizeof stored);
  using Unsigned = std::make_unsigned_t<T>;
  return static_cast<Unsigned>(static_cast<Unsigned>(stored) ^ (Unsigned{1} << (sizeof(T) * 8 - 1)));
}

// The words a key part's image takes, 0 for a part that has none. A null sorts below every
// value: a part narrower than a word adds one to its value and leaves 0 for null, a wider one
// takes a word for its null flag.
std::size_t ImageWordsOf(const KeyColumnInfo& column) {
  if (column.MayCut) return 0;
  switch (column.DataType) {
    case bdtSmallInt:
    case bdtInteger:
    case bdtDate:
    case bdtTime: return 1;
    case bdtLargeInt: return 2;
    default: return 0;
  }
}

// Writes the image of a key part (its null flag, then its value) at `words`.
void WritePartImage(const KeyColumnInfo& column, const std::uint8_t* part, std::uint64_t* words) {
  const bool isNull = part[0] != 0;
  const std::uint8_t* value = part + 1;
  switch (column.DataType) {
    case bdtSmallInt: words[0] = isNull ? 0 : OrderedBits<std::int16_t>(value) + 1; break;
    case bdtLargeInt:
      words[0] = isNull ? 0 : 1;
      words[1] = isNull ? 0 : OrderedBits<std::int64_t>(value);
      break;
    default: words[0] = isNull ? 0 : OrderedBits<std::int32_t>(value) + 1; break;
  }
  if (column.Descending)
    for (std::size_t i = 0; i < ImageWordsOf(column); ++i) words[i] = ~words[i];
}

// The words of the images of the compared columns, 0 when one of them has none.
std::size_t KeyImageWords(const TLDBBTreeKeyRef& keyRef) {
  std::size_t keyWords = 0;
  for (const KeyColumnInfo& column : std::span(keyRef.Columns).first(static_cast<std::size_t>(keyRef.CompareColumnCount))) {
    const std::size_t words = ImageWordsOf(column);
    if (words == 0) return 0;
    keyWords += words;
  }
  return keyWords;
}

// The entries in the order of their images of `words` words (the key's, then the record id's).
template <std::size_t words>
HeldEntryOrder OrderByImages(const TLDBBTreeKeyRef& keyRef, std::span<const std::uint8_t> entries,
                                        std::size_t keySize) {
  const std::size_t entrySize = keySize + kStoredRecordIDSize;
  const auto columns = std::span(keyRef.Columns).first(static_cast<std::size_t>(keyRef.CompareColumnCount));
  std::vector<EntryImage<words>, EngineAllocator<EntryImage<words>>> images(entries.size() / entrySize);
  for (std::size_t entry = 0; entry < images.size(); ++entry) {
    const std::uint8_t* key = entries.data() + entry * entrySize;
    std::array<std::uint64_t, words>& image = images[entry].Words;
    images[entry].Entry = static_cast<std::int32_t>(entry);
    std::size_t word = 0;
    for (const KeyColumnInfo& column : columns) {
      WritePartImage(column, key + column.KeyOffset, image.data() + word);
      word += ImageWordsOf(column);
    }
    // Record ids order by page, a signed number, then by row.
    const RecordID recordId = RecordID::Load(key + keySize);
    image[word] = (std::uint64_t{static_cast<std::uint32_t>(recordId.PageNo) ^ 0x80000000U} << 16) | recordId.RowNo;
  }
  // Entries of the index a walk went along come in its order already.
  const auto before = [](const auto& a, const auto& b) { return a.Words < b.Words; };
  if (!std::is_sorted(images.begin(), images.end(), before)) std::sort(images.begin(), images.end(), before);
  HeldEntryOrder order(images.size());
  std::transform(images.begin(), images.end(), order.begin(), [](const auto& image) { return image.Entry; });
  return order;
}

}  // namespace

HeldEntryOrder HeldEntriesInTreeOrder(TLDBRecordKeyRef& keyRef, std::int32_t sessionId,
                                                 std::span<const std::uint8_t> entries, std::size_t keySize) {
  switch (KeyImageWords(keyRef)) {
    case 1: return OrderByImages<2>(keyRef, entries, keySize);
    case 2: return OrderByImages<3>(keyRef, entries, keySize);
    case 3: return OrderByImages<kMostImageWords>(keyRef, entries, keySize);
    default: break;
  }
  const std::size_t entrySize = keySize + kStoredRecordIDSize;
  HeldEntryOrder order(entries.size() / entrySize);
  std::iota(order.begin(), order.end(), 0);
  const auto keyOf = [&](std::int32_t entry) { return entries.data() + static_cast<std::size_t>(entry) * entrySize; };
  const auto pointerOf = [&](std::int32_t entry) { return keyOf(entry) + keySize; };
  const auto before = [&](std::int32_t a, std::int32_t b) {
    const int byKey = keyRef.CompareKeys(keyOf(a), keyOf(b), nullptr, sessionId, pointerOf(b), ComparedKey::LeafEntry);
    if (byKey != 0) return byKey < 0;
    return CompareEntryPointers(pointerOf(a), pointerOf(b), kStoredRecordIDSize) < 0;
  };
  if (std::is_sorted(order.begin(), order.end(), before)) return order;
  // Sorted as a new index's entries are: most pairs of texts are ordered by their weights
  // without the collation.
  SortedEntryBatch batch(keyRef);
  for (const std::int32_t entry : order) batch.AddEntry(keyOf(entry), pointerOf(entry));
  batch.Sort(sessionId);
  for (std::size_t position = 0; position < order.size(); ++position)
    order[position] = static_cast<std::int32_t>(batch.AddedNumberAt(position));
  return order;
}

}  // namespace ldb
