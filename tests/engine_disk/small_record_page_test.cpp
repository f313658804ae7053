// The slots of a record page: a new record takes the lowest free slot, whatever the slots
// above it hold, a full page refuses it, and the records before a slot, and whether the page
// holds any, are told from the slots alone.

#include "dbengine/storage/disk/small_record_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {
namespace {

constexpr std::int32_t kRecordSize = 6;

int AddedSlot(TLDBSmallRecordPage& view, std::uint8_t marker) {
  const std::vector<std::uint8_t> record(kRecordSize, marker);
  try {
    return view.AddRecord(record.data()).RowNo;
  } catch (const ELDBException& e) {
    return -e.NativeError();
  }
}

TEST(SmallRecordPage, ANewRecordTakesTheLowestFreeSlot) {
  TLDBInMemoryPageManager pages(512, 40);
  for (const std::int32_t slots : {1, 8, 13, 16, 17, 40}) {
    TLDBPage page(pages);
    page.AllocBuffer();
    page.PageNo = 7;
    TLDBSmallRecordPage view(page, kRecordSize, slots);
    for (std::int32_t slot = 0; slot < slots; ++slot) ASSERT_EQ(AddedSlot(view, 1), slot) << slots;
    EXPECT_EQ(AddedSlot(view, 1), -20141) << slots;
    // Freed slots come back lowest first, past the used bytes of the bitmap.
    const std::vector<std::int32_t> freed{slots - 1, slots / 2, slots > 9 ? 9 : 0, 0};
    for (const std::int32_t slot : freed) view.RemoveRecord(RecordID{7, static_cast<std::uint16_t>(slot)});
    std::vector<std::int32_t> expected(freed);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    for (const std::int32_t slot : expected) EXPECT_EQ(AddedSlot(view, 2), slot) << slots;
    EXPECT_EQ(AddedSlot(view, 2), -20141) << slots;
    EXPECT_EQ(view.CountRecords(), slots);
    // The record lands in its slot's bytes.
    const auto entry = view.EntryAt(expected.back());
    ASSERT_TRUE(entry.has_value());
    const std::uint8_t* stored = entry->Bytes;
    EXPECT_EQ(std::vector<std::uint8_t>(stored, stored + kRecordSize), std::vector<std::uint8_t>(kRecordSize, 2)) << slots;
  }
}

TEST(SmallRecordPage, BitsPastTheLastSlotAreNoFreeSlots) {
  TLDBInMemoryPageManager pages(512, 40);
  TLDBPage page(pages);
  page.AllocBuffer();
  TLDBSmallRecordPage view(page, kRecordSize, 13);
  for (std::int32_t slot = 0; slot < 13; ++slot) AddedSlot(view, 1);
  page.GetData()[1] = 0x1F;  // slots 8 to 12 used, the bits for 13 to 15 clear
  EXPECT_EQ(AddedSlot(view, 1), -20141);
  page.GetData()[1] = 0xEF;  // slot 12 free, the bits past it set
  EXPECT_EQ(AddedSlot(view, 1), 12);
  EXPECT_EQ(AddedSlot(view, 1), -20141);
}

TEST(SmallRecordPage, RecordsAreToldFromTheUsedSlotsOnly) {
  TLDBInMemoryPageManager pages(512, 40);
  for (const std::int32_t slots : {1, 7, 8, 13, 17, 40}) {
    TLDBPage page(pages);
    page.AllocBuffer();
    TLDBSmallRecordPage view(page, kRecordSize, slots);
    // Every third slot used, and every bit past the last slot set.
    const std::int32_t bitmapBytes = (slots + 7) / 8;
    std::fill(page.GetData(), page.GetData() + bitmapBytes, std::uint8_t{0});
    for (std::int32_t slot = 0; slot < bitmapBytes * 8; ++slot)
      if (slot >= slots || slot % 3 == 0) page.GetData()[slot / 8] |= static_cast<std::uint8_t>(1u << (slot % 8));
    for (std::int32_t before = -1; before <= slots + 9; ++before) {
      const std::int32_t expected = before <= 0 ? 0 : (std::min(before, slots) + 2) / 3;
      EXPECT_EQ(view.CountRecordsBefore(before), expected) << slots << " slots, before " << before;
    }
    EXPECT_EQ(view.CountRecords(), (slots + 2) / 3) << slots;
    EXPECT_TRUE(view.HoldsRecords()) << slots;
    // The walk meets the used slots alone, never one of the bits past the last slot.
    const std::int32_t lastUsed = (slots - 1) / 3 * 3;
    EXPECT_EQ(view.FirstSlot(), 0) << slots;
    EXPECT_EQ(view.LastSlot(), lastUsed) << slots;
    for (std::int32_t slot = -1; slot < slots; ++slot) {
      const std::int32_t next = (slot + 3) / 3 * 3;
      EXPECT_EQ(view.NextSlot(slot), next < slots ? next : TLDBSmallRecordPage::kNoSlot) << slots << " after " << slot;
    }
    for (std::int32_t slot = 0; slot <= slots + 9; ++slot) {
      const std::int32_t prior = (std::min(slot, slots) - 1) / 3 * 3;
      EXPECT_EQ(view.PriorSlot(slot), slot == 0 ? TLDBSmallRecordPage::kNoSlot : prior) << slots << " before " << slot;
    }
    // Slot 0 alone, then none: the bits past the last slot still set.
    for (std::int32_t slot = 1; slot < slots; ++slot) view.RemoveRecord(RecordID{0, static_cast<std::uint16_t>(slot)});
    EXPECT_TRUE(view.HoldsRecords()) << slots;
    view.RemoveRecord(RecordID{0, 0});
    EXPECT_FALSE(view.HoldsRecords()) << slots;
    EXPECT_EQ(view.FirstSlot(), TLDBSmallRecordPage::kNoSlot) << slots;
    EXPECT_EQ(view.LastSlot(), TLDBSmallRecordPage::kNoSlot) << slots;
    EXPECT_EQ(view.CountRecords(), 0) << slots;
  }
}

}  // namespace
}  // namespace ldb
