// A page of records at their length: a new record takes the lowest free slot and the holes
// that deleted and shrunk records leave, once the page is packed; a record that finds no room
// changes nothing; forwards count as rows and moved records do not; a directory or entry that
// does not fit the page is the damaged-page error. A record of every type of field packs to its
// length and unpacks to each whole form byte for byte, with and without nulls.

#include "dbengine/storage/disk/length_record_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/disk/record_at_length.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/values/data_types.h"
#include "tests/engine_access/fixture/test_database.h"
#include "tests/engine_disk/every_type_rows.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pages of 512 bytes: 472 data bytes.
class LengthRecordPageTest : public ::testing::Test {
protected:
  // The page is used without being read from any file: its buffer is allocated here and the header
  // is left as a new page has it. 512 bytes less the 40 kept back by the page manager give the 472
  // data bytes that the sums in the tests start from.
  LengthRecordPageTest() : pages_(512, 40), page_(pages_) {
    page_.AllocBuffer();
    page_.PageNo = 7;
  }
  // One marker repeated over the whole length, so a byte taken from a neighbouring record or left
  // by an incomplete move shows in a comparison.
  static Bytes Record(std::size_t length, std::uint8_t marker) { return Bytes(length, marker); }
  // Gives the slot the record took, or nothing when the page refused it for want of room.
  std::optional<std::uint16_t> Add(TLDBLengthRecordPage& view, std::size_t length, std::uint8_t marker,
                                   RecordEntryKind kind = RecordEntryKind::Record) {
    const Bytes record = Record(length, marker);
    return view.Add(kind, record.data(), static_cast<std::int32_t>(length));
  }
  // A slot without an entry reads as an empty vector, which differs from each record the tests
  // expect, so a lost record fails the comparison instead of dereferencing nothing.
  static Bytes BytesAt(const TLDBLengthRecordPage& view, std::int32_t slot) {
    const auto entry = view.EntryAt(slot);
    return entry ? Bytes(entry->Bytes, entry->Bytes + entry->Length) : Bytes{};
  }
  Bytes Data() const { return Bytes(page_.GetData(), page_.GetData() + page_.GetDataSize()); }

  // Declared before the page because the page is constructed from it; members are built in this
  // order and destroyed in reverse.
  TLDBInMemoryPageManager pages_;
  TLDBPage page_;
};

TEST_F(LengthRecordPageTest, NewRecordsTakeTheLowestFreeSlotAndTheHolesOnceThePageIsPacked) {
  TLDBLengthRecordPage view(page_);
  // 20 bytes and a 4-byte entry each, after the 6-byte header: 19 records.
  std::int32_t added = 0;
  while (Add(view, 20, static_cast<std::uint8_t>(added))) ++added;
  // The 466 bytes after the header hold 19 times 24 = 456, so 10 bytes stay free and the twentieth
  // record is refused. Slots were given in order, so each record's marker equals its slot number.
  ASSERT_EQ(added, 19);
  EXPECT_EQ(view.CountRecords(), 19);
  // With slots 0, 4, 5 and 11 empty, twelve slots lie before slot 12 and 12 - 4 = 8 hold records;
  // the used ones run 1, 2, 3, 6, so the one at index 3 is slot 6.
  for (const std::int32_t slot : {0, 4, 5, 11}) view.Remove(slot);
  EXPECT_EQ(view.CountRecords(), 15);
  EXPECT_EQ(view.FirstSlot(), 1);
  EXPECT_EQ(view.CountRecordsBefore(12), 8);
  EXPECT_EQ(view.SlotAt(3), 6);
  // A record longer than any hole, but not than the holes together.
  EXPECT_EQ(Add(view, 70, 100), std::optional<std::uint16_t>(0));
  // The four removals and the 10 spare bytes made 90; the 70-byte record took slot 0 with its
  // existing entry, which left 20, and this one leaves 10.
  EXPECT_EQ(Add(view, 10, 101), std::optional<std::uint16_t>(4));
  EXPECT_EQ(Add(view, 1, 102), std::optional<std::uint16_t>(5)) << "a record shorter than a forward takes its room";
  // Slot 11 is free and needs no new entry, but fewer than 10 bytes are left, so the bytes are
  // what is missing.
  EXPECT_FALSE(Add(view, 20, 103));
  // What stayed in place and what moved while the page was packed reads back alike.
  EXPECT_EQ(BytesAt(view, 0), Record(70, 100));
  EXPECT_EQ(BytesAt(view, 4), Record(10, 101));
  EXPECT_EQ(BytesAt(view, 5), Record(1, 102));
  for (std::int32_t slot = 1; slot < 19; ++slot) {
    if (slot == 4 || slot == 5 || slot == 11) continue;
    EXPECT_EQ(BytesAt(view, slot), Record(20, static_cast<std::uint8_t>(slot))) << slot;
  }
  // The refused record must not have claimed the free slot.
  EXPECT_FALSE(view.EntryAt(11));
}

