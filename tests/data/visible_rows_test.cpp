// Which records a filtered rowset shows, read record by record as a grid
// reads them, stays right through every change to the rows or the filter,
// and a full read judges each row once rather than once per earlier row.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sample_rowset.h"

namespace data {
namespace {

using testing::Codes;
using testing::FillProducts;
using testing::ProductRow;
using testing::SampleProducts;
using Texts = std::vector<std::string>;

// The products filtered to QTY > 0: A01, B01 and C01 (a02 is hidden).
void OpenFiltered(TRowsetDataSet& products) {
  // Four rows are stored and three are shown. The filter text is set before filtering is switched
  // on, so the rows are first judged by QTY > 0.
  FillProducts(products, SampleProducts());
  products.Open();
  products.SetFilter("QTY > 0");
  products.SetFiltered(true);
}

// The CODE of every visible record, read by number without moving.
Texts ReadCodes(TDataSet& products) {
  Texts codes;
  const std::vector<const TField*> columns{products.FieldByName("CODE")};
  // Has no upper limit of its own: it relies on RecordDisplayTexts giving nullopt for the first
  // index past the last visible record.
  for (int index = 0;; ++index) {
    const std::optional<Texts> texts = products.RecordDisplayTexts(index, columns);
    if (!texts) break;
    codes.push_back(texts->front());
  }
  return codes;
}

// The dataset must already be editing or inserting; the cases below call Edit, Insert or Append
// before it and Post after it.
void Set(TDataSet& products, const char* field, const Variant& value) {
  products.FieldByName(field)->SetValue(value);
}

class VisibleRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenFiltered(products); }

  TRowsetDataSet products;
};

struct VisibleRowsCase {
  const char* what;
  // Runs on an open dataset that is already filtered, so record numbers in it count visible
  // records unless it switches the filter off.
  std::function<void(TRowsetDataSet&)> change;
  Texts shown;
};

TEST(VisibleRowsChangeTest, ReadingAndWalkingAgreeAfterEachChange) {
  // The expected lists follow from the quantities 10, 0, 25 and 2 of A01, a02, B01 and C01. With
  // "QTY < 20", for example, B01 goes and a02 comes back.
  const VisibleRowsCase cases[] = {
      {"nothing changed", [](TRowsetDataSet&) {}, {"A01", "B01", "C01"}},
      {"an edit hides its record",
       [](TRowsetDataSet& d) {
         // Record 2 is B01 here, because a02 is hidden; with quantity 0 it drops out on Post.
         d.SetRecNo(2);
         d.Edit();
         Set(d, "QTY", Variant(0LL));
         d.Post();
       },
       {"A01", "C01"}},
      {"an edit keeps its record and shows its new values",
       [](TRowsetDataSet& d) {
         d.SetRecNo(3);
         d.Edit();
         Set(d, "CODE", Variant("C02"));
         d.Post();
       },
       {"A01", "B01", "C02"}},
      {"an insert before a record",
       [](TRowsetDataSet& d) {
         // Inserts in front of B01, the second visible record, so N01 must appear between A01 and
         // B01.
         d.SetRecNo(2);
         d.Insert();
         Set(d, "CODE", Variant("N01"));
         Set(d, "QTY", Variant(5LL));
         d.Post();
       },
       {"A01", "N01", "B01", "C01"}},
      {"an appended record the filter hides",
       [](TRowsetDataSet& d) {
         d.Append();
         Set(d, "CODE", Variant("N02"));
         // The row is stored but fails QTY > 0, so neither the count nor the last record number
         // may grow.
         Set(d, "QTY", Variant(0LL));
         d.Post();
       },
       {"A01", "B01", "C01"}},
      {"a delete",
       [](TRowsetDataSet& d) {
         d.First();
         d.Delete();
       },
       {"B01", "C01"}},
      {"another filter text", [](TRowsetDataSet& d) { d.SetFilter("QTY < 20"); },
       {"A01", "a02", "C01"}},
      {"other filter options",
       [](TRowsetDataSet& d) {
         d.SetFilter("CODE = 'a*'");
         // The options arrive after the text and must still take effect: without regard to case,
         // 'a*' takes in both A01 and a02.
         d.SetFilterOptions({foCaseInsensitive});
       },
       {"A01", "a02"}},
      {"an edit while the filter is off",
       [](TRowsetDataSet& d) {
         d.SetFiltered(false);
         // With the filter off this is a02, not B01. Its new quantity of 7 must count once the
         // filter is back on, though the edit was made while nothing was being hidden.
         d.SetRecNo(2);
         d.Edit();
         Set(d, "QTY", Variant(7LL));
         d.Post();
         d.SetFiltered(true);
       },
       {"A01", "a02", "B01", "C01"}},
      {"closed and opened again with other rows",
       [](TRowsetDataSet& d) {
         // Only Z01 is expected afterwards: the rows of the first opening are gone, and Z02 with
         // quantity 0 is hidden.
         d.Close();
         d.AppendRow({"Z01", "Zucchini", 3LL, 1.0});
         d.AppendRow({"Z02", "Zest", 0LL, 1.0});
         d.Open();
       },
       {"Z01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dataset for each case, so that one change can't affect the next.
    TRowsetDataSet products;
    OpenFiltered(products);
    ASSERT_EQ(ReadCodes(products), (Texts{"A01", "B01", "C01"}));  // judged before the change
    c.change(products);
    // Read by number before anything walks the records, so a walk can't first put right what the
    // change left stale. The count, the walk and the last record number must then agree with it.
    EXPECT_EQ(ReadCodes(products), c.shown);
    EXPECT_EQ(products.RecordCount(), static_cast<int>(c.shown.size()));
    EXPECT_EQ(Codes(products), c.shown);
    products.Last();
    EXPECT_EQ(products.RecNo(), static_cast<int>(c.shown.size()));
  }
}

TEST_F(VisibleRowsTest, RecordNumbersCountOnlyVisibleRecords) {
  products.SetRecNo(3);
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "C01");
  EXPECT_EQ(products.RecNo(), 3);
  // Steps from the third visible record to the second; the next Prior passes over the hidden a02
  // to reach A01.
  products.Prior();
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "B01");
  EXPECT_EQ(products.RecNo(), 2);
  products.Prior();
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "A01");
  // A number past the end goes to the last visible record instead of failing.
  products.SetRecNo(9);
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "C01");
  // Bookmarks number the stored rows, not the visible ones: bookmark 2 is the hidden a02, while
  // record number 2 is B01.
  EXPECT_FALSE(products.BookmarkValid(TBookmark::FromNumber(2)));  // a02's row
}

