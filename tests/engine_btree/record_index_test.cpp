// The record index: navigation, record numbers, range scans, distinct keys, uniqueness, key
// changes, truncated columns and the errors of an index without tree.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <set>

#include "dbengine/storage/definitions/index_position_cache.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/key_path_marks.h"
#include "dbengine/storage/records/get_record_request.h"
#include "tests/engine_btree/btree_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::test {
namespace {

using test_support::CodeOf;

// A key condition over the first `fields` index columns, its key the given record.
struct Condition {
  // The parameter is moved into `record` before the body runs, so SetKey gets the address of the
  // member's bytes; `keyRecord` must not be used after that move. KeyFieldCount decides how many
  // leading index columns take part in the comparison, one unless the caller says otherwise.
  Condition(ScanConditionKind kind, std::vector<std::uint8_t> keyRecord, std::int32_t fields = 1)
      : record(std::move(keyRecord)), condition(true) {
    condition.Kind = kind;
    condition.KeyFieldCount = fields;
    condition.SetKey(record.data(), static_cast<std::int32_t>(record.size()));
  }
  // Holds the bytes whose address went to SetKey, so they last as long as the condition beside it.
  std::vector<std::uint8_t> record;
  TLDBScanSearchCondition condition;
};

// Four entries in one integer index: 5, 7, 7, 9 at positions 0 to 3. The doubled 7 gives the tests
// a tie that can only be told apart by record id, and the gaps at 6 and 8 give them searched keys
// that fall between entries.
class FiveSevenSevenNine : public ::testing::Test {
protected:
  FiveSevenSevenNine() : fixture(OneIntegerField()) {
    // Stored out of key order, so that index order differs from record order.
    nine = fixture.InsertInt(9);
    // Of the two sevens this one is stored first, and the tests expect it to come first among
    // equal keys.
    sevenA = fixture.InsertInt(7);
    five = fixture.InsertInt(5);
    sevenB = fixture.InsertInt(7);
  }
  // Runs a scan with a single condition to its end and returns the ids in the order met. `first`
  // is true for the opening call alone; the later calls continue from `state` and from the id the
  // previous call left in `id`. No record buffer is passed, so the state has to carry the
  // position.
  std::vector<RecordID> Scan(const Condition& condition, bool forward) {
    auto state = fixture.Index().CreateScanState();
    std::vector<RecordID> ids;
    RecordID id;
    for (bool first = true; fixture.Index().ScanNext(kSession, first, *state, id, nullptr, nullptr,
                                                     &condition.condition, forward);
         first = false)
      ids.push_back(id);
    return ids;
  }

