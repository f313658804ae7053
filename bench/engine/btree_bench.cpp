// B-tree record index speed: inserting 100,000 keys into an index on one INTEGER column, and
// looking up random records' entries in an index of 100,000 keys. Pages live in an in-memory
// page store with the database file's page layout (4096-byte pages, 40-byte header).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"

namespace {

using namespace ldb;

// Both benchmarks work through IntegerIndex, which joins a minimal table, a store for temporary
// pages and the index manager that makes the index. A key travels as a whole record image: Insert
// builds one and hands it over with its record ID, and the lookup builds the same image again to
// find that entry. The keys come from a fixed seed, so both benchmarks and every run work on the
// same data.
constexpr std::int32_t kSession = 1;
constexpr std::int32_t kKeys = 100000;

// A table of one INTEGER field whose records the index never needs to read.
class IntegerTable : public IndexedTable {
public:
  IntegerTable() {
    TLDBFieldDef& field = fieldDefs_.AddFieldDef();
    field.Name = "n";
    field.SetDataType(aftInteger, 0);
    // Must follow the field's definition: Record takes the record's size and the field's place in
    // it from what is calculated here.
    fieldDefs_.CalculateOffsets();
  }
  const TLDBFieldDefs* IndexedFieldDefs() const override { return &fieldDefs_; }
  TLDBPageManager& TablePageManager() override { return pages_; }
  std::int32_t NewObjectID() override { return 1; }
  std::int32_t RecordChangeCounter() const override { return 0; }
  // Reading always fails, so every caller has to supply the record's bytes itself, as Insert and
  // the lookup do.
  bool ReadRecord(std::int32_t, const RecordID&, std::uint8_t*) override { return false; }
  bool HoldsRecordID(std::int32_t, const RecordID& recordId) override { return recordId.PageNo >= 0; }
  void ForEachRecord(std::int32_t, std::uint8_t*, const std::function<void(const RecordID&)>&) override {}

  // Returns a record image that is zero except for the value, copied bytewise because the field's
  // offset need not be aligned for an integer.
  std::vector<std::uint8_t> Record(std::int32_t value) const {
    std::vector<std::uint8_t> record(static_cast<std::size_t>(fieldDefs_.GetRecordSize()));
    std::memcpy(record.data() + fieldDefs_.GetFieldDef(0).MemoryOffset, &value, sizeof value);
    return record;
  }

private:
  TLDBFieldDefs fieldDefs_;
  TLDBInMemoryPageManager pages_{4096, 40};
};

// An index of one table and its keys: key i belongs to record (i / 100, i % 100).
struct IntegerIndex {
  // The manager is built from the table and the temporary pages, so both must stay declared before
  // it.
  IntegerIndex() : manager(table, temporaryPages) {
    TLDBIndexDef definition;
    definition.Name = "ix";
    definition.SetColumns({"n"}, {"ASC"}, {"CASE"});
    // The cast is unchecked and relies on the manager making a B-tree index for this definition.
    // The pointer does not own the index.
    index = static_cast<TLDBBTreeRecordIndex*>(&manager.GetIndex(manager.AddIndex(kSession, definition)));
  }
  // Key 12345 belongs to record {123, 45}; the 100,000 keys fill pages 0 to 999.
  static RecordID IdOf(std::int32_t i) { return {i / 100, static_cast<std::uint16_t>(i % 100)}; }
  void Insert(std::int32_t i, std::int32_t key) {
    std::vector<std::uint8_t> record = table.Record(key);
    // The indexed record only points at the bytes in the local vector, which therefore has to
    // outlive the InsertKey call.
    IndexedRecord indexed{kSession, IdOf(i), record.data(), nullptr};
    index->InsertKey(indexed);
  }

  IntegerTable table;
  TLDBInMemoryPageManager temporaryPages{4096, 0};
  TLDBBaseIndexManager manager;
  TLDBBTreeRecordIndex* index = nullptr;
};

// Draws 100,000 keys from 1,000,000 values, so some repeat; entries with equal keys differ only in
// their record ID.
std::vector<std::int32_t> RandomKeys() {
  std::mt19937 random(100000);
  std::vector<std::int32_t> keys(kKeys);
  for (std::int32_t& key : keys) key = static_cast<std::int32_t>(random() % 1000000);
  return keys;
}

void BM_BTreeInsert100000Keys(benchmark::State& state) {
  const std::vector<std::int32_t> keys = RandomKeys();
  for (auto _ : state) {
    // Each iteration starts from an empty index, so building and destroying the whole structure
    // counts towards the time as well.
    IntegerIndex tree;
    for (std::int32_t i = 0; i < kKeys; ++i) tree.Insert(i, keys[static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(tree.index);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BTreeInsert100000Keys)->Unit(benchmark::kMillisecond);

void BM_BTreeLookUpRandomKey(benchmark::State& state) {
  static const std::vector<std::int32_t> keys = RandomKeys();
  // Static, because the library may call this function several times while it settles on an
  // iteration count; the index is built once, outside the timed loop.
  static const std::unique_ptr<IntegerIndex> tree = [] {
    auto built = std::make_unique<IntegerIndex>();
    for (std::int32_t i = 0; i < kKeys; ++i) built->Insert(i, keys[static_cast<std::size_t>(i)]);
    return built;
  }();
  std::mt19937 random(7);
  TLDBKeyPath path;
  for (auto _ : state) {
    // Picks a record, not a key: record i was inserted with keys[i], so every lookup should
    // succeed and a miss means an error.
    const auto i = static_cast<std::int32_t>(random() % kKeys);
    std::vector<std::uint8_t> record = tree->table.Record(keys[static_cast<std::size_t>(i)]);
    if (!tree->index->FindRecordKeyPath(kSession, IntegerIndex::IdOf(i), path, record.data()))
      state.SkipWithError("key not found");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BTreeLookUpRandomKey);

}  // namespace
