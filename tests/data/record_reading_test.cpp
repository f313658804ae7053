/*
 * Checks that RecordDisplayTexts gives the texts of a record chosen by index while the cursor, the
 * dataset's state, pending edits and event handlers are left undisturbed. The fixture opens four
 * products and only then attaches the log; the tests place the cursor, clear the log where they
 * check it, read other records and compare what is left. Indexes passed to Read start at 0 while
 * SetRecNo and RecNo start at 1, so Read(1) and SetRecNo(2) mean the same record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::Codes;
using testing::FillProducts;
using testing::SampleProducts;
using Texts = std::vector<std::string>;

// The products with a calculated AMOUNT = QTY * PRICE, watched by a data
// source and by every scroll and editing event, all of which log what they
// hear. Reading other records must leave that log empty.
class RecordReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    products.CreateField("CODE", ftString, 10);
    products.CreateField("QTY", ftInteger);
    products.CreateField("PRICE", ftFloat);
    products.CreateField("AMOUNT", ftFloat, 0, TFieldKind::fkCalculated);
    FillProducts(products, SampleProducts());
    products.OnCalcFields = [](TDataSet& dataSet) {
      // The expected texts follow from this product: A01 gives 10 * 12.5 = 125, a02 gives 0, B01
      // gives 25 * 0.1 = 2.5 and C01 gives 2 * 1500 = 3000.
      dataSet.FieldByName("AMOUNT")->SetAsFloat(dataSet.FieldByName("QTY")->AsFloat() *
                                                 dataSet.FieldByName("PRICE")->AsFloat());
    };
    // Opened before any handler is attached, so the events of opening don't reach the log.
    products.Open();
    auto record = [this](const char* name) {
      // Keeps the bare pointer to the name, which is fine for string literals but not for a
      // temporary string's text.
      return [this, name](TDataSet&) { log.push_back(name); };
    };
    for (auto* event : {&products.BeforeScroll, &products.AfterScroll, &products.BeforeEdit,
                        &products.AfterEdit, &products.BeforePost, &products.AfterPost}) {
      *event = record("event");
    }
    source.SetDataSet(&products);
    source.OnDataChange = [this](TField*) { log.push_back("DataChange"); };
    source.OnStateChange = [this] { log.push_back("StateChange"); };
  }

  std::vector<const TField*> Columns() const {
    return {products.FieldByName("CODE"), products.FieldByName("AMOUNT")};
  }
  std::optional<Texts> Read(int index) { return products.RecordDisplayTexts(index, Columns()); }
  std::string CurrentCode() const { return products.FieldByName("CODE")->AsString(); }

  TRowsetDataSet products;
  TDataSource source;
  std::vector<std::string> log;
};

TEST_F(RecordReadingTest, ReadsEveryRecordWithItsCalculatedFieldsAsWalkingShowsThem) {
  std::vector<Texts> walked;
  for (products.First(); !products.Eof(); products.Next()) {
    walked.push_back({CurrentCode(), products.FieldByName("AMOUNT")->DisplayText()});
  }
  // The walk ended past the last record and filled the log; both are reset so that the checks
  // below see the effect of the reads alone.
  products.SetRecNo(2);
  log.clear();
  // Without this an empty walk would let the loop below pass without comparing anything.
  ASSERT_EQ(walked.size(), 4u);
  for (std::size_t i = 0; i < walked.size(); ++i) EXPECT_EQ(Read(static_cast<int>(i)), walked[i]);
  EXPECT_EQ(Read(3), (Texts{"C01", "3000"}));
  EXPECT_EQ(CurrentCode(), "a02");
  EXPECT_EQ(products.RecNo(), 2);
  EXPECT_EQ(products.State(), dsBrowse);
  EXPECT_TRUE(log.empty());
}

TEST_F(RecordReadingTest, LeavesTheCurrentRecordAndItsPlaceUnchanged) {
  products.Last();
  log.clear();
  // Reading the first record from the end must not turn Eof off or Bof on. Prior then has to reach
  // B01, which shows that the place inside the rowset was kept as well as the field values.
  EXPECT_EQ(Read(0), (Texts{"A01", "125"}));
  EXPECT_TRUE(products.Eof());
  EXPECT_FALSE(products.Bof());
  EXPECT_EQ(CurrentCode(), "C01");
  products.Prior();
  EXPECT_EQ(CurrentCode(), "B01");
  products.First();
  EXPECT_EQ(Read(3), (Texts{"C01", "3000"}));
  // Had the read of the last record moved the dataset's place, Next would run off the end instead
  // of reaching a02.
  products.Next();
  EXPECT_EQ(CurrentCode(), "a02");
}

TEST_F(RecordReadingTest, CountsOnlyTheRecordsTheFilterShows) {
  products.SetFilter("QTY > 0");
  products.SetFiltered(true);
  log.clear();
  EXPECT_EQ(Read(0), (Texts{"A01", "125"}));
  // a02 has QTY 0 and is hidden, so B01 moves up from index 2 to index 1 and index 3 is past the
  // end.
  EXPECT_EQ(Read(1), (Texts{"B01", "2.5"}));
  EXPECT_EQ(Read(2), (Texts{"C01", "3000"}));
  EXPECT_EQ(Read(3), std::nullopt);
  EXPECT_EQ(CurrentCode(), "A01");
  EXPECT_TRUE(log.empty());
}

TEST_F(RecordReadingTest, GivesNothingOutsideTheRecordsAndAnEmptyTextForAMissingField) {
  EXPECT_EQ(Read(-1), std::nullopt);
  EXPECT_EQ(Read(4), std::nullopt);
  // A null column keeps its slot as an empty text, so the texts still line up with the columns
  // asked for.
  EXPECT_EQ(products.RecordDisplayTexts(1, {nullptr, products.FieldByName("QTY")}),
            (Texts{"", "0"}));
  // An existing record read with no columns gives an empty list, which differs from the nullopt
  // given for a record that doesn't exist.
  EXPECT_EQ(products.RecordDisplayTexts(1, {}), Texts{});
  products.SetFilter("QTY > 1000");
  products.SetFiltered(true);
  EXPECT_EQ(Read(0), std::nullopt);
}

TEST_F(RecordReadingTest, AClosedDatasetCannotBeRead) {
  // Fetched while the dataset is open, so the exception expected below can come only from the read
  // itself.
  const std::vector<const TField*> columns = Columns();
  products.Close();
  EXPECT_THROW(products.RecordDisplayTexts(0, columns), EDatabaseError);
}

TEST_F(RecordReadingTest, TheRecordBeingEditedReadsWithItsPendingValues) {
  products.SetRecNo(3);
  products.Edit();
  products.FieldByName("QTY")->SetAsInteger(30);
  log.clear();
  // The pending quantity counts, not the stored 25: 30 * 0.1 = 3. The read of A01 that follows
  // must leave the edited values in place.
  EXPECT_EQ(Read(2), (Texts{"B01", "3"}));
  EXPECT_EQ(Read(0), (Texts{"A01", "125"}));
  EXPECT_EQ(products.State(), dsEdit);
  EXPECT_TRUE(products.Modified());
  EXPECT_TRUE(log.empty());
  products.Post();
  EXPECT_EQ(products.FieldByName("QTY")->AsInteger(), 30);
  EXPECT_EQ(CurrentCode(), "B01");
  // Proves that Post wrote to B01 and not to A01, the record read last before it.
  EXPECT_EQ(products.Lookup("CODE", Variant("A01"), "QTY"), Variant(10LL));
}

TEST_F(RecordReadingTest, ReadingWhileInsertingKeepsTheNewRecordsPlace) {
  products.SetRecNo(2);
  products.Insert();
  products.FieldByName("CODE")->SetAsString("N01");
  // The unposted record takes no index yet, so C01 is still at 3. After Post, N01 stands before
  // a02 at index 1, and its unset quantity and price give an amount of 0.
  EXPECT_EQ(Read(3), (Texts{"C01", "3000"}));
  EXPECT_EQ(products.RecordCount(), 4);  // the new record is not there yet
  products.Post();
  EXPECT_EQ(Codes(products), (Texts{"A01", "N01", "a02", "B01", "C01"}));
  EXPECT_EQ(Read(1), (Texts{"N01", "0"}));
}

TEST_F(RecordReadingTest, AFailingCalculationPassesOnAndTheDatasetStaysPut) {
  products.SetRecNo(2);
  // Fails for C01 only, so the current record a02 and the later step to B01 still calculate
  // normally.
  products.OnCalcFields = [](TDataSet& dataSet) {
    if (dataSet.FieldByName("CODE")->AsString() == "C01") throw EDatabaseError("no price");
  };
  log.clear();
  EXPECT_THROW(Read(3), EDatabaseError);
  // The exception leaves in the middle of a read, so the dataset must get back its state and place
  // on that path too.
  EXPECT_EQ(products.State(), dsBrowse);
  EXPECT_EQ(CurrentCode(), "a02");
  products.Next();
  EXPECT_EQ(CurrentCode(), "B01");
}

}  // namespace
}  // namespace data
