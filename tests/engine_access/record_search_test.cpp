#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

#include "dbengine/storage/tables/table_data.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "engine_error.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

// Records (id, grp) in insertion order; index order on grp differs from record order.
class RecordSearch : public testing::Test {
protected:
  void SetUp() override {
    cursor = db.Create("items", *MakeFields({{"id", aftInteger}, {"grp", aftInteger}}),
                       *MakeIndexes({MakeIndex("byGrp", {"grp"}), MakeIndex("byId", {"id"}, true)}));
    for (const auto& [id, grp] : std::vector<std::pair<int, int>>{
             {1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 3}, {7, 1}, {8, 2}}) {
      cursor->Append();
      cursor->SetInteger("id", id);
      cursor->SetInteger("grp", grp);
      cursor->PostRecord(true);
      ASSERT_EQ(cursor->LastResult, crDone);
    }
  }

  // A key buffer holding `value` in the field.
  std::vector<std::uint8_t> Key(const char* field, std::int32_t value) {
    std::vector<std::uint8_t> key(cursor->KeyBufferSize, 0);
    TLDBVariant v;
    v.SetAsInteger(value);
    cursor->SetFieldValue(v, cursor->TableFieldDefs.IndexOf(field), key.data(), true);
    return key;
  }
  std::int32_t FieldOf(const std::uint8_t* record, const char* field) {
    std::int32_t value = 0;
    std::memcpy(&value, record + cursor->TableFieldDefs.FindFieldDef(field)->MemoryOffset, 4);
    return value;
  }
  // "grp = value", offered to the index byGrp when `offer` is set.
  std::unique_ptr<TestPredicate> GroupIs(std::int32_t value, std::vector<std::uint8_t>& key,
                                         bool offer) {
    auto predicate = std::make_unique<TestPredicate>(
        [this, value](const std::uint8_t* record) { return FieldOf(record, "grp") == value; });
    key = Key("grp", value);
    if (offer) predicate->OfferKey("byGrp", ScanConditionKind::Equal, key.data(), cursor->KeyBufferSize);
    return predicate;
  }

  TestDatabase db;
  std::unique_ptr<TestCursor> cursor;
};

// Whether the search runs on an index or on the records, a cursor in physical order sees
// the matches in record order, in both directions, and counts and numbers them alike.
TEST_F(RecordSearch, FilterInPhysicalOrderWithAndWithoutIndex) {
  for (const bool offer : {false, true}) {
    SCOPED_TRACE(offer ? "through byGrp" : "full scan");
    auto fresh = db.OpenCursor("items");
    std::vector<std::uint8_t> key;
    auto predicate = GroupIs(2, key, offer);
    fresh->SetFilterExpression(predicate.get(), false, false);
    EXPECT_EQ(fresh->IntegersForward("id"), (std::vector<std::int32_t>{1, 3, 4, 8}));
    EXPECT_EQ(fresh->IntegersBackward("id"), (std::vector<std::int32_t>{8, 4, 3, 1}));
    EXPECT_EQ(fresh->GetRecordCount(), 4);
    fresh->SetRecNo(3);
    fresh->GetRecord(grmCurrent);
    EXPECT_EQ(fresh->Integer("id"), 4);
    EXPECT_EQ(fresh->GetRecNo(), 3);
  }
}

