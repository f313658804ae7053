// A B-tree record index changed by random inserts and deletes, checked against a plain sorted
// list of its entries: structure, walks in both directions, record numbers and range scans of
// every condition kind. Two layouts: 100,000 INTEGER keys (two levels, wide pages) and wide
// text keys that take nine entries a page, so that inner pages split, merge across parents
// and collapse too.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "dbengine/storage/definitions/scan_search_condition.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

// An entry of the reference list: the key, then the record id in index order.
using Entry = std::pair<std::int32_t, std::uint64_t>;

RecordID IdOf(std::uint64_t ordinal) {
  return {static_cast<std::int32_t>(ordinal / 7), static_cast<std::uint16_t>(ordinal % 7)};
}

struct TreeLayout {
  const char* name;
  bool textKeys;
  std::int32_t keyCount;
};

class RandomTree : public ::testing::TestWithParam<TreeLayout> {
protected:
  RandomTree() : fixture(Fields(), {"n"}, false, GetParam().textKeys ? 401 : kDefaultMaxIndexedSize) {}

  static std::vector<FieldDecl> Fields() {
    if (GetParam().textKeys) return {{"n", aftString, 400}};
    return OneIntegerField();
  }
  // The record of a key; text keys are the key as fixed-width digits, which sort like it.
  std::vector<std::uint8_t> RecordOf(std::int32_t key) const {
    if (!GetParam().textKeys) return fixture.table.IntRecord(key);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", key + 100000);
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    fixture.table.SetText(record, 0, digits);
    return record;
  }

  void Insert(const Entry& entry) {
    std::vector<std::uint8_t> record = RecordOf(entry.first);
    fixture.Index().InsertKey(RecordAt(IdOf(entry.second), record));
    reference.insert(entry);
  }
  void Delete(const Entry& entry) {
    std::vector<std::uint8_t> record = RecordOf(entry.first);
    fixture.Index().DeleteKey(RecordAt(IdOf(entry.second), record));
    reference.erase(entry);
  }
  // Delete as a removal of many rows does: the key is held with the others until
  // DeleteHeldKeys where the index holds keys, else taken out at once.
  void DeleteHeld(const Entry& entry) {
    std::vector<std::uint8_t> record = RecordOf(entry.first);
    if (!fixture.Index().HoldDeleteKey(RecordAt(IdOf(entry.second), record)))
      fixture.Index().DeleteKey(RecordAt(IdOf(entry.second), record));
    reference.erase(entry);
  }
  // The ids a scan of the reference finds, in scan order.
  std::vector<RecordID> Expected(ScanConditionKind kind, std::int32_t key, bool forward) const {
    std::vector<RecordID> ids;
    for (const Entry& entry : reference) {
      const bool passes = kind == ScanConditionKind::Equal     ? entry.first == key
                          : kind == ScanConditionKind::Less    ? entry.first < key
                          : kind == ScanConditionKind::Greater ? entry.first > key
                          : kind == ScanConditionKind::LessOrEqual ? entry.first <= key
                                                                   : entry.first >= key;
      if (passes) ids.push_back(IdOf(entry.second));
    }
    if (!forward) std::reverse(ids.begin(), ids.end());
    return ids;
  }
  // With `estimated`, the scan starts from the range ends an estimate of the range left in
  // its state, as a search that chose the index by the estimate does.
  std::vector<RecordID> Scan(ScanConditionKind kind, std::int32_t key, bool forward, bool estimated = false) {
    std::vector<std::uint8_t> keyRecord = RecordOf(key);
    TLDBScanSearchCondition condition(true);
    condition.Kind = kind;
    condition.KeyFieldCount = 1;
    condition.SetKey(keyRecord.data(), static_cast<std::int32_t>(keyRecord.size()));
    auto state = fixture.Index().CreateScanState();
    if (estimated) {
      const auto count = static_cast<std::int64_t>(reference.size());
      const std::int64_t estimate = fixture.Index().EstimateKeyCount(kSession, condition, condition, count, state.get());
      EXPECT_GE(estimate, 0);
      EXPECT_LE(estimate, count);
    }
    std::vector<RecordID> ids;
    RecordID id;
    for (bool first = true; fixture.Index().ScanNext(kSession, first, *state, id, nullptr, nullptr,
                                                     &condition, forward);
         first = false)
      ids.push_back(id);
    return ids;
  }
  // The entry of `key` a search for one row comes to: the first its scan gives.
  RecordID FirstFound(std::int32_t key, bool forward) {
    std::vector<std::uint8_t> keyRecord = RecordOf(key);
    TLDBScanSearchCondition condition(true);
    condition.Kind = ScanConditionKind::Equal;
    condition.KeyFieldCount = 1;
    condition.SetKey(keyRecord.data(), static_cast<std::int32_t>(keyRecord.size()));
    auto state = fixture.Index().CreateScanState();
    RecordID id;
    EXPECT_TRUE(fixture.Index().ScanNext(kSession, true, *state, id, nullptr, nullptr, &condition, forward))
        << "key " << key;
    return id;
  }
  void ExpectTreeMatchesReference() {
    fixture.Index().CheckIntegrity(kSession);
    std::vector<RecordID> expected;
    for (const Entry& entry : reference) expected.push_back(IdOf(entry.second));
    ASSERT_EQ(fixture.IdsInIndexOrder(), expected);
    ASSERT_EQ(fixture.IdsWalkedBackwards(), expected);
  }

