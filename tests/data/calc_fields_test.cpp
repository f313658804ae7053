/*
 * Checks how a rowset fills a calculated field through its OnCalcFields handler. The fixture
 * multiplies quantity by price for sample products, and the tests read, edit, search and refresh
 * that rowset. Reading a record or changing its data fields runs the handler; with automatic
 * calculation off, the value waits for Post.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::FillProducts;
using testing::SampleProducts;

// AMOUNT = QTY * PRICE, computed by OnCalcFields for every record read.
class CalcFieldsTest : public ::testing::Test {
 protected:
  // The handler is set before Open, so the first record already has its amount when a test starts.
  void SetUp() override {
    products.CreateField("CODE", ftString, 10);
    products.CreateField("QTY", ftInteger);
    products.CreateField("PRICE", ftFloat);
    products.CreateField("AMOUNT", ftFloat, 0, TFieldKind::fkCalculated);
    FillProducts(products, SampleProducts());
    products.OnCalcFields = [this](TDataSet& dataSet) {
      ++calculations;
      states.push_back(dataSet.State());
      dataSet.FieldByName("AMOUNT")->SetAsFloat(dataSet.FieldByName("QTY")->AsFloat() *
                                                 dataSet.FieldByName("PRICE")->AsFloat());
    };
    products.Open();
  }
  double Amount() { return products.FieldByName("AMOUNT")->AsFloat(); }

  TRowsetDataSet products;
  int calculations = 0;
  std::vector<TDataSetState> states;
};

TEST_F(CalcFieldsTest, EveryRecordReadGetsItsCalculatedValues) {
  EXPECT_DOUBLE_EQ(Amount(), 125);
  products.Next();
  EXPECT_DOUBLE_EQ(Amount(), 0);
  products.Last();
  EXPECT_DOUBLE_EQ(Amount(), 3000);
  EXPECT_EQ(products.FieldByName("AMOUNT")->AsString(), "3000");
  // The handler runs in a state of its own, and the set is back in dsBrowse once the records are
  // read.
  for (TDataSetState state : states) EXPECT_EQ(state, dsCalcFields);
  EXPECT_EQ(products.State(), dsBrowse);
}

// The price is 12.5, so quantity 2 gives 25. With automatic calculation off, quantity 4 leaves 25
// standing until Post works out 50.
TEST_F(CalcFieldsTest, ChangingADataFieldRecalculates) {
  products.Edit();
  products.FieldByName("QTY")->SetAsInteger(2);
  EXPECT_DOUBLE_EQ(Amount(), 25);
  products.SetAutoCalcFields(false);
  products.FieldByName("QTY")->SetAsInteger(4);
  EXPECT_DOUBLE_EQ(Amount(), 25);
  products.Post();
  EXPECT_DOUBLE_EQ(Amount(), 50);
}

TEST_F(CalcFieldsTest, CalculatedFieldsCanBeFoundAndLookedUp) {
  EXPECT_TRUE(products.Locate("AMOUNT", Variant(3000.0), {}));
  EXPECT_EQ(products.FieldByName("CODE")->AsString(), "C01");
  EXPECT_EQ(products.Lookup("CODE", Variant("B01"), "AMOUNT"), Variant(2.5));
}

// Refresh runs the new handler, and the error raised inside it reaches the caller.
TEST_F(CalcFieldsTest, OnlyCalculatedFieldsMayBeSetWhileCalculating) {
  products.OnCalcFields = [](TDataSet& dataSet) { dataSet.FieldByName("QTY")->SetAsInteger(1); };
  EXPECT_THROW(products.Refresh(), EDatabaseError);
}

TEST(CalcFieldsWithoutFieldsTest, OnCalcFieldsIsNotCalledWithoutCalculatedFields) {
  TRowsetDataSet products;
  FillProducts(products, SampleProducts());
  int calls = 0;
  products.OnCalcFields = [&](TDataSet&) { ++calls; };
  products.Open();
  products.Last();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace data
