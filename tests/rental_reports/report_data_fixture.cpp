/*
 * Supplies the report tests with a small fixed set of customers, rental lines, contracts and
 * bookings, and with known office details, so that expected totals can be worked out by hand.
 * InsertData writes the rows through InsertRentalData, which walks the kLines table. SetUp runs
 * the base set-up first, stops if that skipped the test, and then resets the settings, the office
 * globals and the form registration. The form overloads of PickPeriod and ColumnOf pass the
 * window's own pickers or query to the overloads that do the work.
 */
#include "tests/rental_reports/report_data_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/globals.h"
#include "common/schema/business_database.h"
#include "common/thai_date.h"
#include "platform/ado/ado_connection.h"
#include "platform/data/datetime.h"
#include "platform/text/cp874.h"
#include "rental_print/reports/rental_report_forms.h"
#include "tests/support/table_rows.h"

namespace rental_reports_test {

namespace {

using testsupport::ColumnValues;

// One row of v_rent. The table below fills it by position, so a field added or moved here must be
// added or moved in every row.
struct LineRow {
  const char* bill;
  const char* code;
  const char* name;
  const char* customer;
  const char* customerName;
  const char* attrib;
  // Dates are stored as day/month/year texts with the Buddhist year.
  const char* borrowed;
  const char* due;
  // Empty while the line is still out; d_return and r_bill are then left out of the insert.
  const char* returned;
  double qty;
  double unitPrice;
  // Stored as given and not worked out from the other fields: RENT2000001 has 800 with quantity 2,
  // unit price 100 and the fixed rent_d of 2. It also fills the total column.
  double price;
  double fine;
  double deposit;
  // Goes to f_end: "1" is out, "2" returned on time, "3" returned late.
  const char* status;
  // Goes to f_ok; lines with "1" are left out of the continuing-rental report.
  const char* paid;
  // Member discount in percent.
  double discount;
  const char* period;
};

// The rows cover the edges the tests rely on: rentals on the first and last day of May, others in
// April and June, a late return with a fine and a discount, and customer X999, who has no customer
// row. Changing a quantity, amount, date or status alters expected values in several tests.
const LineRow kLines[] = {
    {"RENT1000001", "P-TENT", "เต็นท์", "C001", "สมชาย ใจดี", "L1", "10/06/2566", "12/06/2566", "12/06/2566", 1, 100, 200, 0, 500, "2", "1", 0, "0"},
    {"RENT1000002", "P-CHAIR", "เก้าอี้", "C002", "ร้าน O'Neil", "C1", "20/12/2566", "22/12/2566", "25/12/2566", 1, 50, 100, 15, 0, "3", "1", 0, "0"},
    {"RENT2000001", "P-TENT", "เต็นท์", "C001", "สมชาย ใจดี", "L2", "01/05/2567", "05/05/2567", "04/05/2567", 2, 100, 800, 0, 0, "2", "0", 0, "0"},
    {"RENT2000002", "P-CHAIR", "เก้าอี้", "C002", "ร้าน O'Neil", "C1", "31/05/2567", "02/06/2567", "", 1, 50, 100, 0, 500.40, "1", "0", 0, "0"},
    {"RENT2000003", "P-TENT", "เต็นท์", "C003", "บริษัท ก้าวหน้า จำกัด", "L1", "10/05/2567", "12/05/2567", "14/05/2567", 3, 90, 540, 60, 0, "3", "0", 10, "0"},
    {"RENT2000004", "P-TENT", "เต็นท์", "C001", "สมชาย ใจดี", "L3", "15/04/2567", "20/04/2567", "", 2, 50, 500, 0, 1000, "1", "0", 0, "1"},
    {"RENT2000005", "P-SERVICE", "บริการ", "X999", "ลูกค้าหาย", "S1", "12/05/2567", "14/05/2567", "", 1, 10, 10, 0, 0, "1", "0", 0, "0"},
    {"RENT2000006", "P-CHAIR", "เก้าอี้", "C003", "บริษัท ก้าวหน้า จำกัด", "C2", "05/06/2567", "07/06/2567", "", 1, 50, 100, 0, 0, "1", "0", 0, "0"},
    {"RENT2000007", "P-TENT", "เต็นท์", "C002", "ร้าน O'Neil", "L4", "02/05/2567", "03/05/2567", "", 1, 100, 100, 0, 500.40, "1", "1", 0, "0"},
    {"RENT2000008", "P-TENT", "เต็นท์", "C003", "บริษัท ก้าวหน้า จำกัด", "L5", "20/04/2567", "22/04/2567", "25/04/2567", 1, 100, 300, 0, 0, "2", "0", 0, "0"},
};

void InsertRentalData(ado::TADOConnection& connection) {
  using testsupport::InsertRow;
  InsertRow(connection, "customer",
            {{"cust_no", std::string("C001")}, {"cust_name", std::string("สมชาย ใจดี")},
             {"cust_add1", std::string("12 ถนนสุขุมวิท")}, {"cust_add4", std::string("กรุงเทพฯ")},
             {"cust_zip", std::string("10110")}, {"cust_tel", std::string("021234567")}});
  // The quote in the name tests that statements and CSV values treat it as text.
  InsertRow(connection, "customer",
            {{"cust_no", std::string("C002")}, {"cust_name", std::string("ร้าน O'Neil")},
             {"cust_add1", std::string("9 ซอยหนึ่ง")}, {"cust_add4", std::string("เชียงใหม่")},
             {"cust_zip", std::string("50000")}, {"cust_tel", std::string("053111222")}});
  // This customer has a contact, a tax number and a fax but no telephone, city or postcode, for
  // the address and contact lines that depend on them.
  InsertRow(connection, "customer",
            {{"cust_no", std::string("C003")}, {"cust_name", std::string("บริษัท ก้าวหน้า จำกัด")},
             {"cust_attn", std::string("คุณเอ")}, {"cust_card", std::string("0105550000001")},
             {"cust_add1", std::string("99 ถนนพระราม 4")}, {"cust_fax", std::string("022222222")}});
  for (const LineRow& line : kLines) {
    // The offset skips eight characters of the voucher number, so "RENT2000001" gives "R-001".
    // RENT1000001 gives the same text, so attrib2 is not unique.
    ColumnValues values = {{"v_bill", std::string(line.bill)},      {"v_code", std::string(line.code)},
                           {"v_name", std::string(line.name)},      {"m_code", std::string(line.customer)},
                           {"m_name", std::string(line.customerName)}, {"attrib", std::string(line.attrib)},
                           {"attrib2", std::string("R-") + (line.bill + 8)}, {"d_borrow", std::string(line.borrowed)},
                           {"d_limit", std::string(line.due)},      {"v_date", std::string(line.borrowed)},
                           {"rent_d", 2.0},                         {"qty", line.qty},
                           {"p_per_u", line.unitPrice},             {"price", line.price},
                           {"fine_bath", line.fine},                {"earn", line.deposit},
                           {"total", line.price},                   {"tax_rate", 7.0},
                           {"m_disper", line.discount},             {"f_end", std::string(line.status)},
                           {"f_ok", std::string(line.paid)},        {"r_period", std::string(line.period)}};
    if (*line.returned != '\0') {
      values.push_back({"d_return", std::string(line.returned)});
      // Keeps the digits after "RENT": the return voucher of RENT2000001 is RETN2000001.
      values.push_back({"r_bill", std::string("RETN") + (line.bill + 4)});
    }
    InsertRow(connection, "v_rent", values);
  }
  // Contracts and bookings are filled through the same columns, so one helper serves both tables.
  // The place goes into m_driver, which the booking test reads back.
  const auto document = [&](const char* table, const char* bill, const char* date, const char* customer,
                            const char* product, const char* from, const char* to, const char* place) {
    InsertRow(connection, table,
              {{"v_bill", std::string(bill)}, {"v_date", std::string(date)}, {"m_name", std::string(customer)},
               {"v_name", std::string(product)}, {"attrib", std::string("L1")}, {"d_borrow", std::string(from)},
               {"d_limit", std::string(to)}, {"m_driver", std::string(place)}, {"f_end", std::string("1")}});
  };
  document("contract", "CNTN1000001", "05/05/2567", "สมชาย ใจดี", "เต็นท์", "05/05/2567", "05/06/2567", "งานวัด");
  document("contract", "CNTN1000002", "20/01/2566", "ร้าน O'Neil", "เก้าอี้", "20/01/2566", "20/02/2566", "ร้าน");
  document("contract", "CNTN1000003", "31/05/2567", "บริษัท ก้าวหน้า จำกัด", "เต็นท์", "31/05/2567", "30/06/2567", "โรงงาน");
  document("tmp_book", "BOKN1000001", "01/05/2567", "สมชาย ใจดี", "เต็นท์", "20/05/2567", "22/05/2567", "หอประชุม");
  document("tmp_book", "BOKN1000002", "10/02/2566", "ร้าน O'Neil", "เก้าอี้", "14/02/2566", "15/02/2566", "ร้าน");
}

}  // namespace

void ReportDataTest::SetUp() {
  ReportWindowTest::SetUp();
  // A skip in the base set-up ends only that function, so it has to be checked here before the
  // database is used.
  if (IsSkipped()) return;
  Execute("update keldasys set have_vat = '1', prn_logo = '0'");
  // The office details are globals that some tests change, for instance by clearing the telephone.
  // Setting each one again, the empty ones included, keeps a change from reaching the next test.
  OfficeName = "ร้านเช่าดี";
  OfficeAddress1 = "1 ถนนหลัก";
  OfficeAddress2 = "";
  OfficeAddress4 = "กรุงเทพฯ";
  OfficeZip = "10100";
  OfficeTel = "020000000";
  OfficeFax = "";
  OfficeEmail = "";
  OfficeTaxId = "";
  rental_reports::RegisterRentalReportForms(driver.App());
}

void ReportDataTest::InsertData(ado::TADOConnection& connection) { InsertRentalData(connection); }

void ReportDataTest::PickPeriod(rental_reports::RentalReportForm& form, const std::string& start,
                                const std::string& end) {
  PickPeriod(*form.DateTimePicker1, *form.DateTimePicker2, start, end);
}

std::vector<std::string> ReportDataTest::ColumnOf(rental_reports::RentalReportForm& form, const std::string& field) {
  return ColumnOf(*form.Query1, field);
}

// Joins the pieces in order with nothing between them, for a text that may be printed in several
// parts. A component that printed nothing gives an empty string.
std::string ReportDataTest::PrintedJoined(const std::string& component) const {
  std::string joined;
  for (const std::string& text : Printed(component)) joined += text;
  return joined;
}

}  // namespace rental_reports_test
