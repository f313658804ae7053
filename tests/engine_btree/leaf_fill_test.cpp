// How full a B-tree's leaves are made, which is most of an index's share of the file: keys
// appended in rising order leave every leaf but the last full, keys inserted in no order fill
// leaves well beyond half (an overfull leaf first shares its entries with a neighbour) and no
// insert leaves a leaf below half. Then a tree grown at its right edge takes keys in its
// middle and loses keys at random, checked against a sorted list after each step. Two key
// layouts: INTEGER keys, and Thai text keys, which narrow leaves store as far as they go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

struct FillLayout {
  const char* name;
  bool thaiKeys;

  friend void PrintTo(const FillLayout& layout, std::ostream* out) { *out << layout.name; }
};

// An entry of the reference: the key's number, then the record id's ordinal.
struct FillEntry {
  std::int32_t key;
  std::int32_t ordinal;
};

RecordID FillEntryId(std::int32_t ordinal) { return {ordinal / 7 + 1, static_cast<std::uint16_t>(ordinal % 7)}; }

// The text of a Thai key: words that share long prefixes, told apart by the number's digits,
// which the collation orders as numbers of the same width.
std::string ThaiText(std::int32_t key) {
  static const std::string kWords[] = {Utf8ToEngineNarrow("สินค้าเช่า"), Utf8ToEngineNarrow("ชุดไทยเจ้าสาว"),
                                       Utf8ToEngineNarrow("เครื่องเสียง"), Utf8ToEngineNarrow("กล้อง")};
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", key / 4);
  return kWords[key % 4] + digits;
}

class LeafFill : public ::testing::TestWithParam<FillLayout> {
protected:
  LeafFill() : fixture(Fields(), {"n"}) {}

  static std::vector<FieldDecl> Fields() {
    if (GetParam().thaiKeys) return {{"n", aftString, 40}};
    return OneIntegerField();
  }
  std::vector<std::uint8_t> RecordOf(std::int32_t key) const {
    if (!GetParam().thaiKeys) return fixture.table.IntRecord(key);
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    fixture.table.SetText(record, 0, ThaiText(key));
    return record;
  }
  // The order of the index: Thai keys by the collation, then the record ids.
  struct EntryOrder {
    bool thai;
    bool operator()(const FillEntry& a, const FillEntry& b) const {
      if (thai) {
        const CollationResult order = CompareNarrowText(ThaiText(a.key), ThaiText(b.key), false, kUserDefaultLocale);
        if (order != CollationResult::Equal) return order == CollationResult::Less;
      } else if (a.key != b.key) {
        return a.key < b.key;
      }
      return FillEntryId(a.ordinal).As48Bit() < FillEntryId(b.ordinal).As48Bit();
    }
  };
  // Keys 0 .. count - 1 in the index's order, as rising appends meet them.
  std::vector<std::int32_t> KeysInIndexOrder(std::int32_t count) const {
    std::vector<FillEntry> entries;
    for (std::int32_t key = 0; key < count; ++key) entries.push_back({key, 0});
    std::sort(entries.begin(), entries.end(), EntryOrder{GetParam().thaiKeys});
    std::vector<std::int32_t> keys;
    for (const FillEntry& entry : entries) keys.push_back(entry.key);
    return keys;
  }

  void Insert(const FillEntry& entry) {
    std::vector<std::uint8_t> record = RecordOf(entry.key);
    fixture.table.records[FillEntryId(entry.ordinal).As48Bit()] = record;
    fixture.Index().InsertKey(RecordAt(FillEntryId(entry.ordinal), record));
    reference.insert(entry);
  }
  void Delete(const FillEntry& entry) {
    std::vector<std::uint8_t> record = RecordOf(entry.key);
    fixture.Index().DeleteKey(RecordAt(FillEntryId(entry.ordinal), record));
    fixture.table.records.erase(FillEntryId(entry.ordinal).As48Bit());
    reference.erase(entry);
  }

  // The share of each leaf's entry area its entries take, left to right.
  std::vector<double> LeafFills() {
    auto page = fixture.RootPage();
    while (!page->IsLeaf()) page = fixture.PageAt(page->ChildAt(0));
    std::vector<double> fills;
    for (;;) {
      fills.push_back(static_cast<double>(page->EntryCount() * page->EntrySize()) /
                      (page->GetDataSize() - page->EntriesOffset()));
      if (page->NextPageNo() == -1) return fills;
      page = fixture.PageAt(page->NextPageNo());
    }
  }

