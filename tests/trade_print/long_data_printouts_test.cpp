// Every sales, goods-received, order, quotation and requisition document, the
// credit note, the counter slips and the billing printouts laid out as a shop
// fills them at their limits: a long Thai customer, supplier and office name
// with marks above and below the letters, addresses that fill their lines,
// amounts in the tens of millions and lines enough for two pages. No text runs
// into another element, none loses its beginning and no words are squeezed
// past reading.
// With VELTORENT_PRINTOUT_PDF_DIR set, each printout is also written there as
// a PDF file to be looked at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_pos_slip_detail.h"
#include "trade_print/f_pos_slip_sum.h"
#include "trade_print/f_prn_do4s.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"
#include "trade_print/f_prn_do9s.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_note8_1_1.h"
#include "trade_print/f_prn_ord3.h"
#include "trade_print/f_prn_quo3.h"
#include "trade_print/f_prn_store8.h"
#include "trade_print/f_prn_store9s.h"
#include "trade_print/pos_slip_detail_vat.h"
#include "trade_print/prn_bill2.h"
#include "trade_print/prn_do1.h"
#include "trade_print/prn_do2.h"
#include "trade_print/prn_do4s.h"
#include "trade_print/prn_do8.h"
#include "trade_print/prn_do9.h"
#include "trade_print/prn_do9s.h"
#include "trade_print/prn_ord3.h"
#include "trade_print/prn_quo3.h"
#include "trade_print/r_bill_re.h"
#include "trade_print/receipt.h"

namespace trade_print_test {
namespace {

using namespace trade_print;
using namespace testsupport;

// The same number is used in four header tables, so the kind handed over, not the number, has to
// decide which document is printed.
constexpr char kLongDocument[] = "INVV2000009";
constexpr int kLines = 30;
constexpr double kLinePrice = 3252032.52;  // thirty of them: 97,560,975.60

class LongDataPrintoutsTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check the code below
    // would go on to write to a database that the skipped test has not prepared.
    if (IsSkipped()) return;
    SetOfficeToLongTexts();
    // An address without a blank gives the layout no place to break the line.
    SetOffice("of_email", "account.dept@srisuwanpattana-textile.co.th");
    WriteLogo();
    // Customers and suppliers share their column names, so one loop brings both to the same
    // lengths and purchases are tested as hard as sales.
    for (const char* parties : {"customer", "supply"}) {
      Set(parties, "cust_name", kLongPartyName);
      Set(parties, "cust_attn", "คุณศรีสุวรรณ์ ภูมิพัฒน์ฤทธิ์ณรงค์ (ฝ่ายจัดซื้อ)");
      Set(parties, "cust_add1", kLongAddress1);
      Set(parties, "cust_add2", kLongAddress2);
      Set(parties, "cust_add4", kLongAddress4);
      Set(parties, "cust_zip", "10220");
      Set(parties, "cust_tel", "081-999-9999, 02-999-9999");
      Set(parties, "cust_card", "0105599999999");
    }
    struct Document {
      const char* headerTable;
      const char* lineTable;
      const char* party;
    };
    // Each header table goes with its line table and a party of the right sort: customer C0001 for
    // invoices and quotations, supplier S0001 for the other two.
    for (const Document& document : {Document{"invoice", "invoice1", "C0001"}, Document{"order0", "order1", "S0001"},
                                     Document{"tmpord", "tmpord1", "S0001"},
                                     Document{"quotation", "quotation1", "C0001"}}) {
      // The stored totals are worked out from the same constants as the lines, so they agree with
      // the thirty lines added below.
      AddHeader(document.headerTable, {{"inv_no", kLongDocument}, {"cust_no", document.party},
                                       {"cust_name", kLongPartyName}, {"ref_order", "PO-2569-999999999999"},
                                       {"tax_rate", 7.0}, {"discount", 9999999.99},
                                       {"total", kLines * kLinePrice}, {"sum_total", kLines * kLinePrice}});
      for (int line = 1; line <= kLines; ++line) {
        // Adding to 67100 and to 1000 keeps the width constant: the codes run from 8851234567101
        // to 8851234567130, 13 digits each. A quantity of 1 makes the line amount equal to the
        // unit price.
        AddLine(document.lineTable, {{"inv_no", kLongDocument}, {"pro_no", "88512345" + std::to_string(67100 + line)},
                                     {"pro_name", kLongProductName}, {"pro_qty", 1.0}, {"pro_unit", "เครื่อง"},
                                     {"unit_price", kLinePrice}, {"price", kLinePrice}, {"tax_rate", 7.0},
                                     {"attrib", "SN-2569-0000000" + std::to_string(1000 + line)}});
      }
    }
  }

