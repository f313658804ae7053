// Random trade documents, from fixed seeds, printed through every layout that
// prints line amounts: what a shop's staff would check with a calculator holds
// on each. The line amounts add up to the printed total (to the grand total
// when the prices include VAT); the total less the document discount plus the
// VAT is the grand total; the amount in words says the grand total.
//
// A document has 1 to 30 lines of whole or fractional quantities, unit
// prices with satang, discount percents (some of 0 or below, which take
// nothing off), VAT at 7 % or none per line, and a document discount; now and
// then every quantity is below 0, as goods taken back. It is a VAT document
// or not, with the prices before VAT or including it, printed in Thai or in
// English, as drawn, through every layout that prints its kind. It is stored
// as today (lines and header totals to the satang), or as an earlier version
// stored it (lines not taken to the satang, header totals summed unrounded):
// such a copy prints what its header charged, its lines as stored.
//
// VELTORENT_PRINTED_TOTALS_SEEDS ("first,count") runs other seeds by hand;
// a failure names its seed and the document's lines. With
// VELTORENT_PRINTOUT_PDF_DIR set the printouts are kept as PDFs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/trade_line_amounts.h"
#include "tests/support/seed_range.h"
#include "tests/trade_print/printed_totals.h"
#include "common/trade_document_totals.h"

namespace trade_print_test {
namespace {

struct DrawnLine {
  double quantity, unitPrice, discountPercent, taxRate, storedAmount;
};

struct DrawnDocument {
  std::vector<DrawnLine> lines;
  double documentDiscount = 0;
  bool storedUnrounded = false;
  // How it prints: as a VAT document or not, with prices before VAT or
  // including it, on a Thai or an English paper.
  bool vatKind = false;
  bool pricesIncludeVat = false;
  bool english = false;