TEST_F(VisibleRowsTest, RefreshJudgesTheRecordsAgain) {
  long long least = 0;
  products.SetFilter("");
  // Holds a reference to least, so the dataset can't notice when the limit changes; only judging
  // the rows again brings the new limit into effect.
  products.OnFilterRecord = [&least](TDataSet& dataSet, bool& accept) {
    accept = dataSet.FieldByName("QTY")->AsInteger() > least;
  };
  // Switched off and on so that the rows are judged by the handler just assigned.
  products.SetFiltered(false);
  products.SetFiltered(true);
  EXPECT_EQ(ReadCodes(products), (Texts{"A01", "B01", "C01"}));
  // Quantities 10 and 25 still pass, while C01 with 2 drops out once Refresh has run.
  least = 5;
  products.Refresh();
  EXPECT_EQ(ReadCodes(products), (Texts{"A01", "B01"}));
  EXPECT_EQ(Codes(products), (Texts{"A01", "B01"}));
}

TEST(VisibleRowsReadTest, ReadingEveryVisibleRecordJudgesEachRowOnce) {
  constexpr int kRows = 400;
  std::vector<ProductRow> rows;
  // Quantities alternate between 0 and 1, so only odd rows are visible: 200 of the 400, with
  // visible index 3 being row 2 * 3 + 1 = 7.
  for (int i = 0; i < kRows; ++i) rows.push_back({"P" + std::to_string(i), "item", i % 2, 1.0});
  TRowsetDataSet products;
  FillProducts(products, rows);
  products.Open();
  int judged = 0;
  products.OnFilterRecord = [&judged](TDataSet& dataSet, bool& accept) {
    ++judged;
    accept = dataSet.FieldByName("QTY")->AsInteger() > 0;
  };
  products.SetFiltered(true);
  // Leaves out whatever judging took place while the filter was switched on, so only the reads are
  // counted.
  judged = 0;
  const std::vector<const TField*> columns{products.FieldByName("CODE")};
  for (int index = 0; index < kRows / 2; ++index) {
    ASSERT_EQ(products.RecordDisplayTexts(index, columns), Texts{"P" + std::to_string(2 * index + 1)});
  }
  EXPECT_EQ(products.RecordDisplayTexts(kRows / 2, columns), std::nullopt);
  // Starting again from the first row for each read would take 2 + 4 + ... + 400 = 40,200
  // judgements. The limit also covers the read past the end, which must not start over either.
  EXPECT_LE(judged, kRows);
}

}  // namespace
}  // namespace data
