/*
 * Sorts the numbers of held rows by key columns and finds the run of rows that equals a given key.
 * The constructor first decides whether the key is a single column of one numeric kind; that
 * choice, native_, then steers sorting, comparing and lookup, so that they agree on one order.
 * Integer keys are first tried by gathering equal ones, other native keys are sorted as 64-bit
 * images, and the rest go through the general value comparison. Lookups rest on the finished
 * sorted_; the native keys and integer runs they use are filled in on demand and then kept.
 */
#include "dbengine/sql/operators/held_row_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_compare.h"
#include "dbengine/storage/values/value_conversion.h"

namespace ldb {

namespace {

bool IsNativeIntegerType(std::uint8_t type) { return IsIntegerBaseType(type); }

// An extended number may not survive the trip to a double, so it takes the general comparison.
bool IsNativeFloatType(std::uint8_t type) { return type == bdtSingle || type == bdtFloat; }

template <class T>
T ReadStored(const std::uint8_t* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

// Widening a float to double is exact, so a single and a double holding 1.5 get the same image.
double NativeFloat(std::uint8_t type, const std::uint8_t* data) {
  return type == bdtSingle ? ReadStored<float>(data) : ReadStored<double>(data);
}

template <class T>
int Sign(T first, T second) {
  return first < second ? -1 : (second < first ? 1 : 0);
}

}  // namespace

int CompareKeyValues(const TLDBVariant& first, const TLDBVariant& second, const TLDBKeyColumn& column,
                     std::size_t keyColumn) {
  int order = 0;
  try {
    order = CompareValueBuffersSign(first.Data(), second.Data(), first.DataType(), second.DataType(), first.IsNull(),
                                    second.IsNull(), -1, column.CaseInsensitive, kUserDefaultLocale,
                                    first.DataSize(), second.DataSize());
  } catch (const ELDBException& e) {
    // The key position travels with the error, so a caller can tell which key column failed.
    throw TLDBKeyCompareFailure{keyColumn, e};
  }
  // Negating the whole result also moves nulls, which then come last.
  return column.Descending ? -order : order;
}

// Both rows are indexed by the key's Column, while the position within the key is what a failure
// reports. An empty key makes all rows equal.
int CompareKeyRows(const std::vector<TLDBVariant>& first, const std::vector<TLDBVariant>& second,
                   const std::vector<TLDBKeyColumn>& key) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::size_t column = key[i].Column;
    if (const int order = CompareKeyValues(first[column], second[column], key[i], i); order != 0) return order;
  }
  return 0;
}

// The rows are kept by reference and read again by later comparisons, so they must outlive this
// object and stay unchanged.
TLDBHeldRowOrder::TLDBHeldRowOrder(const TLDBHeldRows& rows, std::vector<TLDBKeyColumn> key)
    : rows_(rows), key_(std::move(key)) {
  // Must come first: both ways of sorting read native_.
  ChooseNativeKey();
  if (native_ != TNativeKind::Integer || !GatherIntegerKeys()) SortRows();
}

bool TLDBHeldRowOrder::GatherIntegerKeys() {
  // Gathering pays while the distinct keys are a small share of the rows.
  constexpr std::size_t kRowsPerKey = 8;
  const std::size_t rowCount = rows_.RowCount();
  struct TKeyRows {
    TNativeKey Key;
    TLDBRowNumbers Rows;
  };
  std::vector<TKeyRows> keys;
  std::unordered_map<std::uint64_t, std::size_t> keyOf;
  // The row count can stand for "none" because a real index into keys is always below it: each
  // entry was added by a row of its own.
  std::size_t nullKey = rowCount;  // none yet
  // The groups are told apart by these keys afterwards.
  const TNativeKeys& nativeKeys = NativeKeys();
  for (std::size_t row = 0; row < rowCount; ++row) {
    const TNativeKey& key = nativeKeys[row];
    std::size_t index = 0;
    if (key.Null) {
      if (nullKey == rowCount) {
        nullKey = keys.size();
        keys.push_back({key, {}});
      }
      index = nullKey;
    } else {
      const auto [found, added] = keyOf.try_emplace(key.Bits, keys.size());
      if (added) {
        // Tested before the new key is added, with a null entry counted too. With 100 rows, 12
        // keys pass (96) and a thirteenth is added, but at 13 keys (104) the next new one gives
        // up. sorted_ is still untouched then, so SortRows can start afresh.
        if (keys.size() * kRowsPerKey > rowCount) return false;
        keys.push_back({key, {}});
      }
      index = found->second;
    }
    keys[index].Rows.push_back(row);
  }
  // An unstable sort is enough, since no two entries share a key; the held order of equal rows
  // lives inside each entry's Rows.
  std::sort(keys.begin(), keys.end(),
            [this](const TKeyRows& first, const TKeyRows& second) { return CompareNative(first.Key, second.Key) < 0; });
  sorted_.clear();
  sorted_.reserve(rowCount);
  for (const TKeyRows& key : keys) sorted_.insert(sorted_.end(), key.Rows.begin(), key.Rows.end());
  return true;
}

