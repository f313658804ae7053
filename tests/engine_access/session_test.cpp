/*
 * Checks how a session keeps its named objects: setting one replaces a held object that matches
 * it, and a lookup by id or by name answers null when nothing matches.
 */
#include <gtest/gtest.h>

#include "dbengine/storage/access/session_sequence_value.h"
#include "fixture/memory_database_data.h"
#include "fixture/test_session.h"

namespace ldb {
namespace {

using access_test::MemoryDatabaseData;
using access_test::TestSession;

std::unique_ptr<TLDBSessionNamedObject> Named(std::int32_t id, const char* name) {
  auto object = std::make_unique<TLDBSessionNamedObject>(id);
  object->Name = name;
  return object;
}

TEST(SessionNamedObjects, ReplacedByIdOrByNameIgnoringCase) {
  MemoryDatabaseData database;
  TestSession session(database);
  session.SetNamedObject(std::make_unique<TLDBSessionNamedObjectSequenceValue>(7, 15));
  // The second object under id 7 takes the place of the first, so one object is left and its
  // LastValue is 20, not 15.
  session.SetNamedObject(std::make_unique<TLDBSessionNamedObjectSequenceValue>(7, 20));
  EXPECT_EQ(session.NamedObjectCount(), 1);
  EXPECT_EQ(static_cast<TLDBSessionNamedObjectSequenceValue*>(session.FindNamedObjectByID(7))->LastValue, 20);

  session.SetNamedObject(Named(-1, "Counter"));
  // COUNTER takes the place of Counter; with the sequence value under 7 that makes two.
  session.SetNamedObject(Named(-1, "COUNTER"));
  EXPECT_EQ(session.NamedObjectCount(), 2);
  EXPECT_EQ(session.FindNamedObject("counter")->Name, "COUNTER");
  EXPECT_EQ(session.FindNamedObject("other"), nullptr);
  EXPECT_EQ(session.FindNamedObjectByID(8), nullptr);
}

}  // namespace
}  // namespace ldb
