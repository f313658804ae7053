// Rows held in memory give back every value as it was appended, of its own type and size, a
// null as a null of its type, whether the value sits in its cell (eight bytes or fewer) or in
// the blocks of bytes (longer, one long enough for a block of its own included), and across many blocks
// of cells, whole ones and ones that start small and grow; rows held again after they were
// cleared as well.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/sql/operators/held_rows.h"

namespace ldb::operators_test {
namespace {

std::vector<TLDBVariant> RowOf(int n) {
  std::vector<TLDBVariant> row(4);
  row[0].SetAsLargeInt(1000000007LL * n);
  // Texts from empty to longer than half a block of bytes, through the cell's own size.
  const std::size_t lengths[] = {0, 1, 6, 7, 8, 9, 40, 33000};
  row[1].SetAsString(std::string(lengths[n % 8], static_cast<char>('a' + n % 26)));
  if (n % 5 == 0)
    row[2].Clear(bdtFloat);
  else
    row[2].SetAsDouble(n + 0.25);
  row[3].SetAsInteger(-n);
  return row;
}

// Rows `first` to `first + count - 1` of RowOf, held as rows 0 to count - 1.
void ExpectRowsAsAppended(const TLDBHeldRows& rows, int first, int count) {
  ASSERT_EQ(rows.RowCount(), static_cast<std::size_t>(count));
  TLDBVariant held;
  for (int row = 0; row < count; ++row) {
    SCOPED_TRACE(row);
    const std::vector<TLDBVariant> expected = RowOf(first + row);
    for (std::size_t column = 0; column < expected.size(); ++column) {
      const TLDBVariant& value = expected[column];
      EXPECT_EQ(rows.IsNull(row, column), value.IsNull());
      EXPECT_EQ(rows.DataType(row, column), value.DataType());
      rows.GetValue(row, column, held, column % 2 == 0);
      ASSERT_EQ(held.IsNull(), value.IsNull());
      EXPECT_EQ(held.DataType(), value.DataType());
      if (value.IsNull()) continue;
      ASSERT_EQ(held.DataSize(), value.DataSize());
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(held.Data()), held.DataSize()),
                std::string(reinterpret_cast<const char*>(value.Data()), value.DataSize()));
      if (column % 2 == 1) {  // read referring to the held bytes
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held.Data()) % 8, 0u) << "a number is read from its own alignment";
      }
    }
  }
}

// First blocks of cells: a single cell, small ones that double through every size to a whole
// block, and a whole block (4096 cells) from the start.
constexpr std::size_t kFirstBlockCells[] = {1, 4, 64, 4096};

// Clears the rows and holds rows `first` to `first + count - 1` of RowOf again: they read back
// as appended, and what stays held meanwhile is at most one block of cells and one of bytes.
void ExpectHeldAgainAfterClear(TLDBHeldRows& rows, int first, int count) {
  rows.Clear();
  EXPECT_EQ(rows.RowCount(), 0u);
  EXPECT_LE(rows.HeldBytes(), 2u * 65536u);
  for (int n = 0; n < count; ++n) rows.Append(RowOf(n + first).data());
  ExpectRowsAsAppended(rows, first, count);
}

TEST(HeldRows, GiveBackEveryValueAsAppended) {
  constexpr int kRows = 3000;  // four columns: many blocks of cells
  for (const std::size_t firstCells : kFirstBlockCells) {
    SCOPED_TRACE(firstCells);
    TLDBHeldRows rows(4, firstCells);
    for (int n = 0; n < kRows; ++n) rows.Append(RowOf(n).data());
    ExpectRowsAsAppended(rows, 0, kRows);
  }
}

// Rows held again after Clear, fewer and more than before, read back as appended, and what
// stays held meanwhile is at most one block of cells and one of bytes.
TEST(HeldRows, RowsHeldAgainAfterClearGiveBackTheirOwnValues) {
  for (const std::size_t firstCells : kFirstBlockCells) {
    SCOPED_TRACE(firstCells);
    TLDBHeldRows rows(4, firstCells);
    for (int n = 0; n < 3000; ++n) rows.Append(RowOf(n).data());
    for (const int count : {0, 3, 5000}) {
      SCOPED_TRACE(count);
      ExpectHeldAgainAfterClear(rows, 7, count);
    }
  }
}