// A range on an index that meets its matches out of record order: a cursor in physical
// order still starts at the first (or, backward, the last) match in record order, and steps
// through the rest in that order.
TEST_F(RecordSearch, IndexRangeInPhysicalOrderStartsAtTheNearestRecord) {
  struct Bound {
    ScanConditionKind Kind;
    std::int32_t Value;
  };
  struct Case {
    const char* Name;
    std::vector<Bound> Bounds;
    std::vector<std::int32_t> Ids;  // in record order
  };
  const std::vector<Case> cases = {
      {"grp >= 2", {{ScanConditionKind::GreaterOrEqual, 2}}, {1, 3, 4, 6, 8}},
      {"grp > 1 and grp <= 3", {{ScanConditionKind::Greater, 1}, {ScanConditionKind::LessOrEqual, 3}}, {1, 3, 4, 6, 8}},
      {"grp < 3", {{ScanConditionKind::Less, 3}}, {1, 2, 3, 4, 5, 7, 8}},
      {"grp >= 3", {{ScanConditionKind::GreaterOrEqual, 3}}, {6}},
      {"grp > 3", {{ScanConditionKind::Greater, 3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::vector<std::uint8_t>> keys;
    auto predicate = std::make_unique<TestPredicate>([&](const std::uint8_t* record) {
      const std::int32_t grp = FieldOf(record, "grp");
      for (const Bound& bound : c.Bounds) {
        const std::int32_t d = grp - bound.Value;
        const bool accepted = bound.Kind == ScanConditionKind::GreaterOrEqual ? d >= 0
                              : bound.Kind == ScanConditionKind::Greater      ? d > 0
                              : bound.Kind == ScanConditionKind::LessOrEqual  ? d <= 0
                                                                              : d < 0;
        if (!accepted) return false;
      }
      return true;
    });
    keys.reserve(c.Bounds.size());
    for (const Bound& bound : c.Bounds) {
      keys.push_back(Key("grp", bound.Value));
      predicate->OfferKey("byGrp", bound.Kind, keys.back().data(), cursor->KeyBufferSize);
    }
    for (const bool forward : {true, false}) {
      auto fresh = db.OpenCursor("items");
      fresh->SetFilterExpression(predicate.get(), false, false);
      std::vector<std::int32_t> expected = c.Ids;
      if (!forward) std::reverse(expected.begin(), expected.end());
      EXPECT_EQ(forward ? fresh->IntegersForward("id") : fresh->IntegersBackward("id"), expected)
          << (forward ? "forward" : "backward");
    }
    EXPECT_EQ(predicate->Evaluations, 0) << "the range is searched on the index";
  }
}

// Before the first record there is no prior one, after the last no next one, filtered or
// not; the cursor stays where it is.
TEST_F(RecordSearch, NoStepPastTheEnds) {
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "unfiltered");
    auto fresh = db.OpenCursor("items");
    if (filtered) fresh->FilterCallback = [](const std::uint8_t*) { return true; };
    fresh->SetToBegin();
    EXPECT_EQ(fresh->GetRecord(grmPrior), grNoPrior);
    EXPECT_TRUE(fresh->Bof);
    fresh->SetToEnd();
    EXPECT_EQ(fresh->GetRecord(grmNext), grNoNext);
    EXPECT_TRUE(fresh->Eof);
  }
}

TEST_F(RecordSearch, ChangingTheIndexReordersAFilteredCursor) {
  cursor->FilterCallback = [this](const std::uint8_t* record) { return FieldOf(record, "grp") != 3; };
  EXPECT_EQ(cursor->GetRecordCount(), 7);  // the bitmap now holds row numbers
  cursor->SetIndexName("byGrp");
  EXPECT_EQ(cursor->IntegersForward("grp"), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(cursor->GetRecordCount(), 7);
  cursor->SetIndexName("");
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 7, 8}));
}

TEST_F(RecordSearch, FilterInIndexOrderWithAndWithoutIndex) {
  for (const bool offer : {false, true}) {
    SCOPED_TRACE(offer ? "through byGrp" : "full scan");
    auto fresh = db.OpenCursor("items");
    fresh->SetIndexName("byId");
    std::vector<std::uint8_t> key;
    auto predicate = GroupIs(1, key, offer);
    fresh->SetFilterExpression(predicate.get(), false, false);
    EXPECT_EQ(fresh->IntegersForward("id"), (std::vector<std::int32_t>{2, 5, 7}));
    EXPECT_EQ(fresh->IntegersBackward("id"), (std::vector<std::int32_t>{7, 5, 2}));
    EXPECT_EQ(fresh->GetRecordCount(), 3);
  }
}

TEST_F(RecordSearch, RangeAndCallbackOnTheCursorsIndex) {
  cursor->SetIndexName("byGrp");
  EXPECT_EQ(cursor->IntegersForward("grp"), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 2, 3}));
  const auto low = Key("grp", 2);
  const auto high = Key("grp", 3);
  cursor->SetRange(low.data(), high.data(), 1, 1, false, true);  // 2 <= grp < 3
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 3, 4, 8}));
  EXPECT_EQ(cursor->IntegersBackward("id"), (std::vector<std::int32_t>{8, 4, 3, 1}));
  cursor->FilterCallback = [this](const std::uint8_t* record) { return FieldOf(record, "id") > 3; };
  cursor->ResetFilterBitmap();
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{4, 8}));
  EXPECT_EQ(cursor->GetRecordCount(), 2);
}

