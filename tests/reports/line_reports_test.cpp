// What the trade line reports do alike: the amounts they calculate for a row
// as they read it - the gross amount, the amount after discount and the VAT
// - and the English captions of the line lists' totals.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/globals.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/rbuy_sale_name.h"
#include "reports/tbuy_sale.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

class LineReportsTest : public TradeReportTest {};

// A table row for the loop below: the class name labels failures, the field name allows for the
// differing spelling of the gross column, and the function puts off opening the form.
struct LineReport {
  const char* className;
  const char* grossField;
  std::function<reports::TradeReportForm&()> open;
};

TEST_P(LineReportsTest, EachLineReportCalculatesGrossNetAndVatOfARow) {
  const LineReport reports[] = {
      {"Trbuy_sale_lod", "tt_price",
       [this]() -> reports::TradeReportForm& {
         // The mode is a global, so it is assigned inside the function, directly before the form
         // that depends on it opens.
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
    ASSERT_FALSE(form.Query1->IsEmpty());
    form.Query1->First();
    // Gross is quantity times price before the discount: 10 x 20 = 200.
    EXPECT_DOUBLE_EQ(form.Query1->FieldByName(report.grossField)->AsFloat(), 200);
    EXPECT_DOUBLE_EQ(form.Query1->FieldByName("Total_price")->AsFloat(), 180);
    // VAT is worked out after the discount: 7 % of 180 is 12.6, while 7 % of the gross 200 would
    // give 14.
    EXPECT_NEAR(form.Query1->FieldByName("Total_rate_vat")->AsFloat(), 12.6, 1e-9);
    // Each form is closed before the next report opens.
    driver.Close(form);
  }
}

TEST_P(LineReportsTest, BothLineListsNameTheirTotalsInEnglish) {
  // Language and both modes are set before the forms open, because the captions are read straight
  // after opening, with no search in between.
  Language = "1";
  BuySaleReportMode = BuySaleReport::SaleLines;
  SaleByTimeMode = SaleByTime::Requested;
  // Both forms stay open together, as the loop below reads them through these pointers.
  reports::TradeReportForm* lists[] = {&Open<Trbuy_sale_lod>("Trbuy_sale_lod"),
                                       &Open<Trbuy_sale_name>("Trbuy_sale_name")};
  const std::pair<const char*, const char*> captions[] = {{"LabelSumCaption", "Sum"},
                                                          {"LabelDiscountCaption", "Disc Bath"},
                                                          {"LabelAfterDiscountCaption", "After Disc"},
                                                          {"LabelTaxCaption", "Tax"},
                                                          {"LabelGrandTotalCaption", "Grand Total"}};
  for (reports::TradeReportForm* list : lists) {
    SCOPED_TRACE(list->ClassName());
    // Looking labels up by component name lets one loop serve both classes. The name is added to
    // the failure text because the trace gives only the class.
    for (const auto& [name, caption] : captions) EXPECT_EQ(list->Find<vcl::TLabel>(name)->Caption(), caption) << name;
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LineReportsTest);

}  // namespace
}  // namespace reports_test
