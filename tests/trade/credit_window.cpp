/*
 * Stores the customer, two invoices and the counter that the credit-note tests start from, and
 * drives the window through its controls. SetUp goes from the base database to the rows and then
 * to the print recorder, so a test opens its window on finished data. The invoice helpers write
 * rows directly, bypassing the window's own checks and sums. The member steps hand over to free
 * functions of the same names, which other fixtures can call with their own driver and customer.
 */
#include "tests/trade/credit_window.h"

#include "common/globals.h"

namespace trade_test {

void CreditNoteWindowTest::SetUp() {
  TradeDatabaseTest::SetUp();
  // The base may have skipped the test, and returning from it does not end this function.
  if (IsSkipped()) return;
  // These globals outlive a window, so values left by an earlier test are cleared before one is
  // opened.
  CreditNoteOpen = false;
  CreditNotePrintNo.clear();
  // The name holds an apostrophe, so a save that pasted it unescaped into SQL text would fail.
  Insert("customer", {{"cust_no", kNoteCustomer}, {"cust_name", "ร้าน โอ'ไบรอัน"}, {"cust_cre", "30 ว."},
                      {"cust_disc", 0.0}, {"cust_card", "3100500"}, {"cust_add1", "5 ถนนสีลม"},
                      {"cust_add4", "กรุงเทพฯ"}, {"cust_zip", "10500"}});
  // Header figures are given by hand and must match the lines below: 450 + 180 = 630, and 7 % of
  // 450 = 31.5.
  InsertInvoice(kInvoiceA, 630, 31.5);
  InsertInvoiceLine(kInvoiceA, kProduct1, 5, 100, 10, 7);
  InsertInvoiceLine(kInvoiceA, kProduct2, 3, 60, 0, 0);
  InsertInvoice(kInvoiceB, 100, 0);
  InsertInvoiceLine(kInvoiceB, kProduct2, 2, 50, 0, 0);
  Execute(std::string("update que set que_inv_v = '") + kInvoiceB + "'");
  // The test keeps a share of the recorder to read the printouts, while the scoped object keeps it
  // installed for the life of the fixture.
  printer = std::make_shared<PrintRecorder>();
  installedPrinter = std::make_unique<report::ScopedReportOutput>(printer);
}

// Tax is added to total, so a credit note is stored by passing both negative. ret_no and the money
// fields are filled so that a new note which wrongly took them over would show it.
void CreditNoteWindowTest::InsertInvoice(const std::string& number, double total, double tax) {
  Insert("invoice", {{"inv_no", number}, {"inv_type", "2"}, {"inv_date", "05/01/2567"}, {"of_no", "000"},
                     {"cust_no", kNoteCustomer}, {"cust_name", "ร้าน โอ'ไบรอัน"}, {"sale_no", "S01"},
                     {"sale_name", kStaff}, {"cust_cre", "30 ว."}, {"due_date", "04/02/2567"},
                     {"p_bill", std::string("067022") + kNoteCustomer}, {"tax_rate", 7.0}, {"total", total},
                     {"tax", tax}, {"sum_total", total + tax}, {"discount", 0.0}, {"fg_ok", 0},
                     {"ret_no", "R1"}, {"get_money", "06/01/2567"}, {"money_ok", "1"}});
}

void CreditNoteWindowTest::InsertInvoiceLine(const std::string& number, const std::string& product, double quantity,
                                             double unitPrice, double discount, double taxRate) {
  // Nothing is rounded here: 5 x 100 less 10 % is 450, but 1 x 90.045 stays 90.045. A negative
  // quantity turns price, tax and total negative too.
  const double price = quantity * unitPrice * (1 - discount / 100);
  Insert("invoice1", {{"inv_no", number}, {"inv_date", "05/01/2567"}, {"of_no", "000"}, {"cust_no", kNoteCustomer},
                      {"pro_no", product}, {"pro_name", product == kProduct1 ? "สินค้าหนึ่ง" : "สินค้าสอง"},
                      {"pro_pict", product + ".jpg"}, {"attrib", "LOT-" + product}, {"pro_unit", "ชิ้น"},
                      {"pro_qty", quantity}, {"unit_price", unitPrice}, {"discount", discount}, {"price", price},
                      {"s_price", 40.0}, {"tax_rate", taxRate}, {"tax", price * taxRate / 100},
                      {"total", price * (1 + taxRate / 100)}, {"v_status", "0"}, {"cut_stock", "1"},
                      {"stk_post", 1.0}, {"earn", 1.0}, {"fg_bill", 0}});
}

Tcreditnote1& CreditNoteWindowTest::OpenWindow() {
  // Set before opening, so that the window does not start with a kind left by an earlier test.
  DocumentKind = 0;
  return driver.Open<Tcreditnote1>();
}

void CreditNoteWindowTest::SaveNewNote(Tcreditnote1& window, const std::string& term) {
  // The qualification is needed: inside the class the plain name finds the member and hides the
  // free function.
  trade_test::SaveNewNote(driver, window, kNoteCustomer, term);
}

void CreditNoteWindowTest::CreditLine(Tcreditnote1& window, const std::string& invoice, int row,
                                      const std::string& sold, const std::string& credited) {
  trade_test::CreditLine(driver, window, invoice, row, sold, credited);
}

// The customer goes in before the term, because Enter on the code fills in the customer's own term
// and would replace one chosen earlier.
void SaveNewNote(vcl::TestDriver& driver, Tcreditnote1& window, const std::string& customer,
                 const std::string& term) {
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, customer);
  driver.PressEnter();
  driver.Select(*window.ComboBox1, term);
  driver.Select(*window.ComboBox3, kStaff);
  driver.Click(*window.SpeedButton8);
}

// The row can be picked once Button10 has listed the invoice's lines. Picking it is what ties the
// new line to an invoice line, so the quantities come after it.
void CreditLine(vcl::TestDriver& driver, Tcreditnote1& window, const std::string& invoice, int row,
                const std::string& sold, const std::string& credited) {
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit2, invoice);
  driver.Click(*window.Button10);
  driver.PickRow(*window.DBGrid3, row);
  driver.Type(*window.Edit8, sold);
  driver.Type(*window.Edit15, credited);
  driver.Click(*window.Button2);
}

}  // namespace trade_test
