/*
 * Checks how a rowset is changed through its states: browse, edit and insert. The fixture opens
 * four sample products, A01, a02, B01 and C01, and the tests move to a row before they change it.
 * Edit or Insert must come before a field is written; Post then keeps the change, Cancel drops it,
 * and moving away settles it without either call. The later tests follow bookmarks through
 * inserts, deletes and a set that is filled again.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::Codes;
using testing::FillProducts;
using testing::SampleProducts;

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillProducts(products, SampleProducts());
    products.Open();
  }
  TField& Field(const char* name) { return *products.FieldByName(name); }

  TRowsetDataSet products;
};

TEST_F(EditingTest, EditAndPostChangesTheRecordInPlace) {
  products.SetRecNo(2);
  products.Edit();
  EXPECT_EQ(products.State(), dsEdit);
  // Entering edit mode does not count as a change; writing a field does.
  EXPECT_FALSE(products.Modified());
  Field("NAME").SetAsString("Apricot");
  Field("QTY").SetAsString("7");
  EXPECT_TRUE(products.Modified());
  products.Post();
  EXPECT_EQ(products.State(), dsBrowse);
  EXPECT_EQ(products.RecNo(), 2);
  EXPECT_EQ(Field("QTY").AsInteger(), 7);
  products.First();
  products.Next();
  EXPECT_EQ(Field("NAME").AsString(), "Apricot");
  EXPECT_EQ(products.RecordCount(), 4);
}

TEST_F(EditingTest, CancelRestoresTheRecord) {
  products.SetRecNo(3);
  products.Edit();
  Field("NAME").SetAsString("Changed");
  products.Cancel();
  EXPECT_EQ(products.State(), dsBrowse);
  EXPECT_EQ(Field("NAME").AsString(), "Banana");
  EXPECT_EQ(products.RecNo(), 3);
}

// Until it is posted the new row has no number, so RecNo is -1. Post gives it place 2 and moves
// a02 to place 3.
TEST_F(EditingTest, InsertPutsTheRecordBeforeTheCurrentOne) {
  products.SetRecNo(2);
  products.Insert();
  EXPECT_EQ(products.State(), dsInsert);
  EXPECT_EQ(products.RecNo(), -1);
  EXPECT_TRUE(Field("CODE").IsNull());
  Field("CODE").SetAsString("NEW");
  products.Post();
  EXPECT_EQ(Field("CODE").AsString(), "NEW");
  EXPECT_EQ(products.RecNo(), 2);
  EXPECT_EQ(Codes(products), (std::vector<std::string>{"A01", "NEW", "a02", "B01", "C01"}));
}

// Append takes no notice of the current row: called on the first of four, it still makes the new
// row the fifth.
TEST_F(EditingTest, AppendPutsTheRecordAtTheEnd) {
  products.First();
  products.Append();
  Field("CODE").SetAsString("END");
  products.Post();
  EXPECT_EQ(products.RecNo(), 5);
  EXPECT_EQ(Codes(products).back(), "END");
}

TEST_F(EditingTest, CancelledInsertGoesBackToTheRecordBefore) {
  products.SetRecNo(3);
  products.Insert();
  Field("CODE").SetAsString("NEW");
  products.Cancel();
  EXPECT_EQ(Field("CODE").AsString(), "B01");
  EXPECT_EQ(products.RecordCount(), 4);
}

// Deleting a02 lands on the row after it, B01. C01 has no row after it, so deleting it lands on
// the one before, again B01. Two more deletes empty the set, and a delete on an empty set throws.
TEST_F(EditingTest, DeleteMovesToTheNextRecordOrThePriorAtTheEnd) {
  products.SetRecNo(2);
  products.Delete();
  EXPECT_EQ(Field("CODE").AsString(), "B01");
  products.Last();
  products.Delete();
  EXPECT_EQ(Field("CODE").AsString(), "B01");
  EXPECT_EQ(Codes(products), (std::vector<std::string>{"A01", "B01"}));
  products.Delete();
  products.Delete();
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_THROW(products.Delete(), EDatabaseError);
}

// An empty set has no row to edit, so Edit starts a new one and Post adds it.
TEST_F(EditingTest, EditOfAnEmptySetInserts) {
  TRowsetDataSet empty;
  FillProducts(empty, {});
  empty.Open();
  empty.Edit();
  EXPECT_EQ(empty.State(), dsInsert);
  empty.FieldByName("CODE")->SetAsString("FIRST");
  empty.Post();
  EXPECT_EQ(empty.RecordCount(), 1);
  EXPECT_FALSE(empty.IsEmpty());
}

TEST_F(EditingTest, FieldsRefuseWritesOutsideEditing) {
  // Caught by hand because the message text is checked too; FAIL ends the test if nothing was
  // thrown.
  try {
    Field("NAME").SetAsString("x");
    FAIL() << "expected a refusal";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Dataset not in edit or insert mode");
  }
  EXPECT_THROW(products.Post(), EDatabaseError);
}

// The refusal comes from Edit, Insert and Delete themselves, not from a later Post, so the set
// stays in dsBrowse.
TEST_F(EditingTest, ReadOnlyRowsetRefusesEveryChange) {
  products.SetReadOnly(true);
  EXPECT_FALSE(products.CanModify());
  EXPECT_THROW(products.Edit(), EDatabaseError);
  EXPECT_THROW(products.Insert(), EDatabaseError);
  EXPECT_THROW(products.Delete(), EDatabaseError);
  EXPECT_EQ(products.State(), dsBrowse);
}

TEST_F(EditingTest, MovingPostsAModifiedRecordAndCancelsAnUntouchedInsert) {
  products.First();
  products.Edit();
  Field("QTY").SetAsInteger(99);
  // Leaving the row posts it, with no call to Post: the 99 is still there on return.
  products.Next();
  EXPECT_EQ(products.State(), dsBrowse);
  products.First();
  EXPECT_EQ(Field("QTY").AsInteger(), 99);

  // No field of this new row is written, so moving away drops it and the count stays at 4.
  products.Insert();
  products.Last();
  EXPECT_EQ(products.RecordCount(), 4);
}

// A refused text leaves no trace: the old 10 remains and the row does not count as modified, so
// there is no change to post.
TEST_F(EditingTest, AFailedConversionLeavesTheFieldAsItWas) {
  products.First();
  products.Edit();
  EXPECT_THROW(Field("QTY").SetAsString("many"), EConvertError);
  EXPECT_EQ(Field("QTY").AsInteger(), 10);
  EXPECT_FALSE(products.Modified());
}

TEST_F(EditingTest, CloseInEditStateDiscardsTheChange) {
  products.First();
  products.Edit();
  Field("NAME").SetAsString("Lost");
  products.Close();
  EXPECT_EQ(products.State(), dsInactive);
}

// The mark follows the row, not its number: B01 was third and is fourth once a row is inserted at
// the front.
TEST_F(EditingTest, BookmarksReturnToTheRecordAfterChangesElsewhere) {
  products.SetRecNo(3);
  TBookmark mark = products.GetBookmark();
  products.First();
  products.Insert();
  Field("CODE").SetAsString("NEW");
  products.Post();
  products.Last();
  products.GotoBookmark(mark);
  EXPECT_EQ(Field("CODE").AsString(), "B01");
  EXPECT_EQ(products.RecNo(), 4);
  products.FreeBookmark(mark);
  EXPECT_TRUE(mark.IsEmpty());
}

// Validity can be asked first; going to a mark whose row is gone throws instead of landing on a
// neighbour.
TEST_F(EditingTest, ABookmarkOfADeletedRecordIsNoLongerValid) {
  products.SetRecNo(2);
  TBookmark mark = products.GetBookmark();
  EXPECT_TRUE(products.BookmarkValid(mark));
  products.Delete();
  EXPECT_FALSE(products.BookmarkValid(mark));
  EXPECT_THROW(products.GotoBookmark(mark), EDatabaseError);
}

// A window saves, closes and reopens its list, then returns to the row it was on.
TEST_F(EditingTest, ABookmarkFindsTheSamePlaceAfterTheRowsetIsFilledAgain) {
  // The rowset object stays the same while its rows are replaced, so a mark taken before the call
  // is tried against the new rows.
  const auto reopenWith = [&](const std::vector<testing::ProductRow>& rows) {
    products.Close();
    products.FieldDefs().Clear();
    FillProducts(products, rows);
    products.Open();
  };
  products.SetRecNo(3);
  TBookmark mark = products.GetBookmark();
  // The same four rows come back, so the third place holds B01 again. With a single row there is
  // no third place, and the mark is refused.
  reopenWith(SampleProducts());
  ASSERT_TRUE(products.BookmarkValid(mark));
  products.GotoBookmark(mark);
  EXPECT_EQ(Field("CODE").AsString(), "B01");
  EXPECT_EQ(products.RecNo(), 3);

  reopenWith({SampleProducts()[0]});
  EXPECT_FALSE(products.BookmarkValid(mark)) << "the place is gone when fewer rows come back";
  EXPECT_THROW(products.GotoBookmark(mark), EDatabaseError);
}

// An empty bookmark sorts after a real one, and two empty ones are equal, so the comparison gives
// an answer even when a mark was not set.
TEST_F(EditingTest, BookmarksCompareInRecordOrder) {
  products.First();
  TBookmark first = products.GetBookmark();
  products.Last();
  TBookmark last = products.GetBookmark();
  EXPECT_EQ(products.CompareBookmarks(first, last), -1);
  EXPECT_EQ(products.CompareBookmarks(last, first), 1);
  EXPECT_EQ(products.CompareBookmarks(first, first), 0);
  EXPECT_EQ(products.CompareBookmarks(TBookmark(), first), 1);
  EXPECT_EQ(products.CompareBookmarks(first, TBookmark()), -1);
  EXPECT_EQ(products.CompareBookmarks(TBookmark(), TBookmark()), 0);
}

// There is no row to mark, so the caller gets an empty bookmark and not an error.
TEST_F(EditingTest, AnEmptySetHasNoBookmark) {
  TRowsetDataSet empty;
  FillProducts(empty, {});
  empty.Open();
  EXPECT_TRUE(empty.GetBookmark().IsEmpty());
}

}  // namespace
}  // namespace data
