// "=" scans of the record index end where a walk through every entry says the run of their key
// ends, wherever that lies: further on the leaf the scan starts on, at a leaf's last entry,
// at the first entry of the next leaf, or two and three leaves on; in both directions, on
// ascending and descending indexes, by the first column of a two-column index, for nulls,
// and with one scan state used again after the tree has changed.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "dbengine/storage/definitions/scan_search_condition.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

// Where the run of a key lies among the leaves, as the walk finds it.
enum class RunPlace { InsideOneLeaf, EndsAtLeafEnd, StartsAtLeafStart, TwoLeaves, ThreeOrMoreLeaves };

struct IndexShape {
  std::string Name;
  std::vector<std::string> Columns;
  std::string Order;  // "ASC" or "DESC" for every column
};

void PrintTo(const IndexShape& shape, std::ostream* out) { *out << shape.Name; }

class EqualRangeEnd : public ::testing::TestWithParam<IndexShape> {
protected:
  EqualRangeEnd() : table({{"n", aftInteger}, {"m", aftInteger}}), manager(table, table.temporaryPages) {
    TLDBIndexDef definition = IndexInOrder(GetParam().Columns, GetParam().Order);
    indexId = manager.AddIndex(kSession, definition);
  }

  TLDBBTreeRecordIndex& Index() { return static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(indexId)); }

  static std::vector<std::uint8_t> Row(const TestTable& table, std::optional<std::int32_t> n, std::int32_t m) {
    std::vector<std::uint8_t> record = table.IntRecord(n);
    table.SetValue(record, 1, m);
    return record;
  }
  void Insert(std::optional<std::int32_t> n, std::int32_t m) {
    std::vector<std::uint8_t> record = Row(table, n, m);
    const RecordID id = table.Store(record);
    manager.InsertRecordKeys(RecordAt(id, record));
  }
  void Remove(const RecordID& id) {
    std::vector<std::uint8_t> record = table.records.at(id.As48Bit());
    manager.DeleteRecordKeys(RecordAt(id, record));
    table.records.erase(id.As48Bit());
  }

  // Keys one a row in rising order, which fills the leaves, then long runs of a few keys and
  // nulls added among them.
  void Load() {
    for (std::int32_t n = 0; n < 1500; ++n) Insert(n, n % 7);
    for (std::int32_t copy = 0; copy < 250; ++copy) Insert(300, copy);
    for (std::int32_t copy = 0; copy < 450; ++copy) Insert(600, copy);
    for (std::int32_t copy = 0; copy < 900; ++copy) Insert(900, copy);
    for (std::int32_t copy = 0; copy < 40; ++copy) Insert(std::nullopt, copy);
  }

  std::optional<std::int32_t> KeyOf(const RecordID& id) const {
    const std::vector<std::uint8_t>& record = table.records.at(id.As48Bit());
    if (IsFieldNull(0, record.data())) return std::nullopt;
    std::int32_t n;
    std::memcpy(&n, record.data() + table.fieldDefs.GetFieldDef(0).MemoryOffset, sizeof n);
    return n;
  }

  // The records of every key's run in index order and the places of the runs among the
  // leaves, by one walk through every entry.
  struct Walk {
    std::map<std::optional<std::int32_t>, std::vector<RecordID>> Runs;
    std::set<RunPlace> Places;
  };
  Walk WalkEveryEntry() {
    struct Entry {
      std::optional<std::int32_t> N;
      RecordID Id;
      KeyPathItem Leaf;
    };
    std::vector<Entry> entries;
    TLDBKeyPath path;
    for (bool more = Index().GoFirst(kSession, path); more; more = Index().GoNext(kSession, path)) {
      const RecordID id = Index().GetRecordIDAt(kSession, path);
      entries.push_back({KeyOf(id), id, path.Items[static_cast<std::size_t>(path.Count - 1)]});
    }
    Walk walk;
    for (std::size_t begin = 0, end = 0; begin < entries.size(); begin = end) {
      std::set<std::int32_t> leaves;
      std::vector<RecordID>& run = walk.Runs[entries[begin].N];
      for (end = begin; end < entries.size() && entries[end].N == entries[begin].N; ++end) {
        run.push_back(entries[end].Id);
        leaves.insert(entries[end].Leaf.PageNo);
      }
      const KeyPathItem& last = entries[end - 1].Leaf;
      walk.Places.insert(leaves.size() == 1   ? RunPlace::InsideOneLeaf
                         : leaves.size() == 2 ? RunPlace::TwoLeaves
                                              : RunPlace::ThreeOrMoreLeaves);
      if (last.EntryNo == last.EntryCount - 1 && end < entries.size()) walk.Places.insert(RunPlace::EndsAtLeafEnd);
      if (entries[begin].Leaf.EntryNo == 0 && begin > 0) walk.Places.insert(RunPlace::StartsAtLeafStart);
    }
    return walk;
  }

  // The records of key `n`'s run by an "=" scan over the first column, with `state`.
  std::vector<RecordID> Scanned(TLDBIndexScanState& state, std::optional<std::int32_t> n, bool forward) {
    std::vector<std::uint8_t> key = Row(table, n, 0);
    TLDBScanSearchCondition condition(true);
    condition.Kind = ScanConditionKind::Equal;
    condition.KeyFieldCount = 1;
    condition.SetKey(key.data(), static_cast<std::int32_t>(key.size()));
    state.Reset();
    std::vector<RecordID> ids;
    RecordID id;
    for (bool first = true; Index().ScanNext(kSession, first, state, id, nullptr, nullptr, &condition, forward);
         first = false)
      ids.push_back(id);
    return ids;
  }

  // Every key's scan against its walk, both ways, one scan state serving them all.
  void ExpectEveryRunAsWalked(TLDBIndexScanState& state) {
    const Walk walk = WalkEveryEntry();
    // The load gives every kind of run: the checks below reach each way the end is found.
    EXPECT_EQ(walk.Places, (std::set<RunPlace>{RunPlace::InsideOneLeaf, RunPlace::EndsAtLeafEnd,
                                               RunPlace::StartsAtLeafStart, RunPlace::TwoLeaves,
                                               RunPlace::ThreeOrMoreLeaves}));
    for (const auto& [n, run] : walk.Runs) {
      SCOPED_TRACE(n ? std::to_string(*n) : std::string("null"));
      ASSERT_EQ(Scanned(state, n, true), run);
      ASSERT_EQ(Scanned(state, n, false), std::vector<RecordID>(run.rbegin(), run.rend()));
    }
    // A key the index does not hold has an empty run.
    EXPECT_TRUE(Scanned(state, 5000, true).empty());
    EXPECT_TRUE(Scanned(state, -1, false).empty());
  }

  TestTable table;
  TLDBBaseIndexManager manager;
  std::int32_t indexId = -1;
};

