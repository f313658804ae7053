/*
 * Checks Locate, which moves to the first record whose key fields match, and Lookup, which fetches
 * a value from a matching record without moving. Every test starts from the same four products in
 * a newly opened dataset. A table covers the matching options and key types; the plain tests cover
 * errors, null keys, scroll events and where the cursor stands afterwards.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::FillProducts;
using testing::SampleProducts;

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillProducts(products, SampleProducts());
    products.Open();
  }
  std::string Code() { return products.FieldByName("CODE")->AsString(); }

  TRowsetDataSet products;
};

struct LocateCase {
  const char* name;
  // Field names separated by semicolons, with one entry in values for each name, in the same
  // order.
  const char* keyFields;
  std::vector<Variant> values;
  TLocateOptions options;
  const char* foundCode;  // nullptr: not found
};

class LocateTest : public SearchTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateTest, FindsTheFirstMatchOrStaysPut) {
  const LocateCase& c = GetParam();
  // Starting on the third record shows two things: a match on A01 or a02 proves that the search
  // begins at the first record and not at the cursor, and a failed search must still be on B01.
  products.SetRecNo(3);  // B01
  bool found = products.Locate(c.keyFields, c.values, c.options);
  EXPECT_EQ(found, c.foundCode != nullptr);
  EXPECT_EQ(Code(), c.foundCode != nullptr ? c.foundCode : "B01");
}

// Text must match whole and in the same case unless an option loosens it: "Ap" as a partial key
// finds Apple, "ap" finds apricot, and "AP" without regard to case finds Apple because it comes
// first. Keys adapt to the field's type, so the text "2" finds QTY 2, while "abc" on a number
// field is simply not found and raises nothing. Field names ignore case and a space after the
// semicolon.
INSTANTIATE_TEST_SUITE_P(
    Options, LocateTest,
    ::testing::Values(
        LocateCase{"Exact", "CODE", {"a02"}, {}, "a02"},
        LocateCase{"ExactRespectsCase", "CODE", {"A02"}, {}, nullptr},
        LocateCase{"CaseInsensitive", "code", {"A02"}, {loCaseInsensitive}, "a02"},
        LocateCase{"WholeValueOnly", "CODE", {"A0"}, {loCaseInsensitive}, nullptr},
        LocateCase{"PartialKeyRespectsCase", "NAME", {"Ap"}, {loPartialKey}, "A01"},
        LocateCase{"PartialKeyLowerCase", "NAME", {"ap"}, {loPartialKey}, "a02"},
        LocateCase{"PartialCaseInsensitive", "NAME", {"AP"}, {loPartialKey, loCaseInsensitive},
                   "A01"},
        LocateCase{"ThaiText", "NAME", {"ชุดไทย"}, {loCaseInsensitive}, "C01"},
        LocateCase{"ThaiPrefix", "NAME", {"ชุด"}, {loPartialKey}, "C01"},
        LocateCase{"IntegerField", "QTY", {25}, {}, "B01"},
        LocateCase{"IntegerFieldByText", "QTY", {"2"}, {}, "C01"},
        LocateCase{"FloatField", "PRICE", {0.1}, {}, "B01"},
        LocateCase{"NumberFieldWithWordKey", "QTY", {"abc"}, {}, nullptr},
        LocateCase{"TwoFields", "CODE;NAME", {"A01", "Apple"}, {}, "A01"},
        LocateCase{"TwoFieldsOneDiffers", "CODE; NAME", {"A01", "Banana"}, {}, nullptr},
        LocateCase{"NullKeyMatchesNoValue", "CODE", {Variant()}, {}, nullptr}),
    [](const ::testing::TestParamInfo<LocateCase>& info) { return info.param.name; });

TEST_F(SearchTest, LocateRaisesForUnknownFieldsAndMissingValues) {
  EXPECT_THROW(products.Locate("NOPE", Variant("x"), {}), EDatabaseError);
  // Two key fields with a single value raise an error instead of searching by the first field
  // only.
  EXPECT_THROW(products.Locate("CODE;NAME", Variant("A01"), {}), EDatabaseError);
}

TEST_F(SearchTest, LocateFindsANullValue) {
  products.Close();
  // Rows are added while the dataset is closed and show up once it is opened again.
  products.AppendRow({"N01", Variant(), 1, 1.0});
  products.Open();
  EXPECT_TRUE(products.Locate("NAME", Variant(), {}));
  EXPECT_EQ(Code(), "N01");
}

TEST_F(SearchTest, LocateScrollsOnlyWhenFound) {
  int afterScroll = 0;
  products.AfterScroll = [&](TDataSet&) { ++afterScroll; };
  EXPECT_FALSE(products.Locate("CODE", Variant("ZZZ"), {}));
  EXPECT_EQ(afterScroll, 0);
  EXPECT_TRUE(products.Locate("CODE", Variant("C01"), {}));
  // A jump from the first record to the fourth is one scroll, not one per record passed.
  EXPECT_EQ(afterScroll, 1);
  EXPECT_EQ(products.RecNo(), 4);
}

TEST_F(SearchTest, NavigationAfterAFailedLocateGoesOnFromTheCurrentRecord) {
  products.SetRecNo(2);
  EXPECT_FALSE(products.Locate("CODE", Variant("ZZZ"), {}));
  // The failed search looked through all the records, yet Next must go on from a02 to B01.
  products.Next();
  EXPECT_EQ(Code(), "B01");
}

TEST_F(SearchTest, LookupReturnsTheValueWithoutMoving) {
  products.SetRecNo(2);
  EXPECT_EQ(products.Lookup("CODE", Variant("B01"), "NAME"), Variant("Banana"));
  EXPECT_EQ(products.Lookup("CODE", Variant("b01"), "NAME"), Variant());  // exact only
  // Both keys must match the same record: C01 with QTY 2 gives its price of 1500.
  EXPECT_EQ(products.Lookup("CODE;QTY", {Variant("C01"), Variant(2)}, "PRICE"), Variant(1500.0));
  EXPECT_EQ(Code(), "a02");
  // An unknown result field raises an error even though the key matches; a key without a match
  // gives a null value.
  EXPECT_THROW(products.Lookup("CODE", Variant("B01"), "NOPE"), EDatabaseError);
}

}  // namespace
}  // namespace data
