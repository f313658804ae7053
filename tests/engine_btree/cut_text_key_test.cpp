// Text keys longer than the 20 bytes an index stores of them: the tree keeps the order of the
// whole values under the locale's collation, whatever their stored prefixes say alone. Keys
// that differ in letter case before the 20th byte and in letters after it, Thai leading vowels
// at the 20th byte and keys equal for 20 bytes are inserted and deleted at random (deleted
// records can no longer be read, so separators left behind by them must not be needed), and
// the tree is checked against a list sorted by the collation: structure, walk and range scans
// of every kind. Two layouts: the text alone, and the text before a wide second column, so
// that nine entries fill a page and inner pages split and merge over a few hundred keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

struct CutKeyLayout {
  const char* name;
  bool wideSecondColumn;  // an index over (name, pad) with pad stored whole, 400 bytes wide
  std::int32_t keyCount;
};

struct CutKeyEntry {
  std::string name;  // engine text (code page 874)
  RecordID id;
};

// The order of the whole values: the collation, then the record ids, as the tree orders ties.
bool InWholeValueOrder(const CutKeyEntry& a, const CutKeyEntry& b) {
  const CollationResult order = CompareNarrowText(a.name, b.name, false, kUserDefaultLocale);
  if (order != CollationResult::Equal) return order == CollationResult::Less;
  return a.id.As48Bit() < b.id.As48Bit();  // the test's record ids have positive pages
}

int WholeValueOrder(const std::string& a, const std::string& b) {
  const CollationResult order = CompareNarrowText(a, b, false, kUserDefaultLocale);
  return order == CollationResult::Less ? -1 : (order == CollationResult::Greater ? 1 : 0);
}

class CutTextKeys : public ::testing::TestWithParam<CutKeyLayout> {
protected:
  CutTextKeys() : table(Fields()), manager(table, table.temporaryPages) {
    const bool padded = GetParam().wideSecondColumn;
    TLDBIndexDef definition = padded ? IndexOver({"name", "pad"}) : IndexOver({"name"});
    if (padded) definition.Columns[1].MaxIndexedSize = 401;
    indexId = manager.AddIndex(kSession, definition);
  }

  static std::vector<FieldDecl> Fields() { return {{"name", aftString, 40}, {"pad", aftString, 400}}; }

  TLDBBTreeRecordIndex& Index() { return static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(indexId)); }

  std::vector<std::uint8_t> RecordOf(const std::string& name) const {
    std::vector<std::uint8_t> record = table.NullRecord();
    table.SetText(record, 0, name);
    table.SetText(record, 1, "x");
    return record;
  }

  // Keys drawn so that prefixes mislead: a shared stem, a case difference before the 20th
  // byte, a Thai leading vowel or a letter at the 20th, then letters deciding the order.
  std::string RandomName() {
    static const std::vector<std::string> stems = {
        "aaaaaaaaaaaaaaaaaaa", "Aaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaAa",
        Utf8ToEngineNarrow("สาขาอรุณี7ประเสริฐ "), "aaaaaaaaaaaaaa"};
    static const std::vector<std::string> twentieth = {"a", "A", "b", Utf8ToEngineNarrow("ใ"),
                                                       Utf8ToEngineNarrow("เ"), " "};
    static const std::vector<std::string> tails = {"", "b", "c", "z", "Z", Utf8ToEngineNarrow("จดี"),
                                                   Utf8ToEngineNarrow("ทองคำ"), "ab", "-"};
    std::string name = stems[pick(random) % stems.size()];
    name += twentieth[pick(random) % twentieth.size()];
    name += tails[pick(random) % tails.size()];
    if (pick(random) % 3 == 0) name += tails[pick(random) % tails.size()];
    return name.substr(0, 40);
  }

  void Insert(const std::string& name) {
    std::vector<std::uint8_t> record = RecordOf(name);
    const RecordID id = table.Store(record);
    manager.InsertRecordKeys(RecordAt(id, record));
    reference.push_back({name, id});
  }
  void Delete(std::size_t position) {
    const CutKeyEntry entry = reference[position];
    std::vector<std::uint8_t> record = RecordOf(entry.name);
    manager.DeleteRecordKeys(RecordAt(entry.id, record));
    table.records.erase(entry.id.As48Bit());
    reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(position));
  }

  std::vector<RecordID> Expected(ScanConditionKind kind, const std::string& key, bool forward) {
    std::vector<RecordID> ids;
    for (const CutKeyEntry& entry : reference) {
      if (Satisfies(kind, WholeValueOrder(entry.name, key))) ids.push_back(entry.id);
    }
    if (!forward) std::reverse(ids.begin(), ids.end());
    return ids;
  }
  std::vector<RecordID> Scan(ScanConditionKind kind, const std::string& key, bool forward) {
    return ScanByFirstColumn(Index(), kind, RecordOf(key), forward);
  }

  void ExpectTreeMatchesReference() {
    Index().CheckIntegrity(kSession);
    std::stable_sort(reference.begin(), reference.end(), InWholeValueOrder);
    std::vector<RecordID> expected;
    for (const CutKeyEntry& entry : reference) expected.push_back(entry.id);
    std::vector<RecordID> walked;
    TLDBKeyPath path;
    for (bool more = Index().GoFirst(kSession, path); more; more = Index().GoNext(kSession, path))
      walked.push_back(Index().GetRecordIDAt(kSession, path));
    ASSERT_EQ(walked, expected);
  }

  TestTable table;
  TLDBBaseIndexManager manager;
  std::int32_t indexId = -1;
  std::vector<CutKeyEntry> reference;
  std::mt19937 random{20261212};
  std::uniform_int_distribution<std::uint32_t> pick{0, 1u << 30};
};

