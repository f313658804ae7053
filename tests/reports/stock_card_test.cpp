// The stock card: opening balance, rows in date order with the running
// balance, two consecutive periods, the printout and the CSV file, on each
// database.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "reports/r_stock_card.h"
#include "tests/reports/trade_report_data.h"

namespace reports_test {
namespace {

// A test opens a card, runs it through Process for one product and period, and compares StockRows
// with the labels: Label7 holds the opening balance and Label4 the closing one.
class StockCardTest : public TradeReportTest {
 protected:
  void SetUp() override {
    TradeReportTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again before the
    // local database is made.
    if (!IsSkipped()) CreateLocalDatabase();
  }
  TrStock_Card& OpenCard() { return Open<TrStock_Card>("TrStock_Card"); }
  // Puts the product code straight into the combo box, so a code missing from its list can be
  // tried too. Dates are day/month/year with the Thai year.
  void Process(TrStock_Card& card, const std::string& product, const std::string& from, const std::string& to) {
    card.ComboBox1->SetText(product);
    PickPeriod(*card.Picker1, *card.Picker2, from, to);
    driver.Click(*card.SpeedButton1);
  }
};

TEST_P(StockCardTest, MayRunsFromTheOpeningBalanceInDateOrder) {
  TrStock_Card& card = OpenCard();
  EXPECT_EQ(card.ComboBox1->Items().Items(), (std::vector<std::string>{"", "P1", "P2", "P3"}));
  EXPECT_FALSE(card.SpeedButton4->Enabled());
  Process(card, "P1", "01/05/2567", "31/05/2567");
  // 100 bought, 30 sold and 3 used by a service before May.
  EXPECT_EQ(card.Label7->Caption(), "67.00");
  EXPECT_EQ(ColumnOf(*card.StockRows, "Inv_No"),
            (std::vector<std::string>{"INVV2000002", "ORDV4000002", "ORDV4000002", "SERV1000002", "INVV2000004"}));
  // Starting from 67: 10 out gives 57, two receipts of 20 give 77 and 97, and 1 used by a service
  // gives 96. INVV2000004 has -2 in the out column, which raises the balance to 98.
  EXPECT_EQ(ColumnOf(*card.StockRows, "mbalance"), (std::vector<std::string>{"57", "77", "97", "96", "98"}));
  EXPECT_EQ(ColumnOf(*card.StockRows, "mout"), (std::vector<std::string>{"10", "0", "0", "1", "-2"}));
  EXPECT_EQ(card.Label4->Caption(), "98.00");
  EXPECT_TRUE(card.SpeedButton4->Enabled());
}

TEST_P(StockCardTest, TheOfficeRowsOfANewInstallationShowReceiptsIssuesAndBalance) {
  // The fixture's office row is the installation's own, as a new data folder makes it.
  TrStock_Card& card = OpenCard();
  Process(card, "P1", "01/06/2567", "30/06/2567");
  ASSERT_FALSE(card.StockRows->IsEmpty());
  for (const char* column : {"min", "mout", "mbalance"}) {
    SCOPED_TRACE(column);
    for (const std::string& value : ColumnOf(*card.StockRows, column)) EXPECT_FALSE(value.empty());
  }
  // A row without the switch shows the lines only.
  Settings("pack", "");
  driver.Close(card);
  TrStock_Card& withoutSwitch = OpenCard();
  Process(withoutSwitch, "P1", "01/06/2567", "30/06/2567");
  ASSERT_FALSE(withoutSwitch.StockRows->IsEmpty());
  // The rows are still there, but their balance column is blank.
  for (const std::string& value : ColumnOf(*withoutSwitch.StockRows, "mbalance")) EXPECT_TRUE(value.empty());
}

TEST_P(StockCardTest, OnePeriodsClosingBalanceIsTheNextOnesOpening) {
  TrStock_Card& card = OpenCard();
  Process(card, "P1", "01/04/2567", "30/04/2567");
  // Copied into a string because the next Process overwrites the label.
  const std::string april = card.Label4->Caption();
  Process(card, "P1", "01/05/2567", "31/05/2567");
  EXPECT_EQ(card.Label7->Caption(), april);
  const std::string may = card.Label4->Caption();
  Process(card, "P1", "01/06/2567", "30/06/2567");
  EXPECT_EQ(card.Label7->Caption(), may);
  // June opens with 98 and 5 go out, so it closes at 93.
  EXPECT_EQ(card.Label4->Caption(), "93.00");
}

TEST_P(StockCardTest, APeriodWithoutSalesPrintsWithItsOwnTaxMonth) {
  TrStock_Card& card = OpenCard();
  Process(card, "P1", "01/04/2567", "30/04/2567");
  EXPECT_EQ(ColumnOf(*card.StockRows, "Inv_No"), (std::vector<std::string>{"SERV1000001"}));
  driver.Click(*card.SpeedButton4);
  ASSERT_EQ(output->names.size(), 1u);
  // Month and year come from the chosen period, 04 and 2567, although April has only a service
  // document and no sale.
  EXPECT_EQ(Printed("QRTaxMonth"), (std::vector<std::string>{"เดือนภาษี  04    ปี  2567"}));
  // 100 bought less 30 sold gives 70; the service then uses 3, which leaves the 67.00 of Column5.
  EXPECT_EQ(Printed("QROpening"), (std::vector<std::string>{"70.00"}));
  EXPECT_EQ(Printed("Column5"), (std::vector<std::string>{"67.00"}));
  EXPECT_EQ(Printed("QRBranch"), (std::vector<std::string>{"สำนักงานใหญ่     สาขาที่  000"}));
  // SpeedButton3 sends the card to the printer, counted in printed, with the same balance as the
  // output of SpeedButton4.
  driver.Click(*card.SpeedButton3);
  EXPECT_EQ(output->printed, 1);
  EXPECT_EQ(Printed("Column5"), (std::vector<std::string>{"67.00"}));
}

TEST_P(StockCardTest, AnUnknownProductGivesAnEmptyCardAndTheCsvHasTheBalances) {
  TrStock_Card& card = OpenCard();
  // The quote in P9' would break a query that pasted the code in unescaped. An unknown code must
  // give an empty card with a zero balance, not an error.
  Process(card, "P9'", "01/05/2567", "31/05/2567");
  EXPECT_TRUE(card.StockRows->IsEmpty());
  EXPECT_EQ(card.Label4->Caption(), "0.00");
  EXPECT_FALSE(card.Button_CSV->Enabled());
  Process(card, "P1", "01/06/2567", "30/06/2567");
  driver.Click(*card.Button_CSV);
  const auto lines = CsvLines("รายงานสินค้าและวัตถุดิบคงเหลือ.csv");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 12), "'0','5','93'");
}

