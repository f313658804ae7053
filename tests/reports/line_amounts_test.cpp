// The amounts every trade line report calculates for a row as it reads it:
// the gross amount, the amount after discount and the VAT.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/globals.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/rbuy_sale_name.h"
#include "reports/tbuy_sale.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

class LineAmountsTest : public TradeReportTest {};

// One report to check. Holding a function instead of a form means that each form is opened only
// when its turn in the loop comes, right after the mode it needs is set.
struct LineReport {
  const char* className;
  // The gross column is spelled tt_price in one report and Tt_price in the other two.
  const char* grossField;
  std::function<reports::TradeReportForm&()> open;
};

TEST_P(LineAmountsTest, EachLineReportCalculatesGrossNetAndVatOfARow) {
  // The lambdas spell out their return type because a deduced one would drop the reference and
  // return a form by value.
  const LineReport reports[] = {
      {"Trbuy_sale_lod", "tt_price",
       [this]() -> reports::TradeReportForm& {
         BuySaleReportMode = BuySaleReport::SaleLines;
         return Open<Trbuy_sale_lod>("Trbuy_sale_lod");
       }},
      {"Trbuy_sale_name", "Tt_price",
       [this]() -> reports::TradeReportForm& {
         SaleByTimeMode = SaleByTime::Requested;
         return Open<Trbuy_sale_name>("Trbuy_sale_name");
       }},
      {"Ttbuy_sale", "Tt_price",
       [this]() -> reports::TradeReportForm& { return Open<Ttbuy_sale>("Ttbuy_sale"); }},
  };
  for (const LineReport& report : reports) {
    SCOPED_TRACE(report.className);
    reports::TradeReportForm& form = report.open();
    // INVV2000002 alone: P1 10 x 20 less 10 % = 180 with VAT 12.60.
    PickPeriod(form, "03/05/2567", "03/05/2567");
    driver.Click(*form.ProcessButton);
    // ASSERT leaves the whole test, so an empty report also keeps the ones after it from being
    // checked.
    ASSERT_FALSE(form.Query1->IsEmpty());
    form.Query1->First();
    EXPECT_DOUBLE_EQ(form.Query1->FieldByName(report.grossField)->AsFloat(), 200);
    EXPECT_DOUBLE_EQ(form.Query1->FieldByName("Total_price")->AsFloat(), 180);
    // 12.6 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(form.Query1->FieldByName("Total_rate_vat")->AsFloat(), 12.6, 1e-9);
    driver.Close(form);
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LineAmountsTest);

}  // namespace
}  // namespace reports_test