  // The printout is kept before anything is checked, so a faulty one can be looked at too. The
  // page count is a non-fatal check, so the faults are still listed when it fails, each as a
  // failure of its own.
  void ExpectClean(const std::string& name, const std::vector<report::Page>& pages, bool twoPages = true) {
    SCOPED_TRACE(name);
    KeepPrintoutWhenAsked(name, pages);
    if (twoPages) {
      EXPECT_GE(pages.size(), 2u);
    }
    for (const std::string& fault : PagesFaults(pages)) ADD_FAILURE() << fault;
  }

  // For layouts that can be built on their own. The hand-over comes first because the layout takes
  // its document from there and not from an argument.
  template <class Layout>
  void ExpectCleanDocument(const std::string& name, int kind) {
    HandOver(kLongDocument, kind, 1);
    Layout layout(nullptr);
    ExpectClean(name, layout.Prepare());
  }

  // For layouts that live on a form: the class is registered under its name before the application
  // creates it, and the report to prepare is the form's QuickRep1 rather than the form itself.
  template <class Layout>
  void ExpectCleanHostedDocument(const std::string& name, int kind) {
    HandOver(kLongDocument, kind, 1);
    driver.App().template RegisterForm<Layout>(name);
    auto* layout = driver.App().template CreateForm<Layout>();
    ExpectClean(name, layout->QuickRep1->Prepare());
  }

  // A slip also prints cash received and change, which come from two globals. A failed check does
  // not leave the function, so the resets at the end are reached and the amounts do not leak into
  // a later test. Slips are not required to fill two pages.
  template <class Slip>
  void ExpectCleanSlip(const std::string& name) {
    HandOver(kLongDocument, 2, 1);
    SlipCashReceived = 99999999.99;
    SlipChange = 2439024.40;
    Slip slip(nullptr);
    ExpectClean(name, slip.Prepare(), false);
    SlipCashReceived.reset();
    SlipChange.reset();
  }

  // Supplies the application for the documents hosted on forms; the directly built layouts do not
  // use it.
  vcl::TestDriver driver;
};

// Kind 2 prints the invoice, while the last two layouts need 6 and 8, the same kinds their
// counterparts on forms are given further down.
TEST_P(LongDataPrintoutsTest, TheFirstFamilySalesDocuments) {
  ExpectCleanDocument<TPrnDO8>("TPrnDO8", 2);
  ExpectCleanDocument<TPrnDO9>("TPrnDO9", 2);
  ExpectCleanDocument<TPrnDO4s>("TPrnDO4s", 2);
  ExpectCleanDocument<TPrnDO9s>("TPrnDO9s", 2);
  ExpectCleanDocument<TPrnDO1>("TPrnDO1", 2);
  ExpectCleanDocument<TPrnDO2>("TPrnDO2", 2);
  ExpectCleanDocument<TPrnORD3>("TPrnORD3", 6);
  ExpectCleanDocument<TPrnQUO3>("TPrnQUO3", 8);
}

// Class names of the two families are easily mixed up: TfPrnDO8 here and TPrnDO8 above are
// different layouts with their own headers.
TEST_P(LongDataPrintoutsTest, TheSecondFamilySalesDocuments) {
  ExpectCleanDocument<TfPrnDO8>("TfPrnDO8", 2);
  ExpectCleanDocument<TfPrnDO8b>("TfPrnDO8b", 2);
  ExpectCleanDocument<TfPrnDO9>("TfPrnDO9", 2);
  ExpectCleanDocument<TfprnDO4s>("TfprnDO4s", 2);
  ExpectCleanDocument<TfprnDO9s>("TfprnDO9s", 2);
}

