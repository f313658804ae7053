// The advanced field and index definitions and their conversions to and from
// the dataset's and the engine's definitions.

#include "dbengine/components/ldb_definition_conversions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

// Runs the action and hands back the native code of the ELDBException it throws, or 0 when it
// returns normally. An exception of another type is not caught here and fails the test.
int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ELDBException& error) {
    return error.NativeError();
  }
  return 0;
}

// Lists the names in stored order, so a comparison checks the order of the constraints as well as
// their names.
std::vector<std::string> ConstraintNames(const TLDBConstraintDefs& constraints) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < constraints.GetCount(); ++i) names.push_back(constraints.GetDef(i).Name);
  return names;
}

// Nothing is assigned between Add and the checks, so each value is one that Add itself leaves in a
// new definition.
TEST(AdvancedDefinitionsTest, ANewFieldDefinitionCarriesTheEngineDefaults) {
  TLDBAdvFieldDefs defs;
  const TLDBAdvFieldDef& def = defs.Add();
  EXPECT_EQ(def.ObjectID, -1);
  EXPECT_EQ(def.AutoincIncrement, 1);
  EXPECT_EQ(def.AutoincInitialValue, 0);
  EXPECT_EQ(def.AutoincMinValue, 0);
  EXPECT_EQ(def.AutoincMaxValue, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(def.BlobBlockSize, 102400);
  EXPECT_TRUE(def.DefaultValue.IsNull());
  EXPECT_FALSE(def.Required);
}

// A lookup and a delete treat an unknown name differently: Find answers nullptr, while Delete
// throws FieldToDropNotFound. A caller that is not sure of the name has to ask Find first.
TEST(AdvancedDefinitionsTest, FieldsAreFoundAndDeletedByNameWithoutRegardToCase) {
  TLDBAdvFieldDefs defs;
  defs.Add().Name = "Pro_No";
  defs.Add().Name = "qty";
  // Compares addresses: Find must return the element inside the list and not a copy, so that a
  // change made through the pointer reaches the definitions.
  EXPECT_EQ(defs.Find("PRO_NO"), &defs[0]);
  EXPECT_EQ(defs.Find("price"), nullptr);
  defs.Delete("QTY");
  EXPECT_EQ(defs.Count(), 1);
  EXPECT_EQ(CodeOf([&] { defs.Delete("price"); }), EngineError::FieldToDropNotFound);
}

// With the second argument true, Assign leaves out SORT, which has its temporary flag set, and
// also TEMPORARY_1 and my_temporary, whose flag is off but whose names contain the word in upper
// or lower case.
TEST(AdvancedDefinitionsTest, CopyingIndexDefinitionsCanLeaveTheTemporaryOnesBehind) {
  TLDBAdvIndexDefs defs;
  defs.Add("BY_CODE", "code", "", "", "20", false, {ixUnique});
  defs.Add("SORT", "name", "", "", "20", true, {});
  defs.Add("TEMPORARY_1", "qty", "", "", "20", false, {});
  defs.Add("my_temporary", "qty", "", "", "20", false, {});
  TLDBAdvIndexDefs copy;
  copy.Assign(defs);
  EXPECT_EQ(copy.Count(), 4);
  // The target still holds the four definitions of the first Assign. A count of 1 afterwards shows
  // that Assign replaces the contents and does not append.
  copy.Assign(defs, true);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy[0].Name, "BY_CODE");
  EXPECT_EQ(copy[0].Options, TLDBIndexOptions{ixUnique});
}

// Holds the dataset fields against which BuildIndexDef looks up column names. There is no field
// called price, which the refusal test relies on.
class IndexDefinitionTest : public ::testing::Test {
 protected:
  IndexDefinitionTest() {
    fields.Add("a", data::ftInteger);
    fields.Add("b", data::ftString, 10);
    fields.Add("code", data::ftString, 5);
  }
  data::TFieldDefs fields;
};

