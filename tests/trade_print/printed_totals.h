#pragma once
// Reading the figures a trade layout printed for one document, over every
// layout that prints line amounts: the line amounts down all the pages, and
// the total, document discount, amount after it, VAT, grand total and amount
// in words on the last page, as a shop's staff would read them off the paper.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "platform/report/page.h"
#include "platform/vcl/driver.h"
#include "tests/trade_print/sales_documents.h"

namespace trade_print_test {

// A printed amount in satang ("1,535.61" gives 153561, "-7.00" gives -700).
std::int64_t Satang(const std::string& printed);

struct PrintedFigures {
  std::vector<std::string> lines;
  std::string total, discount, afterDiscount, vat, grand, words;
};

// Where a family of layouts prints its figures; an empty name where the
// family prints no such figure.
struct FigurePlaces {
  const char* line;
  const char* total;
  const char* discount;
  const char* afterDiscount;
  const char* vat;
  const char* grand;
  const char* words;
};

// A layout that prints line amounts, and the document kinds it prints them
// for; `print` lays the document handed over out in the kind given. Some take
// the document discount off the grand total without printing it: the VAT
// slip has no line for it, and the half-letter sales layouts leave it out for
// a VAT-registered office. The counter slip tells a VAT sale by the series
// digit 2 of its number, not by the kind.
struct LineAmountLayout {
  const char* name;
  std::vector<int> kinds;
  std::function<PrintedFigures(const std::string& number, int kind)> print;
  bool printsDocumentDiscount = true;

  // The last of `kinds` of a document with VAT (an even kind) or without; 0
  // when the layout prints none of them.
  int KindOf(bool withVat) const {
    int kind = 0;
    for (const int printed : kinds) {
      if (DocumentKindCarriesVat(printed) == withVat) kind = printed;
    }
    return kind;
  }
};

// What the printed figures must say of each other, by the kind's VAT: the
// lines add up to the total (to the grand total when the prices include
// VAT), the total less the document discount plus the VAT is the grand total,
// and the words say the grand total. A layout that prints no document
// discount still takes `unprintedDiscount` off.
void CheckAsACalculatorWould(const PrintedFigures& printed, std::size_t lineCount, bool vatKind,
                             bool pricesIncludeVat, std::int64_t unprintedDiscount);

// A copy of a stored document: its lines as stored, and the total, document
// discount, VAT, grand total and words of its header, each as it prints.
void CheckPrintsTheHeader(const PrintedFigures& printed, const TradeDocumentTotals& header, std::size_t lineCount);

// A line as a document stores it: the figures it was computed from and its
// amount.
struct StoredLine {
  double quantity, unitPrice, discountPercent, taxRate, price;
};

class PrintedTotalsTest : public SalesDocumentTest {
 protected:
  // The document `number` in the header and line tables of every kind, its
  // header holding `header`'s total, document discount, VAT and grand total.
  void StoreInEveryKind(const std::string& number, const TradeDocumentTotals& header,
                        const std::vector<StoredLine>& lines);

  // Every trade layout that prints line amounts. The invoice kinds read the
  // invoice tables, 3 and 4 the goods-received ones (order0), 5 and 6 the
  // purchase orders' (tmpord) and 8 the quotations'; the credit note reads
  // the invoice tables whatever the kind.
  std::vector<LineAmountLayout> LineAmountLayouts();

  // What `layout` printed, kept as a PDF named `name` when asked.
  PrintedFigures Read(const std::vector<report::Page>& pages, const FigurePlaces& places, const std::string& name);

  vcl::TestDriver driver;
  // Added to the names of the PDFs kept, to tell the prints of a run apart.
  std::string printName;

 private:
  template <class Layout>
  PrintedFigures PrintOf(const FigurePlaces& places, const std::string& number, int kind) {
    HandOver(number, kind, 1);
    Layout layout(nullptr);
    return Read(layout.Prepare(), places, layout.ClassName());
  }

  template <class Layout>
  PrintedFigures HostedPrintOf(const FigurePlaces& places, const std::string& number, int kind,
                               const std::string& name) {
    HandOver(number, kind, 1);
    driver.App().template RegisterForm<Layout>(name);
    auto* layout = driver.App().template CreateForm<Layout>();
    PrintedFigures figures = Read(layout->QuickRep1->Prepare(), places, name);
    // Closed as the end of its preview closes it, which lets go of its connection and frees
    // it: a run of many documents would hold a connection for each print otherwise.
    layout->Close();
    return figures;
  }

  PrintedFigures CreditNotePrint(const std::string& number);
};

}  // namespace trade_print_test