  IndexedTableFixture fixture;
  RecordID nine, sevenA, five, sevenB;
};

// Equal keys come in record id order going forward and in exactly the reverse order going
// backward. Key 6 falls between two entries, so the search ends inside the index and must still
// return nothing.
TEST_F(FiveSevenSevenNine, EqualRangeScansBothWaysInKeyOrder) {
  const Condition seven(ScanConditionKind::Equal, fixture.table.IntRecord(7));
  EXPECT_EQ(Scan(seven, true), (std::vector<RecordID>{sevenA, sevenB}));
  EXPECT_EQ(Scan(seven, false), (std::vector<RecordID>{sevenB, sevenA}));
  EXPECT_TRUE(Scan(Condition(ScanConditionKind::Equal, fixture.table.IntRecord(6)), true).empty());
}

TEST_F(FiveSevenSevenNine, EqualScansEndAfterTheLastEntryOfTheirKey) {
  // Keys held once, at both ends of the index, and a resumed scan inside and at the end of
  // a key held twice.
  for (const bool forward : {true, false}) {
    EXPECT_EQ(Scan(Condition(ScanConditionKind::Equal, fixture.table.IntRecord(5)), forward),
              (std::vector<RecordID>{five}));
    EXPECT_EQ(Scan(Condition(ScanConditionKind::Equal, fixture.table.IntRecord(9)), forward),
              (std::vector<RecordID>{nine}));
  }
  const Condition seven(ScanConditionKind::Equal, fixture.table.IntRecord(7));
  std::vector<std::uint8_t> record = fixture.table.IntRecord(7);
  for (const bool forward : {true, false}) {
    auto state = fixture.Index().CreateScanState();
    // Starts on the first of the two sevens as seen in the scan's direction, so exactly one entry
    // of the range is left: sevenB going forward, sevenA going backward. The call after that must
    // report the end and not run on to 9 or 5.
    RecordID id = forward ? sevenA : sevenB;
    ASSERT_TRUE(fixture.Index().ScanNext(kSession, false, *state, id, record.data(), nullptr,
                                         &seven.condition, forward));
    EXPECT_EQ(id, forward ? sevenB : sevenA);
    EXPECT_FALSE(fixture.Index().ScanNext(kSession, false, *state, id, record.data(), nullptr,
                                          &seven.condition, forward));
    // A fresh state placed on the last seven in the scan's direction. The neighbouring entry has
    // another key, so the very first call has to return false.
    auto atEnd = fixture.Index().CreateScanState();
    id = forward ? sevenB : sevenA;
    EXPECT_FALSE(fixture.Index().ScanNext(kSession, false, *atEnd, id, record.data(), nullptr,
                                          &seven.condition, forward));
  }
}

TEST_F(FiveSevenSevenNine, LeafPositionForEveryConditionKind) {
  // Entries 0..3 hold 5, 7, 7, 9; -1 means no entry satisfies the condition.
  struct Case {
    ScanConditionKind kind;
    std::int32_t key;
    // The entry at which a scan in each direction starts: the lowest matching position going
    // forward, the highest going backward. For LessOrEqual 7 the entries 0, 1 and 2 match, giving
    // 0 and 2; for Greater 6 the entries 1, 2 and 3 match, giving 1 and 3. Kind None ignores the
    // key and yields both ends of the leaf.
    std::int32_t forward, backward;
  };
  using K = ScanConditionKind;
  const std::vector<Case> cases = {
      {K::None, 7, 0, 3},
      {K::Equal, 7, 1, 2},         {K::Equal, 6, -1, -1},       {K::Equal, 10, -1, -1},
      {K::Less, 7, 0, 0},          {K::Less, 6, 0, 0},          {K::Less, 5, -1, -1},
      {K::Less, 10, 0, 3},         {K::Greater, 7, 3, 3},       {K::Greater, 6, 1, 3},
      {K::Greater, 4, 0, 3},       {K::Greater, 9, -1, -1},     {K::LessOrEqual, 7, 0, 2},
      {K::LessOrEqual, 6, 0, 0},   {K::LessOrEqual, 4, -1, -1}, {K::GreaterOrEqual, 7, 1, 3},
      {K::GreaterOrEqual, 8, 3, 3}, {K::GreaterOrEqual, 10, -1, -1},
  };
  // With four entries the root is itself the leaf. The expected numbers are leaf positions, so
  // they would mean nothing if the root held child pages instead.
  auto root = fixture.RootPage();
  ASSERT_TRUE(root->IsLeaf());
  for (const Case& c : cases) {
    std::vector<std::uint8_t> keyRecord = fixture.table.IntRecord(c.key);
    // MakeKey writes the index form of the record's key here. A key of one integer column takes
    // five bytes, the same length the split tests compare.
    std::uint8_t key[5];
    fixture.Index().KeyRef()->MakeKey(keyRecord.data(), key);
    for (const bool forward : {true, false}) {
      TLDBKeyPath path;
      const bool found = root->Position(kSession, forward, path, c.kind, key);
      const std::int32_t expected = forward ? c.forward : c.backward;
      // EntryNo is read only when Position succeeded; otherwise -1 stands for no match, as in the
      // table of cases.
      EXPECT_EQ(found ? path.Items[0].EntryNo : -1, expected)
          << "kind " << static_cast<int>(c.kind) << " key " << c.key << (forward ? " forward" : " backward");
    }
  }
}

// Resumes with a current record outside the range and with one inside it. From 5, below the range,
// the scan enters at its first entry, sevenA. From sevenB going backward it steps to sevenA, the
// entry just before the current one.
TEST_F(FiveSevenSevenNine, ResumedScanContinuesAtTheRangeStartOrAfterTheCurrentRecord) {
  const Condition atLeastSeven(ScanConditionKind::GreaterOrEqual, fixture.table.IntRecord(7));
  struct Case {
    RecordID current;
    std::int32_t currentKey;
    bool forward;
    RecordID next;
  };
  for (const Case& c : {Case{five, 5, true, sevenA}, Case{sevenA, 7, true, sevenB},
                        Case{nine, 9, false, sevenB}, Case{sevenB, 7, false, sevenA}}) {
    // A new state for each case knows no position, so the scan has to find its place from the id
    // and the record's key. With a state left over from the case before, the test would not show
    // that.
    auto state = fixture.Index().CreateScanState();
    std::vector<std::uint8_t> record = fixture.table.IntRecord(c.currentKey);
    RecordID id = c.current;
    ASSERT_TRUE(fixture.Index().ScanNext(kSession, false, *state, id, record.data(), nullptr,
                                         &atLeastSeven.condition, c.forward));
    EXPECT_EQ(id, c.next) << c.currentKey << (c.forward ? " forward" : " backward");
  }
}

TEST_F(FiveSevenSevenNine, AScanGivesBackItsPageWhenItsStateGoes) {
  // Settles the fixture's own inserts first, so the later ApplyChanges calls deal only with what
  // the scans leave behind.
  fixture.table.pages.ApplyChanges(kSession);
  const Condition atLeastFive(ScanConditionKind::GreaterOrEqual, fixture.table.IntRecord(5));
  {
    // Left after its first entry, part way through the leaf.
    auto state = fixture.Index().CreateScanState();
    // The scan is never run to its end; the destruction of `state` at the closing brace is what
    // releases the leaf. ApplyChanges is therefore called after the block, not inside it.
    RecordID id;
    ASSERT_TRUE(fixture.Index().ScanNext(kSession, true, *state, id, nullptr, nullptr, &atLeastFive.condition, true));
    EXPECT_EQ(id, five);
  }
  EXPECT_NO_THROW(fixture.table.pages.ApplyChanges(kSession));
  // The same range is then read to its end, which must also leave nothing held when ApplyChanges
  // runs again.
  EXPECT_EQ(Scan(atLeastFive, true), (std::vector<RecordID>{five, sevenA, sevenB, nine}));
  EXPECT_NO_THROW(fixture.table.pages.ApplyChanges(kSession));
}

// Both bounds are strict, so of 5, 7, 7, 9 only the two sevens remain. CompareConditionBounds
// orders the conditions by where their range begins or ends: -1 when the lower bound is passed
// first, 1 when the two are swapped.
TEST_F(FiveSevenSevenNine, TwoConditionsBoundTheRange) {
  const Condition above(ScanConditionKind::Greater, fixture.table.IntRecord(5));
  const Condition below(ScanConditionKind::Less, fixture.table.IntRecord(9));
  EXPECT_EQ(fixture.Index().CompareConditionBounds(above.condition, below.condition), -1);
  EXPECT_EQ(fixture.Index().CompareConditionBounds(below.condition, above.condition), 1);
  auto state = fixture.Index().CreateScanState();
  std::vector<RecordID> ids;
  RecordID id;
  // In this forward scan the upper bound goes before the lower one in the argument list. The lower
  // bound sits where the single condition of the other tests goes.
  for (bool first = true; fixture.Index().ScanNext(kSession, first, *state, id, nullptr,
                                                   &below.condition, &above.condition, true);
       first = false)
    ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<RecordID>{sevenA, sevenB}));
  // The state has already served a scan with two conditions. Starting again on it with the lower
  // bound alone is expected to be refused, so a state has to be kept to one set of conditions.
  EXPECT_EQ(
      CodeOf([&] { fixture.Index().ScanNext(kSession, true, *state, id, nullptr, nullptr, &above.condition, true); }),
      EngineError::IndexScanParamsInvalid);
}