void TLDBHeldRowOrder::SortNativeKeys() {
  // Each image goes with its row number; a descending order sorts the images inverted. Rows of
  // equal keys keep the order they were held in: the row number decides between them, so the
  // sort needs no room beyond the keyed rows themselves. The nulls go first, or last where the
  // order descends, in the order they were held in.
  struct TKeyedRow {
    std::uint64_t Key;
    std::size_t Row;
    bool operator<(const TKeyedRow& other) const { return Key != other.Key ? Key < other.Key : Row < other.Row; }
  };
  const bool descending = key_.front().Descending;
  const std::size_t rowCount = rows_.RowCount();
  std::vector<TKeyedRow, EngineAllocator<TKeyedRow>> keyed;
  keyed.reserve(rowCount);
  TLDBRowNumbers nulls;
  for (std::size_t row = 0; row < rowCount; ++row) {
    const TNativeKey key = HeldNativeKey(row);
    if (key.Null)
      nulls.push_back(row);
    else
      keyed.push_back({descending ? ~key.Bits : key.Bits, row});
  }
  // Inverting the image rather than the comparison keeps the row number ascending in both
  // directions. Descending, 7 goes before 5 because ~7 is less than ~5, yet two rows of 7 stay in
  // held order.
  std::sort(keyed.begin(), keyed.end());
  sorted_.clear();
  sorted_.reserve(rowCount);
  if (!descending) sorted_.insert(sorted_.end(), nulls.begin(), nulls.end());
  for (const TKeyedRow& row : keyed) sorted_.push_back(row.Row);
  if (descending) sorted_.insert(sorted_.end(), nulls.begin(), nulls.end());
}

