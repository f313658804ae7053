// The VAT and the grand total that the sales-by-time report states for a set
// of documents typed in through the sales and the credit-note window, held
// to what the documents charge: their headers, their tax invoices and the
// sales-tax report, in the window and in each of the report's four layouts,
// and so are the document lines report and the head-office export.
// The windows store each line's share of its document's VAT, so that the
// lines of a document add up to its VAT however they were entered or
// deleted; a document stored by an earlier version keeps what it stored.
// With VELTORENT_PRINTOUT_PDF_DIR set the printouts are kept there as PDFs.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/money.h"
#include "platform/text/format_mask.h"
#include "reports/rbuy_sale_lod.h"
#include "reports/rbuy_sale_name.h"
#include "reports/s_tax.h"
#include "reports/tbuy_sale.h"
#include "tests/support/printout_pdf.h"
#include "tests/trade/credit_window.h"
#include "tests/trade/mobile_window.h"

namespace trade_test {
namespace {

std::string AsPrinted(double value) { return text::FormatFloat("##,###,##0.00", value); }

struct TypedLine {
  const char* product;
  const char* quantity;
  const char* price;
  const char* discount = "0";
};

// A month of seven documents of the VAT sale series: 4 x 25.00, 40 x 25.00,
// 6 x 90.045 (lines of 90.05), mixed rates with a line at 0 %, a line
// discount, a credit note for one of its goods, and one that an earlier
// version stored: two lines of 50.001 and 50.009 not taken to the satang,
// its header their sums.
struct MonthCase {
  const char* vatType;
  const char* mixedRatesVatLine;  // the price of the mixed document's 7 % line
  // What the earlier version stored for its two lines and its header.
  double oldLineTax[2], oldLineTotal[2], oldTotal, oldVat, oldGrandTotal;
  // The month as the documents charge it.
  const char* vat;
  const char* grandTotal;
  // The 6 x 90.045 invoice: its VAT and grand total.
  const char* invoiceVat;
  const char* invoiceGrandTotal;
};

class SalesReportVatTest : public MobileWindowTest {
 protected:
  void SetUp() override {
    MobileWindowTest::SetUp();
    if (IsSkipped()) return;
    // P1 sells as a service at 7 %, as many as wanted; P2 from stock at 0 %.
    Execute("update product set cut_stock = '0' where pro_no = 'P1'");
    SetOffice("have_vat", "1");
    HaveVat = "1";
    CreditNoteOpen = false;
    CreditNotePrintNo.clear();
    driver.App().RegisterForm<TsTax>("TsTax");
    driver.App().RegisterForm<Trbuy_sale_name>("Trbuy_sale_name");
    driver.App().RegisterForm<Trbuy_sale_lod>("Trbuy_sale_lod");
    driver.App().RegisterForm<Ttbuy_sale>("Ttbuy_sale");
    BuySaleReportMode = BuySaleReport::SaleLines;
  }

  // A new tax invoice with the lines; its number.
  std::string TypeInvoice(const std::vector<TypedLine>& lines) {
    Tmobile& window = OpenWindow(1);
    SaveNewDocument(window);
    for (const TypedLine& line : lines) AddLine(window, line.product, line.quantity, line.price, line.discount);
    const std::string number = window.DBEdit2->Text();
    driver.Close(window);
    return number;
  }
  std::string TypeInvoice(int count, const TypedLine& line) {
    return TypeInvoice(std::vector<TypedLine>(count, line));
  }

  // A new credit note crediting `credited` of the first line of `invoice`.
  void TypeCreditNote(const std::string& invoice, const std::string& sold, const std::string& credited) {
    auto& window = driver.Open<Tcreditnote1>();
    SaveNewNote(driver, window, kCustomer, "30 ว.");
    CreditLine(driver, window, invoice, 1, sold, credited);
    driver.Close(window);
  }