// Rows that start in small blocks hold about what their values take, not a whole block of
// cells and one of bytes, and still read back as appended as they grow past them.
TEST(HeldRows, RowsStartedSmallHoldAboutWhatTheyTake) {
  constexpr std::size_t kCellBytes = 16;
  struct Case {
    int Rows;
    std::size_t AtMost;  // bytes held
  };
  // Two columns, an integer and a text of 40 letters (RowOf's short texts are in cells), held
  // with its end in 48 bytes.
  // Blocks of 4, 8, 16... cells and of 64, 128, 256... bytes.
  const std::vector<Case> cases = {{1, 4 * kCellBytes + 64},
                                   {2, 4 * kCellBytes + 64 + 128},
                                   {3, 12 * kCellBytes + 64 + 128},
                                   {40, 124 * kCellBytes + 64 + 128 + 256 + 512 + 1024 + 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rows);
    TLDBHeldRows rows(2, 4);
    for (int n = 0; n < c.Rows; ++n) {
      std::vector<TLDBVariant> row(2);
      row[0].SetAsInteger(n);
      row[1].SetAsString(std::string(40, static_cast<char>('a' + n % 26)));
      rows.Append(row.data());
    }
    EXPECT_LE(rows.HeldBytes(), c.AtMost);
    TLDBVariant value;
    for (int n = 0; n < c.Rows; ++n) {
      rows.GetValue(static_cast<std::size_t>(n), 0, value);
      EXPECT_EQ(value.AsInteger(), n);
      rows.GetValue(static_cast<std::size_t>(n), 1, value, true);
      EXPECT_EQ(value.AsString(), std::string(40, static_cast<char>('a' + n % 26)));
    }
  }
}

// Whatever the rows held before Clear (values in their cells only, in the open block of bytes,
// in a block of their own), rows held again read back as appended, and what stays held is at
// most the open block of bytes besides the first of cells.
TEST(HeldRows, WhatRowsHeldBeforeClearLeavesRowsHeldAgainTheirOwnValues) {
  struct Case {
    const char* Held;
    std::vector<int> Rows;  // of RowOf, held before Clear
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"values in their cells", {1, 2, 3}},
      {"values in the open block", {6}},
      {"a value in a block of its own", {7}},
      {"a block of its own before the open one", {7, 6}},
      {"the open block before a block of its own", {6, 7}},
  };
  for (const Case& c : cases) {
    for (const std::size_t firstCells : kFirstBlockCells) {
      SCOPED_TRACE(std::string(c.Held) + ", first block of " + std::to_string(firstCells) + " cells");
      TLDBHeldRows rows(4, firstCells);
      for (const int n : c.Rows) rows.Append(RowOf(n).data());
      for (const int count : {4, 9}) ExpectHeldAgainAfterClear(rows, 3, count);
    }
  }
}

TEST(HeldRows, RowsWithoutColumnsAreCounted) {
  TLDBHeldRows rows(0);
  for (int n = 0; n < 3; ++n) rows.Append(nullptr);
  EXPECT_EQ(rows.RowCount(), 3u);
}

// A value longer than a block of bytes, and rows of nulls only, between small values.
TEST(HeldRows, ALargeValueAndRowsOfNullsKeepTheOtherValues) {
  TLDBHeldRows rows(2);
  const std::string large(5000, 'L');
  const std::vector<std::string> texts = {"a", "", large, "", "bc"};  // "": both values null
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::vector<TLDBVariant> row(2);
    if (!texts[i].empty()) {
      row[0].SetAsLargeInt(static_cast<std::int64_t>(i));
      row[1].SetAsString(texts[i]);
    }
    rows.Append(row.data());
  }
  ASSERT_EQ(rows.RowCount(), texts.size());
  TLDBVariant value;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(rows.IsNull(i, 0), texts[i].empty()) << i;
    EXPECT_EQ(rows.IsNull(i, 1), texts[i].empty()) << i;
    if (texts[i].empty()) continue;
    rows.GetValue(i, 0, value);
    EXPECT_EQ(value.AsLargeInt(), static_cast<std::int64_t>(i));
    rows.GetValue(i, 1, value, true);
    EXPECT_EQ(value.AsString(), texts[i]);
  }
}

}  // namespace
}  // namespace ldb::operators_test