  IndexedTableFixture fixture;
  std::set<Entry> reference;
  std::mt19937 random{20240607};
};

TEST_P(RandomTree, InsertsAndDeletesKeepTheTreeSortedAndSound) {
  const std::int32_t kKeys = GetParam().keyCount;
  std::uniform_int_distribution<std::int32_t> keyOf(-20000, 20000);
  std::vector<Entry> entries;
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(kKeys); ++i) entries.push_back({keyOf(random), i});
  std::shuffle(entries.begin(), entries.end(), random);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Insert(entries[i]);
    if (i % 25000 == 24999) fixture.table.pages.ApplyChanges(kSession);
  }
  ExpectTreeMatchesReference();
  EXPECT_GE(fixture.RootPage()->EntryCount(), 2);
  TLDBKeyPath firstPath;
  fixture.Index().GoFirst(kSession, firstPath);
  EXPECT_GE(firstPath.Count, GetParam().textKeys ? 4 : 2) << "levels";

  // Deletes of two thirds in random order, with inserts of new ids mixed in.
  std::shuffle(entries.begin(), entries.end(), random);
  std::uint64_t nextOrdinal = kKeys;
  const std::size_t applyEvery = static_cast<std::size_t>(kKeys / 5);
  for (std::size_t i = 0; i < entries.size() * 2 / 3; ++i) {
    Delete(entries[i]);
    if (i % 4 == 0) Insert({keyOf(random), nextOrdinal++});
    if (i % applyEvery == applyEvery - 1) {
      fixture.table.pages.ApplyChanges(kSession);
      ExpectTreeMatchesReference();
    }
  }
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();

  // Record numbers in index order, both ways.
  std::vector<Entry> sorted(reference.begin(), reference.end());
  for (std::size_t position : {std::size_t{0}, sorted.size() / 3, sorted.size() - 1}) {
    const Entry& entry = sorted[position];
    std::vector<std::uint8_t> record = RecordOf(entry.first);
    EXPECT_EQ(fixture.Index().GetRecNo(kSession, IdOf(entry.second), record.data()),
              static_cast<std::int64_t>(position) + 1);
    EXPECT_EQ(fixture.Index().SetRecNo(kSession, static_cast<std::int64_t>(position) + 1),
              IdOf(entry.second));
  }

  // Range scans of every kind in both directions, at keys inside, between and beyond the
  // stored ones.
  const std::int32_t lowest = sorted.front().first;
  const std::int32_t highest = sorted.back().first;
  const std::int32_t middle = sorted[sorted.size() / 2].first;
  for (const std::int32_t key : {lowest - 1, lowest, middle, middle + 1, highest, highest + 1}) {
    for (const ScanConditionKind kind :
         {ScanConditionKind::Equal, ScanConditionKind::Less, ScanConditionKind::Greater,
          ScanConditionKind::LessOrEqual, ScanConditionKind::GreaterOrEqual}) {
      for (const bool forward : {true, false})
        for (const bool estimated : {false, true})
          EXPECT_EQ(Scan(kind, key, forward, estimated), Expected(kind, key, forward))
              << "kind " << static_cast<int>(kind) << " key " << key << (forward ? " forward" : " backward")
              << (estimated ? " after an estimate" : "");
    }
  }

  // Emptied again, the tree shrinks back to its root page.
  for (const Entry& entry : std::set<Entry>(reference)) Delete(entry);
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();
  EXPECT_TRUE(fixture.RootPage()->IsLeaf());
  EXPECT_EQ(fixture.table.pages.GetPageCount(), 1);
}