// A cursor's filter callback that searches the cursor's table itself, as a dataset's record
// filter may, gets a search of its own: the one under way goes on with its conditions.
TEST_F(RecordSearch, ASearchFromTheCursorsOwnCallbackRunsBesideTheOneUnderWay) {
  std::vector<std::uint8_t> key;
  auto predicate = GroupIs(2, key, true);
  cursor->SetFilterExpression(predicate.get(), false, false);
  std::vector<std::uint8_t> eightKey = Key("id", 8);
  TestPredicate eight([this](const std::uint8_t* record) { return FieldOf(record, "id") == 8; });
  eight.OfferKey("byId", ScanConditionKind::Equal, eightKey.data(), cursor->KeyBufferSize);
  int inner = 0;
  bool searching = false;  // the inner search meets the callback too
  cursor->FilterCallback = [&](const std::uint8_t* record) {
    if (searching) return true;
    searching = true;
    const TLDBCursorPosition position = cursor->SavePosition();
    std::vector<std::uint8_t> current(cursor->CurrentRecordBuffer,
                                      cursor->CurrentRecordBuffer + cursor->RecordBufferSize);
    if (cursor->Table().Locate(*cursor, &eight)) ++inner;
    std::copy(current.begin(), current.end(), cursor->CurrentRecordBuffer);
    cursor->RestorePosition(position);
    searching = false;
    return FieldOf(record, "id") != 3;
  };
  cursor->ResetFilterBitmap();
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 4, 8}));
  EXPECT_GT(inner, 0);
}