TEST_F(FiveSevenSevenNine, EstimatesStayWithinTheRecordCount) {
  const Condition low(ScanConditionKind::GreaterOrEqual, fixture.table.IntRecord(0));
  const Condition high(ScanConditionKind::LessOrEqual, fixture.table.IntRecord(100));
  const Condition none(ScanConditionKind::Greater, fixture.table.IntRecord(100));
  // The range from 0 to 100 covers all four entries, yet the result is only held to 0 through 4,
  // because the method promises an estimate and not a count.
  const std::int64_t all = fixture.Index().EstimateKeyCount(kSession, low.condition, high.condition, 4);
  EXPECT_GE(all, 0);
  EXPECT_LE(all, 4);
  // Above 100 and at most 100 cannot both hold, so this empty range must give exactly 0.
  EXPECT_EQ(fixture.Index().EstimateKeyCount(kSession, none.condition, high.condition, 4), 0);
  // Here the bounds are swapped and the record count passed is 2, less than the four entries
  // present. The estimate may still not exceed the count it was given.
  EXPECT_LE(fixture.Index().EstimateKeyCount(kSession, high.condition, low.condition, 2), 2);
}

// Record numbers start at 1 and run through the index order, so sevenA is 2 and sevenB is 3.
// GetRecNo and SetRecNo are checked as inverses of each other on every entry.
TEST_F(FiveSevenSevenNine, RecordNumbersFollowKeysThenRecordIds) {
  const std::vector<RecordID> order = {five, sevenA, sevenB, nine};
  const std::vector<std::int32_t> keys = {5, 7, 7, 9};
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::vector<std::uint8_t> record = fixture.table.IntRecord(keys[i]);
    EXPECT_EQ(fixture.Index().GetRecNo(kSession, order[i], record.data()), static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(fixture.Index().SetRecNo(kSession, static_cast<std::int64_t>(i + 1)), order[i]);
  }
  // Key 7 is in the index, but not with this record id. Both parts of an entry have to match, so
  // the answer is -1 and not the number of another seven.
  std::vector<std::uint8_t> missing = fixture.table.IntRecord(7);
  EXPECT_EQ(fixture.Index().GetRecNo(kSession, RecordID{99, 0}, missing.data()), -1);
  // The index holds four entries, which makes 5 the first number past the end.
  EXPECT_EQ(CodeOf([&] { fixture.Index().SetRecNo(kSession, 5); }), EngineError::RecNoBeyondRecordCount);
}

TEST_F(FiveSevenSevenNine, NavigationStepsAndItsEnds) {
  struct Case {
    GetRecordMode mode;
    // Flags on entry. With Bof set, grmNext starts at the first entry; with Eof set, grmPrior
    // starts at the last. Neither case then needs a record to start from.
    bool bof, eof;
    RecordID from;
    GetRecordResult result;
    RecordID to;
    // Flags expected afterwards. A successful move clears both. A step past an end keeps the
    // record id it started from and sets only the flag of that end, as nine does with grmNext and
    // five with grmPrior.
    bool bofAfter, eofAfter;
  };
  const std::vector<Case> cases = {
      {grmNext, true, false, {}, grDone, five, false, false},
      {grmPrior, false, true, {}, grDone, nine, false, false},
      {grmNext, false, false, sevenA, grDone, sevenB, false, false},
      {grmPrior, false, false, sevenB, grDone, sevenA, false, false},
      {grmNext, false, false, nine, grNoNext, nine, false, true},
      {grmPrior, false, false, five, grNoPrior, five, true, false},
  };
  // One cache serves all the cases in turn, so each move must come out right even though the
  // cached position belongs to another record: the third case starts at sevenA right after the
  // second ended on nine.
  TLDBIndexPositionCache cache;
  for (const Case& c : cases) {
    // Starts with null fields, so it holds neither the key of the starting record nor the result.
    // A match with the stored record afterwards proves that the call filled it.
    std::vector<std::uint8_t> buffer = fixture.table.NullRecord();
    GetRecordRequest request;
    request.Mode = c.mode;
    request.IndexID = fixture.indexId;
    request.RecordID = c.from;
    request.RecordBuffer = buffer.data();
    request.Bof = c.bof;
    request.Eof = c.eof;
    fixture.manager.GetRecord(kSession, request, fixture.table.changeCounter, &cache);
    EXPECT_EQ(request.Result, c.result);
    EXPECT_EQ(request.RecordID, c.to);
    EXPECT_EQ(request.Bof, c.bofAfter);
    EXPECT_EQ(request.Eof, c.eofAfter);
    // The buffer is compared only after a successful move; past either end no new record is
    // delivered.
    if (c.result == grDone) {
      EXPECT_EQ(buffer, fixture.table.records[c.to.As48Bit()]);
    }
  }
  // Mode stays at its default. An index has no entry to offer for that mode even with Bof set, and
  // must answer with its own error.
  GetRecordRequest current;
  current.IndexID = fixture.indexId;
  current.Bof = true;
  EXPECT_EQ(CodeOf([&] { fixture.Index().GetRecord(kSession, current, 0, nullptr); }),
            EngineError::CurrentRecordModeNotForIndex);
}

