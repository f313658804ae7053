/*
 * Exercises how a table names its constraints and enforces them when a cursor posts records. The
 * tables are built from field, index and constraint definitions passed to db.Create, and the
 * finished definitions are read back through the table's ConstraintManager. Records go through
 * Append, SetInteger and PostRecord; a refused post shows up in LastResult and LastErrorMessage,
 * so the tests look there instead of catching an exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dbengine/storage/values/ldb_variant.h"
#include "engine_error.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

// Leaves each constraint's own Name unset, so that creating the table has to generate one. The two
// identical NOT NULL entries force a name collision, and the check allows 1 to 10 for n.
std::unique_ptr<TLDBConstraintDefs> NotNullTwiceAndCheck() {
  auto constraints = std::make_unique<TLDBConstraintDefs>();
  constraints->AddNotNull().TargetRef.Name = "F";
  constraints->AddNotNull().TargetRef.Name = "F";
  TLDBConstraintDefCheck& check = constraints->AddCheck();
  check.TargetRef.Name = "n";
  check.MinValue.SetAsInteger(1);
  check.MaxValue.SetAsInteger(10);
  return constraints;
}

TEST(ConstraintManager, UnnamedConstraintsAreNamedAfterTableAndField) {
  TestDatabase db;
  auto cursor = db.Create("T", *MakeFields({{"F", aftInteger}, {"n", aftInteger}}),
                          *MakeIndexes({}), *NotNullTwiceAndCheck());
  const TLDBConstraintDefs& defs = cursor->Table().ConstraintManager->ConstraintDefs;
  ASSERT_EQ(defs.GetCount(), 3);
  EXPECT_EQ(defs.GetConstraintDef(0).Name, "$C_NotNull$T$F");
  // The plain name is already taken by the first constraint, so the second gets a suffix of one to
  // five digits. The pattern leaves the number open.
  EXPECT_THAT(defs.GetConstraintDef(1).Name, ::testing::MatchesRegex(R"(\$C_NotNull\$T\$F[0-9]{1,5})"));
  EXPECT_EQ(defs.GetConstraintDef(2).Name, "$C_Check$T$n");
  // The definition gave its target by name only; creating the table resolves that to the ObjectID
  // of field n, the second field.
  EXPECT_EQ(defs.GetConstraintDef(2).TargetRef.ObjectID,
            cursor->Table().FieldManager->FieldDefs.GetFieldDef(1).ObjectID);
}

TEST(ConstraintManager, NotNullAndCheckBounds) {
  TestDatabase db;
  auto cursor = db.Create("T", *MakeFields({{"F", aftInteger}, {"n", aftInteger}}),
                          *MakeIndexes({}), *NotNullTwiceAndCheck());
  struct Case {
    const char* what;
    std::optional<std::int32_t> f, n;
    EngineError code;
  };
  const Case cases[] = {
      {"inside the bounds", 1, 5, test_support::kNoEngineError},
      {"null passes the check", 1, std::nullopt, test_support::kNoEngineError},
      {"below the minimum", 1, 0, EngineError::CheckValueTooLow},
      {"above the maximum", 1, 11, EngineError::CheckValueTooHigh},
      {"null field", std::nullopt, 5, EngineError::NotNullValueNull},
  };
  for (const Case& c : cases) {
    cursor->Append();
    // A field skipped here stays null from Append, which is how the null cases are made.
    if (c.f) cursor->SetInteger("F", *c.f);
    if (c.n) cursor->SetInteger("n", *c.n);
    cursor->PostRecord(true);
    if (c.code == test_support::kNoEngineError) {
      EXPECT_EQ(cursor->LastResult, crDone) << c.what;
    } else {
      EXPECT_EQ(cursor->LastResult, crPostException) << c.what;
      EXPECT_NE(cursor->LastErrorMessage.find(std::to_string(static_cast<int>(c.code))), std::string::npos)
          << c.what << ": " << cursor->LastErrorMessage;
      // Relies on the refused post leaving the rejected values in the cursor, so the same record
      // can be checked again.
      EXPECT_FALSE(cursor->CheckConstraints(true)) << c.what;  // without raising
    }
  }
  // Just the first two cases are stored; the three refused posts add nothing.
  EXPECT_EQ(cursor->Table().RecordManager->RecordCount, 2);
}

TEST(ConstraintManager, PrimaryKeyNullsAndDuplicates) {
  TestDatabase db;
  // No constraint definitions are passed: the one constraint comes from the primary index and is
  // named after its fields, not after the index name "pk".
  auto cursor = db.Create("T", *MakeFields({{"A", aftInteger}, {"B", aftInteger}}),
                          *MakeIndexes({MakeIndex("pk", {"A", "B"}, true, true)}));
  const TLDBConstraintDefs& defs = cursor->Table().ConstraintManager->ConstraintDefs;
  ASSERT_EQ(defs.GetCount(), 1);
  EXPECT_EQ(defs.GetConstraintDef(0).Name, "C_PK$A$B");

  // Both key fields are null, and the message lists them together.
  cursor->Append();
  cursor->PostRecord(true);
  EXPECT_EQ(cursor->LastResult, crPostException);
  EXPECT_NE(cursor->LastErrorMessage.find("Value in field 'A,B' cannot be null"), std::string::npos)
      << cursor->LastErrorMessage;

  cursor->Append();
  cursor->SetInteger("A", 1);  // B null: goes on to the duplicate test
  cursor->PostRecord(true);
  EXPECT_EQ(cursor->LastResult, crDone);
  // Posts (1, null) a second time. The null in B does not make the keys differ, so this counts as
  // a duplicate.
  cursor->Append();
  cursor->SetInteger("A", 1);
  cursor->PostRecord(true);
  EXPECT_EQ(cursor->LastResult, crPostException);
  EXPECT_NE(cursor->LastErrorMessage.find("Primary Key constraint 'C_PK$A$B' violated"), std::string::npos);
}

TEST(ConstraintManager, UniqueKeyOnUpdate) {
  TestDatabase db;
  auto cursor = db.Create("T", *MakeFields({{"code", aftInteger}, {"qty", aftInteger}}),
                          *MakeIndexes({MakeIndex("code", {"code"}, true)}));
  // A table without records never holds a duplicate.
  cursor->Append();
  cursor->SetInteger("code", 1);
  EXPECT_TRUE(cursor->CheckConstraints(true));
  cursor->PostRecord(true);
  InsertIntegers(*cursor, "code", {2});

  // Moves back to the record with code 1, so that the PostRecord(false) calls below update it.
  cursor->Locate({"code"}, {[] { TLDBVariant v; v.SetAsInteger(1); return v; }()}, false, false);
  // The key is unchanged, so the unique test must not take the record itself for a duplicate.
  cursor->SetInteger("qty", 5);  // same key
  cursor->PostRecord(false);
  EXPECT_EQ(cursor->LastResult, crDone);
  cursor->SetInteger("code", 2);  // taken
  cursor->PostRecord(false);
  EXPECT_EQ(cursor->LastResult, crPostException);
  EXPECT_NE(cursor->LastErrorMessage.find("Constraint unique 'C_Unique$code' violated"), std::string::npos);
}

}  // namespace
}  // namespace ldb