void TLDBHeldRowOrder::SortRows() {
  if (native_ != TNativeKind::None) {
    SortNativeKeys();
    return;
  }
  sorted_.resize(rows_.RowCount());
  for (std::size_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
  // The numbers start out ascending, so a stable sort leaves rows of equal keys in held order.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [this](std::size_t first, std::size_t second) { return CompareRows(first, second) < 0; });
}

// One value of another type rules a kind out, and a mix of integers and floats leaves native_ at
// None. Nulls do not count, so a column of nulls alone, or no rows, ends up as Integer.
void TLDBHeldRowOrder::ChooseNativeKey() {
  if (key_.size() != 1) return;
  const std::size_t column = key_.front().Column;
  bool integers = true;
  bool floats = true;
  for (std::size_t row = 0; row < rows_.RowCount(); ++row) {
    if (rows_.IsNull(row, column)) continue;
    const std::uint8_t type = rows_.DataType(row, column);
    integers = integers && IsNativeIntegerType(type);
    floats = floats && IsNativeFloatType(type);
    if (!integers && !floats) return;
  }
  native_ = integers ? TNativeKind::Integer : TNativeKind::Float;
}

TLDBHeldRowOrder::TNativeKey TLDBHeldRowOrder::HeldNativeKey(std::size_t row) const {
  rows_.GetValue(row, key_.front().Column, heldValue_);
  TNativeKey key;
  NativeKeyOf(heldValue_, key);
  return key;
}

void TLDBHeldRowOrder::MakeNativeKeys() const {
  nativeKeys_.resize(rows_.RowCount());
  for (std::size_t row = 0; row < nativeKeys_.size(); ++row) nativeKeys_[row] = HeldNativeKey(row);
}

// When this answers false, only key.Null has been set, so the caller must not use the image.
bool TLDBHeldRowOrder::NativeKeyOf(const TLDBVariant& value, TNativeKey& key) const {
  constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  key.Null = value.IsNull();
  if (key.Null) return true;
  if (native_ == TNativeKind::Integer && IsNativeIntegerType(value.DataType())) {
    // Flipping the sign bit puts negatives below positives in unsigned order: -1 becomes
    // 0x7FFFFFFFFFFFFFFF, 0 becomes 0x8000000000000000.
    key.Bits = static_cast<std::uint64_t>(*LoadStoredInteger(value.Data(), value.DataType())) ^ kSignBit;
    return true;
  }
  if (native_ == TNativeKind::Float && IsNativeFloatType(value.DataType())) {
    // The two zeros are the same number; the bits of a negative number count down.
    const double number = NativeFloat(value.DataType(), value.Data());
    const auto bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
    // Positives get the top bit set and negatives are inverted whole: -2.0 gives
    // 0x3FFFFFFFFFFFFFFF, -1.0 gives 0x400FFFFFFFFFFFFF and 1.0 gives 0xBFF0000000000000, in
    // rising order.
    key.Bits = (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
    return true;
  }
  return false;
}

int TLDBHeldRowOrder::CompareNative(const TNativeKey& first, const TNativeKey& second) const {
  const int order = first.Null || second.Null ? Sign(second.Null, first.Null)  // a null sorts first
                                              : Sign(first.Bits, second.Bits);
  return key_.front().Descending ? -order : order;
}

int TLDBHeldRowOrder::CompareCells(std::size_t firstRow, std::size_t secondRow, std::size_t keyColumn) const {
  const TLDBKeyColumn& column = key_[keyColumn];
  TLDBVariant first;
  TLDBVariant second;
  rows_.GetValue(firstRow, column.Column, first);
  rows_.GetValue(secondRow, column.Column, second);
  return CompareKeyValues(first, second, column, keyColumn);
}

int TLDBHeldRowOrder::CompareRows(std::size_t first, std::size_t second) const {
  if (native_ != TNativeKind::None) return CompareNative(NativeKeys()[first], NativeKeys()[second]);
  for (std::size_t i = 0; i < key_.size(); ++i)
    if (const int order = CompareCells(first, second, i); order != 0) return order;
  return 0;
}

bool TLDBHeldRowOrder::SameKey(std::size_t firstRow, std::size_t secondRow) const {
  return CompareRows(firstRow, secondRow) == 0;
}

// Here key is indexed by position in the key, unlike a held row, which is read by Column. The
// result already reflects a descending column, so it fits the order of sorted_.
int TLDBHeldRowOrder::CompareWithKey(std::size_t row, const std::vector<TLDBVariant>& key,
                                     const TNativeKey* nativeKey) const {
  if (nativeKey != nullptr) return CompareNative(NativeKeys()[row], *nativeKey);
  TLDBVariant held;
  for (std::size_t i = 0; i < key_.size(); ++i) {
    rows_.GetValue(row, key_[i].Column, held);
    if (const int order = CompareKeyValues(held, key[i], key_[i], i); order != 0) return order;
  }
  return 0;
}

// Walks sorted_ once, relying on equal keys being adjacent.
void TLDBHeldRowOrder::MakeIntegerRuns() const {
  integerRunsMade_ = true;
  std::vector<std::pair<std::uint64_t, TRun>> runs;
  for (std::size_t first = 0; first < sorted_.size();) {
    std::size_t end = first + 1;
    while (end < sorted_.size() && SameKey(sorted_[first], sorted_[end])) ++end;
    const TNativeKey& key = NativeKeys()[sorted_[first]];
    // Null rows get no run; EqualRange does not come here for a null key.
    if (!key.Null) runs.emplace_back(key.Bits, TRun{first, end});
    first = end;
  }
  if (runs.empty()) return;
  // The ends of runs cannot simply be taken, because a descending order lists the highest key
  // first.
  const auto [lowest, highest] = std::minmax_element(runs.begin(), runs.end());
  // Keys close together (numbers counted up) are found by their distance from the lowest key.
  constexpr std::uint64_t kPlacesPerKey = 4;
  // Keys 10, 11 and 13 span 3, below 4 * 3, so they get a table of four places, with the place for
  // 12 left as an empty run. Keys 0, 1 and 12 span 12 and go to the hash.
  if (highest->first - lowest->first < kPlacesPerKey * runs.size()) {
    lowestKey_ = lowest->first;
    denseRuns_.assign(highest->first - lowest->first + 1, TRun{0, 0});
    for (const auto& [bits, run] : runs) denseRuns_[bits - lowestKey_] = run;
    return;
  }
  integerRuns_.insert(runs.begin(), runs.end());
}

TLDBHeldRowOrder::TRun TLDBHeldRowOrder::IntegerRun(std::uint64_t bits) const {
  if (!integerRunsMade_) MakeIntegerRuns();
  if (!denseRuns_.empty()) {
    const std::uint64_t at = bits - lowestKey_;  // a lower key wraps round past the end
    return at < denseRuns_.size() ? denseRuns_[at] : TRun{0, 0};
  }
  const auto run = integerRuns_.find(bits);
  return run == integerRuns_.end() ? TRun{0, 0} : run->second;
}

// Only an empty range's equal ends are meaningful: the integer path answers {0, 0} for a missing
// key, the search below the place where it would stand.
std::pair<std::size_t, std::size_t> TLDBHeldRowOrder::EqualRange(const std::vector<TLDBVariant>& key) const {
  TNativeKey native;
  // A key of another type than the held kind, such as an integer sought among floats, leaves this
  // null and is compared by the general order.
  const TNativeKey* nativeKey = native_ != TNativeKind::None && NativeKeyOf(key.front(), native) ? &native : nullptr;
  if (nativeKey != nullptr && native_ == TNativeKind::Integer && !nativeKey->Null) return IntegerRun(nativeKey->Bits);
  const auto first = std::partition_point(sorted_.begin(), sorted_.end(), [&](std::size_t row) {
    return CompareWithKey(row, key, nativeKey) < 0;
  });
  // From first on, no row sorts before the key, so the equal rows form a prefix. For keys 1, 3, 3,
  // 5 and a sought 3, the result is [1, 3).
  const auto last = std::partition_point(first, sorted_.end(), [&](std::size_t row) {
    return CompareWithKey(row, key, nativeKey) == 0;
  });
  return {static_cast<std::size_t>(first - sorted_.begin()), static_cast<std::size_t>(last - sorted_.begin())};
}

}  // namespace ldb
