// A scan finds where its range starts by one descent from the root through the nodes to a
// leaf. Whatever the key and the kind of its condition, the scan gives the records a walk
// through every entry says satisfy it, in index order both ways: keys first and last on their
// leaves and those just beside them, keys below and above every stored key, the extreme values
// of the column's type, runs of one key, and nulls; on integer columns of 32 and 64 bits, on
// ascending and descending indexes and by the first column of a two-column index.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

using Key = std::optional<std::int64_t>;  // empty: null

struct DescentShape {
  std::string Name;
  AdvancedFieldType Type;  // of the first column
  std::vector<std::string> Columns;
  std::string Order;  // "ASC" or "DESC" for every column
  friend void PrintTo(const DescentShape& shape, std::ostream* out) { *out << shape.Name; }
};

class Descent : public ::testing::TestWithParam<DescentShape> {
protected:
  Descent() : table({{"n", GetParam().Type}, {"m", aftInteger}}), manager(table, table.temporaryPages) {
    TLDBIndexDef definition = IndexInOrder(GetParam().Columns, GetParam().Order);
    indexId = manager.AddIndex(kSession, definition);
  }

  TLDBBTreeRecordIndex& Index() { return static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(indexId)); }
  bool Wide() const { return GetParam().Type == aftLargeInt; }
  std::int64_t Lowest() const {
    return Wide() ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int32_t>::min();
  }
  std::int64_t Highest() const {
    return Wide() ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
  }

  std::vector<std::uint8_t> Row(const Key& n, std::int32_t m) const {
    std::vector<std::uint8_t> record = table.NullRecord();
    if (n) {
      if (Wide())
        table.SetValue(record, 0, *n);
      else
        table.SetValue(record, 0, static_cast<std::int32_t>(*n));
    }
    table.SetValue(record, 1, m);
    return record;
  }
  void Insert(const Key& n, std::int32_t m) {
    std::vector<std::uint8_t> record = Row(n, m);
    const RecordID id = table.Store(record);
    manager.InsertRecordKeys(RecordAt(id, record));
    keys[id.As48Bit()] = n;
  }

  // Negative and positive keys in a mixed order, many held once and some in runs of several
  // records, the type's extremes, and nulls: enough for a tree of a root node over leaves.
  void Load() {
    const std::int64_t scale = Wide() ? std::int64_t{1} << 33 : 1;
    for (std::int32_t i = 0; i < 2400; ++i) Insert(((i * 7919) % 2003 - 1000) * scale, i);
    for (const Key& n : {Key(Lowest()), Key(Highest()), Key(Lowest() + 1), Key(Highest() - 1)})
      for (std::int32_t copy = 0; copy < 3; ++copy) Insert(n, copy);
    for (std::int32_t copy = 0; copy < 30; ++copy) Insert(std::nullopt, copy);
  }

  // -1, 0 or 1 as key `a` orders before, with or after `b` in the index: nulls first on an
  // ascending index.
  int IndexOrder(const Key& a, const Key& b) const {
    const int ascending = a == b ? 0 : (!a ? -1 : (!b ? 1 : (*a < *b ? -1 : 1)));
    return GetParam().Order == "DESC" ? -ascending : ascending;
  }

  struct Entry {
    Key N;
    RecordID Id;
    std::int32_t Leaf;
    bool LeafEdge;  // first or last on its leaf
  };
  std::vector<Entry> WalkEveryEntry() {
    std::vector<Entry> entries;
    TLDBKeyPath path;
    for (bool more = Index().GoFirst(kSession, path); more; more = Index().GoNext(kSession, path)) {
      const RecordID id = Index().GetRecordIDAt(kSession, path);
      const KeyPathItem& leaf = path.Items[static_cast<std::size_t>(path.Count - 1)];
      entries.push_back(
          {keys.at(id.As48Bit()), id, leaf.PageNo, leaf.EntryNo == 0 || leaf.EntryNo == leaf.EntryCount - 1});
    }
    return entries;
  }

  TestTable table;
  TLDBBaseIndexManager manager;
  std::int32_t indexId = -1;
  std::map<std::uint64_t, Key> keys;
};

TEST_P(Descent, EveryConditionStartsWhereTheWalkSaysItsRangeStarts) {
  Load();
  const std::vector<Entry> entries = WalkEveryEntry();
  std::set<std::int32_t> leaves;
  for (const Entry& entry : entries) leaves.insert(entry.Leaf);
  ASSERT_GE(leaves.size(), 4u) << "the tree has a root node over several leaves";

  std::set<Key> probes = {std::nullopt, Lowest(), Highest(), Lowest() + 1, Highest() - 1, 0};
  for (const Entry& entry : entries) {
    if (!entry.LeafEdge || !entry.N) continue;
    probes.insert(entry.N);
    if (*entry.N > Lowest()) probes.insert(*entry.N - 1);
    if (*entry.N < Highest()) probes.insert(*entry.N + 1);
  }
  const std::vector<std::pair<ScanConditionKind, const char*>> kinds = {
      {ScanConditionKind::Equal, "="},        {ScanConditionKind::Less, "<"},
      {ScanConditionKind::LessOrEqual, "<="}, {ScanConditionKind::Greater, ">"},
      {ScanConditionKind::GreaterOrEqual, ">="},
  };
  for (const Key& probe : probes) {
    for (const auto& [kind, name] : kinds) {
      SCOPED_TRACE(std::string(name) + " " + (probe ? std::to_string(*probe) : std::string("null")));
      std::vector<RecordID> expected;
      for (const Entry& entry : entries)
        if (Satisfies(kind, IndexOrder(entry.N, probe))) expected.push_back(entry.Id);
      ASSERT_EQ(ScanByFirstColumn(Index(), kind, Row(probe, 0), true), expected);
      ASSERT_EQ(ScanByFirstColumn(Index(), kind, Row(probe, 0), false),
                std::vector<RecordID>(expected.rbegin(), expected.rend()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Descent,
    ::testing::Values(DescentShape{"Integer", aftInteger, {"n"}, "ASC"},
                      DescentShape{"DescendingInteger", aftInteger, {"n"}, "DESC"},
                      DescentShape{"LargeInteger", aftLargeInt, {"n"}, "ASC"},
                      DescentShape{"DescendingLargeInteger", aftLargeInt, {"n"}, "DESC"},
                      DescentShape{"TwoColumnsByTheFirst", aftInteger, {"n", "m"}, "ASC"},
                      DescentShape{"TwoDescendingLargeColumnsByTheFirst", aftLargeInt, {"n", "m"}, "DESC"}),
    [](const ::testing::TestParamInfo<DescentShape>& info) { return info.param.Name; });

}  // namespace
}  // namespace ldb::test
