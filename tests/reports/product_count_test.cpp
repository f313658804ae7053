// Stock per product and lot: grouped receipts and issues with each lot's
// totals, kept in the local engine's table "stock", on each database.

#include <gtest/gtest.h>

#include "reports/t_product_count.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

class ProductCountTest : public TradeReportTest {
 protected:
  void SetUp() override {
    TradeReportTest::SetUp();
    if (!IsSkipped()) CreateLocalDatabase();
  }
};

TEST_P(ProductCountTest, EachLotShowsItsWholeReceiptsAndSalesOnEveryKindRow) {
  auto& form = Open<Tt_product_count>("Tt_product_count");
  EXPECT_FALSE(form.SpeedButton8->Enabled());
  driver.Click(*form.ProcessButton);
  // Two purchase kinds and three sale kinds over three products and two lots.
  EXPECT_EQ(form.Query1->RecordCount(), 9);
  ASSERT_TRUE(form.Query1->Locate("pro_no;attrib;fg", {"P1", "L2", "2"}, {}));
  EXPECT_EQ(form.Query1->FieldByName("sum")->AsFloat(), 13);
  EXPECT_EQ(form.Query1->FieldByName("m_pro_in")->AsFloat(), 40);
  EXPECT_EQ(form.Query1->FieldByName("m_pro_out")->AsFloat(), 13);
  EXPECT_EQ(form.Query1->FieldByName("m_pro_bal")->AsFloat(), 27);
  ASSERT_TRUE(form.Query1->Locate("pro_no;fg", {"P2", "1"}, {}));
  EXPECT_EQ(form.Query1->FieldByName("m_pro_bal")->AsFloat(), 42);

  EXPECT_EQ(form.Query_Memory->RecordCount(), 9);
  EXPECT_EQ(ColumnOf(*form.Query_Memory, "pro_no"),
            (std::vector<std::string>{"P1", "P1", "P1", "P1", "P2", "P2", "P2", "P3", "P3"}));
  ASSERT_TRUE(form.Query_Memory->Locate("fg", "3", {}));
  EXPECT_EQ(form.Query_Memory->FieldByName("pro_in")->AsFloat(), 5);
  // The receipt total runs over every receipt row: 100 + 40 + 50 + 5.
  EXPECT_EQ(form.Query_Memory->FieldByName("pro_bal")->AsFloat(), 195);

  EXPECT_TRUE(form.SpeedButton8->Enabled());
  driver.Click(*form.SpeedButton8);
  EXPECT_EQ(Printed("Column4").size(), 9u);
  EXPECT_EQ(Printed("QRLineNumber").back(), "9");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ProductCountTest);

}  // namespace
}  // namespace reports_test