TEST_F(FiveSevenSevenNine, NavigationResumesFromTheCachedPathOnlyWhileTheTableIsUnchanged) {
  TLDBIndexPositionCache cache;
  // Makes one step to the next record under a given change counter. A default RecordID stands for
  // the start of the index and turns on Bof, so that first step needs neither key nor cached path.
  const auto step = [&](RecordID from, std::int32_t changeCounter) {
    // A buffer that does not hold the record's key: only the cached path can find it.
    std::vector<std::uint8_t> misleading = fixture.table.IntRecord(100);
    GetRecordRequest request;
    request.Mode = grmNext;
    request.IndexID = fixture.indexId;
    request.RecordID = from;
    request.RecordBuffer = misleading.data();
    request.Bof = from == RecordID{};
    fixture.Index().GetRecord(kSession, request, changeCounter, &cache);
    return request;
  };
  // Fills the cache with the path to five under counter 1. The next step passes the same counter
  // and gets to sevenA although its buffer holds key 100.
  EXPECT_EQ(step(RecordID{}, 1).RecordID, five);
  EXPECT_EQ(cache.RecordID(), five);
  const GetRecordRequest resumed = step(five, 1);
  EXPECT_EQ(resumed.Result, grDone);
  EXPECT_EQ(resumed.RecordID, sevenA);
  // With counter 2 the path cached under counter 1 no longer counts. The search falls back on the
  // buffer's key 100, under which the index has no entry for sevenA.
  EXPECT_EQ(step(sevenA, 2).Result, grNotFound) << "a changed table searches again";
}

TEST_F(FiveSevenSevenNine, NavigationFromARecordDeletedMeanwhileFindsNothing) {
  // Only the stored record is removed; the index entry for sevenA stays. Navigation by way of the
  // manager must report grNotFound and not go on from that leftover entry.
  fixture.table.records.erase(sevenA.As48Bit());
  std::vector<std::uint8_t> buffer = fixture.table.NullRecord();
  GetRecordRequest request;
  request.Mode = grmNext;
  request.IndexID = fixture.indexId;
  request.RecordID = sevenA;
  request.RecordBuffer = buffer.data();
  fixture.manager.GetRecord(kSession, request, fixture.table.changeCounter, nullptr);
  EXPECT_EQ(request.Result, grNotFound);
}

// Marks positions of one index by their position numbers, as an index-mode bitmap does.
class MarkedPositions : public KeyPathMarks {
public:
  MarkedPositions(TLDBBTreeRecordIndex& index) : index_(index) {}
  void Mark(const TLDBKeyPath& keyPath) { marked_.insert(NumberOf(keyPath)); }
  // Positions are compared by number, so two paths to the same entry are equal however they were
  // obtained. The first argument plays no part here.
  bool IsKeyPathIncluded(std::int32_t, const TLDBKeyPath& keyPath) override {
    return marked_.contains(NumberOf(keyPath));
  }
  void ExcludeKeyPath(std::int32_t, const TLDBKeyPath& keyPath) override { marked_.erase(NumberOf(keyPath)); }
  // Turns each marked number back into a path and reads its record id. The set yields its numbers
  // in rising order, which for the single leaf of the distinct test is index order, so the result
  // can be compared with a plain list.
  std::vector<RecordID> MarkedIds() {
    std::vector<RecordID> ids;
    for (const std::int64_t number : marked_) {
      TLDBKeyPath path;
      path.FromPositionNumber(number, index_.GetKeysPerPage());
      ids.push_back(index_.GetRecordIDByKeyPath(kSession, path));
    }
    return ids;
  }

private:
  // Marking, testing and decoding must use the same keys per page; a number made with one value
  // would decode to another entry with a different one.
  std::int64_t NumberOf(const TLDBKeyPath& keyPath) { return keyPath.ToPositionNumber(index_.GetKeysPerPage()); }
  TLDBBTreeRecordIndex& index_;
  std::set<std::int64_t> marked_;
};

