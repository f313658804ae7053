// The index manager: index definitions, temporary indexes per session, keeping every index
// in step with record changes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/records/get_record_request.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

// These lists hold one entry per index column, so they suit the single-column requests on "n"
// below, whose three list arguments run in parallel.
const std::vector<std::string> kAscending{"ASC"};
const std::vector<std::string> kCaseSensitive{"CASE"};

TEST(IndexManager, IndexesBuiltOverExistingRecordsFollowKeyOrder) {
  TestTable table(OneIntegerField());
  std::vector<RecordID> ids;
  // The rows are stored before the manager exists, so AddIndex has to build the tree from them.
  // ids follows storing order: ids[0] is key 30, ids[1] is 10 and ids[2] is 20.
  for (const std::int32_t key : {30, 10, 20}) ids.push_back(table.Store(table.IntRecord(key)));
  TLDBBaseIndexManager manager(table, table.temporaryPages);
  TLDBIndexDef definition = IndexOver({"n"});
  const std::int32_t id = manager.AddIndex(kSession, definition);
  // AddIndex fills in the caller's definition, and the manager's own entry must name the same root
  // page. A root of -1 would mean no tree was made.
  EXPECT_EQ(definition.ObjectID, id);
  EXPECT_EQ(manager.IndexDefs().FindByID(id)->RootPageNo, definition.RootPageNo);
  EXPECT_NE(definition.RootPageNo, -1);
  auto& index = static_cast<TLDBBTreeRecordIndex&>(manager.GetIndex(id));
  // Positions count from 1 in key order 10, 20, 30: position 1 is key 10, stored second, and
  // position 3 is key 30, stored first.
  EXPECT_EQ(index.SetRecNo(kSession, 1), ids[1]);
  EXPECT_EQ(index.SetRecNo(kSession, 3), ids[0]);
  EXPECT_EQ(&manager.GetIndex(id), &index) << "one open index per id";

  try {
    manager.GetIndex(id + 100);
    FAIL() << "unknown index opened";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::IndexNotFound);
  }
}

TEST(IndexManager, TemporaryIndexesAreNamedAndOwnedPerSession) {
  IndexedTableFixture fixture(OneIntegerField(), {"n"});
  TLDBBaseIndexManager& manager = fixture.manager;
  const std::int32_t first = manager.CreateTemporaryIndex(kSession, {"n"}, {"DESC"}, kCaseSensitive);
  // The same request a second time must give a separate index, as CreateTemporaryIndex does not
  // look for one to reuse.
  const std::int32_t second = manager.CreateTemporaryIndex(kSession, {"n"}, {"DESC"}, kCaseSensitive);
  const std::string firstName = manager.IndexDefs().FindByID(first)->Name;
  const std::string secondName = manager.IndexDefs().FindByID(second)->Name;
  EXPECT_NE(firstName, secondName);
  EXPECT_THAT(firstName, ::testing::MatchesRegex("TEMPORARY_INDEX_[0-9]{1,6}"));
  EXPECT_TRUE(manager.IndexDefs().FindByID(first)->Temporary);
  // Addresses are compared, because the index must live in the table's own temporary page manager
  // and not in one that is merely equal.
  EXPECT_EQ(&manager.GetPageManager(*manager.IndexDefs().FindByID(first)), &fixture.table.temporaryPages);

  // The permanent index serves an ascending request; a descending one is the session's own.
  EXPECT_EQ(manager.FindOrCreateTemporaryIndex(kSession, {"n"}, kAscending, kCaseSensitive), fixture.indexId);
  // Both descending indexes of this session match; the one created first is returned.
  EXPECT_EQ(manager.FindOrCreateTemporaryIndex(kSession, {"n"}, {"DESC"}, kCaseSensitive), first);
  // The same columns and order asked for by another session must not hand out an index that
  // kSession owns, so a third one is made.
  const std::int32_t other = manager.FindOrCreateTemporaryIndex(kSession + 1, {"n"}, {"DESC"}, kCaseSensitive);
  EXPECT_NE(other, first);
  EXPECT_NE(other, second);
  EXPECT_EQ(manager.IndexDefs().FindByID(other)->OwnerSessionID, kSession + 1);
}