  // The VAT each document's stored lines add up to, in satang, by number.
  std::map<std::string, std::int64_t> LineVatOfDocuments() {
    std::map<std::string, std::int64_t> vat;
    for (const trade::TradeLine& line : Lines("invoice1")) vat[line.inv_no] += WholeSatang(line.tax);
    return vat;
  }

  Trbuy_sale_name& RunSalesByTime() {
    SaleByTimeMode = SaleByTime::Requested;
    auto& report = driver.Open<Trbuy_sale_name>();
    driver.Activate(report);
    driver.Click(*report.ProcessButton);
    return report;
  }

  // The VAT and the grand total that another report of the day's lines states.
  template <class Report>
  std::pair<std::string, std::string> LineReportTotals() {
    auto& report = driver.Open<Report>();
    driver.Activate(report);
    driver.Click(*report.ProcessButton);
    std::pair<std::string, std::string> totals{report.LabelTax->Caption(), report.LabelGrandTotal->Caption()};
    driver.Close(report);
    return totals;
  }

  // The texts of `component` on the pages of the last printout.
  std::vector<std::string> Printed(const std::string& component) const {
    std::vector<std::string> texts;
    for (const report::Page& page : printer->printouts.back().pages) {
      for (const report::PageText* text : page.TextsOf(component)) texts.push_back(text->text);
    }
    return texts;
  }

  // The sales-tax report of January 2567: its VAT and its value with VAT.
  std::pair<std::string, std::string> SalesTaxTotals() {
    TaxReportMode = TaxReport::Sales;
    auto& report = driver.Open<TsTax>();
    driver.Type(*report.ComboBox1, "01");
    driver.Type(*report.ComboBox2, "2567");
    driver.Click(*report.ProcessButton);
    std::pair<std::string, std::string> totals{report.Label1->Caption(), report.Label6->Caption()};
    driver.Close(report);
    return totals;
  }

  // Prints on the button, keeping the printout as `name` + its number when asked.
  void Print(vcl::TButton& button, const std::string& name) {
    driver.Click(button);
    testsupport::KeepPrintoutWhenAsked(name + "-" + std::to_string(++printed_), printer->printouts.back().pages);
  }

  // Each layout of the report states the VAT and the grand total that the
  // window shows, and each document's footer what its header charged; kept
  // as `name`.
  void ExpectLayoutsStateTheDocuments(Trbuy_sale_name& report, const std::string& vat, const std::string& grandTotal,
                                      const std::string& name) {
    std::vector<std::string> footerVat;
    std::vector<std::string> footerTotal;
    for (const trade::TradeHeader& header : Headers("invoice")) {
      footerVat.push_back(AsPrinted(header.tax));
      footerTotal.push_back(AsPrinted(header.sum_total));
    }
    EXPECT_EQ(report.LabelTax->Caption(), vat);
    EXPECT_EQ(report.LabelGrandTotal->Caption(), grandTotal);
    struct Layout {
      vcl::TButton* button;
      const char* vat;
      const char* grandTotal;
      bool documentFooters;
    };
    const Layout layouts[] = {
        {report.ReportButton1, "QRTax", "QRGrandTotal", false},
        {report.SummaryButton1, "QRTax", "QRGrandTotal", true},
        {report.ReportButton2, "QRAllTotal_rate_vat", "QRAllTOTAL", false},
        {report.SummaryButton2, "QRAllTotal_rate_vat", "QRAllTOTAL", true},
    };
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(layout.button->Caption());
      Print(*layout.button, name);
      EXPECT_EQ(Printed(layout.vat), std::vector<std::string>{vat});
      EXPECT_EQ(Printed(layout.grandTotal), std::vector<std::string>{grandTotal});
      if (!layout.documentFooters) continue;
      EXPECT_EQ(Printed("FooterTotal_rate_vat"), footerVat);
      EXPECT_EQ(Printed("FooterTOTAL"), footerTotal);
    }
  }

