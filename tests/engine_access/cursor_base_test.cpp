/*
 * Tests the state a cursor keeps around its table: buffer offsets, projection, field access, index
 * choice, saved position and restrictions. Tables share the three fields from SampleFields, so
 * offsets and field numbers can be compared with fixed values. Field access takes a field number,
 * a buffer (null for the cursor's own) and a flag that picks the table's fields or the cursor's.
 * Failing calls go through CodeOf, which gives the engine's error code to compare.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/storage/values/ldb_variant.h"
#include "engine_error.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

// INTEGER, BLOB and STRING(10): a memory record of 26 bytes.
std::unique_ptr<TLDBFieldDefs> SampleFields() {
  // The 26 bytes are 1 for the null bits, 4 for n, 10 for pic and 11 for name, which is ten
  // characters and a terminator.
  return MakeFields({{"n", aftInteger}, {"pic", aftBlob}, {"name", aftString, 10}});
}

TEST(CursorLayout, MembersFollowTheRecordSize) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields());
  // The bookmark begins where the 26-byte record ends and takes the 7 bytes up to 33. A key buffer
  // also starts with the record, but adds only 6 bytes, giving 32.
  EXPECT_EQ(cursor->RecordBufferSize, 33);
  EXPECT_EQ(cursor->RecordSize, 33);
  EXPECT_EQ(cursor->KeyBufferSize, 32);
  EXPECT_EQ(cursor->KeyInfoOffset, 26);
  EXPECT_EQ(cursor->BookmarkOffset, 26);
  EXPECT_EQ(cursor->CalcFieldsOffset, 33);
  // Data starts after the null bits; three fields need a single byte.
  EXPECT_EQ(cursor->DataOffset, 1);
}

TEST(CursorProjection, AliasesAreMadeUnique) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields());
  // The repeated alias gets a suffix, and the empty one falls back to the field's own name.
  cursor->SetProjection({"name", "name", "n"}, {"X", "X", ""});
  ASSERT_EQ(cursor->FieldDefs.GetCount(), 3);
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(0).Name, "X");
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(1).Name, "X_1");
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(2).Name, "n");
  // Both aliased columns still map to table field 2, so renaming a column does not change where
  // its data comes from.
  EXPECT_EQ(cursor->FieldDefs.GetFieldDef(1).TableFieldNo, 2);
  EXPECT_EQ(CodeOf([&] { cursor->SetProjection({"n"}, {}); }), EngineError::ProjectionAliasCountDiffers);
  EXPECT_EQ(CodeOf([&] { cursor->SetProjection({}, {}); }), EngineError::ProjectionWithoutFields);
  EXPECT_EQ(CodeOf([&] { cursor->SetProjection({"nope"}, {""}); }), EngineError::ProjectionFieldNotFound);
}

TEST(CursorFieldValues, NullBitsAndBoundedCopies) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields());
  cursor->Append();
  std::uint8_t* record = cursor->Buffer();
  const TLDBFieldDef& name = cursor->TableFieldDefs.GetFieldDef(2);

  // A text longer than the column is cut to its width and keeps its terminator.
  TLDBVariant longText;
  // Sixteen characters for a column of ten: A to J stay, and the eleventh byte holds the
  // terminator.
  longText.SetAsString("ABCDEFGHIJKLMNOP");
  cursor->SetFieldValue(longText, 2, nullptr, true);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + name.MemoryOffset)), "ABCDEFGHIJ");
  EXPECT_EQ(record[name.MemoryOffset + 10], 0);

  // A shorter one leaves nothing of the longer one behind.
  TLDBVariant shortText;
  shortText.SetAsString("xy");
  cursor->SetFieldValue(shortText, 2, nullptr, true);
  // After "xy" the remaining 9 of the 11 bytes must be zero. Records are compared byte by byte, so
  // leftovers of the longer text would make equal values look different.
  EXPECT_EQ(std::count(record + name.MemoryOffset + 2, record + name.MemoryOffset + 11, 0), 9);
  TLDBVariant read;
  cursor->GetFieldValue(read, 2, true);
  EXPECT_EQ(read.AsString(), "xy");
  EXPECT_TRUE(read.IsReference());

  // A null value sets the bit and keeps the bytes; reading it gives null.
  cursor->SetFieldValue(TLDBVariant(), 2, nullptr, true);
  EXPECT_TRUE(IsFieldNull(2, record));
  EXPECT_EQ(record[name.MemoryOffset], 'x');
  cursor->GetFieldValue(read, 2, true);
  EXPECT_TRUE(read.IsNull());

  // Values are converted to the field's type.
  TLDBVariant number;
  number.SetAsString("1234");
  // The text "1234" is stored as an integer. Without a projection, field 0 is n in the cursor's
  // fields as well as in the table's.
  cursor->SetFieldValue(number, 0, nullptr, false);
  cursor->GetFieldValue(read, 0, false);
  EXPECT_EQ(read.AsInteger(), 1234);

  std::int32_t native = 0;
  EXPECT_TRUE(cursor->GetFieldData(0, &native, record));
  EXPECT_EQ(native, 1234);
  native = 77;
  // Writes into the buffer that Buffer() returned, so the cursor sees the new value at once.
  cursor->SetFieldData(0, &native, record);
  EXPECT_EQ(cursor->Integer("n"), 77);
}

// With fields 0 to 2, number 3 is the first one out of range. Reading and writing, and table and
// cursor fields, each have a separate error code, so a mixed-up check would show.
TEST(CursorFieldValues, FieldNumbersOutOfRange) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields());
  cursor->Append();
  TLDBVariant value;
  std::int32_t native = 0;
  struct Case {
    const char* what;
    std::function<void()> action;
    EngineError code;
  };
  const Case cases[] = {
      {"get data", [&] { cursor->GetFieldData(3, &native, cursor->Buffer()); },
       EngineError::CursorFieldNumberInvalidToRead},
      {"set data", [&] { cursor->SetFieldData(3, &native, cursor->Buffer()); },
       EngineError::CursorFieldNumberInvalidToWrite},
      {"get value, table fields", [&] { cursor->GetFieldValue(value, 3, true); },
       EngineError::ReadTableFieldNumberInvalid},
      {"get value, cursor fields", [&] { cursor->GetFieldValue(value, 3, false); },
       EngineError::ReadCursorFieldNumberInvalid},
      {"set value, table fields", [&] { cursor->SetFieldValue(value, 3, nullptr, true); },
       EngineError::WriteTableFieldNumberInvalid},
      {"set value, cursor fields", [&] { cursor->SetFieldValue(value, 3, nullptr, false); },
       EngineError::WriteCursorFieldNumberInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.action), c.code) << c.what;
}

TEST(CursorState, IndexNamePositionsAndRenames) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields(), *MakeIndexes({MakeIndex("byN", {"n"})}));
  // An unknown index name is kept but raises nothing; CurrentIndexID of -1 tells that no index
  // matches.
  cursor->SetIndexName("unknown");
  EXPECT_EQ(cursor->IndexName, "unknown");
  EXPECT_EQ(cursor->CurrentIndexID, -1);
  // Index names match without regard to case.
  cursor->SetIndexName("BYN");
  EXPECT_NE(cursor->CurrentIndexID, -1);

  // Gives the position values that SetToBegin and the assignment after it overwrite, so only a
  // real restore can bring them back.
  cursor->Bof = false;
  cursor->Eof = true;
  cursor->RecordID = {12, 3};
  const TLDBCursorPosition saved = cursor->SavePosition();
  cursor->SetToBegin();
  cursor->RecordID = {1, 1};
  cursor->RestorePosition(saved);
  EXPECT_FALSE(cursor->Bof);
  EXPECT_TRUE(cursor->Eof);
  EXPECT_EQ(cursor->RecordID, (RecordID{12, 3}));

  EXPECT_EQ(CodeOf([&] { cursor->RenameField("missing", "x"); }), EngineError::CursorFieldToRenameNotFound);
  // The clash is with the existing field "name", as field names are compared without regard to
  // case.
  EXPECT_EQ(CodeOf([&] { cursor->RenameField("n", "NAME"); }), EngineError::CursorFieldNameTaken);
  cursor->RenameField("n", "number");
  EXPECT_EQ(cursor->TableFieldDefs.GetFieldDef(0).Name, "number");
}

TEST(CursorState, RangeFilterAndKeyStepRestrictTheCursorAndResetItsBitmap) {
  TestDatabase db;
  auto cursor = db.Create("t", *SampleFields());
  EXPECT_FALSE(cursor->IsRestricted());
  // Marked valid by hand, so that the reset made by SetRange becomes visible. A bitmap built under
  // the old conditions would give wrong records under new ones.
  cursor->FilterBitmap->Valid = true;
  std::vector<std::uint8_t> key(cursor->KeyBufferSize, 0);
  // Only a lower bound: one key field counts for it, and none for the missing upper key.
  cursor->SetRange(key.data(), nullptr, 1, 0, false, false);
  EXPECT_TRUE(cursor->HasRange());
  EXPECT_FALSE(cursor->FilterBitmap->Valid);
  cursor->CancelRange();
  EXPECT_FALSE(cursor->IsRestricted());

  TestPredicate predicate([](const std::uint8_t*) { return true; });
  cursor->FilterBitmap->Valid = true;
  // Setting the expression also binds the predicate to the cursor, besides resetting the bitmap.
  cursor->SetFilterExpression(&predicate, false, false);
  EXPECT_TRUE(predicate.Bound());
  EXPECT_TRUE(cursor->HasFilter());
  EXPECT_FALSE(cursor->FilterBitmap->Valid);
  cursor->SetFilterExpression(nullptr, false, false);
  cursor->KeyStepFieldCount = 1;
  EXPECT_TRUE(cursor->HasKeyStep());
  EXPECT_TRUE(cursor->IsRestricted());
}

}  // namespace
}  // namespace ldb