// Checks that ApplyDistinct removes the marks of repeated keys through ExcludeKeyPath, and that it
// looks only at marked entries when deciding what is a repeat.
TEST(RecordIndexDistinct, KeepsTheFirstMarkedRecordOfEachKey) {
  IndexedTableFixture fixture(OneIntegerField());
  std::vector<RecordID> ids;
  for (const std::int32_t key : {2, 1, 3, 2, 1, 2}) ids.push_back(fixture.InsertInt(key));
  // Index order: 1 (ids 1, 4), 2 (ids 0, 3, 5), 3 (id 2).
  struct Case {
    // Both lists hold places in the order of insertion, not index positions. In the second case
    // record 1 is unmarked, so record 4 is the first marked holder of key 1 and stays; for key 2
    // record 3 stays and record 5 is dropped.
    std::vector<std::size_t> markedRecords;
    std::vector<std::size_t> kept;
  };
  const std::vector<Case> cases = {
      {{0, 1, 2, 3, 4, 5}, {1, 0, 2}},
      // Unmarked entries neither count as the previous key nor lose a mark.
      {{4, 3, 5, 2}, {4, 3, 2}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    MarkedPositions marks(fixture.Index());
    TLDBKeyPath path;
    // Paths come only from walking the index, so each entry's id is matched against the records to
    // be marked.
    for (bool more = fixture.Index().GoFirst(kSession, path); more; more = fixture.Index().GoNext(kSession, path)) {
      const RecordID id = fixture.Index().GetRecordIDAt(kSession, path);
      for (const std::size_t r : c.markedRecords)
        if (ids[r] == id) marks.Mark(path);
    }
    fixture.Index().ApplyDistinct(kSession, marks);
    std::vector<RecordID> expected;
    for (const std::size_t r : c.kept) expected.push_back(ids[r]);
    EXPECT_EQ(marks.MarkedIds(), expected);
  }
}

// An empty index reports that it is empty even for number 1. Once it has an entry, 0 is refused as
// too small, a different error.
TEST(RecordIndexNumbers, EmptyIndexHasNoRecordNumbers) {
  IndexedTableFixture fixture(OneIntegerField());
  EXPECT_EQ(CodeOf([&] { fixture.Index().SetRecNo(kSession, 1); }), EngineError::IndexEmptyOnRead);
  fixture.InsertInt(1);
  EXPECT_EQ(CodeOf([&] { fixture.Index().SetRecNo(kSession, 0); }), EngineError::RecordNumberBelowOne);
}

TEST(RecordIndexPositions, PositionNumbersLeadBackToTheirRecords) {
  IndexedTableFixture fixture(OneIntegerField());
  // 7919 and 2000 share no factor, so the products modulo 2000 yield each key from 0 to 1999 once,
  // in scattered order: 0, 1919, 1838 and so on. That many keys do not fit one leaf, so the paths
  // have more than one level.
  for (std::int32_t i = 0; i < 2000; ++i) fixture.InsertInt((i * 7919) % 2000);
  TLDBBTreeRecordIndex& index = fixture.Index();
  TLDBKeyPath path;
  for (bool more = index.GoFirst(kSession, path); more; more = index.GoNext(kSession, path)) {
    TLDBKeyPath back;
    back.FromPositionNumber(path.ToPositionNumber(index.GetKeysPerPage()), index.GetKeysPerPage());
    ASSERT_EQ(index.GetRecordIDByKeyPath(kSession, back), index.GetRecordIDAt(kSession, path));
  }
  // A path of another shape of the tree is refused, not followed into garbage.
  TLDBKeyPath tooDeep;
  // Four levels are more than this tree has.
  for (int level = 0; level < 4; ++level) tooDeep.Push(-1, 0, 0);
  EXPECT_EQ(CodeOf([&] { index.GetRecordIDByKeyPath(kSession, tooDeep); }), EngineError::IndexKeyPathPositionInvalid);
  TLDBKeyPath pastTheEntries;
  // Here the depth suits the tree, but entry 449 on the first level lies far beyond the children
  // that 2000 keys need.
  pastTheEntries.Push(-1, 449, 0);
  pastTheEntries.Push(-1, 0, 0);
  EXPECT_EQ(CodeOf([&] { index.GetRecordIDByKeyPath(kSession, pastTheEntries); }),
            EngineError::IndexKeyPathPositionInvalid);
}

TEST(RecordIndexUniqueness, NullsCompareEqualAndUnchangedKeysNeedNoSearch) {
  // The last argument makes the index unique over both columns. The records used are `aNull` with
  // (1, null) and `aTwo` with (1, 2).
  IndexedTableFixture fixture({{"a", aftInteger}, {"b", aftInteger}}, {"a", "b"}, true);
  std::vector<std::uint8_t> aNull = fixture.table.NullRecord();
  fixture.table.SetValue(aNull, 0, std::int32_t{1});
  std::vector<std::uint8_t> aTwo = aNull;
  fixture.table.SetValue(aTwo, 1, std::int32_t{2});
  TLDBBTreeRecordIndex& index = fixture.Index();
  EXPECT_TRUE(index.IsKeyUnique(kSession, aNull.data()));
  fixture.Insert(aNull);
  // Null counts as equal to null here, so the stored (1, null) blocks a second one, while (1, 2)
  // still differs in its second column.
  EXPECT_FALSE(index.IsKeyUnique(kSession, aNull.data()));
  EXPECT_TRUE(index.IsKeyUnique(kSession, aTwo.data()));
  // The old record comes first, then the new one. Changing (1, 2) into (1, null) alters the key,
  // so the index is searched and the stored entry is found.
  EXPECT_FALSE(index.IsUpdatedKeyUnique(kSession, aTwo.data(), aNull.data()));
  // A second (1, null) stored behind the index's back: the edit that keeps the key is
  // accepted without looking at the tree.
  fixture.Insert(aNull);
  EXPECT_TRUE(index.IsUpdatedKeyUnique(kSession, aNull.data(), aNull.data()));

  IndexedTableFixture plain(OneIntegerField());
  plain.InsertInt(5);
  std::vector<std::uint8_t> five = plain.table.IntRecord(5);
  // This index was built without the unique flag, so the 5 already stored is no obstacle.
  EXPECT_TRUE(plain.Index().IsKeyUnique(kSession, five.data()));
}

TEST(RecordIndexOrder, DescendingAndCaseInsensitiveColumns) {
  TestTable table({{"n", aftInteger}, {"s", aftString, 10}});
  TLDBBaseIndexManager manager(table, table.temporaryPages);
  TLDBIndexDef definition;
  definition.Name = "ix";
  // The three lists run in parallel, one element per column: n is descending, s ascending and
  // compared without regard to case.
  definition.SetColumns({"n", "s"}, {"DESC", "ASC"}, {"CASE", "NO_CASE"});
  definition.Unique = 1;
  const std::int32_t id = manager.AddIndex(kSession, definition);
  auto& index = static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(id));
  const auto record = [&](std::optional<std::int32_t> n, const std::string& s) {
    std::vector<std::uint8_t> r = table.IntRecord(n);
    table.SetText(r, 1, s);
    return r;
  };
  std::vector<RecordID> ids;
  for (auto r : {record(1, "b"), record(std::nullopt, "a"), record(3, "a"), record(1, "A")}) {
    // The record must be stored first, because its id becomes part of the index entry.
    const RecordID recordId = table.Store(r);
    manager.InsertRecordKeys(RecordAt(recordId, r));
    ids.push_back(recordId);
  }
  // n descending with nulls last; within n = 1, "A" and "b" by letter whatever the case.
  std::vector<RecordID> order;
  TLDBKeyPath path;
  for (bool more = index.GoFirst(kSession, path); more; more = index.GoNext(kSession, path))
    order.push_back(index.GetRecordIDAt(kSession, path));
  EXPECT_EQ(order, (std::vector<RecordID>{ids[2], ids[3], ids[0], ids[1]}));
  // Without regard to case, (1, "B") is the same key as the stored (1, "b"), so the ordering rule
  // also governs the uniqueness check.
  std::vector<std::uint8_t> upperB = record(1, "B");
  EXPECT_FALSE(index.IsKeyUnique(kSession, upperB.data()));
}