TEST_P(CutTextKeys, TheTreeKeepsTheCollationOrderOfWholeValues) {
  const std::int32_t keyCount = GetParam().keyCount;
  for (std::int32_t i = 0; i < keyCount; ++i) Insert(RandomName());
  ExpectTreeMatchesReference();
  TLDBKeyPath firstPath;
  Index().GoFirst(kSession, firstPath);
  EXPECT_GE(firstPath.Count, 2) << "levels";

  // Deletes of half the keys at random, with new keys mixed in.
  for (std::int32_t i = 0; i < keyCount / 2; ++i) {
    Delete(pick(random) % reference.size());
    if (i % 3 == 0) Insert(RandomName());
  }
  ExpectTreeMatchesReference();

  std::vector<std::string> keys = {"aaaaaaaaaaaaaaaaaaaac", "Aaaaaaaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaaaaaa",
                                   Utf8ToEngineNarrow("สาขาอรุณี7ประเสริฐ ใจดี"),
                                   Utf8ToEngineNarrow("สาขาอรุณี7ประเสริฐ ทองคำ"), "aaaaaaaaaaaaaab", "b"};
  for (std::size_t i = 0; i < reference.size(); i += reference.size() / 5) keys.push_back(reference[i].name);
  for (const std::string& key : keys) {
    for (const ScanConditionKind kind :
         {ScanConditionKind::Equal, ScanConditionKind::Less, ScanConditionKind::Greater,
          ScanConditionKind::LessOrEqual, ScanConditionKind::GreaterOrEqual}) {
      for (const bool forward : {true, false}) {
        EXPECT_EQ(Scan(kind, key, forward), Expected(kind, key, forward))
            << "kind " << static_cast<int>(kind) << " key " << EngineNarrowToUtf8(key)
            << (forward ? " forward" : " backward");
      }
    }
  }

  // Emptied again, the tree is sound at every step of the way down.
  while (!reference.empty()) Delete(pick(random) % reference.size());
  ExpectTreeMatchesReference();
}

INSTANTIATE_TEST_SUITE_P(Layouts, CutTextKeys,
                         ::testing::Values(CutKeyLayout{"TextAlone", false, 2500},
                                           CutKeyLayout{"TextBeforeAWideColumn", true, 600}),
                         [](const ::testing::TestParamInfo<CutKeyLayout>& info) { return info.param.name; });

}  // namespace
}  // namespace ldb::test