// Built directly like the sales documents, but handed over as kind 1.
TEST_P(LongDataPrintoutsTest, TheRequisitions) {
  ExpectCleanDocument<TfPrnSTORE8>("TfPrnSTORE8", 1);
  ExpectCleanDocument<TfPrnSTORE9s>("TfPrnSTORE9s", 1);
}

TEST_P(LongDataPrintoutsTest, TheCreditNote) {
  // The credit note does not go through HandOver. It has three globals of its own, which must be
  // set before the layout is built.
  CreditNotePrintNo = kLongDocument;
  CreditNotePrintKind = 0;
  CreditNotePrintPaper = 1;
  TfprnNOTE8_1_1 note(nullptr);
  ExpectClean("TfprnNOTE8_1_1", note.Prepare());
}

// These go through forms, so a failure here alone points to the hosted versions and not to the
// stored data they share with TPrnORD3 and TPrnQUO3.
TEST_P(LongDataPrintoutsTest, TheGoodsReceivedOrderAndQuotationDocuments) {
  ExpectCleanHostedDocument<TfPrnIN3>("TfPrnIN3", 4);
  ExpectCleanHostedDocument<TfPrnORD3>("TfPrnORD3", 6);
  ExpectCleanHostedDocument<TfPrnQUO3>("TfPrnQUO3", 8);
}

TEST_P(LongDataPrintoutsTest, TheCounterSlips) {
  ExpectCleanSlip<TfPos_Slip_Detail>("TfPos_Slip_Detail");
  ExpectCleanSlip<TfPos_Slip_Sum>("TfPos_Slip_Sum");
  ExpectCleanSlip<tPos_Slip_Detail_Vat>("tPos_Slip_Detail_Vat");
}

TEST_P(LongDataPrintoutsTest, TheBillingNoteReceiptAndBillingReport) {
  // A named object, so that the long settings last to the end of the test and cover all three
  // printouts.
  const ScopedLongOfficeSettings longOfficeSettings;
  // Twice the lines of a document: the report lists every billing note.
  for (int document = 1; document <= 2 * kLines; ++document) {
    // Counting from 100001 to 100060 keeps the numbers equally long, so sorting by inv_no as text
    // gives the order in which they were added.
    AddHeader("invoice", {{"inv_no", "INVV2" + std::to_string(100000 + document)}, {"cust_no", "C0001"},
                          {"cust_name", kLongPartyName}, {"p_bill", "069122C0001"}, {"due_date", "31/12/2569"},
                          {"sum_total", kLargestAmount}});
  }
  ado::TADOQuery documents;
  documents.SetConnection(&connection);
  documents.SQL().Add("select * from invoice where p_bill = '069122C0001' order by inv_no");
  documents.Open();
  // The note refers to the query by pointer, and both the billing note and the receipt print from
  // it. The query must therefore stay open and in scope until the second Prepare has finished.
  const BillingNote note{&documents, "069122C0001", kLargestAmount, kLongPartyName,
                         std::string(kLongAddress1) + " " + kLongAddress2 + " " + kLongAddress4 + " 10220"};
  TprnBill2 billingNote(nullptr);
  billingNote.SetBillingNote(note);
  ExpectClean("TprnBill2", billingNote.Prepare());
  TReceipt receipt(nullptr);
  receipt.SetBillingNote(note);
  ExpectClean("TReceipt", receipt.Prepare());

  ado::TADOQuery notes;
  notes.SetConnection(&connection);
  // No condition on p_bill: the report also lists the other invoices in the table, such as
  // INVV2000009. The amount is passed on under the name msum_sum_total.
  notes.SQL().Add("select p_bill, cust_name, sum_total as msum_sum_total from invoice order by inv_no");
  notes.Open();
  TrBillRE billingReport(nullptr);
  // The total is handed in and is not the sum of the rows; what is tested is whether the widest
  // figure fits, not the arithmetic.
  billingReport.SetBillingNotes(&notes, "069122C0001", kLargestAmount);
  ExpectClean("TrBillRE", billingReport.Prepare());
}

// Without this line none of the printouts above would be tested.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LongDataPrintoutsTest);

}  // namespace
}  // namespace trade_print_test
