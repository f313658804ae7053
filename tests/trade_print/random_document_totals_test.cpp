// Random trade documents, from fixed seeds, printed through every layout that
// prints line amounts: what a shop's staff would check with a calculator holds
// on each. The line amounts add up to the printed total (to the grand total
// when the prices include VAT); the total less the document discount plus the
// VAT is the grand total; the amount in words says the grand total.
//
// A document has 1 to 30 lines of whole or fractional quantities, unit
// prices with satang, discount percents (some of 0 or below, which take
// nothing off), VAT at 7 % or none per line, and a document discount; now and
// then every quantity is below 0, as goods taken back. Its line
// amounts are stored to the satang as today, or as an earlier version stored
// them, not taken to the satang. Each document prints as a VAT document or
// not, with the prices before VAT or including it, in Thai or in English, as
// drawn, through every layout.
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
#include "trade_print/document_totals.h"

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

class RandomDocumentTotalsTest : public PrintedTotalsTest {
 protected:
  // The document in the header and line tables of every kind, under `number`.
  // Its header carries the totals the sales window writes for a sale without
  // VAT, which the counter slip prints as they are.
  void Store(const std::string& number, const DrawnDocument& document) {
    std::vector<trade_print::TotalsLine> totalsLines;
    for (const DrawnLine& line : document.lines) {
      totalsLines.push_back({line.quantity, line.unitPrice, line.discountPercent, line.taxRate});
    }
    const trade_print::DocumentTotals header =
        trade_print::ComputeDocumentTotals(totalsLines, false, "0", document.documentDiscount);
    // One transaction: a server database writes the document at one commit.
    connection.BeginTrans();
    for (const auto& [headers, lines] : {std::pair{"invoice", "invoice1"}, std::pair{"order0", "order1"},
                                         std::pair{"tmpord", "tmpord1"}, std::pair{"quotation", "quotation1"}}) {
      AddHeader(headers, {{"inv_no", number},
                          {"tax_rate", kVatPercent},
                          {"discount", document.documentDiscount},
                          {"total", header.total},
                          {"sum_total", header.grandTotal}});
      for (const DrawnLine& line : document.lines) {
        AddLine(lines, {{"inv_no", number},
                        {"pro_qty", line.quantity},
                        {"unit_price", line.unitPrice},
                        {"discount", line.discountPercent},
                        {"tax_rate", line.taxRate},
                        {"price", line.storedAmount}});
      }
    }
    connection.CommitTrans();
  }
};

// What the printed figures must say of each other, by the kind's VAT. A
// layout that prints no document discount still takes `unprintedDiscount` off.
void CheckAsACalculatorWould(const PrintedFigures& printed, std::size_t lineCount, bool vatKind,
                             bool pricesIncludeVat, std::int64_t unprintedDiscount) {
  ASSERT_EQ(printed.lines.size(), lineCount);
  std::int64_t lines = 0;
  for (const std::string& line : printed.lines) lines += Satang(line);
  const std::int64_t total = Satang(printed.total);
  const std::int64_t grand = Satang(printed.grand);
  const std::int64_t vat = printed.vat.empty() ? 0 : Satang(printed.vat);
  const std::int64_t discount = printed.discount.empty() ? unprintedDiscount : Satang(printed.discount);
  EXPECT_EQ(lines, vatKind && pricesIncludeVat ? grand : total)
      << "the lines against the " << (vatKind && pricesIncludeVat ? "grand total, VAT inside" : "total");
  EXPECT_EQ(total - discount + vat, grand) << "total " << printed.total << " less " << printed.discount << " plus "
                                           << printed.vat << " against " << printed.grand;
  if (!printed.afterDiscount.empty()) {
    EXPECT_EQ(total - discount, Satang(printed.afterDiscount));
  }
  if (!printed.words.empty()) {
    const std::string plain = testsupport::WithoutGrouping(printed.grand);
    // In Thai, or in English on an English paper.
    const bool said = printed.words.find(AmountToThaiWords(plain)) != std::string::npos ||
                      printed.words.find(AmountToEnglishWords(plain)) != std::string::npos;
    EXPECT_TRUE(said) << printed.words << " for " << printed.grand;
  }
}

TEST_P(RandomDocumentTotalsTest, PrintedFiguresAddUpOnEveryLayout) {
  const testsupport::SeedRange seeds = testsupport::SeedsFromEnvironment("VELTORENT_PRINTED_TOTALS_SEEDS", {1, 8});
  const std::vector<LineAmountLayout> layouts = LineAmountLayouts();
  for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
    std::mt19937 random(seed);
    const DrawnDocument document = DrawDocument(random);
    const std::string number = "DOCN1" + std::to_string(100000 + seed % 900000);
    Store(number, document);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + document.Description());
    SetOffice("type_vat", document.pricesIncludeVat ? "1" : "0");
    Language = document.english ? "1" : "0";
    for (const LineAmountLayout& layout : layouts) {
      // The kind of the document's VAT among those the layout prints, or the
      // one it prints.
      int kind = layout.kinds.front();
      for (const int printed : layout.kinds) {
        if ((printed % 2 == 0) == document.vatKind) kind = printed;
      }
      SCOPED_TRACE(std::string(layout.name) + " kind " + std::to_string(kind));
      printName = "_seed_" + std::to_string(seed) + "_kind_" + std::to_string(kind);
      const PrintedFigures printed = layout.print(number, kind);
      const bool vatKind = kind % 2 == 0;
      const std::int64_t unprintedDiscount =
          layout.printsDocumentDiscount || vatKind ? 0 : std::llround(document.documentDiscount * 100);
      CheckAsACalculatorWould(printed, document.lines.size(), vatKind, document.pricesIncludeVat, unprintedDiscount);
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RandomDocumentTotalsTest);

}  // namespace
}  // namespace trade_print_test
