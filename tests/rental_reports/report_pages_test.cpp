// Every rental report printed over the fixture's lines with the longest texts
// a shop gives them: a long Thai office, customer and product name with marks
// above and below the letters and addresses that fill their lines. No text
// runs into another element, none loses its beginning and no words are
// squeezed past reading.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rental_print/reports/rdebit1.h"
#include "rental_print/reports/rep_booking.h"
#include "rental_print/reports/rep_contract.h"
#include "rental_print/reports/rep_earn.h"
#include "rental_print/reports/rep_rent.h"
#include "rental_print/reports/rep_rent_between.h"
#include "rental_print/reports/rep_rent_continue.h"
#include "rental_print/reports/rep_rent_per.h"
#include "rental_print/reports/rflag0.h"
#include "rental_print/reports/rflag1.h"
#include "rental_print/reports/rflag2.h"
#include "rental_print/reports/rflag3.h"
#include "rental_print/reports/rflag4.h"
#include "rental_print/reports/rproduct2.h"
#include "tests/rental_reports/report_data_fixture.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"
#include "tests/support/table_rows.h"

namespace rental_reports_test {
namespace {

using namespace testsupport;

class ReportPagesTest : public ReportDataTest {
 protected:
  void SetUp() override {
    ReportDataTest::SetUp();
    if (IsSkipped()) return;
    longOfficeSettings.emplace();
  }

  void InsertData(ado::TADOConnection& connection) override {
    ReportDataTest::InsertData(connection);
    for (const char* table : {"v_rent", "contract", "tmp_book"}) {
      UpdateRows(connection, table, {{"m_name", std::string(kLongPartyName)}, {"v_name", std::string(kLongProductName)}});
    }
    UpdateRows(connection, "customer",
               {{"cust_name", std::string(kLongPartyName)},
                {"cust_add1", std::string("1199/999 หมู่ 12 อาคารศรีสุวรรณทาวเวอร์")},
                {"cust_add2", std::string("ซอยพหลโยธิน 48 แยก 7-9 ถนนพหลโยธิน")},
                {"cust_add4", std::string(kLongAddress4)}});
  }

  // Over the fixture's own office settings.
  std::optional<ScopedLongOfficeSettings> longOfficeSettings;

  // The pages of the report a window printed last, kept when asked and checked.
  void ExpectCleanPages(const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(output->pages.empty());
    const std::vector<report::Page>& pages = output->pages.back();
    KeepPrintoutWhenAsked(name, pages);
    for (const std::string& fault : PagesFaults(pages)) ADD_FAILURE() << fault;
  }

  // Runs a window over both years where it asks for a period (a register
  // lists everything), and prints its report.
  template <class Window>
  Window& PrintTheTwoYears(const std::string& name) {
    auto& window = Open<Window>();
    if (window.DateTimePicker1 != nullptr && window.DateTimePicker1->Enabled()) {
      PickPeriod(window, "01/01/2566", "31/12/2567");
    }
    if (window.ProcessButton != nullptr) driver.Click(*window.ProcessButton);
    driver.Click(*window.ReportButton);
    ExpectCleanPages(name);
    return window;
  }
};

TEST_P(ReportPagesTest, TheRentalLists) {
  PrintTheTwoYears<Trep_rent>("Trep_rent");
  PrintTheTwoYears<Trep_earn>("Trep_earn");
  PrintTheTwoYears<TRdebit1>("TRdebit1");
  PrintTheTwoYears<TRproduct2>("TRproduct2");
  PrintTheTwoYears<TRflag0>("TRflag0");
  PrintTheTwoYears<TRflag1>("TRflag1");
  PrintTheTwoYears<TRflag2>("TRflag2");
  PrintTheTwoYears<TRflag3>("TRflag3");
  PrintTheTwoYears<TRflag4>("TRflag4");
}

TEST_P(ReportPagesTest, TheRegisters) {
  PrintTheTwoYears<Trep_contract>("Trep_contract");
  PrintTheTwoYears<Trep_booking>("Trep_booking");
  PrintTheTwoYears<Trep_rent_per>("Trep_rent_per");
}

TEST_P(ReportPagesTest, TheDebtorsTheirDepositsAndTheBillingNote) {
  auto& window = PrintTheTwoYears<Trep_rent_between>("Trep_rent_between");
  driver.Click(*window.DepositReportButton);
  ExpectCleanPages("Trep_rent_between deposits");
  driver.Select(*window.RadioGroup1, Trep_rent_between::OneCustomer);
  driver.Type(*window.Edit1, kLongPartyName);
  driver.Click(*window.ProcessButton);
  driver.Click(*window.BillButton);
  ExpectCleanPages("Trent_pbill");
}

TEST_P(ReportPagesTest, TheContinuingRentalsAndTheirDebitNote) {
  auto& window = PrintTheTwoYears<Trep_rent_continue>("Trep_rent_continue");
  driver.Select(*window.RadioGroup1, 1);
  driver.Type(*window.Edit1, kLongPartyName);
  driver.Click(*window.ProcessButton);
  driver.Click(*window.DebitNoteButton);
  ExpectCleanPages("TRentContinueDebitNote");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ReportPagesTest);

}  // namespace
}  // namespace rental_reports_test
