/*
 * Tests the field manager, which hands out autoincrement values, converts records between their
 * memory and stored layouts and fills in defaults, along with the functions that move single
 * fields to and from native values. Most tests use a manager without a table: they fill FieldDefs,
 * then call CalculateOffsets before touching records or InitAutoincValues before using counters.
 * Buffers are often prefilled with 0xEE, so that bytes left unwritten, or written past the end,
 * stand out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "dbengine/storage/tables/base_field_manager.h"
#include "dbengine/storage/tables/engine_field_data.h"
#include "engine_error.h"
#include "fixture/test_database.h"

namespace ldb {
namespace {

using namespace access_test;

// One sequence setup with the values it must yield. A nonzero failingCode is what every further
// draw must raise; zero means no further draw is made.
struct SequenceCase {
  const char* name;
  std::int64_t initial, increment, minimum, maximum;
  bool cycled;
  int draws;
  std::vector<std::int64_t> values;  // the values drawn, in order
  EngineError failingCode;
};

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, DrawValuesInOrder) {
  const SequenceCase& c = GetParam();
  TLDBBaseFieldManager fields;
  TLDBFieldDef& field = fields.FieldDefs.AddFieldDef();
  field.Name = "id";
  field.SetDataType(aftAutoincInteger, 0);
  field.AutoincInitialValue = c.initial;
  field.AutoincIncrement = c.increment;
  field.AutoincMinValue = c.minimum;
  field.AutoincMaxValue = c.maximum;
  field.AutoincCycled = c.cycled;
  fields.CalculateOffsets();
  // Starts the counters from the initial values set above, so it has to come after them.
  fields.InitAutoincValues();
  std::vector<std::int64_t> drawn;
  for (std::size_t i = 0; i < c.values.size(); ++i) drawn.push_back(fields.GetNextAutoincValue(0));
  EXPECT_EQ(drawn, c.values);
  if (c.failingCode != 0) {
    EXPECT_EQ(CodeOf([&] { fields.GetNextAutoincValue(0); }), c.failingCode);
    EXPECT_EQ(CodeOf([&] { fields.GetNextAutoincValue(0); }), c.failingCode);  // stays past max
  }
}

// The initial value itself is never drawn, as the increment is added first. An increment of 0
// counts as 1 and a maximum of 0 sets no limit, so the first case gives 1, 2. From 10 in steps of
// 5 come 15 and 20; the next would be 25, above 20, which either fails or, when cycled, restarts
// at the minimum: 1, then 6.
INSTANTIATE_TEST_SUITE_P(
    FieldManager, Sequences,
    testing::Values(
        SequenceCase{"IncrementZeroCountsByOne", 0, 0, 0, 0, false, 2, {1, 2}, test_support::kNoEngineError},
        SequenceCase{"MaximumWithoutCycle", 10, 5, 0, 20, false, 2, {15, 20}, EngineError::AutoincMaxValueExceeded},
        SequenceCase{"MaximumCycled", 10, 5, 1, 20, true, 4, {15, 20, 1, 6}, test_support::kNoEngineError}),
    [](const auto& info) { return info.param.name; });

TEST(FieldManager, ExplicitValuesRaiseTheCounterAndSessionsKeepTheirOwnLastValue) {
  TestDatabase db;
  auto cursor = db.Create("t", *MakeFields({{"id", aftAutoincInteger}, {"name", aftString, 10}}));
  TLDBBaseFieldManager& fields = *cursor->Table().FieldManager;
  // A session that has not yet drawn from the sequence has no current value, and asking for it
  // raises instead of giving zero.
  EXPECT_EQ(CodeOf([&] { fields.GetCurrentValue(db.session, 0); }), EngineError::NoSequenceLastValue);

  for (int i = 0; i < 7; ++i) {
    cursor->Append();
    cursor->PostRecord(true);
  }
  EXPECT_EQ(cursor->Integer("id"), 7);
  EXPECT_EQ(fields.GetCurrentValue(db.session, 0), 7);

  struct Case {
    std::int32_t explicitValue;
    std::int32_t nextGenerated;
  };
  // An explicit id moves the counter only upwards. It stands at 7: 3 leaves it there, so 8
  // follows; 100 raises it, so 101 follows; -5 is ignored, so 102 follows.
  for (const Case c : {Case{3, 8}, Case{100, 101}, Case{-5, 102}}) {
    cursor->Append();
    cursor->SetInteger("id", c.explicitValue);
    cursor->PostRecord(true);
    cursor->Append();
    cursor->PostRecord(true);
    EXPECT_EQ(cursor->Integer("id"), c.nextGenerated) << "after " << c.explicitValue;
  }

  // The counter belongs to the table, but the last value belongs to the session, so a second
  // session on the same database has none.
  TestSession other(*db.database);
  EXPECT_EQ(CodeOf([&] { fields.GetCurrentValue(other, 0); }), EngineError::NoSequenceLastValue);
}

TEST(FieldManager, CountersInTheTableHeaderForm) {
  TLDBBaseFieldManager fields;
  fields.FieldDefs.Assign(*MakeFields({{"name", aftString, 4}, {"id", aftAutoincLargeInt}}));
  // Eight different bytes, so that the byte order shows in the header.
  fields.FieldDefs.GetFieldDef(1).AutoincInitialValue = 0x0102030405060708;
  fields.InitAutoincValues();
  // A 4-byte count and 8 bytes per field: 4 + 2 * 8 = 20. The string field has a slot too, which
  // stays zero.
  EXPECT_EQ(fields.AutoincValuesSize(), 20);
  std::vector<std::uint8_t> header(24, 0xEE);
  // Saving and loading both advance the offset by the size they used, from 2 to 22, so header
  // parts can follow one another.
  std::int32_t offset = 2;
  fields.SaveAutoincValues(header.data(), offset);
  EXPECT_EQ(offset, 22);
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin() + 2, header.begin() + 22),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
  // Has no field definitions: the count in the header decides how many counters are loaded.
  TLDBBaseFieldManager loaded;
  offset = 2;
  loaded.LoadAutoincValues(header.data(), offset);
  EXPECT_EQ(offset, 22);
  EXPECT_EQ(loaded.AutoincValue(1), 0x0102030405060708);
}

TEST(FieldManager, PackAndUnpackMoveFieldsBetweenLayouts) {
  TLDBBaseFieldManager fields;
  fields.FieldDefs.Assign(*MakeFields({{"n", aftInteger}, {"b", aftBlob}, {"s", aftString, 10}}));
  fields.CalculateOffsets();
  // A BLOB field takes 10 bytes in memory but 6 when stored: 1 + 4 + 10 + 11 = 26 against 1 + 4 +
  // 6 + 11 = 22. The text therefore starts at byte 15 in memory and at 11 in the stored record.
  EXPECT_EQ(fields.FieldDefs.GetRecordSize(), 26);
  EXPECT_EQ(fields.FieldDefs.GetStoredRecordSize(), 22);
  std::vector<std::uint8_t> memory(26, 0), stored(22, 0xEE), back(26, 0xEE);
  // Bit 1 belongs to field 1. The null bits are copied unchanged in both directions.
  memory[0] = 0x02;  // b null
  std::int32_t n = 0x01020304;
  std::memcpy(&memory[1], &n, 4);
  std::memcpy(&memory[15], "abc", 4);
  fields.PackRecord(memory.data(), stored.data());
  EXPECT_EQ(stored[0], 0x02);
  EXPECT_EQ(stored[1], 0x04);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&stored[11])), "abc");
  fields.UnpackRecord(stored.data(), back.data());
  EXPECT_TRUE(fields.RecordsEqual(memory.data(), back.data()));
  // "abc" and its terminator fill bytes 15 to 18, so byte 20 is padding. RecordsEqual compares it
  // all the same, which is why writers must clear the rest of a text field.
  back[20] = 'y';  // a byte after the text's terminator still counts
  EXPECT_FALSE(fields.RecordsEqual(memory.data(), back.data()));
}

// Every layout unpacks to the memory record the field offsets give: each field's stored bytes
// at its memory offset, the rest of a BLOB field zero, and nothing past the record touched.
TEST(FieldManager, UnpackFillsTheMemoryRecordOfEveryLayout) {
  struct Case {
    const char* name;
    std::shared_ptr<TLDBFieldDefs> fields;
  };
  const std::vector<Case> cases = {
      {"no BLOB", MakeFields({{"n", aftInteger}, {"s", aftString, 10}, {"f", aftFloat}})},
      {"BLOB first", MakeFields({{"b", aftBlob}, {"n", aftInteger}, {"s", aftString, 5}})},
      {"BLOB between", MakeFields({{"n", aftInteger}, {"b", aftBlob}, {"s", aftString, 5}})},
      {"BLOB last", MakeFields({{"n", aftInteger}, {"s", aftString, 5}, {"b", aftBlob}})},
      {"two BLOBs", MakeFields({{"b", aftBlob}, {"n", aftInteger}, {"m", aftMemo}, {"s", aftString, 3}})},
  };
  for (const Case& c : cases) {
    TLDBBaseFieldManager fields;
    fields.FieldDefs.Assign(*c.fields);
    fields.CalculateOffsets();
    const auto memorySize = static_cast<std::size_t>(fields.FieldDefs.GetRecordSize());
    const auto storedSize = static_cast<std::size_t>(fields.FieldDefs.GetStoredRecordSize());
    std::vector<std::uint8_t> stored(storedSize);
    // Every stored byte is different and not zero, so a byte copied to the wrong place or left out
    // shows in the comparison.
    for (std::size_t i = 0; i < storedSize; ++i) stored[i] = static_cast<std::uint8_t>(i + 1);
    // Four extra bytes act as a guard behind the record.
    std::vector<std::uint8_t> expected(memorySize + 4, 0xEE);
    std::memset(expected.data(), 0, memorySize);
    // The null bits come first, so their size is what the fields' data leaves over. For "BLOB
    // between" that is 17 - (4 + 6 + 6) = 1 byte.
    const std::size_t bitmap = storedSize - [&] {
      std::size_t data = 0;
      for (std::int32_t i = 0; i < fields.FieldDefs.GetCount(); ++i)
        data += static_cast<std::size_t>(fields.FieldDefs.GetFieldDef(i).StoredDataSize);
      return data;
    }();
    std::memcpy(expected.data(), stored.data(), bitmap);
    for (std::int32_t i = 0; i < fields.FieldDefs.GetCount(); ++i) {
      const TLDBFieldDef& field = fields.FieldDefs.GetFieldDef(i);
      // For a BLOB only the stored part is copied; the rest of its memory field keeps the zeros
      // set above.
      std::memcpy(expected.data() + field.MemoryOffset, stored.data() + field.StoredOffset,
                  static_cast<std::size_t>(field.StoredDataSize));
    }
    // Starts out dirty, so UnpackRecord has to write the zeros of the BLOB fields itself.
    std::vector<std::uint8_t> memory(memorySize + 4, 0xEE);
    fields.UnpackRecord(stored.data(), memory.data());
    EXPECT_EQ(memory, expected) << c.name;
  }
}

TEST(FieldManager, BlobFieldNeedsABlockSize) {
  TLDBBaseFieldManager fields;
  fields.FieldDefs.Assign(*MakeFields({{"n", aftInteger}}));
  EXPECT_FALSE(fields.HasBlobFields());
  fields.FieldDefs.Assign(*MakeFields({{"n", aftInteger}, {"pic", aftBlob}}));
  EXPECT_TRUE(fields.HasBlobFields());
  // HasBlobFields also validates what it finds: a BLOB field with block size zero raises instead
  // of giving true.
  fields.FieldDefs.GetFieldDef(1).BLOBBlockSize = 0;
  EXPECT_EQ(CodeOf([&] { fields.HasBlobFields(); }), EngineError::FieldBlobBlockSizeZero);
}

TEST(FieldManager, DefaultsAreCutToTheFieldWidth) {
  TLDBBaseFieldManager fields;
  fields.FieldDefs.Assign(*MakeFields({{"code", aftString, 3}, {"n", aftInteger}}));
  fields.FieldDefs.GetFieldDef(0).DefaultValue.SetAsString("ABCDEFG");
  fields.FieldDefs.GetFieldDef(1).DefaultValue.SetAsInteger(42);
  fields.CalculateOffsets();
  // The record is 9 bytes: null bits in byte 0, code in 1 to 4 with its terminator, n in 5 to 8.
  // Byte 9 is the first guard byte.
  std::vector<std::uint8_t> record(fields.FieldDefs.GetRecordSize() + 4, 0xEE);
  // Marks both fields null; applying a default must clear the bit as well as write the value.
  record[0] = 0x03;
  MemoryDatabaseData database;
  TestSession session(database);
  fields.SetDefaults(session, record.data());
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&record[1])), "ABC");
  std::int32_t n = 0;
  std::memcpy(&n, &record[5], 4);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(record[9], 0xEE);  // nothing written past the record
}

TEST(EngineFieldData, NativeWidthsAndNullTexts) {
  // Kept in a variable because the reference below points into it.
  const auto fieldsMade = MakeFields(
      {{"s", aftShortInt}, {"c", aftCardinal}, {"f", aftSingle}, {"t", aftString, 4}, {"w", aftWideString, 2}});
  const TLDBFieldDefs& fields = *fieldsMade;
  std::vector<std::uint8_t> record(fields.GetRecordSize(), 0);

  const std::int16_t minusOne = -1;
  EngineSetFieldData(0, fields, &minusOne, record.data());
  std::int16_t shortBack = 0;
  EXPECT_TRUE(EngineGetFieldData(0, fields, &shortBack, record.data()));
  EXPECT_EQ(shortBack, -1);

  // Too large for a signed 32-bit integer, so this field's native value is passed as 64 bits.
  const std::int64_t big = 4000000000;
  EngineSetFieldData(1, fields, &big, record.data());
  std::int64_t bigBack = 0;
  EngineGetFieldData(1, fields, &bigBack, record.data());
  EXPECT_EQ(bigBack, 4000000000);

  // The caller passes a double even for a single-precision field. 0.5 is exact in both, so the
  // comparison can be strict.
  const double half = 0.5;
  EngineSetFieldData(2, fields, &half, record.data());
  double halfBack = 0;
  EngineGetFieldData(2, fields, &halfBack, record.data());
  EXPECT_EQ(halfBack, 0.5);

  // Setting an empty text makes the field null. Reading with a null destination then just tells
  // whether there is a value.
  EngineSetFieldData(3, fields, "", record.data());
  EXPECT_FALSE(EngineGetFieldData(3, fields, nullptr, record.data()));
  EngineSetFieldData(3, fields, "abcdefgh", record.data());  // longer than the field
  char text[8] = {};
  EXPECT_TRUE(EngineGetFieldData(3, fields, text, record.data()));
  EXPECT_STREQ(text, "abcd");
  const char16_t wideEmpty[1] = {0};
  EngineSetFieldData(4, fields, wideEmpty, record.data());
  EXPECT_FALSE(EngineGetFieldData(4, fields, nullptr, record.data()));

  // Five fields are numbered 0 to 4, so 5 is the first invalid number.
  EXPECT_EQ(CodeOf([&] { EngineGetFieldData(5, fields, nullptr, record.data()); }),
            EngineError::FieldNumberInvalidToRead);
  EXPECT_EQ(CodeOf([&] { EngineGetFieldData(0, fields, nullptr, nullptr); }), EngineError::RecordBufferMissingToRead);
  EXPECT_EQ(CodeOf([&] { EngineSetFieldData(5, fields, nullptr, record.data()); }),
            EngineError::FieldNumberInvalidToWrite);
  EXPECT_EQ(CodeOf([&] { EngineBuffersEqual(nullptr, record.data(), 1); }),
            EngineError::FirstRecordBufferMissingToCompare);
  EXPECT_EQ(CodeOf([&] { EngineBuffersEqual(record.data(), nullptr, 1); }),
            EngineError::SecondRecordBufferMissingToCompare);
}

}  // namespace
}  // namespace ldb
