/*
 * Checks which records remain visible under a filter text, an OnFilterRecord handler or both, and
 * how wrong filters are refused. Either kind takes effect only while Filtered is on, and then
 * counting, moving and searching see just the accepted records. Most tests start from the open
 * four-row sample, where a bad text is refused at once. The last one sets its filter on a closed
 * set, where the error waits until Open().
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::Codes;
using testing::FillProducts;
using testing::SampleProducts;

class FilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillProducts(products, SampleProducts());
    products.Open();
  }

  TRowsetDataSet products;
};

// A filter text with its options and the codes that must stay visible, in row order.
struct FilterCase {
  const char* name;
  const char* filter;
  TFilterOptions options;
  std::vector<std::string> codes;
};

class FilterTextTest : public FilterTest, public ::testing::WithParamInterface<FilterCase> {};

// The codes are gathered by walking the set, so comparing their number with RecordCount() checks
// that both follow the filter.
TEST_P(FilterTextTest, ShowsOnlyTheMatchingRecords) {
  const FilterCase& c = GetParam();
  products.SetFilterOptions(c.options);
  products.SetFilter(c.filter);
  products.SetFiltered(true);
  EXPECT_EQ(Codes(products), c.codes);
  EXPECT_EQ(products.RecordCount(), static_cast<int>(c.codes.size()));
}

// Comparison respects case unless foCaseInsensitive is given, and a trailing * matches a prefix
// unless foNoPartialCompare makes it an ordinary character. A quoted number is compared as a
// number: QTY 2 would pass >= '10' as text, yet C01 is left out. The doubled-quote case matches no
// record and checks only that the text is readable.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterTextTest,
    ::testing::Values(
        FilterCase{"EqualText", "CODE = 'B01'", {}, {"B01"}},
        FilterCase{"EqualTextRespectsCase", "CODE = 'A02'", {}, {}},
        FilterCase{"CaseInsensitive", "CODE = 'A02'", {foCaseInsensitive}, {"a02"}},
        FilterCase{"Prefix", "NAME = 'Ap*'", {}, {"A01"}},
        FilterCase{"PrefixCaseInsensitive", "NAME = 'ap*'", {foCaseInsensitive}, {"A01", "a02"}},
        FilterCase{"NoPartialCompare", "NAME = 'Ap*'", {foNoPartialCompare}, {}},
        FilterCase{"NotPrefix", "NAME <> 'A*'", {}, {"a02", "B01", "C01"}},
        FilterCase{"NumberGreater", "QTY > 5", {}, {"A01", "B01"}},
        FilterCase{"NumberAsText", "QTY >= '10'", {}, {"A01", "B01"}},
        FilterCase{"Float", "PRICE < 1", {}, {"B01"}},
        FilterCase{"And", "QTY > 0 and PRICE >= 12.5", {}, {"A01", "C01"}},
        FilterCase{"OrWithParentheses", "(CODE = 'A01' OR CODE = 'C01') AND NOT QTY = 2", {},
                   {"A01"}},
        FilterCase{"BracketedName", "[NAME] = 'ชุดไทย'", {}, {"C01"}},
        FilterCase{"DoubledQuote", "NAME = 'O''Neil'", {}, {}},
        FilterCase{"NotNull", "NAME <> NULL", {}, {"A01", "a02", "B01", "C01"}},
        FilterCase{"Null", "NAME = NULL", {}, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// Setting the text alone hides nothing, and turning Filtered off brings all four records back.
TEST_F(FilterTest, FilterTextWorksOnlyWhileFiltered) {
  products.SetFilter("QTY = 0");
  EXPECT_EQ(products.RecordCount(), 4);
  products.SetFiltered(true);
  EXPECT_EQ(Codes(products), std::vector<std::string>{"a02"});
  products.SetFiltered(false);
  EXPECT_EQ(products.RecordCount(), 4);
}

// The last record, C01, has QTY 2 and gets hidden, so the cursor moves to the first visible one.
// RecNo counts visible records: B01 is the third row but number 2 here.
TEST_F(FilterTest, ChangingTheFilterGoesToTheFirstVisibleRecord) {
  products.Last();
  products.SetFilter("QTY > 5");
  products.SetFiltered(true);
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "A01");
  EXPECT_TRUE(products.Bof());
  EXPECT_EQ(products.RecNo(), 1);
  products.Next();
  EXPECT_EQ(products.RecNo(), 2);
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "B01");
}

TEST_F(FilterTest, AFilterThatHidesEverythingLeavesAnEmptySet) {
  products.SetFilter("QTY > 1000");
  products.SetFiltered(true);
  EXPECT_TRUE(products.IsEmpty());
  EXPECT_TRUE(products.Eof());
  EXPECT_EQ(products.RecNo(), -1);
}

// While the handler runs, the fields read the record being judged and the state is dsFilter;
// afterwards the set is browsing again. The check for an empty list keeps the loop from passing
// without a single call.
TEST_F(FilterTest, OnFilterRecordJudgesEachRecordInFilterState) {
  std::vector<TDataSetState> states;
  products.OnFilterRecord = [&](TDataSet& dataSet, bool& accept) {
    states.push_back(dataSet.State());
    accept = dataSet.FieldByName("PRICE")->AsFloat() > 2;
  };
  products.SetFiltered(true);
  EXPECT_EQ(Codes(products), (std::vector<std::string>{"A01", "a02", "C01"}));
  ASSERT_FALSE(states.empty());
  for (TDataSetState state : states) EXPECT_EQ(state, dsFilter);
  EXPECT_EQ(products.State(), dsBrowse);
}

// The text lets A01, B01 and C01 through, then the handler rejects B01.
TEST_F(FilterTest, FilterTextAndOnFilterRecordMustBothAccept) {
  products.SetFilter("QTY > 0");
  products.OnFilterRecord = [](TDataSet& dataSet, bool& accept) {
    accept = dataSet.FieldByName("CODE")->AsString() != "B01";
  };
  products.SetFiltered(true);
  EXPECT_EQ(Codes(products), (std::vector<std::string>{"A01", "C01"}));
}

// C01 exists but its QTY of 2 hides it, so it counts as not found.
TEST_F(FilterTest, LocateSearchesOnlyVisibleRecords) {
  products.SetFilter("QTY > 5");
  products.SetFiltered(true);
  EXPECT_FALSE(products.Locate("CODE", Variant("C01"), {}));
  EXPECT_TRUE(products.Locate("CODE", Variant("B01"), {}));
}

// The texts lack, in turn, a value, an operator, a closing parenthesis and a closing quote, and
// the last has a word too many. Each refusal must leave the old text in force, with A01 and B01
// still visible.
TEST_F(FilterTest, AnUnreadableFilterIsRefusedAndTheOldOneKept) {
  products.SetFilter("QTY > 5");
  products.SetFiltered(true);
  for (const char* bad : {"QTY >", "QTY 5", "(QTY > 5", "NAME = 'open", "QTY > 5 extra"}) {
    EXPECT_THROW(products.SetFilter(bad), EDatabaseError) << bad;
    EXPECT_EQ(products.Filter(), "QTY > 5");
    EXPECT_EQ(products.RecordCount(), 2);
  }
}

// The text reads correctly, so SetFilter accepts it; the unknown name shows only when the filter
// is applied. Filtered then falls back to false and all four records stay visible.
TEST_F(FilterTest, AFilterNamingAnUnknownFieldIsUndoneWhenItFails) {
  products.SetFilter("NOPE = 1");
  EXPECT_THROW(products.SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(products.Filtered());
  EXPECT_EQ(Codes(products).size(), 4u);
}

// While closed, neither setter complains. The failed open keeps both the rows and the Filtered
// flag, so correcting the text is enough for the next Open() to show two records.
TEST(FilterOnOpenTest, AnUnreadableFilterSetWhileClosedStopsTheOpen) {
  TRowsetDataSet products;
  FillProducts(products, SampleProducts());
  products.SetFilter("QTY >");
  products.SetFiltered(true);
  EXPECT_THROW(products.Open(), EDatabaseError);
  EXPECT_FALSE(products.Active());
  products.SetFilter("QTY > 5");
  products.Open();
  EXPECT_EQ(products.RecordCount(), 2);
}

}  // namespace
}  // namespace data