TEST_P(EqualRangeEnd, EveryRunEndsWhereTheWalkEndsIt) {
  Load();
  auto state = Index().CreateScanState();
  ExpectEveryRunAsWalked(*state);
}

TEST_P(EqualRangeEnd, AScanStateUsedAgainFollowsTheChangedTree) {
  Load();
  auto state = Index().CreateScanState();
  ASSERT_EQ(Scanned(*state, 299, true).size(), 1u);
  // Runs grow past their leaves and shrink back onto one; the state keeps no leaf or end of
  // the scans before. A run among keys of one row each grows over a leaf's end.
  for (std::int32_t copy = 0; copy < 400; ++copy) Insert(299, 1000 + copy);
  for (std::int32_t copy = 0; copy < 150; ++copy) Insert(1200, 1000 + copy);
  for (std::int32_t n = 600; n < 620; ++n) Insert(n, 2000);
  std::vector<RecordID> nines;
  for (const auto& [key, record] : table.records) {
    const RecordID id{static_cast<std::int32_t>(key >> 16), static_cast<std::uint16_t>(key & 0xFFFF)};
    if (KeyOf(id) == 900) nines.push_back(id);
  }
  for (std::size_t i = 0; i < nines.size(); i += 3) Remove(nines[i]);
  Index().CheckIntegrity(kSession);
  ExpectEveryRunAsWalked(*state);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EqualRangeEnd,
                         ::testing::Values(IndexShape{"Ascending", {"n"}, "ASC"}, IndexShape{"Descending", {"n"}, "DESC"},
                                           IndexShape{"TwoColumnsByTheFirst", {"n", "m"}, "ASC"},
                                           IndexShape{"TwoDescendingColumnsByTheFirst", {"n", "m"}, "DESC"}),
                         [](const ::testing::TestParamInfo<IndexShape>& info) { return info.param.Name; });

}  // namespace
}  // namespace ldb::test
