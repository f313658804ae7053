/*
 * Checks scans, filters, ranges and key searches on one large table, where the order of records,
 * the order by id and the order by grp all differ. The table is filled once for the whole suite,
 * and each test opens its own cursor and only reads. Expected results are computed by replaying
 * the id formula of the fill, never by asking the engine. Scans run forwards and backwards, and
 * the reversed backward result must equal the forward one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>

#include "dbengine/storage/values/ldb_variant.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

constexpr std::int32_t kRecords = 100000;

// 100,000 records stored and found through cursors: ids in a scattered order, so that the
// B-tree order on id differs from the order of the records.
class LargeTable : public testing::Test {
protected:
  static void SetUpTestSuite() {
    db = new TestDatabase();
    auto cursor = db->Create("big", *MakeFields({{"id", aftInteger}, {"grp", aftInteger}, {"name", aftString, 12}}),
                             *MakeIndexes({MakeIndex("byId", {"id"}, true), MakeIndex("byGrp", {"grp"})}));
    // One transaction spans all the inserts; Commit after the loop ends it.
    db->session.StartTransaction();
    for (std::int32_t i = 0; i < kRecords; ++i) {
      // 7919 has no factor in common with 100000, so each id from 0 to 99999 occurs exactly once,
      // in scattered order: 0, 7919, 15838 and so on up to 95028, then 2947.
      const std::int32_t id = static_cast<std::int32_t>((std::int64_t{i} * 7919) % kRecords);
      cursor->Append();
      cursor->SetInteger("id", id);
      cursor->SetInteger("grp", id % 100);
      cursor->SetText("name", "item " + std::to_string(id));
      cursor->PostRecord(true);
      ASSERT_EQ(cursor->LastResult, crDone) << cursor->LastErrorMessage;
    }
    db->session.Commit(false);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }

  // A key has the layout of a record, so the field setter can write into it; the zeroed null bits
  // mark id as present. Callers hand on the raw pointer, so they must keep the vector alive while
  // the cursor uses it.
  std::vector<std::uint8_t> IdKey(TestCursor& cursor, std::int32_t id) {
    std::vector<std::uint8_t> key(cursor.KeyBufferSize, 0);
    TLDBVariant value;
    value.SetAsInteger(id);
    cursor.SetFieldValue(value, 0, key.data(), true);
    return key;
  }
  static std::int32_t IdOf(const std::uint8_t* record) {
    std::int32_t id;
    // The id follows the single byte of null bits. That address is not aligned for an integer,
    // hence the copy.
    std::memcpy(&id, record + 1, 4);
    return id;
  }
  // The ids that pass, in the order the records were stored.
  static std::vector<std::int32_t> StoredIds(const std::function<bool(std::int32_t)>& passes) {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < kRecords; ++i) {
      // Must stay the same formula as in SetUpTestSuite, or the expected order no longer matches
      // the table.
      const auto id = static_cast<std::int32_t>((std::int64_t{i} * 7919) % kRecords);
      if (passes(id)) ids.push_back(id);
    }
    return ids;
  }
  static std::vector<std::int32_t> Ascending(std::int32_t from, std::int32_t to) {
    // Both ends are included.
    std::vector<std::int32_t> values(static_cast<std::size_t>(to - from + 1));
    std::iota(values.begin(), values.end(), from);
    return values;
  }

  static TestDatabase* db;
};

TestDatabase* LargeTable::db = nullptr;

TEST_F(LargeTable, ScanWithoutConditionsInRecordOrder) {
  auto cursor = db->OpenCursor("big");
  EXPECT_EQ(cursor->GetRecordCount(), kRecords);
  // The condition is an opaque function, so no index can help and each record has to be tested.
  // One id in a hundred ends in 42, which gives 1000.
  cursor->FilterCallback = [](const std::uint8_t* record) { return IdOf(record) % 100 == 42; };
  const std::vector<std::int32_t> ids = cursor->IntegersForward("id");
  ASSERT_EQ(ids.size(), 1000u);
  EXPECT_EQ(ids, StoredIds([](std::int32_t id) { return id % 100 == 42; }));
  // The count follows the filter: the same call gave all records before the callback was set.
  EXPECT_EQ(cursor->GetRecordCount(), 1000);
  std::vector<std::int32_t> backward = cursor->IntegersBackward("id");
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, ids);
}

TEST_F(LargeTable, ScanConditionOnTheIndexForACursorInRecordOrder) {
  auto cursor = db->OpenCursor("big");
  const auto low = IdKey(*cursor, 50000);
  const auto high = IdKey(*cursor, 50099);
  TestPredicate predicate([](const std::uint8_t* record) {
    return IdOf(record) >= 50000 && IdOf(record) <= 50099;
  });
  // Offers the two bounds as conditions on the index byId, so the engine can find the records
  // there instead of evaluating the predicate. No index name is set on the cursor, so the index
  // supplies the matches but not their order.
  predicate.OfferKey("byId", ScanConditionKind::GreaterOrEqual, low.data(), cursor->KeyBufferSize);
  predicate.OfferKey("byId", ScanConditionKind::LessOrEqual, high.data(), cursor->KeyBufferSize);
  cursor->SetFilterExpression(&predicate, false, false);
  // Record order, not key order.
  const auto inRange = [](std::int32_t id) { return id >= 50000 && id <= 50099; };
  EXPECT_EQ(cursor->IntegersForward("id"), StoredIds(inRange));
  EXPECT_EQ(predicate.Evaluations, 0);  // the index answered the whole condition
  std::vector<std::int32_t> backward = cursor->IntegersBackward("id");
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, StoredIds(inRange));
}

TEST_F(LargeTable, ScanConditionOnAnotherIndexThanTheCursorsOrder) {
  auto cursor = db->OpenCursor("big");
  cursor->SetIndexName("byGrp");
  const auto low = IdKey(*cursor, 50000);
  const auto high = IdKey(*cursor, 50299);
  TestPredicate predicate([](const std::uint8_t* record) {
    return IdOf(record) >= 50000 && IdOf(record) <= 50299;
  });
  // One index finds the records, while the cursor's own index, byGrp, sets their order.
  predicate.OfferKey("byId", ScanConditionKind::GreaterOrEqual, low.data(), cursor->KeyBufferSize);
  predicate.OfferKey("byId", ScanConditionKind::LessOrEqual, high.data(), cursor->KeyBufferSize);
  cursor->SetFilterExpression(&predicate, false, false);
  // In grp order; records of one grp in the order they were stored.
  std::vector<std::int32_t> expected;
  // The 300 ids give three per grp; for grp 7 these are 50007, 50107 and 50207, in the order they
  // were stored, which need not be ascending.
  for (std::int32_t grp = 0; grp < 100; ++grp)
    for (const std::int32_t id : StoredIds([grp](std::int32_t id) {
           return id % 100 == grp && id >= 50000 && id <= 50299;
         }))
      expected.push_back(id);
  EXPECT_EQ(cursor->IntegersForward("id"), expected);
  std::vector<std::int32_t> backward = cursor->IntegersBackward("id");
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, expected);
  EXPECT_EQ(cursor->GetRecordCount(), 300);
}

TEST_F(LargeTable, RangeScansOnTheIndexInBothDirections) {
  auto cursor = db->OpenCursor("big");
  cursor->SetIndexName("byId");
  const auto low = IdKey(*cursor, 20000);
  const auto high = IdKey(*cursor, 21000);
  // One key field counts on each side. The last two flags leave the lower bound included and the
  // upper one excluded, so 21000 is missing and 1000 records remain.
  cursor->SetRange(low.data(), high.data(), 1, 1, false, true);
  EXPECT_EQ(cursor->IntegersForward("id"), Ascending(20000, 20999));
  std::vector<std::int32_t> backward = cursor->IntegersBackward("id");
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, Ascending(20000, 20999));
  EXPECT_EQ(cursor->GetRecordCount(), 1000);
  // Record numbers start at 1 and count within the range: number 500 is 20000 + 499 = 20499.
  cursor->SetRecNo(500);
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Integer("id"), 20499);
  EXPECT_EQ(cursor->GetRecNo(), 500);
}

TEST_F(LargeTable, KeySearchAndRecordNumbersInIndexOrder) {
  auto cursor = db->OpenCursor("big");
  cursor->SetIndexName("byId");
  const auto key = IdKey(*cursor, 77777);
  // FindKey takes its key from these two cursor fields, so they must be set before the call.
  cursor->FindKeyBuffer = key.data();
  cursor->FindKeyFieldCount = 1;
  ASSERT_TRUE(cursor->FindKey(ScanConditionKind::Equal));
  // The search only positions the cursor; this loads the record before its fields are read.
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Text("name"), "item 77777");
  // Ids start at 0 and record numbers at 1, so in index order the number is the id plus one.
  EXPECT_EQ(cursor->GetRecNo(), 77778);
  cursor->SetRecNo(50000);
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Integer("id"), 49999);
  // Stepping on from a position set by number continues in index order.
  ASSERT_EQ(cursor->GetRecord(grmNext), grDone);
  EXPECT_EQ(cursor->Integer("id"), 50000);
}

}  // namespace
}  // namespace ldb
