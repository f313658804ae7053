#pragma once
// The credit-note window driven as the person at it would, over the trade
// database: customer C0012 (term "30 ว."), and two tax invoices of the VAT
// sale series sold to it on 05/01/2567:
//   INVV2000041  P1 5 at 100 less 10 % (450, rate 7), P2 3 at 60 (180, rate 0)
//   INVV2000042  P2 2 at 50 (100)
// with que_inv_v at INVV2000042. Printouts go to a recorder.

#include <memory>
#include <string>

#include "tests/trade/mobile_window.h"
#include "trade/creditnote1.h"

namespace trade_test {

inline constexpr char kInvoiceA[] = "INVV2000041";
inline constexpr char kInvoiceB[] = "INVV2000042";
inline constexpr char kNoteCustomer[] = "C0012";

class CreditNoteWindowTest : public TradeDatabaseTest {
 protected:
  void SetUp() override;

  // Inserts a tax invoice header of the customer dated 05/01/2567.
  void InsertInvoice(const std::string& number, double total, double tax);
  void InsertInvoiceLine(const std::string& number, const std::string& product, double quantity, double unitPrice,
                         double discount, double taxRate);

  Tcreditnote1& OpenWindow();
  // Add, the customer code and Enter, the term and the salesperson, then Post.
  void SaveNewNote(Tcreditnote1& window, const std::string& term = "30 ว.");
  // Add line, list the invoice's lines, pick the row (1-based), type the
  // quantities sold and credited, Post.
  void CreditLine(Tcreditnote1& window, const std::string& invoice, int row, const std::string& sold,
                  const std::string& credited);

  std::shared_ptr<PrintRecorder> printer;
  std::unique_ptr<report::ScopedReportOutput> installedPrinter;
};

// The steps a person takes at the credit-note window, for fixtures of other
// windows too.
// Add, the customer code and Enter, the term and the salesperson, then Post.
void SaveNewNote(vcl::TestDriver& driver, Tcreditnote1& window, const std::string& customer,
                 const std::string& term);
// Add line, list the invoice's lines, pick the row (1-based), type the
// quantities sold and credited, Post.
void CreditLine(vcl::TestDriver& driver, Tcreditnote1& window, const std::string& invoice, int row,
                const std::string& sold, const std::string& credited);

}  // namespace trade_test