TEST_P(RandomTree, EqualScansOverRunsOfOneKeyStopAtTheRunsEnd) {
  // Runs of one key that fill several leaf pages, at both ends of the keys and between them;
  // every other key a run of a few entries, which ends inside a leaf or at its last entry.
  std::uint64_t ordinal = 0;
  for (std::int32_t key = 0; key < 200; ++key)
    for (std::int32_t i = 0; i <= key % 4; ++i) Insert({key, ordinal++});
  for (const std::int32_t key : {0, 100, 199})
    for (std::int32_t i = 0; i < 3000; ++i) Insert({key, ordinal++});
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();
  for (std::int32_t key = -1; key <= 200; ++key) {
    for (const bool forward : {true, false})
      for (const bool estimated : {false, true})
        EXPECT_EQ(Scan(ScanConditionKind::Equal, key, forward, estimated),
                  Expected(ScanConditionKind::Equal, key, forward))
            << "key " << key << (forward ? " forward" : " backward") << (estimated ? " after an estimate" : "");
  }
}

TEST_P(RandomTree, KeysInsertedInRisingOrderAndAroundTheLastKeyKeepTheirPlaces) {
  // Rising keys go after the last entry of each page they meet; a key equal to the last one
  // goes after it only when its record id is higher, and a lower or falling key goes inside.
  const std::int32_t kKeys = GetParam().keyCount / 4;
  std::uint64_t ordinal = 1000000;
  for (std::int32_t key = 0; key < kKeys; ++key) {
    Insert({key, ordinal});
    if (key % 3 == 0) Insert({key, ordinal + 1});  // the same key, a higher record id
    if (key % 5 == 0) Insert({key, ordinal - 1000000 + 7});  // the same key, a lower record id
    if (key % 7 == 0) Insert({key / 2, ordinal + 2});  // below the last key
    ordinal += 3;
    if (key % 4000 == 3999) fixture.table.pages.ApplyChanges(kSession);
  }
  ExpectTreeMatchesReference();
  for (std::int32_t key = -1; key > -kKeys / 4; --key) Insert({key, ordinal++});
  for (std::int32_t key = kKeys; key < kKeys + 50; ++key) Insert({key, 1});  // above, the lowest id
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();
  TLDBKeyPath firstPath;
  fixture.Index().GoFirst(kSession, firstPath);
  EXPECT_GE(firstPath.Count, GetParam().textKeys ? 3 : 2) << "levels";
}

