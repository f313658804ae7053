/*
 * Checks how the cursor moves and what Bof, Eof, RecNo and RecordCount report on closed, empty,
 * one-row and four-row sets. Bof and Eof do not mean standing on the first or last record: in
 * these tests Eof appears after Last() or after a move tries to pass the end, while the last
 * record stays current. RecNo counts from 1 and is -1 when there is no record. The final tests
 * cover what closing discards and when rows may be loaded.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::Codes;
using testing::FillProducts;
using testing::SampleProducts;

class NavigationTest : public ::testing::Test {
 protected:
  // Filling comes first because an open rowset refuses new rows.
  void OpenWith(const std::vector<testing::ProductRow>& rows) {
    FillProducts(products, rows);
    products.Open();
  }
  std::string Code() { return products.FieldByName("CODE")->AsString(); }

  TRowsetDataSet products;
};

// The rows are already loaded, yet a closed set reports none of them. Questions get an answer, but
// a move throws.
TEST_F(NavigationTest, ClosedDatasetIsEmptyAtBothEnds) {
  FillProducts(products, SampleProducts());
  EXPECT_FALSE(products.Active());
  EXPECT_TRUE(products.Eof());
  EXPECT_TRUE(products.Bof());
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_EQ(products.RecordCount(), 0);
  EXPECT_EQ(products.RecNo(), -1);
  EXPECT_THROW(products.First(), EDatabaseError);
}

// With no record to read, fields act as null and yield 0 or empty text instead of throwing.
TEST_F(NavigationTest, EmptySetIsAtBothEndsWhateverTheMove) {
  OpenWith({});
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_TRUE(products.Bof());
  EXPECT_TRUE(products.Eof());
  EXPECT_EQ(products.RecordCount(), 0);
  EXPECT_EQ(products.RecNo(), -1);
  EXPECT_EQ(products.MoveBy(3), 0);
  products.Last();
  EXPECT_TRUE(products.Bof());
  EXPECT_TRUE(products.Eof());
  EXPECT_TRUE(products.FieldByName("CODE")->IsNull());
  EXPECT_EQ(products.FieldByName("QTY")->AsInteger(), 0);
  EXPECT_EQ(products.FieldByName("NAME")->AsString(), "");
}

// After opening, the only row is current and just Bof is set. Next() cannot move but turns Eof on,
// Prior() swaps the flags back, and Last() sets Eof while clearing Bof.
TEST_F(NavigationTest, OneRowIsBothFirstAndLast) {
  OpenWith({{"A01", "Apple", 1, 2}});
  EXPECT_TRUE(products.Bof());
  EXPECT_FALSE(products.Eof());
  EXPECT_EQ(products.RecNo(), 1);
  products.Next();
  EXPECT_TRUE(products.Eof());
  EXPECT_EQ(Code(), "A01");  // the record stays the last one
  products.Prior();
  EXPECT_TRUE(products.Bof());
  EXPECT_FALSE(products.Eof());
  EXPECT_EQ(Code(), "A01");
  products.Last();
  EXPECT_TRUE(products.Eof());
  EXPECT_FALSE(products.Bof());
}

TEST_F(NavigationTest, WalksForwardAndBackward) {
  OpenWith(SampleProducts());
  EXPECT_EQ(Codes(products), (std::vector<std::string>{"A01", "a02", "B01", "C01"}));
  EXPECT_EQ(products.RecordCount(), 4);
  std::vector<std::string> backwards;
  // Last() clears Bof so that the loop can start. Prior() on A01 stays there but sets Bof, so the
  // first record is visited once before the loop ends.
  for (products.Last(); !products.Bof(); products.Prior()) backwards.push_back(Code());
  EXPECT_EQ(backwards, (std::vector<std::string>{"C01", "B01", "a02", "A01"}));
}

// The result of one move; moved carries the sign of the direction.
struct MoveCase {
  int start;     // RecNo before the move
  int distance;
  int moved;
  int recNo;     // after the move
  bool bof;
  bool eof;
};

class MoveByTest : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveByTest, MovesAsFarAsThereAreRecords) {
  const MoveCase& c = GetParam();
  OpenWith(SampleProducts());
  products.SetRecNo(c.start);
  EXPECT_EQ(products.MoveBy(c.distance), c.moved);
  EXPECT_EQ(products.RecNo(), c.recNo);
  EXPECT_EQ(products.Bof(), c.bof);
  EXPECT_EQ(products.Eof(), c.eof);
}

// Reaching an end exactly sets no flag: from 1, a distance of 3 lands on record 4 with Eof false.
// Asking for 10 also lands on 4 and returns 3, but sets Eof. Backwards, -10 from 4 returns -3 and
// sets Bof.
INSTANTIATE_TEST_SUITE_P(Distances, MoveByTest,
                         ::testing::Values(MoveCase{1, 2, 2, 3, false, false},
                                           MoveCase{1, 3, 3, 4, false, false},
                                           MoveCase{1, 10, 3, 4, false, true},
                                           MoveCase{4, -2, -2, 2, false, false},
                                           MoveCase{4, -10, -3, 1, true, false},
                                           MoveCase{2, 0, 0, 2, false, false}));

// With four records, 99 becomes 4 and 0 becomes 1; neither throws.
TEST_F(NavigationTest, SetRecNoClampsToTheRecordsThereAre) {
  OpenWith(SampleProducts());
  products.SetRecNo(3);
  EXPECT_EQ(Code(), "B01");
  products.SetRecNo(99);
  EXPECT_EQ(Code(), "C01");
  products.SetRecNo(0);
  EXPECT_EQ(Code(), "A01");
}

// The rows and the fields made by Open() go, but the column definitions stay. Reopening without
// filling therefore gives four fields again and no records.
TEST_F(NavigationTest, CloseDropsTheRowsAndDefaultFields) {
  OpenWith(SampleProducts());
  products.Close();
  EXPECT_EQ(products.RowCount(), 0);
  EXPECT_EQ(products.FieldCount(), 0);
  EXPECT_THROW(products.FieldByName("CODE"), EDatabaseError);
  products.Open();
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_EQ(products.FieldCount(), 4);
}

// The first refusal is due to the open state, as that row has all four values. The second happens
// on a closed set, where one value does not fit four definitions.
TEST_F(NavigationTest, RowsCannotBeLoadedIntoAnOpenRowset) {
  OpenWith(SampleProducts());
  EXPECT_THROW(products.AppendRow({"X", "x", 1, 1.0}), EDatabaseError);
  products.Close();
  EXPECT_THROW(products.AppendRow({"X"}), EDatabaseError);  // one value per definition
}

}  // namespace
}  // namespace data
