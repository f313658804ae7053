// The rental line reports: what each lists for a period, in which order, and
// the totals worked out by hand from the fixture's lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "rental_print/reports/rdebit1.h"
#include "rental_print/reports/rep_earn.h"
#include "rental_print/reports/rep_rent.h"
#include "rental_print/reports/rflag0.h"
#include "rental_print/reports/rflag1.h"
#include "rental_print/reports/rflag2.h"
#include "rental_print/reports/rflag3.h"
#include "rental_print/reports/rflag4.h"
#include "rental_print/reports/rproduct2.h"
#include "tests/rental_reports/report_data_fixture.h"
#include "tests/support/printout_pdf.h"

namespace rental_reports_test {
namespace {

using Texts = std::vector<std::string>;

// Holds the shared way into the May 2567 rental list. Expected values in this suite come from the
// fixture's rows, so a changed row there changes totals here.
class RentalListsTest : public ReportDataTest {
 protected:
  // The rentals of May 2567 listed by voucher number.
  Trep_rent& RentalsOfMayByVoucher() {
    // Ordering by voucher number fixes the row positions, so callers can index a column: position
    // 2 is RENT2000003, the line with a fine and a member discount.
    auto& window = Open<Trep_rent>();
    PickMay2567(window);
    driver.Select(*window.RadioGroup1, 0);
    driver.Click(*window.ProcessButton);
    return window;
  }
};

TEST_P(RentalListsTest, AllRentalsOfMayWithVatTotalsAndThePrintedSummary) {
  auto& window = Open<Trep_rent>();
  EXPECT_FALSE(window.ReportButton->Enabled());
  EXPECT_FALSE(window.ExportButton->Enabled());
  PickMay2567(window);
  driver.Select(*window.RadioGroup1, 0);  // by voucher number
  driver.Click(*window.ProcessButton);

  // The first and last day of the period are included.
  EXPECT_EQ(ColumnOf(window, "V_BILL"),
            (Texts{"RENT2000001", "RENT2000002", "RENT2000003", "RENT2000005", "RENT2000007"}));
  // VAT of (price + fine) at 7 %: (800 + 100 + 600 + 10 + 100) x 0.07 = 112.70.
  EXPECT_EQ(ColumnOf(window, "Total_Rate_Vat")[2], "42.00");  // (540 + 60) x 0.07
  EXPECT_EQ(window.RentTotal->Caption(), "1,550.00");
  EXPECT_EQ(window.FineTotal->Caption(), "60.00");
  EXPECT_EQ(window.VatTotal->Caption(), "112.70");
  // Rent, fines and VAT together: 1,550.00 + 60.00 + 112.70.
  EXPECT_EQ(window.GrandTotal->Caption(), "1,722.70");
  EXPECT_TRUE(window.ReportButton->Enabled());

  // The second row is picked because a cursor that printing moved back to the first row would go
  // unnoticed if the first had been selected.
  driver.PickRow(*window.DBGrid1, 2);
  driver.Click(*window.ReportButton);
  ASSERT_EQ(output->previews.size(), 1U);
  EXPECT_EQ(window.Query1->RecNo(), 2);  // the selected row stays selected
  EXPECT_EQ(Printed("Column1"), ColumnOf(window, "V_BILL"));
  EXPECT_EQ(Printed("QRGrandTotal"), Texts{"1,722.70"});
  EXPECT_EQ(Printed("Title"), Texts{" รายงานการเช่า / ยืม - คืน"});
}

// The grid shows money as the shop reads it, "###,###,##0.00", whatever the
// stored value: a large rent and a deposit with one decimal.
TEST_P(RentalListsTest, TheGridShowsMoneyThroughTheMoneyMask) {
  Execute("update v_rent set price = 279000 where v_bill = 'RENT2000001'");
  auto& window = RentalsOfMayByVoucher();
  // Finds the column by field name, so the checks do not depend on the grid's column order.
  // Columns count from 0 and rows from 1; an unknown field returns a text that names it, which
  // makes the failed comparison readable.
  const auto cell = [&](int row, const std::string& field) {
    for (int column = 0; column < window.DBGrid1->ColumnCount(); ++column) {
      if (window.DBGrid1->Columns(column).FieldName() == field) return window.DBGrid1->CellText(row, column);
    }
    return std::string("no column ") + field;
  };
  EXPECT_EQ(cell(1, "PRICE"), "279,000.00");
  EXPECT_EQ(cell(1, "FINE_BATH"), "0.00");
  // 279,000 x 0.07 = 19,530, and with the rent 298,530; this line has no fine.
  EXPECT_EQ(cell(1, "Total_Rate_Vat"), "19,530.00");
  EXPECT_EQ(cell(1, "Total_Vat"), "298,530.00");
  EXPECT_EQ(cell(1, "V_BILL"), "RENT2000001") << "texts as stored";
  EXPECT_EQ(cell(1, "RENT_D"), "2") << "quantities as stored";

  auto& earn = Open<Trep_earn>();
  PickMay2567(earn);
  driver.Click(*earn.ProcessButton);
  Texts deposits = ColumnOf(earn, "EARN");
  std::sort(deposits.begin(), deposits.end());  // the list has no order of its own
  // These are sorted as texts, which is enough here because "0.00" comes before "500.40". The
  // deposit of 1,000 on RENT2000004 is absent since that rental began in April.
  EXPECT_EQ(deposits, (Texts{"0.00", "0.00", "0.00", "500.40", "500.40"}));
}

TEST_P(RentalListsTest, WithoutVatRegistrationTheMemberDiscountComesOffAndNoVatIsAdded) {
  Execute("update keldasys set have_vat = '0'");
  auto& window = RentalsOfMayByVoucher();
  // Position 2 is RENT2000003: 540 + 60 = 600, less its 10 % discount of 60. The other May lines
  // have a discount of 0.
  EXPECT_EQ(ColumnOf(window, "Total_Vat")[2], "540.00");  // 600 less 10 %
  EXPECT_EQ(window.VatTotal->Caption(), "0.00");
  // Rent 1,550 plus fines 60, with nothing added for VAT.
  EXPECT_EQ(window.GrandTotal->Caption(), "1,610.00");
}

TEST_P(RentalListsTest, APeriodThatStartsAfterItEndsListsNothing) {
  auto& window = Open<Trep_rent>();
  // The end has to be set after the start, because picking a start moves the end to the last day
  // of its month and would undo the reversed period.
  PickPeriod(window, "31/05/2567", "01/05/2567");
  driver.Click(*window.ProcessButton);
  EXPECT_TRUE(ColumnOf(window, "V_BILL").empty());
  EXPECT_EQ(window.GrandTotal->Caption(), "0.00");
  EXPECT_FALSE(window.ReportButton->Enabled());
  EXPECT_FALSE(window.ExportButton->Enabled());
}

TEST_P(RentalListsTest, AStatementTheDatabaseRefusesIsReportedAndLeavesTheLastTotals) {
  auto& window = Open<Trep_earn>();
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  ASSERT_EQ(window.EarnTotalLabel->Caption(), Total(1000.80));
  // The first run has to succeed before the table goes, so that there is a total to keep. The
  // second run then fails in the database: one dialog, a closed query, and the label still showing
  // the earlier sum.
  Execute("drop table v_rent");
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(driver.Dialogs().size(), 1U);
  EXPECT_FALSE(window.Query1->Active());
  EXPECT_EQ(window.EarnTotalLabel->Caption(), Total(1000.80));
}

TEST_P(RentalListsTest, PickingTheStartMovesTheEndToTheLastDayOfThatMonth) {
  auto& window = Open<Trep_rent>();
  // The window opens on the current month.
  EXPECT_EQ(DateToThaiText(window.DateTimePicker1->Date()), "01/05/2567");
  EXPECT_EQ(DateToThaiText(window.DateTimePicker2->Date()), "31/05/2567");
  struct Case {
    const char* start;
    const char* end;
  };
  // Buddhist years run 543 ahead of the Gregorian ones: 2567 is 2024, a leap year with 29 days in
  // February, and 2566 is 2023 with 28.
  for (const Case& c : {Case{"10/03/2567", "31/03/2567"}, Case{"05/02/2567", "29/02/2567"},
                        Case{"05/02/2566", "28/02/2566"}}) {
    driver.PickDate(*window.DateTimePicker1, ThaiTextToDate(c.start));
    EXPECT_EQ(DateToThaiText(window.DateTimePicker2->Date()), c.end) << c.start;
  }
}

TEST_P(RentalListsTest, IncomeTotalsAndThePrintoutsOwnColumnSums) {
  auto& window = Open<TRdebit1>();
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL").size(), 5U);
  EXPECT_EQ(window.RentTotal->Caption(), Total(1550));
  EXPECT_EQ(window.FineTotal->Caption(), Total(60));
  EXPECT_EQ(window.SumTotal->Caption(), Total(1610));
  EXPECT_EQ(window.VatTotal->Caption(), Total(112.70));
  EXPECT_EQ(window.GrandTotal->Caption(), Total(1722.70));
  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QRSum_PRICE"), Texts{"1,550.00"});  // 800 + 100 + 540 + 10 + 100
  EXPECT_EQ(Printed("QRSum_Total_Vat"), Texts{"1,722.70"});
}

// Five lines of 779.60 with no fine: each row's VAT 54.572 shows 54.57 and
// its amount with VAT 834.17; the printed sums are those of the figures
// printed (272.85, not the 272.86 of the raw VAT), as the window's are.
TEST_P(RentalListsTest, IncomeSumsAreThoseOfThePrintedColumnsWithVatFractions) {
  // There is no where clause, so lines outside May change too; the period still limits the list to
  // five.
  Execute("update v_rent set price = 779.6, total = 779.6, fine_bath = 0");
  auto& window = Open<TRdebit1>();
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  ASSERT_EQ(ColumnOf(window, "Total_Rate_Vat"), Texts(5, "54.57"));
  EXPECT_EQ(ColumnOf(window, "Total_Vat"), Texts(5, "834.17"));
  // 5 x 54.57 = 272.85, while 5 x 54.572 = 272.86. Summing before rounding would make the total
  // disagree with the column above it.
  EXPECT_EQ(window.VatTotal->Caption(), Total(272.85));
  EXPECT_EQ(window.GrandTotal->Caption(), Total(4170.85));
  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QRSum_PRICE"), Texts{"3,898.00"});
  EXPECT_EQ(Printed("QRSum_Total_Rate_Vat"), Texts{"272.85"});
  EXPECT_EQ(Printed("QRSum_Total_Vat"), Texts{"4,170.85"});
  testsupport::KeepPrintoutWhenAsked("TRdebit1_vat_fractions", output->pages.back());
}

TEST_P(RentalListsTest, PopularityCountsEveryLineEverRentedPerProduct) {
  auto& window = Open<TRproduct2>();
  driver.Click(*window.ProcessButton);  // least rented first
  EXPECT_EQ(ColumnOf(window, "V_CODE"), (Texts{"P-SERVICE", "P-CHAIR", "P-TENT"}));
  // The figure is the sum of the quantities, not the number of lines: P-TENT has six lines with 1
  // + 2 + 3 + 2 + 1 + 1 = 10. No period is picked, so the lines of 2566 count as well.
  EXPECT_EQ(ColumnOf(window, "mycount"), (Texts{"1", "3", "10"}));
  EXPECT_EQ(ColumnOf(window, "mv_name"), (Texts{"บริการ", "เก้าอี้", "เต็นท์"}));
  driver.Select(*window.RadioGroup1, 1);  // a click runs again at once
  EXPECT_EQ(ColumnOf(window, "V_CODE"), (Texts{"P-TENT", "P-CHAIR", "P-SERVICE"}));
}

TEST_P(RentalListsTest, StatusReportsFollowALineFromOutToReturned) {
  struct Case {
    const char* name;
    // The windows have different types, so each opener returns the common base. Opening is put off
    // until the loop reaches the case, which keeps one window open at a time.
    std::function<rental_reports::RentalReportForm&()> open;
    Texts bills;
    std::string quantity;
  };
  const std::vector<Case> cases = {
      {"out", [&]() -> rental_reports::RentalReportForm& { return Open<TRflag1>(); },
       {"RENT2000002", "RENT2000005", "RENT2000007"}, Total(3)},
      {"returned on time", [&]() -> rental_reports::RentalReportForm& { return Open<TRflag2>(); },
       {"RENT2000001"}, Total(2)},
      {"returned late", [&]() -> rental_reports::RentalReportForm& { return Open<TRflag3>(); },
       {"RENT2000003"}, Total(3)},
  };
  for (const Case& c : cases) {
    // The cast is unchecked: a window added to the cases must derive from StatusReportForm, or
    // using the reference is undefined behaviour.
    auto& window = static_cast<rental_reports::StatusReportForm&>(c.open());
    PickMay2567(window);
    driver.Click(*window.ProcessButton);
    // Selecting the order runs the list again, so the checks below see the result of that second
    // run, including its quantity total.
    driver.Select(*window.RadioGroup1, 1);  // by voucher number, at once
    EXPECT_EQ(ColumnOf(window, "V_BILL"), c.bills) << c.name;
    EXPECT_EQ(window.QuantityTotalLabel->Caption(), c.quantity) << c.name;
    driver.Close(window);
  }
}

TEST_P(RentalListsTest, LinesOutAreAmountedAndOnceReturnedMoveToTheReturnReport) {
  auto& out = Open<TRflag1>();
  PickMay2567(out);
  driver.Click(*out.ProcessButton);
  // RENT2000002, RENT2000005 and RENT2000007: 100 + 10 + 100.
  EXPECT_EQ(out.AmountTotalLabel->Caption(), Total(210));

  // The status in f_end decides which report takes the line, not a comparison of dates: 20/05 is
  // after the due date of 14/05, yet status '2' puts it in the TRflag2 list.
  Execute("update v_rent set f_end = '2', d_return = '20/05/2567' where v_bill = 'RENT2000005'");
  driver.Click(*out.ProcessButton);
  EXPECT_EQ(ColumnOf(out, "V_BILL").size(), 2U);
  driver.Close(out);
  auto& returned = Open<TRflag2>();
  PickMay2567(returned);
  driver.Click(*returned.ProcessButton);
  driver.Select(*returned.RadioGroup1, 1);
  EXPECT_EQ(ColumnOf(returned, "V_BILL"), (Texts{"RENT2000001", "RENT2000005"}));
}

TEST_P(RentalListsTest, OverdueLinesAreDueBeforeTheChosenDayWithDaysCountedToToday) {
  auto& window = Open<TRflag4>();
  EXPECT_EQ(DateToThaiText(window.DateTimePicker2->Date()), "15/05/2567");
  driver.Click(*window.ProcessButton);
  // The order is that of the characters, not of the calendar: "20/04/2567" comes before
  // "14/05/2567" and "03/05/2567" although it is the earliest day.
  driver.Select(*window.RadioGroup1, 1);  // by the due-date text, descending
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000004", "RENT2000005", "RENT2000007"}));
  // Days from the due date to 15/05/2567: 10 left in April + 15 = 25 for RENT2000004, then 1 and
  // 12. The quantities are 2 + 1 + 1 = 4.
  EXPECT_EQ(ColumnOf(window, "count_day"), (Texts{"25", "1", "12"}));
  EXPECT_EQ(window.QuantityTotalLabel->Caption(), Total(4));

  // A line due on the chosen day itself is not overdue yet.
  driver.PickDate(*window.DateTimePicker2, ThaiTextToDate("14/05/2567"));
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000004", "RENT2000007"}));
  // The counts stay at 25 and 12 although the chosen day moved back by one, because days run to
  // today and the chosen day only selects the lines.
  EXPECT_EQ(ColumnOf(window, "count_day"), (Texts{"25", "12"}));
}

TEST_P(RentalListsTest, ProductAndCustomerFiltersStatusAndOrder) {
  auto& window = Open<TRflag0>();
  PickMay2567(window);
  EXPECT_FALSE(window.Edit1->Visible());
  driver.Select(*window.RadioGroup3, 0);  // out
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000002", "RENT2000005", "RENT2000007"}));
  EXPECT_EQ(window.QuantityTotalLabel->Caption(), Total(3));
  EXPECT_EQ(window.AmountTotalLabel->Caption(), Total(210));

  // A quote in the typed name is matched as a quote; the customer filter sorts by product name.
  driver.Select(*window.RadioGroup3, 3);
  driver.Select(*window.RadioGroup2, 0);
  EXPECT_TRUE(window.Edit2->Visible());
  driver.Type(*window.Edit2, "O'Neil");
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_NAME"), (Texts{"เก้าอี้", "เต็นท์"}));
  // A row clicked gives its customer's whole name to the entry.
  driver.PickRow(*window.DBGrid1, 1);
  EXPECT_EQ(window.Edit2->Text(), "ร้าน O'Neil");
  driver.Select(*window.RadioGroup1, 0);
  // A piece from the middle of "เต็นท์", so the product filter must match inside the name. Edit2
  // still holds the customer taken from the clicked row, and both filters together leave only
  // RENT2000007.
  driver.Type(*window.Edit1, "ต็นท");
  driver.Click(*window.ProcessButton);
  EXPECT_EQ(ColumnOf(window, "V_BILL"), Texts{"RENT2000007"});
  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QRAmountTotal"), Texts{Total(100)});
}

TEST_P(RentalListsTest, DepositsOfTheRentalsOfThePeriodAreSummedExactly) {
  auto& window = Open<Trep_earn>();
  PickMay2567(window);
  driver.Click(*window.ProcessButton);
  // Three of the five have no deposit; the sum comes from RENT2000002 and RENT2000007, 500.40
  // each.
  EXPECT_EQ(ColumnOf(window, "V_BILL").size(), 5U);  // lines without a deposit are listed too
  EXPECT_EQ(window.EarnTotalLabel->Caption(), Total(1000.80));
  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QREarnTotal"), Texts{Total(1000.80)});
}

// Tests written with TEST_P run only for parameters given by an instantiation, so the suite needs
// this line.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentalListsTest);

}  // namespace
}  // namespace rental_reports_test
