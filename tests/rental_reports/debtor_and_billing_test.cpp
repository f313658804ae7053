// The debtor report and its billing note; the continuing-rental report and
// its debit note.

#include <gtest/gtest.h>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "rental_print/reports/rep_rent_between.h"
#include "rental_print/reports/rep_rent_continue.h"
#include "tests/rental_reports/report_data_fixture.h"

namespace rental_reports_test {
namespace {

using Texts = std::vector<std::string>;

class DebtorAndBillingTest : public ReportDataTest {
 protected:
  Trep_rent_between& DebtorsOfMay(int scope = Trep_rent_between::Everyone, const std::string& entry = {}) {
    auto& window = Open<Trep_rent_between>();
    PickMay2567(window);
    driver.Select(*window.RadioGroup2, 1);  // by voucher number
    driver.Select(*window.RadioGroup1, scope);
    if (!entry.empty()) driver.Type(*window.Edit1, entry);
    driver.Click(*window.ProcessButton);
    return window;
  }
  Trep_rent_continue& ContinuingOfMay(bool oneCustomer = false, const std::string& name = {}) {
    auto& window = Open<Trep_rent_continue>();
    PickMay2567(window);
    driver.Select(*window.RadioGroup2, 1);  // by voucher number
    if (oneCustomer) {
      driver.Select(*window.RadioGroup1, 1);
      driver.Type(*window.Edit1, name);
    }
    driver.Click(*window.ProcessButton);
    return window;
  }
};

TEST_P(DebtorAndBillingTest, DebtorsAreLinesStillOutOfRegisteredCustomersWithExactDepositTotals) {
  auto& window = DebtorsOfMay();
  // The line of a customer missing from the register is left out.
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000002", "RENT2000007"}));
  EXPECT_EQ(ColumnOf(window, "CUST_NAME"), (Texts{"ร้าน O'Neil", "ร้าน O'Neil"}));
  EXPECT_EQ(window.RentTotalLabel->Caption(), Total(200));
  // 500.40 + 500.40, not 500 + 500.
  EXPECT_EQ(window.DepositTotalLabel->Caption(), Total(1000.80));
  EXPECT_TRUE(window.ExportButton->Enabled());
  EXPECT_FALSE(window.BillButton->Enabled());  // everyone: no billing note
  driver.Click(*window.DepositReportButton);
  EXPECT_EQ(Printed("QRDepositTotal"), Texts{"1,000.80"});
}

TEST_P(DebtorAndBillingTest, ACustomerOrSerialNumberMatchesTheWholeTextUnlessWildcardsAreTyped) {
  struct Case {
    int scope;
    const char* entry;
    Texts bills;
  };
  for (const Case& c : {Case{Trep_rent_between::OneCustomer, "ร้าน O'Neil", {"RENT2000002", "RENT2000007"}},
                        Case{Trep_rent_between::OneCustomer, "ร้าน", {}},
                        Case{Trep_rent_between::OneCustomer, "ร้าน%", {"RENT2000002", "RENT2000007"}},
                        Case{Trep_rent_between::OneSerialNumber, "C1", {"RENT2000002"}}}) {
    auto& window = DebtorsOfMay(c.scope, c.entry);
    EXPECT_EQ(ColumnOf(window, "V_BILL"), c.bills) << c.entry;
    EXPECT_EQ(window.BillButton->Enabled(), !c.bills.empty()) << c.entry;
    driver.Close(window);
  }
}

TEST_P(DebtorAndBillingTest, BillingNoteOfOneCustomer) {
  auto& window = DebtorsOfMay(Trep_rent_between::OneCustomer, "ร้าน O'Neil");
  driver.Click(*window.BillButton);
  ASSERT_EQ(output->previews, Texts{"Trent_pbill"});
  EXPECT_EQ(Printed("Column1"), (Texts{"RENT2000002", "RENT2000007"}));
  EXPECT_EQ(Printed("RentTotal"), Texts{"200.00"});
  EXPECT_EQ(PrintedJoined("AmountInWords"), "<" + AmountToThaiWords("200.00") + ">");
  EXPECT_EQ(Printed("NoteNumber"), Texts{"67-05-C002"});
  EXPECT_EQ(Printed("NoteDate"), Texts{"15/05/2567"});
  EXPECT_EQ(Printed("CustomerAddressLine"), Texts{"9 ซอยหนึ่ง  เชียงใหม่  50000    โทร. 053111222"});
  EXPECT_EQ(Printed("OfficeContactLine"), Texts{" Tel. 020000000"});
  EXPECT_EQ(Printed("BilledFrom"), Texts{"ร้านเช่าดี "});
  // Made for the one preview and freed.
  EXPECT_EQ(window.FindComponent("Trent_pbill"), nullptr);

  // Another scope takes the note away until the next run.
  driver.Select(*window.RadioGroup1, Trep_rent_between::OneSerialNumber);
  EXPECT_FALSE(window.BillButton->Enabled());
}

TEST_P(DebtorAndBillingTest, BillingNoteOfAnOfficeWithAFaxAndNoTelephone) {
  OfficeTel = "";
  OfficeFax = "029999999";
  auto& window = DebtorsOfMay(Trep_rent_between::OneCustomer, "ร้าน O'Neil");
  driver.Click(*window.BillButton);
  EXPECT_EQ(Printed("OfficeContactLine"), Texts{" Fax. 029999999"});
}

TEST_P(DebtorAndBillingTest, DebtorExportListsTheJoinedColumnsInOrder) {
  auto& window = DebtorsOfMay();
  driver.Click(*window.ExportButton);
  const Texts lines = CsvLines("รายงานลูกหนี้เงินประกัน.csv");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0],
            "'AUTO','V_BILL','M_CODE','M_NAME','V_CODE','V_NAME','ATTRIB','D_BORROW','D_LIMIT','R_PERIOD',"
            "'RENT_D','QTY','P_PER_U','PRICE','TOTAL','TAX','GRAND_TOTAL','EARN','CUST_NAME','CUST_ADD1',"
            "'CUST_ADD2','CUST_ADD4','CUST_ZIP','CUST_TEL','CUST_FAX'");
  // Each value as the grid shows it: money through the money mask.
  EXPECT_TRUE(lines[1].ends_with(",'50.00','100.00','100.00','','','500.40','ร้าน O''Neil','9 ซอยหนึ่ง','',"
                                 "'เชียงใหม่','50000','053111222',''"))
      << lines[1];
}