TEST(IndexManager, RecordChangesReachEveryIndexAndTemporaryIndexesCatchUp) {
  IndexedTableFixture fixture(OneIntegerField(), {"n"});
  TLDBBaseIndexManager& manager = fixture.manager;
  // Key 5 goes in before the temporary index is created, so that index gets it from its build and
  // key 7 from the record change.
  fixture.InsertInt(5);
  const std::int32_t temporary = manager.CreateTemporaryIndex(kSession, {"n"}, {"DESC"}, kCaseSensitive);
  // Both versions are read after the index is created and before the insert, so that the
  // difference of 1 comes from that single record change.
  const std::int32_t permanentVersion = manager.IndexDefs().FindByID(fixture.indexId)->TemporaryVersion;
  const std::int32_t temporaryVersion = manager.IndexDefs().FindByID(temporary)->TemporaryVersion;
  const RecordID seven = fixture.InsertInt(7);
  EXPECT_EQ(manager.IndexDefs().FindByID(fixture.indexId)->TemporaryVersion, permanentVersion + 1);
  EXPECT_EQ(manager.IndexDefs().FindByID(temporary)->TemporaryVersion, temporaryVersion + 1);
  // The order is descending, so the newly inserted 7 stands before 5 at position 1.
  EXPECT_EQ(manager.GetIndex(temporary).SetRecNo(kSession, 1), seven);

  // A record stored behind the index manager's back (another process): the temporary index
  // is rebuilt at the next synchronisation and then holds it.
  const RecordID nine = fixture.table.Store(fixture.table.IntRecord(9));
  // Store alone changes no index, so until this call the temporary index lacks key 9. Afterwards
  // its version equals the table's change counter, which marks it as up to date.
  manager.SyncTemporaryIndexes(kSession);
  EXPECT_EQ(manager.IndexDefs().FindByID(temporary)->TemporaryVersion, fixture.table.changeCounter);
  EXPECT_EQ(manager.GetIndex(temporary).SetRecNo(kSession, 1), nine);
  // Closing makes the next GetIndex open the index anew from its definition, which must therefore
  // name the rebuilt root. The descending keys are 9, 7, 5, so position 3 is key 5, the front of
  // the ascending permanent index.
  manager.CloseIndex(temporary);
  EXPECT_EQ(manager.GetIndex(temporary).SetRecNo(kSession, 3), RecordID(fixture.IdsInIndexOrder().front()))
      << "a reopened temporary index finds its rebuilt tree";
}

// The table reads the record as stored and hands it over; the keys taken out are its own.
TEST(IndexManager, DeletingKeysTakesOutThoseOfTheRecordGiven) {
  IndexedTableFixture fixture(OneIntegerField(), {"n"});
  const RecordID five = fixture.InsertInt(5);
  const RecordID six = fixture.InsertInt(6);
  std::vector<std::uint8_t> stored = fixture.table.IntRecord(5);
  // The key is made from the bytes passed in, so they must hold the value that was indexed, here
  // 5, along with the matching record id.
  fixture.manager.DeleteRecordKeys(RecordAt(five, stored));
  EXPECT_EQ(fixture.IdsInIndexOrder(), std::vector<RecordID>{six});

  // A key the index does not hold is an error, and the index keeps what it holds.
  std::vector<std::uint8_t> edited = fixture.table.IntRecord(60);
  try {
    // The record id is right but the key is not: the index holds six under key 6, and the entry
    // looked for has key 60.
    fixture.manager.DeleteRecordKeys(RecordAt(six, edited));
    FAIL() << "a key not in the index was taken out";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::IndexKeyToDeleteNotFound);
  }
  EXPECT_EQ(fixture.IdsInIndexOrder(), std::vector<RecordID>{six});
}

TEST(IndexManager, RenamedFieldsAreRenamedInIndexesWhateverTheirCase) {
  // The index names its column "NAME" while the field is "Name", so the rename below must match
  // without regard to case and leave the second column alone.
  IndexedTableFixture fixture({{"Name", aftString, 10}, {"n", aftInteger}}, {"NAME", "n"});
  fixture.manager.RenameFieldInIndexes("Name", "Title");
  EXPECT_EQ(fixture.manager.IndexDefs().GetIndexDef(0).Columns[0].FieldName, "Title");
  EXPECT_EQ(fixture.manager.IndexDefs().GetIndexDef(0).Columns[1].FieldName, "n");
}

TEST(IndexManager, DeletingAnIndexFreesItsPagesAndDefinition) {
  IndexedTableFixture fixture(OneIntegerField(), {"n"});
  // A leaf of this index holds at most 367 entries, so 1000 keys need at least three leaves and a
  // node above them, and the deletion has more than a root page to free.
  for (std::int32_t i = 0; i < 1000; ++i) fixture.InsertInt(i);
  // Emptying removes the entries but keeps the index usable: it is still walked on the next line
  // and deleted by its id after that.
  fixture.manager.EmptyAllIndexes(kSession);
  EXPECT_TRUE(fixture.IdsInIndexOrder().empty());
  fixture.manager.DeleteIndex(kSession, fixture.indexId);
  fixture.table.pages.ApplyChanges(kSession);
  // A count of zero shows that the root page was freed too, not just the pages below it.
  EXPECT_EQ(fixture.table.pages.GetPageCount(), 0);
  EXPECT_EQ(fixture.manager.IndexDefs().GetCount(), 0);
}

}  // namespace
}  // namespace ldb::test