// Integer keys of every width order by their signed value, nulls first, whatever the
// order of insertion.
template <class T>
std::vector<RecordID> IdsOfIntegerKeysInIndexOrder(AdvancedFieldType type, const std::vector<std::optional<T>>& values,
                                                    std::vector<RecordID>& stored) {
  IndexedTableFixture fixture({FieldDecl{"n", type}});
  for (const std::optional<T>& value : values) {
    std::vector<std::uint8_t> record = fixture.table.NullRecord();
    // A missing value leaves the field null, as NullRecord made it.
    if (value) fixture.table.SetValue(record, 0, *value);
    // Ids are collected in the order of `values`, so a caller can name an expected record by the
    // place of its value in the list.
    stored.push_back(fixture.Insert(record));
  }
  return fixture.IdsInIndexOrder();
}

TEST(RecordIndexOrder, IntegerKeysOfEveryWidthOrderBySignedValueNullsFirst) {
  {
    std::vector<RecordID> ids;
    // In index order the values are null, -300, -2, 0, 300, at places 2, 4, 1, 3, 0 of the list.
    // Negative numbers would come after the positive ones if their bytes were compared as
    // unsigned, and 300 does not fit one byte, so both bytes have to count.
    const auto order = IdsOfIntegerKeysInIndexOrder<std::int16_t>(aftSmallInt, {300, -2, std::nullopt, 0, -300}, ids);
    EXPECT_EQ(order, (std::vector<RecordID>{ids[2], ids[4], ids[1], ids[3], ids[0]}));
  }
  {
    std::vector<RecordID> ids;
    // 70000 needs more than 16 bits, so a key that kept only the lower half would misplace it.
    const auto order =
        IdsOfIntegerKeysInIndexOrder<std::int32_t>(aftInteger, {70000, -2, std::nullopt, 0, -70000}, ids);
    EXPECT_EQ(order, (std::vector<RecordID>{ids[2], ids[4], ids[1], ids[3], ids[0]}));
  }
  {
    std::vector<RecordID> ids;
    // Two to the power of 40 has 32 zero low bits; a key cut to 32 bits would make both large
    // values tie with 0.
    const auto order = IdsOfIntegerKeysInIndexOrder<std::int64_t>(
        aftLargeInt, {std::int64_t{1} << 40, -2, std::nullopt, 0, -(std::int64_t{1} << 40)}, ids);
    EXPECT_EQ(order, (std::vector<RecordID>{ids[2], ids[4], ids[1], ids[3], ids[0]}));
  }
}

TEST(RecordIndexTruncation, PrefixTiesAreDecidedOnTheFullValues) {
  IndexedTableFixture fixture({{"name", aftString, 40}}, {"name"});
  const auto named = [&](const std::string& text) {
    std::vector<std::uint8_t> r = fixture.table.NullRecord();
    fixture.table.SetText(r, 0, text);
    return r;
  };
  const std::string prefix = "abcdefghijklmnopqrst";  // the 20 bytes kept in the key
  // Stored before "-1", so falling back on record ids to break the tie would give the wrong order.
  const RecordID later = fixture.Insert(named(prefix + "-2"));
  const RecordID earlier = fixture.Insert(named(prefix + "-1"));
  const RecordID shortName = fixture.Insert(named("abc"));
  // Two keys with the same 20 bytes cannot be ordered from the index alone; the full text has to
  // be read from the table.
  EXPECT_GT(fixture.table.readCount, 0);
  EXPECT_EQ(fixture.IdsInIndexOrder(), (std::vector<RecordID>{shortName, earlier, later}));

  // A searched value shorter than the prefix is decided without reading records.
  fixture.table.readCount = 0;
  const Condition abc(ScanConditionKind::Equal, named("abc"));
  auto state = fixture.Index().CreateScanState();
  RecordID id;
  ASSERT_TRUE(fixture.Index().ScanNext(kSession, true, *state, id, nullptr, nullptr, &abc.condition, true));
  EXPECT_EQ(id, shortName);
  EXPECT_EQ(fixture.table.readCount, 0);

  // Changing only characters past the prefix moves the entry.
  std::vector<std::uint8_t> before = named(prefix + "-2");
  std::vector<std::uint8_t> after = named(prefix + "-0");
  // The table gets the new text first, and from then on the old one survives only in `before`,
  // which is why it is passed to UpdateRecordKeys. The 20 key bytes are the same before and after,
  // so comparing those alone would see no change, yet "-0" belongs ahead of "-1".
  fixture.table.records[later.As48Bit()] = after;
  fixture.manager.UpdateRecordKeys(RecordAt(later, after, &before));
  EXPECT_EQ(fixture.IdsInIndexOrder(), (std::vector<RecordID>{shortName, later, earlier}));
  fixture.Index().CheckIntegrity(kSession);
}