TEST_P(RandomTree, RemovalsAfterASearchTakeOutTheirOwnEntry) {
  // A statement that found its row with a search takes the row's entry out where the search
  // left it. Between the search and the removal the tree changes now and then: the entries
  // around the one found go first, one by one or as a batch of held keys (its leaf shifts,
  // merges into a neighbour or takes one in, and pages are freed), new entries with keys
  // about it split its leaf, or another entry than the one found goes. Many keys repeat, so
  // that a search often stops on another entry of the key.
  constexpr std::uint64_t kKeys = 3000;
  std::uniform_int_distribution<std::int32_t> keyOf(-300, 300);
  std::uint64_t nextOrdinal = 0;
  for (; nextOrdinal < kKeys; ++nextOrdinal) Insert({keyOf(random), nextOrdinal});
  fixture.table.pages.ApplyChanges(kSession);
  TLDBKeyPath firstPath;
  fixture.Index().GoFirst(kSession, firstPath);
  ASSERT_GE(firstPath.Count, 2) << "levels";
  const auto randomEntry = [&] {
    return *std::next(reference.begin(), static_cast<std::ptrdiff_t>(random() % reference.size()));
  };
  for (int step = 0; step < 1200; ++step) {
    const std::int32_t key = randomEntry().first;
    const bool forward = random() % 2 == 0;
    const RecordID found = FirstFound(key, forward);
    Entry target{key, static_cast<std::uint64_t>(found.PageNo) * 7 + found.RowNo};
    ASSERT_EQ(reference.count(target), 1u) << "step " << step;
    switch (random() % 6) {
      case 0:
      case 3: {  // its neighbours in index order go first, one by one or as a batch held
        const auto at = reference.find(target);
        // As many entries as a few leaves hold, or a part of one.
        const std::ptrdiff_t reach =
            std::array<std::ptrdiff_t, 3>{6, 60, 400}[random() % 3] / (GetParam().textKeys ? 6 : 1);
        std::vector<Entry> around(std::prev(at, std::min(reach, std::distance(reference.begin(), at))),
                                  std::next(at, std::min(reach + 1, std::distance(at, reference.end()))));
        const bool held = random() % 2 == 0;
        for (const Entry& entry : around)
          if (entry != target) held ? DeleteHeld(entry) : Delete(entry);
        fixture.Index().DeleteHeldKeys();
        break;
      }
      case 1:  // keys about it come in
        for (int i = 0; i < 12; ++i) Insert({key + static_cast<std::int32_t>(random() % 3) - 1, nextOrdinal++});
        break;
      case 2:  // another entry goes than the one found
        target = randomEntry();
        break;
      default:
        break;
    }
    Delete(target);
    // Rows come back as they go, the tree staying about its size.
    while (reference.size() < kKeys) Insert({keyOf(random), nextOrdinal++});
    if (step % 100 == 99) {
      fixture.table.pages.ApplyChanges(kSession);
      ExpectTreeMatchesReference();
    }
  }
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();
}

TEST_P(RandomTree, RemovalAfterASearchWhoseLeafTheRootTookInTakesOutTheLiveEntry) {
  // A tree of two leaves, all of it changed in the transaction. A search comes to the last
  // entry; then the first leaf empties as a batch of held keys, so that it merges into the
  // second, which the root takes in and frees: the freed leaf still holds the entry found, at
  // the place found, and stays served until the commit. The removal must reach the root's.
  // Keys in rising order leave the first leaf full at the split; the second fills to three
  // quarters of that, so that it keeps enough entries without the one found.
  std::uint64_t ordinal = 0;
  std::int32_t key = 0;
  while (fixture.RootPage()->IsLeaf()) Insert({key++, ordinal++});
  const auto leafEntries = [&](bool last) {
    TLDBKeyPath path;
    if (last)
      fixture.Index().GoLast(kSession, path);
    else
      fixture.Index().GoFirst(kSession, path);
    return path.Items[static_cast<std::size_t>(path.Count - 1)].EntryCount;
  };
  while (leafEntries(true) < leafEntries(false) * 3 / 4) Insert({key++, ordinal++});
  ASSERT_EQ(fixture.RootPage()->EntryCount(), 2);
  const Entry target = *reference.rbegin();
  ASSERT_EQ(FirstFound(target.first, true), IdOf(target.second));
  const std::vector<Entry> firstLeafEntries(reference.begin(), std::next(reference.begin(), leafEntries(false)));
  for (const Entry& entry : firstLeafEntries) DeleteHeld(entry);
  fixture.Index().DeleteHeldKeys();
  ASSERT_TRUE(fixture.RootPage()->IsLeaf()) << "the root took the second leaf in";
  Delete(target);
  ExpectTreeMatchesReference();
  fixture.table.pages.ApplyChanges(kSession);
  ExpectTreeMatchesReference();
}

INSTANTIATE_TEST_SUITE_P(Layouts, RandomTree,
                         ::testing::Values(TreeLayout{"IntegerKeys", false, 100000},
                                           TreeLayout{"WideTextKeys", true, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldb::test