// The column list may be separated by commas or semicolons, with blanks around the names. The
// sizes, by contrast, are matched to the columns by position, and the two field lists by name.
TEST_F(IndexDefinitionTest, ColumnsComeFromEitherSeparatorWithTheirOrderCaseAndSize) {
  for (const char* list : {"a,b", "a;b", " a ; b "}) {
    SCOPED_TRACE(list);
    TLDBIndexDef def;
    BuildIndexDef(def, "ix", list, fields, "", "", "", false, {});
    ASSERT_EQ(def.GetColumnCount(), 2);
    EXPECT_EQ(def.Columns[0].FieldName, "a");
    EXPECT_EQ(def.Columns[1].FieldName, "b");
    // An empty size list gives every column 20, the integer a as well as the ten-character b.
    EXPECT_EQ(def.Columns[0].MaxIndexedSize, 20);
    EXPECT_EQ(def.Columns[1].MaxIndexedSize, 20);
  }
  TLDBIndexDef def;
  // The sizes "8;;4" go to a, b and code in turn, and the blank middle entry falls back to 20. The
  // next list names the case-insensitive fields and the one after it the descending ones, so "B"
  // marks b, whatever its case, and "a" marks a. The true makes the index temporary.
  BuildIndexDef(def, "ix", "a;b;code", fields, "8;;4", "B", "a", true, {ixUnique});
  EXPECT_EQ(def.Unique, 1);
  EXPECT_EQ(def.Primary, 0);
  EXPECT_EQ(def.Temporary, 1);
  EXPECT_EQ(def.Columns[0].Descending, 1);
  EXPECT_EQ(def.Columns[1].Descending, 0);
  EXPECT_EQ(def.Columns[1].CaseInsensitive, 1);
  EXPECT_EQ(def.Columns[2].CaseInsensitive, 0);
  EXPECT_EQ(def.Columns[0].MaxIndexedSize, 8);
  EXPECT_EQ(def.Columns[1].MaxIndexedSize, 20);
  EXPECT_EQ(def.Columns[2].MaxIndexedSize, 4);

  // With both field lists empty, the two options apply to every column. Each flag is 0 or 1, so a
  // sum of 2 means that both columns have it.
  BuildIndexDef(def, "ix", "a;b", fields, "", "", "", false, {ixDescending, ixCaseInsensitive});
  EXPECT_EQ(def.Columns[0].Descending + def.Columns[1].Descending, 2);
  EXPECT_EQ(def.Columns[0].CaseInsensitive + def.Columns[1].CaseInsensitive, 2);
}

// Each refusal has its own code. In the last case a is found and price is not: one unknown column
// is enough to refuse the whole index.
TEST_F(IndexDefinitionTest, AnIndexWithoutNameFieldsOrAKnownFieldIsRefused) {
  TLDBIndexDef def;
  EXPECT_EQ(CodeOf([&] { BuildIndexDef(def, "", "a", fields, "", "", "", false, {}); }),
            EngineError::InvalidIndexNameToBuild);
  EXPECT_EQ(CodeOf([&] { BuildIndexDef(def, "ix", "", fields, "", "", "", false, {}); }),
            EngineError::IndexHasNoFields);
  EXPECT_EQ(CodeOf([&] { BuildIndexDef(def, "ix", "a;price", fields, "", "", "", false, {}); }),
            EngineError::IndexFieldNotFound);
}

// The way back takes no field list, so names, order, sizes and options must all be held by the
// engine definitions. The sizes are written out for each column because BuildIndexDef turns a
// blank one into 20, and the lists are compared as whole strings, separator included.
TEST_F(IndexDefinitionTest, IndexDefinitionsGoToTheEngineAndBackUnchanged) {
  TLDBAdvIndexDefs adv;
  adv.Add("C_PK", "a;b", "b", "", "20;6", false, {ixPrimary});
  adv.Add("BY_CODE", "code", "", "code", "5", false, {ixUnique});
  TLDBIndexDefs engine;
  AdvIndexDefsToEngineIndexDefs(adv, fields, engine);
  TLDBAdvIndexDefs back;
  EngineIndexDefsToAdvIndexDefs(engine, back);
  ASSERT_EQ(back.Count(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].Name, adv[i].Name);
    EXPECT_EQ(back[i].Fields, adv[i].Fields);
    EXPECT_EQ(back[i].DescFields, adv[i].DescFields);
    EXPECT_EQ(back[i].CaseInsFields, adv[i].CaseInsFields);
    EXPECT_EQ(back[i].MaxIndexedSizes, adv[i].MaxIndexedSizes);
    EXPECT_EQ(back[i].Options, adv[i].Options);
  }
}