TEST_P(DebtorAndBillingTest, ContinuingRentalsAreBilledForTheirDaysInThePeriod) {
  auto& window = ContinuingOfMay();
  // Paid lines are never listed.
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000001", "RENT2000002", "RENT2000003", "RENT2000004",
                                                "RENT2000005", "RENT2000006", "RENT2000008"}));
  // Returned 04/05: 1-4 May. Rented on the last day: 1 day. Returned late
  // 14/05 after renting on 10/05: 5 days. Out since April (a monthly line,
  // still counted in days): the whole month. Rented in June: none. Returned
  // in April, before the period: none, never a negative amount.
  // The billed days through "########": no days, no figure.
  EXPECT_EQ(ColumnOf(window, "count_day"), (Texts{"4", "1", "5", "31", "20", "", ""}));
  EXPECT_EQ(ColumnOf(window, "mrent_begin"),
            (Texts{"01/05/2567", "31/05/2567", "10/05/2567", "01/05/2567", "12/05/2567", "05/06/2567", "01/05/2567"}));
  EXPECT_EQ(ColumnOf(window, "mrent_end"),
            (Texts{"04/05/2567", "31/05/2567", "14/05/2567", "31/05/2567", "31/05/2567", "31/05/2567", "25/04/2567"}));
  EXPECT_EQ(ColumnOf(window, "mrent_price"),
            (Texts{"800.00", "50.00", "1,350.00", "3,100.00", "200.00", "0.00", "0.00"}));
  EXPECT_EQ(window.QuantityTotalLabel->Caption(), Total(11));
  EXPECT_EQ(window.AmountTotalLabel->Caption(), Total(5500));
  EXPECT_FALSE(window.DebitNoteButton->Enabled());

  driver.Click(*window.ReportButton);
  EXPECT_EQ(Printed("QRStartDate"), Texts{"01/05/2567"});
  EXPECT_EQ(Printed("QRSum"), Texts{"5,500.00"});
}

TEST_P(DebtorAndBillingTest, DebitNoteOfOneCustomer) {
  Execute("update keldasys set prn_logo = '1'");
  auto& window = ContinuingOfMay(true, "สมชาย");
  EXPECT_EQ(ColumnOf(window, "V_BILL"), (Texts{"RENT2000001", "RENT2000004"}));
  ASSERT_TRUE(window.DebitNoteButton->Enabled());
  driver.PickRow(*window.DBGrid1, 2);
  driver.Click(*window.DebitNoteButton);
  ASSERT_EQ(output->previews, Texts{"TRentContinueDebitNote"});
  EXPECT_EQ(Printed("CustomerLine"), Texts{"สมชาย ใจดี"});
  EXPECT_EQ(Printed("CustomerAddressLine"), Texts{"12 ถนนสุขุมวิท  กรุงเทพฯ  10110 โทร. 021234567"});
  EXPECT_EQ(Printed("OfficeContactLine"), Texts{"โทร. 020000000"});
  EXPECT_EQ(Printed("AmountTotal"), Texts{"3,900.00"});
  EXPECT_EQ(PrintedJoined("AmountInWords"), "<" + AmountToThaiWords("3900.00") + ">");
  // The setting asks for the logo, but there is no logo file: the note
  // prints without it, the office lines at the left edge.
  EXPECT_TRUE(Printed("Logo").empty());
}

TEST_P(DebtorAndBillingTest, DebitNoteCustomerLineWithContactAndTaxNumber) {
  OfficeTel = "";
  OfficeFax = "029999999";
  auto& window = ContinuingOfMay(true, "ก้าวหน้า");
  driver.Click(*window.DebitNoteButton);
  EXPECT_EQ(Printed("CustomerLine"),
            Texts{"บริษัท ก้าวหน้า จำกัด   (คุณเอ)   เลขประจำตัวผู้เสียภาษี  0105550000001"});
  // Previewed again, the contact line does not grow.
  driver.Click(*window.DebitNoteButton);
  EXPECT_EQ(Printed("OfficeContactLine"), Texts{" แฟกซ์. 029999999"});
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DebtorAndBillingTest);

}  // namespace
}  // namespace rental_reports_test