TEST(RecordIndexChanges, MissingEntriesAreErrors) {
  IndexedTableFixture fixture(OneIntegerField());
  const RecordID id = fixture.InsertInt(5);
  std::vector<std::uint8_t> five = fixture.table.IntRecord(5);
  std::vector<std::uint8_t> six = fixture.table.IntRecord(6);
  EXPECT_EQ(CodeOf([&] {
              // The key 5 exists but belongs to another record id, and deleting takes a match on
              // both.
              fixture.Index().DeleteKey(RecordAt(RecordID{id.PageNo, 9}, five));
            }),
            EngineError::IndexKeyToDeleteNotFound);
  // An edit whose old key the index lacks.
  EXPECT_EQ(CodeOf([&] { fixture.manager.UpdateRecordKeys(RecordAt(id, five, &six)); }),
            EngineError::OldIndexKeyToUpdateNotFound);
  fixture.table.records[id.As48Bit()] = six;
  fixture.manager.UpdateRecordKeys(RecordAt(id, six, &five));
  // Number 1 under key 6 shows that the entry moved to its new key and that none precedes it.
  EXPECT_EQ(fixture.Index().GetRecNo(kSession, id, six.data()), 1);
}

TEST(RecordIndexWithoutTree, EveryOperationNamesItsOwnError) {
  IndexedTableFixture fixture(OneIntegerField());
  const RecordID id = fixture.InsertInt(5);
  TLDBBTreeRecordIndex& index = fixture.Index();
  // The tree is dropped once up front, so every case below meets an index that has no root page,
  // including the second DropIndex.
  index.DropIndex(kSession);
  std::vector<std::uint8_t> five = fixture.table.IntRecord(5);
  const Condition equal(ScanConditionKind::Equal, five);
  TLDBKeyPath path;
  GetRecordRequest request;
  request.Mode = grmNext;
  // Starting from the beginning needs no current record, which leaves the missing tree as the
  // reason for the failure.
  request.Bof = true;
  struct Case {
    const char* operation;
    // The steps capture the locals by reference and run only in the loop at the end, so path,
    // request and the records must live until then.
    std::function<void()> step;
    EngineError code;
  };
  const std::vector<Case> cases = {
      {"DropIndex", [&] { index.DropIndex(kSession); }, EngineError::RecordIndexWithoutRootForDrop},
      {"EmptyIndex", [&] { index.EmptyIndex(kSession); }, EngineError::RecordIndexWithoutRootForEmpty},
      {"GoFirst", [&] { index.GoFirst(kSession, path); }, EngineError::RecordIndexWithoutRootForFirst},
      {"GoLast", [&] { index.GoLast(kSession, path); }, EngineError::RecordIndexWithoutRootForLast},
      {"GetRecord", [&] { index.GetRecord(kSession, request, 0, nullptr); }, EngineError::InvalidPageNumberToGetRecord},
      {"FindRecordKeyPath", [&] { index.FindRecordKeyPath(kSession, id, path, five.data()); },
       EngineError::RecordIndexWithoutRootForFind},
      {"EstimateKeyCount", [&] { index.EstimateKeyCount(kSession, equal.condition, equal.condition, 1); },
       EngineError::RecordIndexWithoutRootForEstimate},
      {"IsKeyUnique", [&] { index.IsKeyUnique(kSession, five.data()); },
       EngineError::RecordIndexWithoutRootForUniqueTest},
      {"InsertKey", [&] { index.InsertKey(RecordAt(id, five)); }, EngineError::RecordIndexWithoutRootForInsert},
      {"DeleteKey", [&] { index.DeleteKey(RecordAt(id, five)); }, EngineError::RecordIndexWithoutRootForDelete},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.step), c.code) << c.operation;
}

TEST(RecordIndexPages, EmptyingKeepsOnlyTheRootAndDroppingFreesEverything) {
  IndexedTableFixture fixture(OneIntegerField());
  // Rising keys fill each leaf with 367 entries, so 5000 keys take 14 leaves, and with the root 15
  // pages, above the 10 asked for below.
  for (std::int32_t i = 0; i < 5000; ++i) fixture.InsertInt(i);
  fixture.table.pages.ApplyChanges(kSession);
  EXPECT_GT(fixture.table.pages.GetPageCount(), 10);
  fixture.Index().EmptyIndex(kSession);
  // Page counts are read after ApplyChanges each time, once the freed pages have been settled.
  // Emptying keeps the root, so the index can go on being used; dropping gives up that page too.
  fixture.table.pages.ApplyChanges(kSession);
  EXPECT_EQ(fixture.table.pages.GetPageCount(), 1);
  EXPECT_TRUE(fixture.IdsInIndexOrder().empty());
  fixture.Index().DropIndex(kSession);
  fixture.table.pages.ApplyChanges(kSession);
  EXPECT_EQ(fixture.table.pages.GetPageCount(), 0);
}

TEST(RecordIndexSplits, FullLeavesSplitInTheMiddleAndKeepTheirNeighbours) {
  IndexedTableFixture fixture(OneIntegerField());
  // Noted before any split, since the root must keep this number when it turns from a leaf into a
  // page with children. The definition would otherwise point at the wrong page.
  const std::int32_t rootNo = fixture.Index().Definition()->RootPageNo;
  // The key that overfills the leaf lands before the others: only a key appended at the
  // right edge splits off alone.
  for (std::int32_t i = 1; i <= 367; ++i) fixture.InsertInt(i * 10);
  EXPECT_TRUE(fixture.RootPage()->IsLeaf());
  fixture.InsertInt(0);
  auto root = fixture.RootPage();
  EXPECT_EQ(root->GetPageNo(), rootNo);
  ASSERT_FALSE(root->IsLeaf());
  ASSERT_EQ(root->EntryCount(), 2);
  auto left = fixture.PageAt(root->ChildAt(0));
  auto right = fixture.PageAt(root->ChildAt(1));
  // The 368 entries, counting the new key 0, are halved into 184 and 184.
  EXPECT_EQ(left->EntryCount(), 184);
  EXPECT_EQ(right->EntryCount(), 184);
  // The leaves form a chain in key order, with -1 where there is no neighbour.
  EXPECT_EQ(left->PriorPageNo(), -1);
  EXPECT_EQ(left->NextPageNo(), right->GetPageNo());
  EXPECT_EQ(right->PriorPageNo(), left->GetPageNo());
  EXPECT_EQ(right->NextPageNo(), -1);
  // The parent's entry for the right child repeats the first key of that leaf; a search relies on
  // it to choose between the children.
  EXPECT_EQ(std::vector<std::uint8_t>(root->KeyAt(1), root->KeyAt(1) + 5),
            std::vector<std::uint8_t>(right->KeyAt(0), right->KeyAt(0) + 5));

  // Filling the left leaf again splits it between the two, relinking the right one.
  right.reset();
  left.reset();
  root.reset();
  // The left leaf holds 0 to 1830 and the right one begins at 1840, so the keys 5 to 1835 all go
  // left. With the last of them the left leaf reaches 368 entries and has to split.
  for (std::int32_t i = 0; i < 184; ++i) fixture.InsertInt(i * 10 + 5);
  root = fixture.RootPage();
  ASSERT_EQ(root->EntryCount(), 3);
  auto middle = fixture.PageAt(root->ChildAt(1));
  // A split between two existing leaves has to mend both sides: the old right leaf must point back
  // to the new middle one, and the left leaf forward to it.
  EXPECT_EQ(fixture.PageAt(root->ChildAt(2))->PriorPageNo(), middle->GetPageNo());
  EXPECT_EQ(fixture.PageAt(root->ChildAt(0))->NextPageNo(), middle->GetPageNo());
  middle.reset();
  root.reset();
  fixture.Index().CheckIntegrity(kSession);
}