// A table with a required code, a quantity between 0 and 100, a picture and
// an autoincrement key.
class FieldDefinitionTest : public IndexDefinitionTest {
 protected:
  // Each reference from Add or AddIndexDef is filled in before the next call on the same list, so
  // none is used after its list has grown.
  FieldDefinitionTest() {
    TLDBAdvFieldDef& id = adv.Add();
    id.Name = "id";
    id.DataType = aftAutoinc;
    id.Required = true;
    TLDBAdvFieldDef& code = adv.Add();
    code.Name = "code";
    code.DataType = aftString;
    code.Size = 5;
    code.Required = true;
    TLDBAdvFieldDef& qty = adv.Add();
    qty.Name = "qty";
    qty.DataType = aftInteger;
    qty.MinValue.SetAsInteger(0);
    qty.MaxValue.SetAsInteger(100);
    qty.DefaultValue.SetAsInteger(1);
    TLDBAdvFieldDef& picture = adv.Add();
    picture.Name = "picture";
    picture.DataType = aftBlob;
    // A block size of 0 stands for no choice: the engine form carries the default 102400 instead.
    picture.BlobBlockSize = 0;
    picture.BlobCompressionAlgorithm = 1;
    picture.BlobCompressionMode = 6;
    // The indexes find their columns in the base fixture's dataset fields, not in adv. That is why
    // KEY can be built on a and b, which adv does not define.
    TLDBIndexDef& byCode = indexes.AddIndexDef();
    BuildIndexDef(byCode, "BY_CODE", "code", fields, "", "", "", false, {ixUnique});
    TLDBIndexDef& byName = indexes.AddIndexDef();
    BuildIndexDef(byName, "BY_B", "b", fields, "", "", "", false, {});
    TLDBIndexDef& key = indexes.AddIndexDef();
    BuildIndexDef(key, "KEY", "a;b", fields, "", "", "", false, {ixPrimary});
  }

  TLDBAdvFieldDefs adv;
  TLDBIndexDefs indexes;
};

// The five constraints come in a fixed order: not-null for id and code, one check holding both
// limits of qty, then one key for each unique or primary index.
TEST_F(FieldDefinitionTest, TheEngineFormCarriesEverySettingAndItsConstraints) {
  TLDBFieldDefs engine;
  TLDBConstraintDefs constraints;
  AdvFieldDefsToEngineDefs(adv, engine, indexes, false, constraints);

  ASSERT_EQ(engine.GetCount(), 4);
  EXPECT_EQ(engine.GetDef(1).Size, 5);
  EXPECT_EQ(engine.GetDef(2).DefaultValue.AsString(), "1");
  EXPECT_EQ(engine.GetDef(3).BLOBBlockSize, 102400);
  EXPECT_EQ(engine.GetDef(3).BLOBCompressionAlgorithm, 1);
  EXPECT_EQ(engine.GetDef(3).BLOBCompressionMode, 6);
  ASSERT_EQ(constraints.GetCount(), 5);
  EXPECT_EQ(constraints.GetDef(0).ConstraintKind(), ckNotNull);
  EXPECT_EQ(constraints.GetDef(0).TargetRef.Name, "id");
  EXPECT_EQ(constraints.GetDef(1).TargetRef.Name, "code");
  EXPECT_EQ(constraints.GetDef(2).ConstraintKind(), ckCheck);
  // The cast relies on the kind checked just before: a ckCheck constraint is a
  // TLDBConstraintDefCheck.
  EXPECT_EQ(static_cast<const TLDBConstraintDefCheck&>(constraints.GetDef(2)).MaxValue.AsString(), "100");
  // The unique and the primary index each bring their key; the plain index none.
  EXPECT_EQ(ConstraintNames(constraints)[3], "C_Unique$code");
  // A key is named after its kind and its columns, joined with $, and not after its index: KEY on
  // a and b becomes C_PK$a$b.
  EXPECT_EQ(ConstraintNames(constraints)[4], "C_PK$a$b");

  // With the flag true, the not-null and check constraints of the fields are left out and only the
  // two index keys remain. The same output objects are passed again, so the conversion has to
  // empty them first.
  AdvFieldDefsToEngineDefs(adv, engine, indexes, true, constraints);
  EXPECT_EQ(ConstraintNames(constraints), (std::vector<std::string>{"C_Unique$code", "C_PK$a$b"}));
}

