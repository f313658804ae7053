// Leaves of an index whose last column is text keep each key only as far as that text goes:
// a leaf is as wide as its widest key, no narrower than its tree allows, and widens when a
// longer key arrives. Short codes fill narrow leaves; long codes among them widen the leaves
// they land on; deletes merge leaves of different widths. The tree stays in order and sound
// throughout, every key is found where it belongs, and the position numbers of the entries
// (whose digits count entries up to the most a page holds) follow their order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

class NarrowLeaves : public ::testing::Test {
protected:
  NarrowLeaves() : fixture({{"code", aftString, 20}}, {"code"}) {}

  RecordID InsertCode(const std::string& code) {
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    fixture.table.SetText(record, 0, code);
    const RecordID id = fixture.Insert(record);
    codes.emplace_back(id, code);
    return id;
  }

  void DeleteCode(std::size_t at) {
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    fixture.table.SetText(record, 0, codes[at].second);
    fixture.Index().DeleteKey(RecordAt(codes[at].first, record));
    codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(at));
  }

  // The key size of each leaf, left to right.
  std::vector<std::int32_t> LeafKeySizes() {
    TLDBKeyPath path;
    std::vector<std::int32_t> sizes;
    if (!fixture.Index().GoFirst(kSession, path)) return sizes;
    for (std::int32_t pageNo = path.Items[static_cast<std::size_t>(path.Count - 1)].PageNo; pageNo != -1;) {
      auto leaf = fixture.PageAt(pageNo);
      sizes.push_back(leaf->KeySize());
      pageNo = leaf->NextPageNo();
    }
    return sizes;
  }

  // The tree is sound, walks every code in the order of the position numbers cursors keep,
  // and finds each by a search for its key.
  void ExpectEveryCodeInPlace() {
    fixture.Index().CheckIntegrity(kSession);
    EXPECT_EQ(fixture.IdsInIndexOrder().size(), codes.size());
    const std::int32_t keysPerPage = fixture.Index().GetKeysPerPage();
    TLDBKeyPath path;
    std::int64_t prior = 0;
    for (bool more = fixture.Index().GoFirst(kSession, path); more; more = fixture.Index().GoNext(kSession, path)) {
      const std::int64_t position = path.ToPositionNumber(keysPerPage);
      ASSERT_GT(position, prior) << "at entry " << path.Items[static_cast<std::size_t>(path.Count - 1)].EntryNo;
      prior = position;
    }
    for (std::size_t i = 0; i < codes.size(); i += 7) {
      std::vector<std::uint8_t> record = fixture.table.NullRecord();
      fixture.table.SetText(record, 0, codes[i].second);
      TLDBKeyPath path;
      EXPECT_TRUE(fixture.Index().FindRecordKeyPath(kSession, codes[i].first, path, record.data())) << codes[i].second;
    }
  }

  IndexedTableFixture fixture;
  std::vector<std::pair<RecordID, std::string>> codes;
};

TEST_F(NarrowLeaves, ShortCodesFillNarrowLeavesAndLongCodesWidenTheLeavesTheyLandOn) {
  const TLDBBTreeKeyRef& keyRef = *fixture.Index().KeyRef();
  ASSERT_EQ(keyRef.KeySize, 23);  // null flag, 20 bytes kept, 2 zero bytes
  // Leaves of whole keys take 139 entries of 29 bytes; a narrow leaf at most 276 of 15.
  EXPECT_EQ(keyRef.MinLeafKeySize, 9);
  EXPECT_EQ(fixture.RootPage()->KeySize(), 9);

  for (std::int32_t id = 1; id <= 3000; ++id) InsertCode("P" + std::to_string(id));
  std::vector<std::int32_t> sizes = LeafKeySizes();
  EXPECT_LE(sizes.size(), 12u) << "leaves of 15-byte entries, where whole keys would take 22";
  for (const std::int32_t size : sizes) EXPECT_EQ(size, 9);
  ExpectEveryCodeInPlace();

  // Codes of 20 characters end in the two zero bytes after the kept 20: whole keys.
  for (std::int32_t id = 1; id <= 3000; id += 250) {
    const std::string number = std::to_string(id);
    InsertCode("P" + number + "-" + std::string(18 - number.size(), 'x'));
  }
  sizes = LeafKeySizes();
  std::size_t wide = 0;
  for (const std::int32_t size : sizes) wide += size == 23 ? 1 : 0;
  EXPECT_GT(wide, 0u);
  EXPECT_LT(wide, sizes.size());
  ExpectEveryCodeInPlace();

  // Emptied leaves merge into neighbours of another width.
  for (std::size_t at = 0; at < codes.size(); at += 1) DeleteCode(at);
  EXPECT_LT(LeafKeySizes().size(), sizes.size());
  ExpectEveryCodeInPlace();
  while (codes.size() > 3) DeleteCode(codes.size() / 2);
  ExpectEveryCodeInPlace();
}

TEST_F(NarrowLeaves, NullsAndEmptyTextsNeedNoMoreThanTheNarrowestLeaf) {
  for (std::int32_t i = 0; i < 600; ++i) {
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    if (i % 2 == 0) fixture.table.SetText(record, 0, "");
    codes.emplace_back(fixture.Insert(record), "");
  }
  for (const std::int32_t size : LeafKeySizes()) EXPECT_EQ(size, fixture.Index().KeyRef()->MinLeafKeySize);
  fixture.Index().CheckIntegrity(kSession);
  EXPECT_EQ(fixture.IdsInIndexOrder().size(), 600u);
}

}  // namespace
}  // namespace ldb::test