  void ExpectTreeMatchesReference() {
    fixture.Index().CheckIntegrity(kSession);
    std::vector<RecordID> expected;
    for (const FillEntry& entry : reference) expected.push_back(FillEntryId(entry.ordinal));
    ASSERT_EQ(fixture.IdsInIndexOrder(), expected);
    ASSERT_EQ(fixture.IdsWalkedBackwards(), expected);
  }
  // An equal scan finds every entry of the key, as the reference holds them.
  void ExpectEqualScanFinds(std::int32_t key) {
    std::vector<RecordID> expected;
    for (const FillEntry& entry : reference)
      if (entry.key == key) expected.push_back(FillEntryId(entry.ordinal));
    EXPECT_EQ(ScanByFirstColumn(fixture.Index(), ScanConditionKind::Equal, RecordOf(key), true), expected)
        << "key " << key;
  }

  IndexedTableFixture fixture;
  std::set<FillEntry, EntryOrder> reference{EntryOrder{GetParam().thaiKeys}};
  std::mt19937 random{20261217};
};

constexpr std::int32_t kKeys = 20000;

TEST_P(LeafFill, RisingAppendsLeaveEveryLeafButTheLastFull) {
  std::int32_t ordinal = 0;
  for (const std::int32_t key : KeysInIndexOrder(kKeys)) Insert({key, ordinal++});
  const std::vector<double> fills = LeafFills();
  ASSERT_GE(fills.size(), 20U);
  for (std::size_t i = 0; i + 1 < fills.size(); ++i) EXPECT_GE(fills[i], 0.97) << "leaf " << i << " of " << fills.size();
  ExpectTreeMatchesReference();
}

TEST_P(LeafFill, InsertsInNoOrderFillLeavesWellBeyondHalfAndNoneBelowIt) {
  std::vector<std::int32_t> keys(kKeys);
  for (std::int32_t key = 0; key < kKeys; ++key) keys[static_cast<std::size_t>(key)] = key;
  std::shuffle(keys.begin(), keys.end(), random);
  std::int32_t ordinal = 0;
  for (const std::int32_t key : keys) Insert({key, ordinal++});
  const std::vector<double> fills = LeafFills();
  double sum = 0;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    sum += fills[i];
    EXPECT_GE(fills[i], 0.45) << "leaf " << i << " of " << fills.size();
  }
  // Halves of splits alone come to about two thirds.
  EXPECT_GE(sum / static_cast<double>(fills.size()), 0.78) << fills.size() << " leaves";
  ExpectTreeMatchesReference();
}

TEST_P(LeafFill, TreeGrownAtItsRightEdgeTakesKeysInItsMiddleAndLosesKeysAtRandom) {
  // Full leaves from rising appends, each with a key of its own several times over; then keys
  // between them and repeats of stored keys, which meet full leaves and their neighbours;
  // then deletes at random with inserts among them, down to a few entries.
  std::int32_t ordinal = 0;
  for (const std::int32_t key : KeysInIndexOrder(kKeys / 2)) {
    Insert({2 * key, ordinal++});
    if (key % 50 == 0)
      for (int repeat = 0; repeat < 30; ++repeat) Insert({2 * key, ordinal++});
  }
  ExpectTreeMatchesReference();
  std::uniform_int_distribution<std::int32_t> keyOf(0, kKeys - 1);
  for (std::int32_t i = 0; i < kKeys / 2; ++i) {
    Insert({keyOf(random), ordinal++});
    if (i % 5000 == 4999) ExpectTreeMatchesReference();
  }
  ExpectTreeMatchesReference();
  for (const std::int32_t key : {0, 1, 100, 2 * (kKeys / 4), kKeys - 1}) ExpectEqualScanFinds(key);

  std::vector<FillEntry> stored(reference.begin(), reference.end());
  std::shuffle(stored.begin(), stored.end(), random);
  for (std::size_t i = 0; i + 50 < stored.size(); ++i) {
    Delete(stored[i]);
    if (i % 3 == 0) Insert({keyOf(random), ordinal++});
    if (i % 6000 == 5999) ExpectTreeMatchesReference();
  }
  ExpectTreeMatchesReference();
  const std::vector<FillEntry> left(reference.begin(), reference.end());
  for (std::size_t i = 0; i < left.size(); i += 97) ExpectEqualScanFinds(left[i].key);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LeafFill, ::testing::Values(FillLayout{"IntegerKeys", false}, FillLayout{"ThaiTextKeys", true}),
                         [](const ::testing::TestParamInfo<FillLayout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldb::test