TEST_F(RecordSearch, ContradictionAnswersWithoutReadingARecord) {
  cursor->SetIndexName("byGrp");
  const auto low = Key("grp", 5);
  cursor->SetRange(low.data(), nullptr, 1, 0, false, false);  // grp >= 5
  std::vector<std::uint8_t> key;
  auto predicate = GroupIs(3, key, true);  // and grp = 3
  int callbacks = 0;
  cursor->FilterCallback = [&](const std::uint8_t*) { return ++callbacks > 0; };
  TLDBRecordBitmap bitmap(&cursor->Table());
  cursor->SetFilterExpression(predicate.get(), false, false);
  cursor->SetToBegin();
  EXPECT_EQ(cursor->GetRecord(grmNext), grNoNext);
  EXPECT_EQ(predicate->Evaluations, 0);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(RecordSearch, EqualityOnAUniqueIndexNeedsNoRecordTest) {
  std::vector<std::uint8_t> key = Key("id", 6);
  TestPredicate predicate([this](const std::uint8_t* record) { return FieldOf(record, "id") == 6; });
  predicate.OfferKey("byId", ScanConditionKind::Equal, key.data(), cursor->KeyBufferSize);
  ASSERT_TRUE(cursor->Table().Locate(*cursor, &predicate));
  EXPECT_EQ(cursor->Integer("grp"), 3);
  EXPECT_EQ(predicate.Evaluations, 0);
  EXPECT_FALSE(predicate.Detached());  // its comparison is back in place
}

// A search whose filter lends it the key of a unique index keeps it from run to run: each
// run finds the record of the key's value then, with no record tested, and a filter callback
// set between two runs tests the record the key finds.
TEST_F(RecordSearch, AKeptSearchTakesEachRunsKeyAndACallbackSetBetweenRuns) {
  std::vector<std::uint8_t> key = Key("id", 6);
  std::int32_t sought = 6;
  TestPredicate predicate([&](const std::uint8_t* record) { return FieldOf(record, "id") == sought; });
  predicate.OfferKey("byId", ScanConditionKind::Equal, key.data(), cursor->KeyBufferSize);
  predicate.LendKeys();
  cursor->SetFilterExpression(&predicate, false, false);
  const auto found = [&](std::int32_t id) -> std::optional<std::int32_t> {
    sought = id;
    const std::vector<std::uint8_t> value = Key("id", id);
    std::copy(value.begin(), value.end(), key.begin());
    cursor->ResetFilterBitmap();
    cursor->SetToBegin();
    if (cursor->GetRecord(grmNext) != grDone) return std::nullopt;
    return cursor->Integer("id");
  };
  EXPECT_EQ(found(6), 6);
  const TLDBRecordSearch* kept = cursor->KeptSearch.get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(found(5), 5);
  EXPECT_EQ(found(9), std::nullopt);
  cursor->FilterCallback = [this](const std::uint8_t* record) { return FieldOf(record, "id") != 5; };
  EXPECT_EQ(found(5), std::nullopt);
  EXPECT_EQ(found(7), 7);
  cursor->FilterCallback = nullptr;
  EXPECT_EQ(found(5), 5);
  EXPECT_EQ(cursor->KeptSearch.get(), kept);
  EXPECT_EQ(predicate.Evaluations, 0);
  EXPECT_FALSE(predicate.Detached());
  cursor->SetFilterExpression(nullptr, false, false);
}

// An equality on a primary key finds its one record, and stepping on from it in either
// direction finds no other, before and after the table changes.
TEST(RecordSearchOnPrimaryKey, EqualityShowsTheOneRecordInBothDirections) {
  TestDatabase db;
  auto cursor = db.Create("keyed", *MakeFields({{"id", aftInteger}}), *MakeIndexes({MakeIndex("pk", {"id"}, true, true)}));
  for (const std::int32_t id : {5, 3, 6, 1, 7}) {
    cursor->Append();
    cursor->SetInteger("id", id);
    cursor->PostRecord(true);
    ASSERT_EQ(cursor->LastResult, crDone);
  }
  auto filtered = db.OpenCursor("keyed");
  std::vector<std::uint8_t> key(filtered->KeyBufferSize, 0);
  TLDBVariant six;
  six.SetAsInteger(6);
  filtered->SetFieldValue(six, filtered->TableFieldDefs.IndexOf("id"), key.data(), true);
  TestPredicate predicate([&](const std::uint8_t* record) {
    std::int32_t value = 0;
    std::memcpy(&value, record + filtered->TableFieldDefs.FindFieldDef("id")->MemoryOffset, 4);
    return value == 6;
  });
  predicate.OfferKey("pk", ScanConditionKind::Equal, key.data(), filtered->KeyBufferSize);
  filtered->SetFilterExpression(&predicate, false, false);
  EXPECT_EQ(filtered->IntegersForward("id"), (std::vector<std::int32_t>{6}));
  EXPECT_EQ(filtered->IntegersBackward("id"), (std::vector<std::int32_t>{6}));
  cursor->Append();
  cursor->SetInteger("id", 8);
  cursor->PostRecord(true);
  ASSERT_EQ(cursor->LastResult, crDone);
  EXPECT_EQ(filtered->IntegersForward("id"), (std::vector<std::int32_t>{6}));
  EXPECT_EQ(filtered->GetRecordCount(), 1);
  // The one record gone, the equality finds nothing, however it was found before.
  cursor->SetToBegin();
  while (cursor->GetRecord(grmNext) == grDone && cursor->Integer("id") != 6) {
  }
  ASSERT_EQ(cursor->Integer("id"), 6);
  cursor->DeleteRecord();
  ASSERT_EQ(cursor->LastResult, crDone);
  EXPECT_EQ(filtered->IntegersForward("id"), (std::vector<std::int32_t>{}));
  EXPECT_EQ(filtered->GetRecordCount(), 0);
}

// The one record of a key on an index that holds each key once is the whole result: the
// step on from it finds nothing. A filter whose key changed and whose matches are to be found
// anew finds the records of its new key from there, on a primary key and on another unique
// index alike.
TEST(RecordSearchOnPrimaryKey, TheStepFromTheOneRecordOfAKeyFollowsTheFiltersNewKey) {
  for (const bool primary : {true, false}) {
    SCOPED_TRACE(primary ? "primary key" : "unique index");
    TestDatabase db;
    auto cursor = db.Create("keyed", *MakeFields({{"id", aftInteger}}),
                            *MakeIndexes({MakeIndex("key", {"id"}, true, primary)}));
    for (const std::int32_t id : {5, 3, 6, 1, 7}) {
      cursor->Append();
      cursor->SetInteger("id", id);
      cursor->PostRecord(true);
      ASSERT_EQ(cursor->LastResult, crDone);
    }
    auto filtered = db.OpenCursor("keyed");
    std::vector<std::uint8_t> key(filtered->KeyBufferSize, 0);
    std::int32_t sought = 6;
    const auto seek = [&](std::int32_t value) {
      sought = value;
      TLDBVariant variant;
      variant.SetAsInteger(value);
      filtered->SetFieldValue(variant, filtered->TableFieldDefs.IndexOf("id"), key.data(), true);
    };
    seek(6);
    TestPredicate predicate([&](const std::uint8_t* record) {
      std::int32_t value = 0;
      std::memcpy(&value, record + filtered->TableFieldDefs.FindFieldDef("id")->MemoryOffset, 4);
      return value == sought;
    });
    predicate.OfferKey("key", ScanConditionKind::Equal, key.data(), filtered->KeyBufferSize);
    filtered->SetFilterExpression(&predicate, false, false);
    filtered->SetToBegin();
    ASSERT_EQ(filtered->GetRecord(grmNext), grDone);
    EXPECT_EQ(filtered->Integer("id"), 6);
    EXPECT_EQ(filtered->GetRecord(grmNext), grNoNext);
    // From the record of 6, the record of 7 stands next in record order, that of 5 before it.
    for (const auto& [value, mode, expected] :
         std::vector<std::tuple<std::int32_t, GetRecordMode, GetRecordResult>>{
             {7, grmNext, grDone}, {6, grmPrior, grDone}, {5, grmPrior, grDone}, {6, grmNext, grDone},
             {3, grmNext, grNoNext}}) {
      SCOPED_TRACE("now " + std::to_string(value));
      seek(value);
      filtered->ResetFilterBitmap();
      EXPECT_EQ(filtered->GetRecord(mode), expected);
      if (expected == grDone) {
        EXPECT_EQ(filtered->Integer("id"), value);
      }
      EXPECT_EQ(filtered->GetRecord(mode), mode == grmNext ? grNoNext : grNoPrior);
    }
  }
}

TEST_F(RecordSearch, KeyStepShowsOneRecordPerKey) {
  cursor->SetTemporaryIndex({"grp"}, {"ASC"}, {"CASE"});
  EXPECT_EQ(cursor->IntegersForward("grp"), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(cursor->IntegersBackward("grp"), (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(cursor->GetRecordCount(), 3);
  EXPECT_EQ(cursor->IndexName, "byGrp");  // an index that serves the order is taken

  auto descending = db.OpenCursor("items");
  descending->SetTemporaryIndex({"grp"}, {"DESC"}, {"CASE"});
  EXPECT_EQ(descending->IndexName.rfind("TEMPORARY_INDEX_", 0), 0u);
  EXPECT_EQ(descending->IntegersForward("grp"), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST_F(RecordSearch, KeyStepFromARecordDeletedMeanwhileIsNotFound) {
  cursor->SetTemporaryIndex({"grp"}, {"ASC"}, {"CASE"});
  cursor->SetToBegin();
  ASSERT_EQ(cursor->GetRecord(grmNext), grDone);  // grp 1, id 2
  auto other = db.OpenCursor("items");
  TLDBVariant two;
  two.SetAsInteger(2);
  ASSERT_TRUE(other->Locate({"id"}, {two}, false, false));
  other->DeleteRecord();
  EXPECT_EQ(cursor->GetRecord(grmNext), grNotFound);
}

TEST_F(RecordSearch, FindKeyExactAndNearest) {
  cursor->SetIndexName("byId");
  const auto key = Key("id", 4);
  cursor->FindKeyBuffer = key.data();
  cursor->FindKeyFieldCount = 1;
  ASSERT_TRUE(cursor->FindKey(ScanConditionKind::Equal));
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Integer("id"), 4);
  const auto missing = Key("id", 100);
  cursor->FindKeyBuffer = missing.data();
  const RecordID before = cursor->RecordID;
  EXPECT_FALSE(cursor->FindKey(ScanConditionKind::GreaterOrEqual));
  EXPECT_EQ(cursor->RecordID, before);
  const auto zero = Key("id", 0);
  cursor->FindKeyBuffer = zero.data();
  ASSERT_TRUE(cursor->FindKey(ScanConditionKind::GreaterOrEqual));
  cursor->GetRecord(grmCurrent);
  EXPECT_EQ(cursor->Integer("id"), 1);
}

TEST_F(RecordSearch, UpdatesAndDeletesKeepNavigationRight) {
  cursor->SetIndexName("byGrp");
  std::vector<std::uint8_t> key;
  auto predicate = GroupIs(2, key, true);
  cursor->SetFilterExpression(predicate.get(), false, false);
  EXPECT_EQ(cursor->GetRecordCount(), 4);
  TLDBVariant three;
  three.SetAsInteger(3);
  ASSERT_TRUE(cursor->Locate({"id"}, {three}, false, false));
  cursor->SetInteger("grp", 1);  // leaves the filter
  cursor->PostRecord(false);
  ASSERT_EQ(cursor->LastResult, crDone);
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 4, 8}));
  TLDBVariant eight;
  eight.SetAsInteger(8);
  ASSERT_TRUE(cursor->Locate({"id"}, {eight}, false, false));
  cursor->DeleteRecord();
  EXPECT_EQ(cursor->IntegersForward("id"), (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(cursor->GetRecordCount(), 2);
}

}  // namespace
}  // namespace ldb