// Two cards open side by side each show their own product; closing one
// leaves the other's rows, and the other can run again.
TEST_P(StockCardTest, ASecondCardOpenedBesideTheFirstShowsItsOwnRows) {
  TrStock_Card& first = OpenCard();
  Process(first, "P1", "01/05/2567", "31/05/2567");
  TrStock_Card& second = OpenCard();
  // The second call must give a new window, not the one already open; otherwise the comparisons
  // below would look at a single card.
  ASSERT_NE(&first, &second);
  EXPECT_EQ(second.ComboBox1->Items().Items(), (std::vector<std::string>{"", "P1", "P2", "P3"}));
  Process(second, "P2", "01/05/2567", "31/05/2567");
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{});
  EXPECT_EQ(ColumnOf(*second.StockRows, "Inv_No"),
            (std::vector<std::string>{"INVV2000002", "INVV2000003", "INVN1000002"}));
  EXPECT_EQ(second.Label7->Caption(), "50.00");
  EXPECT_EQ(second.Label4->Caption(), "42.00");
  EXPECT_TRUE(second.SpeedButton4->Enabled());
  // Read again after the second card has run: its rows must not have replaced those of the first.
  EXPECT_EQ(ColumnOf(*first.StockRows, "mbalance"), (std::vector<std::string>{"57", "77", "97", "96", "98"}));

  driver.Close(first);
  // Another product and period, so the second card has to load new rows after the first one is
  // gone.
  Process(second, "P1", "01/06/2567", "30/06/2567");
  EXPECT_TRUE(driver.DialogTexts().empty());
  EXPECT_EQ(second.Label4->Caption(), "93.00");
}

TEST_P(StockCardTest, WithoutItsDatabaseFileTheCardSaysSoAndStaysEmpty) {
  // SetUp has already made the local database, so the file is removed here, before the card opens.
  std::filesystem::remove(dataFolder / "data_tranfer.ldb");
  TrStock_Card& card = OpenCard();
  Process(card, "P1", "01/05/2567", "31/05/2567");
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(driver.DialogTexts().empty());
  EXPECT_NE(driver.DialogTexts().back().find("data_tranfer.ldb"), std::string::npos);
  EXPECT_FALSE(card.SpeedButton4->Enabled());
  // The run button must still be visible after the failed run, and the window must close normally.
  EXPECT_TRUE(card.SpeedButton1->Visible());
  driver.Close(card);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StockCardTest);

}  // namespace
}  // namespace reports_test
