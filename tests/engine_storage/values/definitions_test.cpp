/*
 * Checks field, index and constraint definitions: the record layout they produce, the exact bytes
 * they write to a stream and what survives a reload. Layout tests build the expected bytes by hand
 * and compare them with what Saved captures, so they pin the stored format. Round trip tests save,
 * rewind the stream to position 0 and load into a fresh object. The remaining tests cover copying,
 * index search and the engine errors raised for bad input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_support::CodeOf;

// Runs the save callback against a temporary memory stream and returns a copy of its bytes, since
// the stream is gone once this returns.
Bytes Saved(const std::function<void(TLDBStream&)>& save) {
  TLDBMemoryStream stream;
  save(stream);
  return Bytes(stream.Memory(), stream.Memory() + stream.GetSize());
}

void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
  out.insert(out.end(), bytes);
}

// Appends sizeof(T) bytes, lowest byte first, so T sets the stored width and callers name it
// explicitly. As a 32-bit value, 20 becomes 14 00 00 00 in hex.
template <class T>
void AppendLE(Bytes& out, T value) {
  for (std::size_t i = 0; i < sizeof value; ++i)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

// Returns a reference to the definition held by the list, so a caller can go on setting it, for
// example its default value.
TLDBFieldDef& AddField(TLDBFieldDefs& fields, const char* name, std::uint8_t type,
                       std::int32_t size = 0) {
  TLDBFieldDef& field = fields.AddFieldDef();
  field.Name = name;
  field.SetDataType(type, size);
  return field;
}

// Offsets start after a null bitmap of one bit per field, here one byte. In memory the integer
// takes 4 bytes and the BLOB 10, so the string starts at 1 + 4 + 10 = 15 and its 11 bytes end the
// record at 26. On disk the BLOB takes only 6, which gives 1 + 4 + 6 = 11 and a size of 22.
TEST(RecordLayout, IntegerBlobAndString) {
  TLDBFieldDefs fields;
  AddField(fields, "Id", aftInteger);
  AddField(fields, "Picture", aftBlob);
  AddField(fields, "Name", aftString, 10);
  fields.CalculateOffsets();
  EXPECT_EQ(fields.GetRecordSize(), 26);
  EXPECT_EQ(fields.GetStoredRecordSize(), 22);
  EXPECT_EQ(fields.GetFieldDef(2).MemoryOffset, 15);
  EXPECT_EQ(fields.GetFieldDef(2).StoredOffset, 11);
  EXPECT_EQ(fields.GetFieldDef(1).StoredDataSize, 6);
  EXPECT_EQ(fields.GetFieldDef(1).MemoryDataSize, 10);
}

// Eight fields fill one bitmap byte, so the ninth needs a second and pushes the first field to
// offset 2 in both layouts.
TEST(RecordLayout, NineFieldsHaveATwoByteBitmap) {
  TLDBFieldDefs fields;
  for (int i = 0; i < 9; ++i) AddField(fields, "F", aftSmallInt);
  fields.CalculateOffsets();
  EXPECT_EQ(fields.GetFieldDef(0).MemoryOffset, 2);
  EXPECT_EQ(fields.GetFieldDef(0).StoredOffset, 2);
}

TEST(FieldDefinition, UnsupportedTypeRaises30007) {
  TLDBFieldDef field;
  EXPECT_EQ(CodeOf([&] { field.SetDataType(99, 0); }), EngineError::UnsupportedDataType);
}

TEST(FieldDefinition, StreamLayoutOfAPlainField) {
  TLDBFieldDef field;
  field.Name = "Qty";
  field.ObjectID = 7;
  field.SetDataType(aftInteger, 0);
  Bytes expected;
  Append(expected, {3, 'Q', 't', 'y'});
  AppendLE<std::int32_t>(expected, 7);
  Append(expected, {bdtInteger, aftInteger});
  AppendLE<std::int32_t>(expected, 0);
  // The four 64-bit autoincrement values of an untouched field follow: the increment is 1 and the
  // maximum is the largest 64-bit integer.
  AppendLE<std::int64_t>(expected, 1);
  AppendLE<std::int64_t>(expected, 0);
  AppendLE<std::int64_t>(expected, 0);
  AppendLE<std::int64_t>(expected, INT64_MAX);
  Append(expected, {0, bdtNone, 255});  // cycled; then a null, untyped default
  EXPECT_EQ(Saved([&](TLDBStream& s) { field.SaveToStream(s); }), expected);
}

TEST(FieldDefinition, BlobSettingsOnlyForBlobTypes) {
  TLDBFieldDef memo;
  memo.Name = "Note";
  memo.SetDataType(aftMemo, 0);
  memo.BLOBCompressionAlgorithm = 1;
  memo.BLOBCompressionMode = 6;
  memo.DefaultValue.SetAsString("x");
  const Bytes saved = Saved([&](TLDBStream& s) { memo.SaveToStream(s); });
  // name 5, id 4, types 2, size 4, BLOB settings 6, autoinc 33, default 1+1+4+2
  EXPECT_EQ(saved.size(), 5u + 4 + 2 + 4 + 6 + 33 + 8);
  // The BLOB settings start at offset 5 + 4 + 2 + 4 = 15, with the compression algorithm first and
  // the mode after it.
  EXPECT_EQ(saved[15], 1);
  EXPECT_EQ(saved[16], 6);

  TLDBFieldDef plain;
  plain.SetDataType(aftString, 5);
  TLDBMemoryStream stream;
  plain.SaveToStream(stream);
  stream.SetPosition(0);
  TLDBFieldDef loaded;
  // A value set before loading shows whether the load touches it; it has to survive because the
  // stream holds a string field.
  loaded.BLOBBlockSize = 5;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.BLOBBlockSize, 5);  // a non-BLOB field carries no BLOB settings
  // The in-memory size is not among the stored values and is worked out again on load: 5
  // characters plus one byte.
  EXPECT_EQ(loaded.MemoryDataSize, 6);
}

TEST(FieldDefinition, EveryTypeRoundTripsThroughTheStream) {
  for (std::uint8_t type = aftChar; type <= aftGuid; ++type) {
    TLDBFieldDef field;
    field.Name = "F" + std::to_string(type);
    field.ObjectID = type;
    // Only string and byte types get a length here; the others are declared with size 0.
    field.SetDataType(type, IsStringOrBytesAdvancedType(type) ? 12 : 0);
    field.AutoincIncrement = -3;
    field.AutoincMaxValue = 1000;
    field.AutoincCycled = 1;
    field.BLOBBlockSize = 4096;
    field.DefaultValue.SetAsInteger(1);
    TLDBMemoryStream stream;
    field.SaveToStream(stream);
    stream.SetPosition(0);
    TLDBFieldDef loaded;
    loaded.LoadFromStream(stream);
    // Ending exactly at the end of the stream proves that the load read as many bytes as the save
    // wrote, for each type.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(loaded.Name, field.Name);
    EXPECT_EQ(loaded.ObjectID, field.ObjectID);
    EXPECT_EQ(loaded.BaseType, field.BaseType);
    EXPECT_EQ(loaded.AdvancedType, field.AdvancedType);
    EXPECT_EQ(loaded.Size, field.Size);
    EXPECT_EQ(loaded.MemoryDataSize, field.MemoryDataSize);
    EXPECT_EQ(loaded.StoredDataSize, field.StoredDataSize);
    EXPECT_EQ(loaded.AutoincIncrement, -3);
    EXPECT_EQ(loaded.AutoincMaxValue, 1000);
    EXPECT_EQ(loaded.AutoincCycled, 1);
    // A non-BLOB field loses its 4096, since the setting is not written and the fresh object keeps
    // its default.
    EXPECT_EQ(loaded.BLOBBlockSize, IsBlobBaseType(field.BaseType) ? 4096 : kDefaultBLOBBlockSize);
    EXPECT_EQ(loaded.DefaultValue.AsInteger(), 1);
  }
}

TEST(FieldDefinitions, CopyRefusesDuplicateNames) {
  TLDBFieldDefs source;
  AddField(source, "Id", aftInteger);
  // Adding a second name that differs only in case is accepted here; the clash is raised when the
  // list is copied.
  AddField(source, "ID", aftInteger);
  TLDBFieldDefs copy;
  EXPECT_EQ(CodeOf([&] { copy.Assign(source); }), EngineError::DuplicateFieldName);

  TLDBFieldDefs distinct;
  AddField(distinct, "Id", aftInteger).DefaultValue.SetAsInteger(4);
  copy.Assign(distinct);
  // Changing the source after the copy must leave the copy at 4, so the default value is not
  // shared between the two lists.
  distinct.GetFieldDef(0).DefaultValue.SetAsInteger(5);
  EXPECT_EQ(copy.GetFieldDef(0).DefaultValue.AsInteger(), 4);
  EXPECT_EQ(copy.IndexOf("iD"), 0);
  // No ObjectID was assigned, so the field is found under -1, and the pointer must lead to the
  // element inside the copy.
  EXPECT_EQ(copy.FindByID(-1), &copy.GetFieldDef(0));
}

TEST(IndexDefinition, StreamLayout) {
  TLDBIndexDef index;
  index.Name = "PK";
  index.ObjectID = 3;
  index.Unique = 1;
  index.Primary = 1;
  index.RootPageNo = 12;
  index.SetColumns({"Code"}, {"DESC"}, {"NO_CASE"});
  Bytes expected;
  Append(expected, {2, 'P', 'K'});
  AppendLE<std::int32_t>(expected, 3);
  Append(expected, {0, 1, 1});
  AppendLE<std::int32_t>(expected, 1);
  AppendLE<std::int32_t>(expected, 12);
  // The column is written as its length-prefixed name, then one byte each for DESC and NO_CASE,
  // both 1 here.
  Append(expected, {4, 'C', 'o', 'd', 'e', 1, 1});
  AppendLE<std::int32_t>(expected, 20);
  EXPECT_EQ(Saved([&](TLDBStream& s) { index.SaveToStream(s); }), expected);

  TLDBMemoryStream stream;
  // The temporary flag does not survive saving: an index saved with 1 loads with 0.
  index.Temporary = 1;
  index.SaveToStream(stream);
  stream.SetPosition(0);
  TLDBIndexDef loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.Temporary, 0);
  ASSERT_EQ(loaded.GetColumnCount(), 1);
  EXPECT_EQ(loaded.GetColumn(0).FieldName, "Code");
  EXPECT_EQ(loaded.RootPageNo, 12);
}

TEST(IndexDefinitions, TemporaryIndexesAreNotSaved) {
  TLDBIndexDefs indexes;
  for (int i = 0; i < 3; ++i) {
    TLDBIndexDef& index = indexes.AddIndexDef();
    index.Name = "I" + std::to_string(i);
    // Only the middle index is temporary, so leaving it out must close the gap and bring I2 to
    // position 1.
    index.Temporary = i == 1;
  }
  TLDBMemoryStream stream;
  indexes.SaveToStream(stream);
  // The stored count is 2 and not 3: it counts the indexes written, otherwise loading would expect
  // a definition that is not there.
  EXPECT_EQ(stream.Memory()[0], 2);
  stream.SetPosition(0);
  TLDBIndexDefs loaded;
  loaded.LoadFromStream(stream);
  ASSERT_EQ(loaded.GetCount(), 2);
  EXPECT_EQ(loaded.GetIndexDef(1).Name, "I2");
}

TEST(IndexDefinitions, SetColumnsChecksListLengths) {
  TLDBIndexDef index;
  // Each column needs its own order and case flag. An empty string still counts as an entry, so
  // two columns with one order fail on the orders, while the second call has matching orders and
  // fails on the flags.
  EXPECT_EQ(CodeOf([&] { index.SetColumns({"A", "B"}, {"ASC"}, {"", ""}); }), EngineError::IndexOrdersCountDiffers);
  EXPECT_EQ(CodeOf([&] { index.SetColumns({"A"}, {"ASC"}, {}); }), EngineError::IndexCaseFlagsCountDiffers);
}

TEST(IndexDefinitions, FindIndexForColumns) {
  TLDBFieldDefs fields;
  AddField(fields, "A", aftString, 10);
  AddField(fields, "B", aftInteger);
  TLDBIndexDefs indexes;
  TLDBIndexDef& ab = indexes.AddIndexDef();
  ab.ObjectID = 11;
  ab.SetColumns({"A", "B"}, {"ASC", "ASC"}, {"CASE", "CASE"});
  TLDBIndexDef& temporary = indexes.AddIndexDef();
  temporary.ObjectID = 12;
  temporary.Temporary = 1;
  temporary.OwnerSessionID = 5;
  temporary.SetColumns({"B"}, {"DESC"}, {"NO_CASE"});

  struct Case {
    std::vector<std::string> names, orders, cases;
    std::int32_t session;
    std::int32_t expected;
  };
  // The searched columns must be the leading columns of an index, with names compared without
  // regard to case. An empty order or case flag accepts whatever the index has, while a given one
  // must agree with it. So A alone finds index 11, but B alone does not, being its second column.
  // No match gives -1, as does a search for more columns than an index has.
  const Case cases[] = {
      {{"a"}, {""}, {""}, 0, 11},
      {{"B"}, {""}, {""}, 0, -1},          // another session's temporary index
      {{"B"}, {""}, {""}, 5, 12},
      {{"A"}, {"DESC"}, {""}, 0, -1},
      {{"A"}, {"ASC"}, {"NO_CASE"}, 0, -1},
      {{"A", "B"}, {"ASC", "ASC"}, {"CASE", "CASE"}, 0, 11},
      {{"A", "B", "A"}, {"", "", ""}, {"", "", ""}, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(indexes.FindIndexForColumns(c.names, c.orders, fields, c.session, c.cases),
              c.expected);
  // Mismatched list lengths raise errors of their own, distinct from those of SetColumns.
  EXPECT_EQ(CodeOf([&] { indexes.FindIndexForColumns({"A"}, {}, fields, 0, {""}); }),
            EngineError::SearchedIndexOrdersCountDiffers);
  EXPECT_EQ(CodeOf([&] { indexes.FindIndexForColumns({"A"}, {""}, fields, 0, {}); }),
            EngineError::SearchedIndexCaseFlagsCountDiffers);
}

TEST(ConstraintDefinitions, StreamLayoutsOfEachKind) {
  TLDBConstraintDefs constraints;
  TLDBConstraintDefNotNull& notNull = constraints.AddNotNull();
  notNull.Name = "N";
  notNull.TableRef = {"T", 1};
  notNull.TargetRef = {"F", 2};
  TLDBConstraintDefPrimary& primary = constraints.AddPrimary();
  primary.Name = "P";
  primary.ObjectID = 9;
  primary.TargetRef = {"IX", 4};
  primary.Columns = {{"F", 2}};

  Bytes expected;
  // The list starts with a 32-bit count, and each constraint then starts with a kind byte that
  // tells the loader which type to create.
  AppendLE<std::int32_t>(expected, 2);
  Append(expected, {ckNotNull, 1, 'N'});
  // The constraint's own ID comes first, then the IDs of its reserved, table and target
  // references; their names follow in the same order.
  AppendLE<std::int32_t>(expected, 0);
  AppendLE<std::int32_t>(expected, 0);
  AppendLE<std::int32_t>(expected, 1);
  AppendLE<std::int32_t>(expected, 2);
  // Each name has a size byte that counts the length byte as well as the characters. The empty
  // reserved name is therefore 1, 0 and the table name T is 2, 1, T.
  Append(expected, {1, 0, 2, 1, 'T', 2, 1, 'F'});
  Append(expected, {ckPrimary, 1, 'P'});
  AppendLE<std::int32_t>(expected, 9);
  AppendLE<std::int32_t>(expected, 0);
  AppendLE<std::int32_t>(expected, 0);
  AppendLE<std::int32_t>(expected, 4);
  // A primary key uses the same order but writes each name size in 32 bits, so IX is stored as
  // size 3 and then 2, I, X.
  AppendLE<std::int32_t>(expected, 1);
  Append(expected, {0});
  AppendLE<std::int32_t>(expected, 1);
  Append(expected, {0});
  AppendLE<std::int32_t>(expected, 3);
  Append(expected, {2, 'I', 'X'});
  AppendLE<std::int32_t>(expected, 1);  // one column
  // A column is stored as its ID, then its name in the same sized form.
  AppendLE<std::int32_t>(expected, 2);
  AppendLE<std::int32_t>(expected, 2);
  Append(expected, {1, 'F'});
  EXPECT_EQ(Saved([&](TLDBStream& s) { constraints.SaveToStream(s); }), expected);
}

TEST(ConstraintDefinitions, RoundTripAndCopy) {
  TLDBConstraintDefs constraints;
  TLDBConstraintDefCheck& check = constraints.AddCheck();
  check.Name = "C";
  check.TargetRef = {"Qty", 5};
  check.MinValue.SetAsInteger(0);
  TLDBConstraintDefUnique& unique = constraints.AddUnique();
  unique.Name = "U";
  unique.Columns = {{"A", 1}, {"B", 2}};

  TLDBMemoryStream stream;
  constraints.SaveToStream(stream);
  stream.SetPosition(0);
  TLDBConstraintDefs loaded;
  loaded.LoadFromStream(stream);
  ASSERT_EQ(loaded.GetCount(), 2);
  // The cast to a reference throws if the loader created another kind, so it also checks the type
  // of the loaded object.
  const auto& loadedCheck = dynamic_cast<const TLDBConstraintDefCheck&>(loaded.GetConstraintDef(0));
  EXPECT_EQ(loadedCheck.TargetRef, (TLDBObjectRef{"Qty", 5}));
  EXPECT_EQ(loadedCheck.MinValue.AsInteger(), 0);
  // An unset limit has to come back as null and stay distinct from the minimum, which is a real 0.
  EXPECT_TRUE(loadedCheck.MaxValue.IsNull());
  const auto& loadedUnique =
      dynamic_cast<const TLDBConstraintDefUnique&>(loaded.GetConstraintDef(1));
  EXPECT_EQ(loadedUnique.ConstraintKind(), ckUnique);
  EXPECT_EQ(loadedUnique.Columns, unique.Columns);

  TLDBConstraintDefs copy;
  copy.Assign(loaded);
  // The copy has to keep the concrete kind of each constraint, although the list hands them out
  // through their base type.
  EXPECT_EQ(copy.GetConstraintDef(1).ConstraintKind(), ckUnique);
}

// A name behind a one-byte size keeps 254 characters, so the size still counts the bytes
// that follow and the rest of the definition reads back; behind a 32-bit size it keeps 255.
TEST(ConstraintDefinitions, LongestNamesKeepTheStreamReadable) {
  // With its length byte a name of 255 characters needs 256 bytes, one more than a size byte can
  // count, which is why the kept length is 254 there.
  const std::string longest(255, 'n');
  struct Case {
    const char* name;
    std::function<TLDBConstraintDef&(TLDBConstraintDefs&)> add;
    std::size_t keptLength;
  };
  const Case cases[] = {
      {"NotNull", [](auto& list) -> TLDBConstraintDef& { return list.AddNotNull(); }, 254},
      {"Check", [](auto& list) -> TLDBConstraintDef& { return list.AddCheck(); }, 254},
      {"Unique", [](auto& list) -> TLDBConstraintDef& { return list.AddUnique(); }, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLDBConstraintDefs constraints;
    TLDBConstraintDef& def = c.add(constraints);
    def.TableRef = {longest, 1};
    def.TargetRef = {longest, 2};
    // A second constraint follows directly, so one byte too many or too few in the first would
    // garble its kind or name.
    constraints.AddNotNull().Name = "Next";
    TLDBMemoryStream stream;
    constraints.SaveToStream(stream);
    stream.SetPosition(0);
    TLDBConstraintDefs loaded;
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetConstraintDef(0).TableRef.Name, longest.substr(0, c.keptLength));
    EXPECT_EQ(loaded.GetConstraintDef(0).TargetRef, (TLDBObjectRef{longest.substr(0, c.keptLength), 2}));
    EXPECT_EQ(loaded.GetConstraintDef(1).Name, "Next");
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
  }
}

// A size of 0 with no bytes after it reads as the empty name.
TEST(ConstraintDefinitions, SizeZeroReadsAsAnEmptyName) {
  Bytes stored;
  Append(stored, {1, 'N'});
  AppendLE<std::int32_t>(stored, 0);
  AppendLE<std::int32_t>(stored, 0);
  AppendLE<std::int32_t>(stored, 1);
  AppendLE<std::int32_t>(stored, 2);
  // The leading 0 is the size of the reserved name, with no length byte after it, so the next byte
  // must be read as the size of the table name.
  Append(stored, {0, 2, 1, 'T', 2, 1, 'F'});
  TLDBMemoryStream stream;
  stream.Write(stored.data(), static_cast<std::int32_t>(stored.size()));
  stream.SetPosition(0);
  TLDBConstraintDefNotNull notNull;
  notNull.LoadFromStream(stream);
  EXPECT_EQ(notNull.ReservedRef, (TLDBObjectRef{"", 0}));
  EXPECT_EQ(notNull.TableRef, (TLDBObjectRef{"T", 1}));
  EXPECT_EQ(notNull.TargetRef, (TLDBObjectRef{"F", 2}));
}

TEST(ConstraintDefinitions, UnknownKindRaises30316) {
  TLDBMemoryStream stream;
  const std::int32_t count = 1;
  stream.Write(&count, 4);
  // Kind 1 belongs to no constraint type. The stream ends after it, so the error has to come from
  // the kind byte alone.
  const std::uint8_t kind = 1;
  stream.Write(&kind, 1);
  stream.SetPosition(0);
  TLDBConstraintDefs constraints;
  EXPECT_EQ(CodeOf([&] { constraints.LoadFromStream(stream); }),
            EngineError::CannotWriteUniqueRefNameOrUnknownConstraintKind);
}

}  // namespace
}  // namespace ldb
