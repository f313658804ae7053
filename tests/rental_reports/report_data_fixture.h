#pragma once
// The rental reports over one data set of two years (2566 and 2567 in the
// Buddhist era) on a fresh business database of each kind: three customers,
// ten rental lines (returned on time and late, still out, paid and unpaid,
// one of a customer missing from the register, one monthly), three contracts
// and two bookings; the clock fixed on 15/05/2567; a data folder with its CSV
// folder; previews recorded instead of shown.
//
// The lines (v_bill, customer, rented, due, returned, qty x unit price =
// price, fine, deposit, status, paid):
//   RENT1000001 C001 10/06/2566 12/06/2566 12/06/2566 1 x 100 = 200        500     2 1
//   RENT1000002 C002 20/12/2566 22/12/2566 25/12/2566 1 x 50  = 100  15            3 1
//   RENT2000001 C001 01/05/2567 05/05/2567 04/05/2567 2 x 100 = 800                2 0
//   RENT2000002 C002 31/05/2567 02/06/2567            1 x 50  = 100       500.40  1 0
//   RENT2000003 C003 10/05/2567 12/05/2567 14/05/2567 3 x 90  = 540  60            3 0  (10 % discount)
//   RENT2000004 C001 15/04/2567 20/04/2567            2 x 50  = 500       1000    1 0  (monthly)
//   RENT2000005 X999 12/05/2567 14/05/2567            1 x 10  = 10                 1 0  (no customer row)
//   RENT2000006 C003 05/06/2567 07/06/2567            1 x 50  = 100                1 0
//   RENT2000007 C002 02/05/2567 03/05/2567            1 x 100 = 100       500.40  1 1
//   RENT2000008 C003 20/04/2567 22/04/2567 25/04/2567 1 x 100 = 300                2 0
// TOTAL is the price, TAX_RATE 7 on every line.

#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/report/page.h"
#include "platform/text/format_mask.h"
#include "rental_print/reports/rental_report_form.h"
#include "tests/support/report_window_test.h"

namespace rental_reports_test {

using testsupport::RecordingOutput;

class ReportDataTest : public testsupport::ReportWindowTest {
 protected:
  void SetUp() override;
  void InsertData(ado::TADOConnection& connection) override;

  template <class T>
  T& Open() {
    T& form = driver.Open<T>();
    return form;
  }
  using ReportWindowTest::ColumnOf;
  using ReportWindowTest::PickPeriod;
  // Picks the period on the window's two pickers (Buddhist-era texts).
  void PickPeriod(rental_reports::RentalReportForm& form, const std::string& start, const std::string& end);
  void PickMay2567(rental_reports::RentalReportForm& form) { PickPeriod(form, "01/05/2567", "31/05/2567"); }
  // The display texts of a field down the main query's rows.
  static std::vector<std::string> ColumnOf(rental_reports::RentalReportForm& form, const std::string& field);
  // The whole text of a component that may wrap onto several lines.
  std::string PrintedJoined(const std::string& component) const;
};

// A money total as the report windows show it.
inline std::string Total(double value) { return text::FormatFloat(rental_reports::kTotalMask, value); }

}  // namespace rental_reports_test