TEST(RecordIndexSplits, KeysArrivingInOrderFillTheirLeaves) {
  IndexedTableFixture fixture(OneIntegerField());
  // The 368th key is larger than all the others and arrives at the right edge, so the full leaf
  // keeps its 367 entries and the new key starts a leaf alone.
  for (std::int32_t i = 0; i < 368; ++i) fixture.InsertInt(i);
  auto root = fixture.RootPage();
  ASSERT_EQ(root->EntryCount(), 2);
  auto left = fixture.PageAt(root->ChildAt(0));
  auto right = fixture.PageAt(root->ChildAt(1));
  EXPECT_EQ(left->EntryCount(), 367);
  EXPECT_EQ(right->EntryCount(), 1);
  EXPECT_EQ(left->NextPageNo(), right->GetPageNo());
  EXPECT_EQ(right->PriorPageNo(), left->GetPageNo());
  EXPECT_EQ(std::vector<std::uint8_t>(root->KeyAt(1), root->KeyAt(1) + 5),
            std::vector<std::uint8_t>(right->KeyAt(0), right->KeyAt(0) + 5));
  right.reset();
  left.reset();
  root.reset();

  // Every leaf but the last stays full; keys then inserted between them, and deletes,
  // still find their places.
  for (std::int32_t i = 368; i < 3670; ++i) fixture.InsertInt(i);
  root = fixture.RootPage();
  ASSERT_EQ(root->EntryCount(), 10);
  for (std::int32_t child = 0; child + 1 < root->EntryCount(); ++child)
    EXPECT_EQ(fixture.PageAt(root->ChildAt(child))->EntryCount(), 367) << child;
  root.reset();
  std::vector<std::pair<RecordID, std::int32_t>> between;
  // Adds 525 second copies of the multiples of 7. They land in leaves that are already full and
  // force splits throughout the tree.
  for (std::int32_t i = 0; i < 3670; i += 7) between.emplace_back(fixture.InsertInt(i), i);
  fixture.Index().CheckIntegrity(kSession);
  for (const auto& [id, value] : between) {
    std::vector<std::uint8_t> record = fixture.table.IntRecord(value);
    // Each of these keys now has two entries, so the record id decides which of them goes. The
    // 3670 original entries must be left at the end.
    fixture.Index().DeleteKey(RecordAt(id, record));
  }
  fixture.Index().CheckIntegrity(kSession);
  EXPECT_EQ(fixture.IdsInIndexOrder().size(), 3670u);
}

TEST(RecordIndexSplits, KeysAddedInOrderAmongAnEarlierLoadLeaveFullLeaves) {
  // Every eleventh key first, then the others in rising order: each lands right after the key
  // inserted before it, or after one key of the first load, in the middle of the tree. The
  // leaves the run has passed stay full (367 entries a leaf), where splits in the middle would
  // leave about twice as many leaves.
  constexpr std::int32_t kKeys = 4400;
  IndexedTableFixture fixture(OneIntegerField());
  // The first load puts in 400 keys; the second loop adds the other 4000.
  for (std::int32_t key = 0; key < kKeys; key += 11) fixture.InsertInt(key);
  for (std::int32_t key = 0; key < kKeys; ++key)
    if (key % 11 != 0) fixture.InsertInt(key);
  fixture.Index().CheckIntegrity(kSession);

  TLDBKeyPath path;
  ASSERT_TRUE(fixture.Index().GoFirst(kSession, path));
  std::vector<std::int32_t> leafEntries;
  // The last item of the path is the leaf level, so this starts at the leftmost leaf and follows
  // the chain until -1.
  for (std::int32_t pageNo = path.Items[static_cast<std::size_t>(path.Count - 1)].PageNo; pageNo != -1;) {
    auto leaf = fixture.PageAt(pageNo);
    leafEntries.push_back(leaf->EntryCount());
    pageNo = leaf->NextPageNo();
  }
  // The sum must equal the number of keys, which would fail if the chain skipped a leaf or met one
  // twice.
  EXPECT_EQ(std::accumulate(leafEntries.begin(), leafEntries.end(), 0), kKeys);
  // 4400 keys at 367 a leaf need at least 12 leaves, so the limit allows just one more than the
  // minimum.
  EXPECT_LE(leafEntries.size(), 13u) << "12 full leaves hold them";
}

}  // namespace
}  // namespace ldb::test