TEST_F(LengthRecordPageTest, ARecordReplacedGrowsWhereThereIsRoomAndWithoutRoomChangesNothing) {
  TLDBLengthRecordPage view(page_);
  // Ten records take 6 + 10·34 = 346 bytes and leave 126 in one piece, so the 100-byte replacement
  // below fits there without packing.
  for (std::uint8_t marker = 0; marker < 10; ++marker) ASSERT_TRUE(Add(view, 30, marker));
  // Shorter in place, longer below the records, then longer than the free bytes and holes.
  const Bytes shorter = Record(12, 50);
  ASSERT_TRUE(view.Replace(3, RecordEntryKind::Record, shorter.data(), 12));
  const Bytes longer = Record(100, 51);
  ASSERT_TRUE(view.Replace(4, RecordEntryKind::Record, longer.data(), 100));
  EXPECT_EQ(BytesAt(view, 3), shorter);
  EXPECT_EQ(BytesAt(view, 4), longer);
  // Free now: 472 - 6 - 40 - 8·30 - 12 - 100 = 74 bytes, with the holes of 18 and 30.
  const Bytes before = Data();
  // A replaced record gives its own bytes back: 74 + 30 = 104 is the most slot 5 can take, so 105
  // is refused here and 104 fits further down.
  const Bytes tooLong = Record(105, 52);
  EXPECT_FALSE(view.Replace(5, RecordEntryKind::Record, tooLong.data(), 105));
  // The whole data area is compared, so a refusal may not even pack the page or touch its header
  // before it finds that there is no room.
  EXPECT_EQ(Data(), before);
  // 71 + 4 = 75 is one byte more than the 74 free; no slot is empty here, so the entry cannot be
  // reused.
  EXPECT_FALSE(Add(view, 71, 53)) << "a new entry needs its 4 bytes too";
  EXPECT_EQ(Data(), before);
  const Bytes fits = Record(104, 54);
  // Taking exactly all the free bytes means gathering the scattered holes, so the other records
  // may move; the checks below read them back by slot.
  ASSERT_TRUE(view.Replace(5, RecordEntryKind::Record, fits.data(), 104));
  EXPECT_EQ(BytesAt(view, 5), fits);
  EXPECT_EQ(BytesAt(view, 3), shorter);
  EXPECT_EQ(BytesAt(view, 4), longer);
  EXPECT_EQ(BytesAt(view, 9), Record(30, 9));
}

TEST_F(LengthRecordPageTest, ForwardsAreRowsMovedRecordsAreNotAndFreedLastSlotsLeaveTheDirectory) {
  TLDBLengthRecordPage view(page_);
  ASSERT_TRUE(Add(view, 9, 1));
  ASSERT_TRUE(Add(view, 9, 2, RecordEntryKind::Moved));
  ASSERT_TRUE(Add(view, 9, 3));
  Bytes forward(TLDBLengthRecordPage::kForwardSize);
  RecordID{42, 3}.Store(forward.data());
  // The slot keeps its number while its content becomes the address of the record elsewhere, so it
  // still counts as a row; slot 1, a moved record, is skipped by the counting and stepping calls
  // but stays readable through EntryAt.
  ASSERT_TRUE(view.Replace(2, RecordEntryKind::Forward, forward.data(), TLDBLengthRecordPage::kForwardSize));
  EXPECT_EQ(view.CountRecords(), 2);
  EXPECT_EQ(view.NextSlot(0), 2);
  EXPECT_EQ(view.PriorSlot(2), 0);
  EXPECT_FALSE(view.IsUsed(1));
  EXPECT_EQ(view.EntryAt(1)->Kind, RecordEntryKind::Moved);
  EXPECT_EQ(TLDBLengthRecordPage::ForwardTarget(*view.EntryAt(2)), (RecordID{42, 3}));
  // Removing slot 2 shortens the directory to two entries; removing slot 0 cannot, since slot 1
  // after it is still in use. A page left with a moved record holds no rows and yet is not empty,
  // which is why the two Holds calls differ.
  view.Remove(2);
  view.Remove(0);
  EXPECT_FALSE(view.HoldsRecords());
  EXPECT_TRUE(view.HoldsEntries());
  EXPECT_EQ(LoadLE<std::uint16_t>(page_.GetData()), 2) << "the directory ends at the last slot in use";
  view.Remove(1);
  EXPECT_FALSE(view.HoldsEntries());
  EXPECT_EQ(Bytes(page_.GetData(), page_.GetData() + 6), Bytes(6, 0)) << "no directory or records, as on a new page";
}