  std::string Description() const {
    std::ostringstream out;
    out << std::setprecision(15) << (vatKind ? "VAT kind, " : "kind without VAT, ")
        << (pricesIncludeVat ? "prices including VAT, " : "prices before VAT, ") << (english ? "English, " : "Thai, ")
        << (storedUnrounded ? "stored unrounded" : "stored to the satang")
        << ", document discount " << documentDiscount << ", lines (qty x price less %, rate, stored):";
    for (const DrawnLine& line : lines) {
      out << " [" << line.quantity << " x " << line.unitPrice << " less " << line.discountPercent << " %, "
          << line.taxRate << " %, " << line.storedAmount << "]";
    }
    return out.str();
  }
};

double DrawSatang(std::mt19937& random, int fromSatang, int toSatang) {
  return std::uniform_int_distribution<int>(fromSatang, toSatang)(random) / 100.0;
}

DrawnDocument DrawDocument(std::mt19937& random) {
  DrawnDocument document;
  document.storedUnrounded = random() % 2 == 0;
  // Now and then goods taken back: every quantity below 0, as a credit note's.
  const double sign = random() % 6 == 0 ? -1 : 1;
  // Mostly short documents, now and then one of several pages.
  const int lines = random() % 4 == 0 ? 10 + static_cast<int>(random() % 21) : 1 + static_cast<int>(random() % 9);
  static const double kFractions[] = {0.5, 0.25, 0.75, 0.33, 0.1, 1.5, 2.25, 0.05};
  static const double kPercents[] = {5, 10, 12.5, 15, 33.33, 7.5, 2.75, 0.5, -5};
  for (int i = 0; i < lines; ++i) {
    DrawnLine line{};
    line.quantity = sign * (random() % 3 == 0 ? kFractions[random() % std::size(kFractions)]
                                              : static_cast<double>(1 + random() % 40));
    line.unitPrice = random() % 5 == 0 ? DrawSatang(random, 1, 99) : DrawSatang(random, 100, 500000);
    const unsigned discount = random() % 4;
    line.discountPercent = discount == 0   ? kPercents[random() % std::size(kPercents)]
                           : discount == 1 ? DrawSatang(random, 1, 5000)
                                           : 0;
    line.taxRate = random() % 5 == 0 ? 0 : kVatPercent;
    const double gross = line.quantity * line.unitPrice;
    const double off = line.discountPercent > 0 ? gross * line.discountPercent / 100 : 0;
    line.storedAmount = document.storedUnrounded ? gross - off : TradeLineNet(line.quantity, line.unitPrice,
                                                                              line.discountPercent);
    document.lines.push_back(line);
  }
  document.documentDiscount = random() % 3 == 0 ? DrawSatang(random, 1, 20000) : 0;
  document.vatKind = random() % 2 == 0;
  document.pricesIncludeVat = random() % 2 == 0;
  document.english = random() % 2 == 0;
  return document;
}

// The totals an earlier version wrote: the lines' VATs and nets summed
// unrounded.
TradeDocumentTotals EarlierVersionTotals(const DrawnDocument& document, const std::string& vatType) {
  TradeDocumentTotals totals;
  for (const DrawnLine& line : document.lines) {
    if (document.vatKind && line.taxRate > 0) {
      const double net = line.storedAmount;
      totals.vat += vatType == "0" ? net * line.taxRate / 100 : net - net / ((100 + line.taxRate) / 100);
    }
    totals.total += line.storedAmount;
  }
  if (document.vatKind) {
    if (vatType == "1") totals.total -= totals.vat;
  } else {
    totals.discount = document.documentDiscount;
  }
  totals.grandTotal = totals.total - totals.discount + totals.vat;
  return totals;
}

class RandomDocumentTotalsTest : public PrintedTotalsTest {
 protected:
  // The document in the header and line tables of every kind, under `number`.
  // Its header carries the totals the windows write for its VAT, or those an
  // earlier version wrote with its unrounded lines.
  TradeDocumentTotals Store(const std::string& number, const DrawnDocument& document) {
    std::vector<TradeTotalsLine> totalsLines;
    for (const DrawnLine& line : document.lines) {
      totalsLines.push_back({line.quantity, line.unitPrice, line.discountPercent, line.taxRate});
    }
    const char* vatType = document.pricesIncludeVat ? "1" : "0";
    const TradeDocumentTotals header =
        document.storedUnrounded
            ? EarlierVersionTotals(document, vatType)
            : ComputeTradeDocumentTotals(totalsLines, document.vatKind, VatModeOf(vatType), document.documentDiscount);
    std::vector<StoredLine> lines;
    for (const DrawnLine& line : document.lines) {
      lines.push_back({line.quantity, line.unitPrice, line.discountPercent, line.taxRate, line.storedAmount});
    }
    StoreInEveryKind(number, header, lines);
    return header;
  }
};

TEST_P(RandomDocumentTotalsTest, PrintedFiguresAddUpOnEveryLayout) {
  const testsupport::SeedRange seeds = testsupport::SeedsFromEnvironment("VELTORENT_PRINTED_TOTALS_SEEDS", {1, 8});
  const std::vector<LineAmountLayout> layouts = LineAmountLayouts();
  for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
    std::mt19937 random(seed);
    const DrawnDocument document = DrawDocument(random);
    // A VAT sale's number carries the series digit 2.
    const std::string number = std::string(document.vatKind ? "DOCV2" : "DOCN1") + std::to_string(100000 + seed % 900000);
    const TradeDocumentTotals header = Store(number, document);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + document.Description());
    SetOffice("type_vat", document.pricesIncludeVat ? "1" : "0");
    Language = document.english ? "1" : "0";
    for (const LineAmountLayout& layout : layouts) {
      // The kind of the document's VAT among those the layout prints; a
      // layout that prints none of them has nothing to print of it.
      const int kind = layout.KindOf(document.vatKind);
      if (kind == 0) continue;
      SCOPED_TRACE(std::string(layout.name) + " kind " + std::to_string(kind));
      printName = "_seed_" + std::to_string(seed) + "_kind_" + std::to_string(kind);
      const PrintedFigures printed = layout.print(number, kind);
      if (document.storedUnrounded) {
        CheckPrintsTheHeader(printed, header, document.lines.size());
        continue;
      }
      const std::int64_t unprintedDiscount =
          layout.printsDocumentDiscount || document.vatKind ? 0 : std::llround(document.documentDiscount * 100);
      CheckAsACalculatorWould(printed, document.lines.size(), document.vatKind, document.pricesIncludeVat,
                              unprintedDiscount);
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RandomDocumentTotalsTest);

}  // namespace
}  // namespace trade_print_test
