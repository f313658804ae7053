// Best sellers and most bought: the ranking of a period by quantity or
// amount, its printout and CSV file, on each database, against the reports'
// trade data set.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/best_buy.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

using Texts = std::vector<std::string>;

// Opens the ranking in a given mode. BestSellerMode is a global that has to be set before Open,
// because the caption already depends on it when the form appears.
class BestBuyTest : public TradeReportTest {
 protected:
  TBest_Buy& OpenRanking(BestSeller mode) {
    BestSellerMode = mode;
    return Open<TBest_Buy>("TBest_Buy");
  }
};

TEST_P(BestBuyTest, BestSellersOfTheVatSeriesInMayByQuantityAndByAmount) {
  auto& form = OpenRanking(BestSeller::BestSelling);
  EXPECT_EQ(form.Caption(), " สินค้าที่ขายดี");
  // Printing is possible only after a run.
  EXPECT_FALSE(form.SpeedButton2->Enabled());
  PickMay2567(form);
  driver.Click(*form.SpeedButton3);
  // P1: 10 + (-2) on the credit note, 192.60 - 42.80; P2: 5 + 2, 214 + 107.
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (Texts{"P1", "P2"}));
  EXPECT_EQ(ColumnOf(*form.Query1, "sqty"), (Texts{"8", "7"}));
  EXPECT_EQ(ColumnOf(*form.Query1, "st"), (Texts{"149.80", "321.00"}));
  // The sum of the ranked amounts, 149.80 + 321.00, compared with a tolerance because it is a
  // floating-point number and not a caption.
  EXPECT_NEAR(form.PeriodTotal(), 470.8, 1e-9);
  // The choice of ranking counts at the next run only.
  driver.Select(*form.RadioGroup1, 1);
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (Texts{"P1", "P2"}));
  driver.Click(*form.SpeedButton3);
  // By amount P2 leads with 321.00 against 149.80, although P1 leads by quantity with 8 against 7.
  EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), (Texts{"P2", "P1"}));

  driver.Click(*form.SpeedButton2);
  EXPECT_EQ(Printed("Title"), (Texts{"รายงานสินค้าที่ขายมาก"}));
  EXPECT_EQ(Printed("Column3Heading"), (Texts{"จำนวนขาย"}));
  // Lines are numbered by their place in the ranking, not by product.
  EXPECT_EQ(Printed("QRLineNumber"), (Texts{"1", "2"}));
  EXPECT_EQ(Printed("QRPeriodTotal"), (Texts{"470.80"}));

  driver.Click(*form.Button_CSV);
  const Texts lines = CsvLines("รายงานสินค้าที่ขายดี.csv");
  // The field names and one line for each of the two products; checked with ASSERT because the
  // lines are indexed below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "'pro_no','pro_name','sqty','st','mcount_pro_no','msum_pro_qty','msum_total'");
  // The all-time totals of P2's sale lines: 5 + 2 + 1 and 214 + 107 + 30.
  EXPECT_EQ(lines[1], "'P2','สมุด O''Neil','7','321.00','','8','351'");
  EXPECT_EQ(driver.DialogTexts().back(),
            "ดำเนินการสร้างแฟ้ม " + AppPath + "CSV/รายงานสินค้าที่ขายดี.csv เรียบร้อยแล้ว...");
}

// The first row ends on 4 May and so misses the credit note: P1 counts 10, not the 8 of the whole
// month. From December, P1 was bought 100 + 40 = 140 times. With an empty switch P3 of the other
// series joins the list. The last period ends before it begins and gives an empty ranking, not an
// error.
TEST_P(BestBuyTest, PeriodsAndSeries) {
  struct Case {
    BestSeller mode;
    const char* haveVat;
    const char* from;
    const char* to;
    Texts codes;
    Texts quantities;
  };
  const Case cases[] = {
      // Both ends of the period count.
      {BestSeller::BestSelling, "1", "03/05/2567", "04/05/2567", {"P1", "P2"}, {"10", "7"}},
      {BestSeller::BestSelling, "0", "01/05/2567", "31/05/2567", {"P3", "P2"}, {"3", "1"}},
      {BestSeller::MostBought, "1", "01/05/2567", "31/05/2567", {"P1"}, {"40"}},
      // Across the turn of the year, purchases of the VAT series.
      {BestSeller::MostBought, "1", "01/12/2566", "31/05/2567", {"P1", "P2"}, {"140", "50"}},
      // Another VAT switch: every series.
      {BestSeller::MostBought, "", "01/05/2567", "31/05/2567", {"P1", "P3"}, {"40", "5"}},
      {BestSeller::BestSelling, "1", "01/06/2567", "31/05/2567", {}, {}},
  };
  for (const Case& c : cases) {
    // Set before the form opens, like the mode.
    HaveVat = c.haveVat;
    auto& form = OpenRanking(c.mode);
    PickPeriod(form, c.from, c.to);
    driver.Click(*form.SpeedButton3);
    EXPECT_EQ(ColumnOf(*form.Query1, "pro_no"), c.codes) << static_cast<int>(c.mode) << c.haveVat << c.from;
    EXPECT_EQ(ColumnOf(*form.Query1, "sqty"), c.quantities) << static_cast<int>(c.mode) << c.haveVat << c.from;
    // An empty ranking cannot be exported.
    EXPECT_EQ(form.Button_CSV->Enabled(), !c.codes.empty());
    // Closed so that the next row starts with a newly opened form and not with the results of this
    // one.
    driver.Close(form);
  }
}

TEST_P(BestBuyTest, MostBoughtInEnglish) {
  // Has to come before OpenRanking, as the caption and column titles are checked before any run.
  Language = "1";
  auto& form = OpenRanking(BestSeller::MostBought);
  EXPECT_EQ(form.Caption(), " Best buy");
  EXPECT_EQ(form.DBGrid1->Columns(2).TitleCaption(), "QTY");
  PickMay2567(form);
  driver.Click(*form.SpeedButton3);
  driver.Click(*form.SpeedButton2);
  EXPECT_EQ(Printed("Title"), (Texts{"Report Best buy"}));
  EXPECT_EQ(Printed("QRTotalCaption"), (Texts{"Total"}));
  // The amounts include VAT: 400.00 of purchases plus 7 percent.
  EXPECT_EQ(Printed("QRPeriodTotal"), (Texts{"428.00"}));
}

// A good run comes first, so that a ranking is open when the second run fails on the unknown
// database kind. The failure must give one message naming the kind and leave the query closed, so
// that the earlier figures do not stay on the window as if they were new.
TEST_P(BestBuyTest, AFailingStatementIsReportedNotShownAsAnEmptyRanking) {
  auto& form = OpenRanking(BestSeller::BestSelling);
  PickMay2567(form);
  driver.Click(*form.SpeedButton3);
  ::DatabaseKind = "9";
  // Drops earlier messages, so the count below covers the failing run alone.
  driver.ClearDialogs();
  driver.Click(*form.SpeedButton3);
  // Stops the test on an empty list, on which front() would be undefined.
  ASSERT_EQ(driver.DialogTexts().size(), 1u);
  EXPECT_NE(driver.DialogTexts().front().find("'9'"), std::string::npos) << driver.DialogTexts().front();
  EXPECT_FALSE(form.Query1->Active());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BestBuyTest);

}  // namespace
}  // namespace reports_test