TEST_F(LengthRecordPageTest, ADirectoryOrEntryOutsideThePageIsTheDamagedPageError) {
  {
    TLDBLengthRecordPage view(page_);
    ASSERT_TRUE(Add(view, 20, 1));
  }
  const Bytes sound = Data();
  // Each call starts again from the sound bytes, so the damages do not add up, and builds a new
  // view, so the error may come from opening the page or from reading the entry.
  const auto damaged = [&](std::int32_t at, std::uint16_t value) {
    std::copy(sound.begin(), sound.end(), page_.GetData());
    StoreLE<std::uint16_t>(page_.GetData() + at, value);
    return test_support::NativeErrorOf([&] { TLDBLengthRecordPage(page_).EntryAt(0); });
  };
  // 117 entries would end at 6 + 117·4 = 474, beyond the 472 data bytes and so beyond the start of
  // the one record.
  EXPECT_EQ(damaged(0, 117), EngineError::DamagedPage) << "a directory that runs into the records";
  EXPECT_EQ(damaged(2, 470), EngineError::DamagedPage) << "records that run into the directory";
  EXPECT_EQ(damaged(4, 2), EngineError::DamagedPage) << "a first free slot past the directory";
  EXPECT_EQ(damaged(6, 10), EngineError::DamagedPage) << "an entry whose bytes lie in the free space";
  // The upper two bits of this word are the entry's kind and the lower 14 its length: 3 is no
  // kind, and 1 is a forward, for which 20 bytes is the wrong length.
  EXPECT_EQ(damaged(8, 3u << 14 | 20), EngineError::DamagedPage) << "an entry of no kind";
  EXPECT_EQ(damaged(8, 1u << 14 | 20), EngineError::DamagedPage) << "a forward that is not a record id";
  // The record fills the last 20 bytes, from 452, so a length of 30 would end at 482.
  EXPECT_EQ(damaged(8, 30), EngineError::DamagedPage) << "an entry that runs past the page";
}

TEST(RecordAtLength, BytesThatAreNotARecordOfTheFieldsAreRefused) {
  const auto fields = access_test::MakeFields({{"id", aftInteger}, {"code", aftString, 10}});
  Bytes record(static_cast<std::size_t>(fields->GetRecordSize()), 0);
  // Byte 0 is the null bitmap of the two fields, so the id starts at byte 1.
  record[1] = 7;
  std::copy_n("abc", 3, record.begin() + fields->GetFieldDef(1).MemoryOffset);
  Bytes stored(static_cast<std::size_t>(fields->GetStoredRecordSize()));
  const TLDBRecordAtLength form(*fields);
  const std::int32_t length = form.Pack(record.data(), stored.data());
  // One byte of bitmap, four of the id, and four for the three characters of the text, whose
  // unused width is not stored.
  ASSERT_EQ(length, 1 + 4 + 4);
  // Filled with a value the record does not contain, so a byte that Unpack leaves unwritten, such
  // as the text's unused tail, shows as a difference.
  Bytes back(record.size(), 0xEE);
  EXPECT_TRUE(form.Unpack(stored.data(), length, back.data(), WholeRecordForm::Memory));
  EXPECT_EQ(back, record);
  // The length must match what the fields account for exactly: a byte missing, a byte left over
  // and no bytes at all are each refused.
  EXPECT_FALSE(form.Unpack(stored.data(), length - 1, back.data(), WholeRecordForm::Memory));
  EXPECT_FALSE(form.Unpack(stored.data(), length + 1, back.data(), WholeRecordForm::Memory));
  EXPECT_FALSE(form.Unpack(stored.data(), 0, back.data(), WholeRecordForm::Memory));
}

// A record of the every-type fields: texts of `characters` characters (up to their size), the
// fields in `nulls` null, the bitmap's bits past the last field's set or clear.
struct RecordCase {
  const char* Name;
  std::int32_t Characters;
  std::vector<std::int32_t> Nulls;
  bool SpareBitsSet;
};