  int printed_ = 0;
};

TEST_P(SalesReportVatTest, AMonthStatesTheVatItsDocumentsCharged) {
  const MonthCase cases[] = {
      {"0", "263.70", {3.50007, 3.50063}, {53.50107, 53.50963}, 100.01, 7.0007, 107.0107, "146.58", "2,307.60",
       "37.82", "578.12"},
      {"1", "458.40", {3.271094, 3.271617}, {50.001, 50.009}, 93.46729, 6.54271, 100.01, "149.73", "2,355.72",
       "35.35", "540.30"},
  };
  for (const MonthCase& c : cases) {
    SCOPED_TRACE(std::string("TYPE_VAT ") + c.vatType);
    SetOffice("type_vat", c.vatType);
    const std::string old = TypeInvoice(2, {kProduct1, "1", "50"});
    const double oldPrice[2] = {50.001, 50.009};
    for (int i = 0; i < 2; ++i) {
      Execute("update invoice1 set price = " + std::to_string(oldPrice[i]) + ", tax = " +
              std::to_string(c.oldLineTax[i]) + ", total = " + std::to_string(c.oldLineTotal[i]) +
              " where auto = " + std::to_string(Lines("invoice1").at(i).auto_));
    }
    Execute("update invoice set total = " + std::to_string(c.oldTotal) + ", tax = " + std::to_string(c.oldVat) +
            ", sum_total = " + std::to_string(c.oldGrandTotal));
    const std::vector<trade::TradeLine> oldLines = Lines("invoice1");

    TypeInvoice(4, {kProduct1, "1", "25"});
    TypeInvoice(40, {kProduct1, "1", "25"});
    const std::string invoice = TypeInvoice(6, {kProduct1, "1", "90.045"});
    TypeInvoice({{kProduct1, "1", c.mixedRatesVatLine}, {kProduct2, "1", "67.01"}});
    const std::string discounted = TypeInvoice({{kProduct1, "2", "100", "10"}});
    TypeCreditNote(discounted, "2", "1");
    ASSERT_EQ(Headers("invoice").size(), 7u);

    // Every document's lines add up to its VAT; the earlier one's keep what
    // they stored.
    const std::map<std::string, std::int64_t> lineVat = LineVatOfDocuments();
    for (const trade::TradeHeader& header : Headers("invoice")) {
      if (header.inv_no != old) {
        EXPECT_EQ(lineVat.at(header.inv_no), WholeSatang(header.tax)) << header.inv_no;
      }
      if (header.inv_no == invoice) {
        EXPECT_EQ(AsPrinted(header.tax), c.invoiceVat);
        EXPECT_EQ(AsPrinted(header.sum_total), c.invoiceGrandTotal);
      }
    }
    std::vector<trade::TradeLine> stillOld = Lines("invoice1");
    stillOld.resize(oldLines.size());
    for (std::size_t i = 0; i < oldLines.size(); ++i) {
      EXPECT_DOUBLE_EQ(stillOld[i].price, oldLines[i].price);
      EXPECT_DOUBLE_EQ(stillOld[i].tax, oldLines[i].tax);
      EXPECT_DOUBLE_EQ(stillOld[i].total, oldLines[i].total);
    }

    const std::pair<std::string, std::string> month{c.vat, c.grandTotal};
    EXPECT_EQ(SalesTaxTotals(), month);
    EXPECT_EQ(LineReportTotals<Trbuy_sale_lod>(), month) << "the document lines report";
    EXPECT_EQ(LineReportTotals<Ttbuy_sale>(), month) << "the head-office export";
    Trbuy_sale_name& report = RunSalesByTime();
    ExpectLayoutsStateTheDocuments(report, c.vat, c.grandTotal, std::string("month-type-vat-") + c.vatType);
    driver.Close(report);
    Execute("delete from invoice1");
    Execute("delete from invoice");
  }
}

// Two invoices of 790.87, one with VAT added (739.13 + 51.74), one with VAT
// inside its price: the VAT inside is not added again anywhere.
TEST_P(SalesReportVatTest, VatInsideAPriceIsNotAddedAgain) {
  SetOffice("type_vat", "0");
  TypeInvoice({{kProduct1, "1", "739.13"}});
  SetOffice("type_vat", "1");
  TypeInvoice({{kProduct1, "1", "790.87"}});
  const std::vector<trade::TradeHeader> headers = Headers("invoice");
  ASSERT_EQ(headers.size(), 2u);
  for (const trade::TradeHeader& header : headers) {
    EXPECT_EQ(AsPrinted(header.sum_total), "790.87");
    EXPECT_EQ(AsPrinted(header.tax), "51.74");
  }
  EXPECT_EQ(SalesTaxTotals(), std::make_pair(std::string("103.48"), std::string("1,581.74")));
  Trbuy_sale_name& report = RunSalesByTime();
  ExpectLayoutsStateTheDocuments(report, "103.48", "1,581.74", "two-invoices-of-790.87");
}

// Lines are stored one at a time; each line added or deleted re-states the
// others of its rate, the remainder on the largest line, the first of equal ones.
TEST_P(SalesReportVatTest, LinesAddedAndDeletedOneByOneKeepAddingUpToTheDocumentsVat) {
  SetOffice("type_vat", "1");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  const auto lineVats = [this] {
    std::vector<double> vats;
    for (const trade::TradeLine& line : Lines("invoice1")) vats.push_back(line.tax);
    return vats;
  };
  const std::vector<std::vector<double>> afterEachLine = {
      {1.64}, {1.63, 1.64}, {1.63, 1.64, 1.64}, {1.62, 1.64, 1.64, 1.64}};
  for (const std::vector<double>& expected : afterEachLine) {
    AddLine(window, kProduct1, "1", "25");
    EXPECT_EQ(lineVats(), expected);
  }
  AddLine(window, kProduct1, "2", "25");
  EXPECT_EQ(lineVats(), (std::vector<double>{1.64, 1.64, 1.64, 1.64, 3.25}));
  EXPECT_EQ(AsPrinted(Headers("invoice").at(0).tax), "9.81");

  driver.Click(*window.BitBtn2);
  Unlock(window);
  driver.PickRow(*window.DBGrid2, 5);
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  EXPECT_EQ(lineVats(), (std::vector<double>{1.62, 1.64, 1.64, 1.64}));
  EXPECT_EQ(AsPrinted(Headers("invoice").at(0).tax), "6.54");
}

// A credit note's lines too, credited one by one and deleted.
TEST_P(SalesReportVatTest, ACreditNotesLinesKeepAddingUpToItsVat) {
  SetOffice("type_vat", "1");
  const std::string invoice = TypeInvoice({{kProduct1, "5", "25"}});
  auto& window = driver.Open<Tcreditnote1>();
  SaveNewNote(driver, window, kCustomer, "30 ว.");
  for (int i = 0; i < 4; ++i) CreditLine(driver, window, invoice, 1, "5", "1");
  const auto noteVats = [this, &invoice] {
    std::vector<double> vats;
    for (const trade::TradeLine& line : Lines("invoice1")) {
      if (line.inv_no != invoice) vats.push_back(line.tax);
    }
    return vats;
  };
  EXPECT_EQ(noteVats(), (std::vector<double>{-1.62, -1.64, -1.64, -1.64}));
  EXPECT_EQ(AsPrinted(Headers("invoice").at(1).tax), "-6.54");

  driver.AnswerYes();
  driver.PickRow(*window.DBGrid2, 1);
  driver.Click(*window.BitBtn2);
  EXPECT_EQ(noteVats(), (std::vector<double>{-1.63, -1.64, -1.64}));
  EXPECT_EQ(AsPrinted(Headers("invoice").at(1).tax), "-4.91");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SalesReportVatTest);

}  // namespace
}  // namespace trade_test