TEST_F(FieldDefinitionTest, TheEngineFormComesBackWithItsRequiredFieldsAndLimits) {
  TLDBFieldDefs engine;
  TLDBConstraintDefs constraints;
  AdvFieldDefsToEngineDefs(adv, engine, indexes, false, constraints);
  // The way back matches constraints to fields by object number, so the test gives out distinct
  // numbers first: id gets 10, code 11, qty 12 and picture 13.
  for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
    engine.GetDef(i).ObjectID = 10 + i;  // as the table assigns them
    engine.GetDef(i).TableFieldNo = i;
  }
  for (std::int32_t i = 0; i < constraints.GetCount(); ++i) {
    TLDBConstraintDef& constraint = constraints.GetDef(i);
    // Constraints whose target name belongs to no field keep the reference they had.
    if (const TLDBFieldDef* field = engine.FindByName(constraint.TargetRef.Name))
      constraint.TargetRef.ObjectID = field->ObjectID;
  }

  TLDBAdvFieldDefs back;
  // The first argument is the fields of the cursor and the second those of the table. Here the
  // cursor shows the whole table, so both are the same list.
  EngineDefsToAdvFieldDefs(engine, engine, constraints, back);
  ASSERT_EQ(back.Count(), 4);
  EXPECT_EQ(back[1].ObjectID, 11);
  EXPECT_TRUE(back[0].Required);
  EXPECT_TRUE(back[1].Required);
  EXPECT_FALSE(back[2].Required);
  EXPECT_EQ(back[2].MinValue.AsString(), "0");
  EXPECT_EQ(back[2].MaxValue.AsString(), "100");
  EXPECT_EQ(back[3].BlobBlockSize, 102400);

  data::TFieldDefs shown;
  EngineDefsToFieldDefs(engine, constraints, shown);
  ASSERT_EQ(shown.Count(), 4);
  EXPECT_FALSE(shown[0].Required()) << "an autoincrement is never asked for";
  EXPECT_TRUE(shown[1].Required());
  EXPECT_EQ(shown[1].Size(), 5);
  EXPECT_EQ(shown[2].Size(), 0);

  // A cursor that does not hold the constrained field.
  TLDBFieldDefs cursorFields;
  // The cursor holds qty alone, with TableFieldNo 2 pointing at its place in the table. The
  // not-null constraints on id and code then have no field in the cursor, and the conversion
  // refuses.
  cursorFields.AddFieldDef().Assign(engine.GetDef(2));
  cursorFields.GetDef(0).TableFieldNo = 2;
  EXPECT_EQ(CodeOf([&] { EngineDefsToAdvFieldDefs(cursorFields, engine, constraints, back); }),
            EngineError::NotNullConstraintFieldMissing);
}

// Only these four properties are compared after the round trip. The autoincrement id comes back
// required here, whereas EngineDefsToFieldDefs reports it as not required.
TEST_F(FieldDefinitionTest, TheDatasetFormKeepsNameTypeSizeAndRequired) {
  data::TFieldDefs shown;
  AdvFieldDefsToFieldDefs(adv, shown);
  TLDBAdvFieldDefs back;
  FieldDefsToAdvFieldDefs(shown, back);
  ASSERT_EQ(back.Count(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].Name, adv[i].Name);
    EXPECT_EQ(back[i].DataType, adv[i].DataType);
    EXPECT_EQ(back[i].Size, adv[i].Size);
    EXPECT_EQ(back[i].Required, adv[i].Required);
  }
  TLDBFieldDefs engine;
  // Goes from the dataset form to the engine form directly, without advanced definitions in
  // between; index 1 is code.
  FieldDefsToEngineFieldDefs(shown, engine);
  EXPECT_EQ(engine.GetDef(1).AdvancedType, aftString);
  EXPECT_EQ(engine.GetDef(1).Size, 5);
}

}  // namespace
}  // namespace ldb