Bytes RecordOf(const TLDBFieldDefs& fields, const RecordCase& shape) {
  Bytes record(static_cast<std::size_t>(fields.GetRecordSize()), 0);
  std::uint8_t next = 1;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    std::uint8_t* value = record.data() + field.MemoryOffset;
    // A null field's bytes stay zero, and the tests compare whole records, so unpacking has to
    // give zeros for a null too.
    if (std::find(shape.Nulls.begin(), shape.Nulls.end(), fieldNo) != shape.Nulls.end()) {
      SetFieldNull(true, fieldNo, record.data());
    } else if (!IsStringBaseType(field.BaseType)) {
      for (std::int32_t i = 0; i < field.MemoryDataSize; ++i) value[i] = next++;
    } else {
      // Wide characters take two bytes, of which the letter sets the first and the second stays
      // zero. The count is capped at the field's size, so 1000 characters means full width.
      const std::int32_t unit = IsWideStringBaseType(field.BaseType) ? 2 : 1;
      for (std::int32_t i = 0; i < std::min(shape.Characters, field.Size); ++i) value[i * unit] = 'a' + i % 26;
    }
  }
  // With 21 fields the shift is 5, which sets the top three bits (0xE0) of bitmap byte 2. A count
  // divisible by 8 has no spare bits, and the index would then point past the bitmap into field
  // data.
  if (shape.SpareBitsSet && fields.GetCount() % 8 != 0)
    record[static_cast<std::size_t>(fields.GetCount() / 8)] |= static_cast<std::uint8_t>(0xFFu << (fields.GetCount() % 8));
  return record;
}

// The record in the stored form, each field at its stored place.
Bytes StoredFormOf(const TLDBFieldDefs& fields, const Bytes& record) {
  // Built from the field offsets alone, without Pack or Unpack, so it can serve as an independent
  // expectation for them.
  Bytes stored(static_cast<std::size_t>(fields.GetStoredRecordSize()), 0);
  const auto bitmap = static_cast<std::ptrdiff_t>(NullBitmapSize(fields.GetCount()));
  std::copy(record.begin(), record.begin() + bitmap, stored.begin());
  for (const auto& field : fields)
    std::copy_n(record.begin() + field->MemoryOffset, field->StoredDataSize, stored.begin() + field->StoredOffset);
  return stored;
}

TEST(RecordAtLength, EveryTypeOfFieldUnpacksToEachFormByteForByteWithAndWithoutNulls) {
  const auto fields = disk_test::EveryTypeFields();
  std::vector<std::int32_t> allButTheFirst;
  for (std::int32_t fieldNo = 1; fieldNo < fields->GetCount(); ++fieldNo) allButTheFirst.push_back(fieldNo);
  const RecordCase cases[] = {
      {"no nulls, empty texts", 0, {}, false},
      {"no nulls, texts a few characters long", 3, {}, false},
      {"no nulls, texts at their fields' full width", 1000, {}, false},
      {"no nulls, the bitmap's spare bits set", 5, {}, true},
      {"a null in the first and in the last bitmap byte", 5, {1, 20}, true},
      {"the texts and the last two fields null, the others full", 1000, {1, 2, 3, 4, 19, 20}, false},
      {"every field but the first null", 5, allButTheFirst, true},
  };
  const TLDBRecordAtLength form(*fields);
  for (const RecordCase& shape : cases) {
    SCOPED_TRACE(shape.Name);
    const Bytes record = RecordOf(*fields, shape);
    // One byte more than a whole stored record, to leave room for the extra byte written after the
    // packed record at the end of the loop.
    Bytes stored(static_cast<std::size_t>(fields->GetStoredRecordSize()) + 1);
    const std::int32_t length = form.Pack(record.data(), stored.data());
    Bytes memory(record.size(), 0xEE);
    ASSERT_TRUE(form.Unpack(stored.data(), length, memory.data(), WholeRecordForm::Memory));
    EXPECT_EQ(memory, record);
    Bytes whole(static_cast<std::size_t>(fields->GetStoredRecordSize()), 0xEE);
    ASSERT_TRUE(form.Unpack(stored.data(), length, whole.data(), WholeRecordForm::Stored));
    EXPECT_EQ(whole, StoredFormOf(*fields, record));
    EXPECT_FALSE(form.Unpack(stored.data(), length - 1, memory.data(), WholeRecordForm::Memory)) << "a byte short";
    stored[static_cast<std::size_t>(length)] = 0;
    EXPECT_FALSE(form.Unpack(stored.data(), length + 1, memory.data(), WholeRecordForm::Memory)) << "a byte over";
  }
}

}  // namespace
}  // namespace ldb
