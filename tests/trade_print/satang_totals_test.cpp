// Documents stored before amounts were taken to the satang, and before a
// document's VAT was taken from its own total, reprinted on every trade layout
// that prints line amounts: each prints what its header charged (the total,
// VAT, grand total and their words, as the original did and as the sales-tax
// report lists them), its lines as stored, to the satang.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "tests/trade_print/printed_totals.h"
#include "trade_print/f_prn_note8_1_1.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

struct StoredDocument {
  const char* name;
  const char* number;  // the series digit 2 for a VAT sale
  const char* typeVat;
  int lines;
  double quantity, unitPrice, discountPercent, storedPrice;
  TradeDocumentTotals header;  // total, discount, VAT, after discount, grand total
  const char* printedLine;
  const char* printedGrand;
};

const std::vector<StoredDocument> kStoredDocuments = {
    // 3 x 33.35 less 10 % stored as 90.045 each; the VAT of the unrounded
    // lines, 7 % of 540.27. Reprinted since as 540.30 / 37.80 / 578.10.
    {"6 x 90.045, VAT on top", "INVV2000077", "0", 6, 3, 33.35, 10, 90.045,
     {540.27, 0, 37.8189, 540.27, 578.0889}, "90.05", "578.09"},
    // Reprinted since as 93.44 / 6.56.
    {"4 x 25.00, VAT inside", "INVV2000078", "1", 4, 1, 25, 0, 25,
     {93.45794392523365, 0, 6.542056074766355, 93.45794392523365, 100}, "25.00", "100.00"},
    // Saved with the VATs of its lines rounded one by one: it charged 65.60.
    {"40 x 25.00, VAT inside, line VATs summed", "INVV2000079", "1", 40, 1, 25, 0, 25,
     {934.40, 0, 65.60, 934.40, 1000}, "25.00", "1,000.00"},
    {"6 x 90.045 less a document discount, no VAT", "INVN1000077", "0", 6, 3, 33.35, 10, 90.045,
     {540.27, 20, 0, 520.27, 520.27}, "90.05", "520.27"},
};

class SatangTotalsTest : public PrintedTotalsTest {
 protected:
  void Store(const StoredDocument& document) {
    const StoredLine line{document.quantity, document.unitPrice, document.discountPercent, 7.0,
                          document.storedPrice};
    StoreInEveryKind(document.number, document.header, std::vector<StoredLine>(document.lines, line));
  }
};

TEST_P(SatangTotalsTest, AStoredDocumentReprintsWhatItsHeaderCharged) {
  const std::vector<LineAmountLayout> layouts = LineAmountLayouts();
  for (const StoredDocument& document : kStoredDocuments) {
    SCOPED_TRACE(document.name);
    Store(document);
    // The office has the VAT type the document was saved under.
    SetOffice("type_vat", document.typeVat);
    const bool vatKind = DocumentKindCarriesVat(document.number[4] - '0');
    for (const LineAmountLayout& layout : layouts) {
      const int kind = layout.KindOf(vatKind);
      if (kind == 0) continue;
      SCOPED_TRACE(std::string(layout.name) + " kind " + std::to_string(kind));
      printName = std::string("_") + document.number;
      const PrintedFigures printed = layout.print(document.number, kind);
      CheckPrintsTheHeader(printed, document.header, document.lines);
      EXPECT_EQ(printed.grand, document.printedGrand);
      ASSERT_FALSE(printed.lines.empty());
      EXPECT_EQ(printed.lines.front(), document.printedLine);
    }
  }
}

TEST_P(SatangTotalsTest, TheCreditNotePrintsItsUnitPricesToTheSatang) {
  AddHeader("invoice", {{"inv_no", "INVV2000080"}, {"tax_rate", 7.0}});
  AddLine("invoice1", {{"inv_no", "INVV2000080"}, {"pro_qty", -3.0}, {"unit_price", 33.335}, {"tax_rate", 7.0},
                       {"price", -3 * 33.335}});
  SaveTotals();
  CreditNotePrintNo = "INVV2000080";
  CreditNotePrintKind = 0;
  CreditNotePrintPaper = 1;
  TfprnNOTE8_1_1 note(nullptr);
  const std::vector<report::Page>& pages = note.Prepare();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(TextsOf(pages.front(), "LinePrice"), std::vector<std::string>{"33.34"});
  EXPECT_EQ(TextsOf(pages.front(), "LineAmount"), std::vector<std::string>{"-100.01"});
  EXPECT_EQ(TextOf(pages.front(), "CreditValue"), "-100.01");
  EXPECT_EQ(TextOf(pages.front(), "Vat"), "-7.00");
  EXPECT_EQ(TextOf(pages.front(), "GrandTotal"), "-107.01");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SatangTotalsTest);

}  // namespace
}  // namespace trade_print_test
