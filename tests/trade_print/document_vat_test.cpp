// The VAT of a trade document on every layout that prints line amounts, over
// the documents of tests/support/document_vat_cases.h stored as the windows
// store them (lines and header totals to the satang), with VAT on top of the
// prices and inside them: each layout prints the figures of the table, the
// VAT printed is the rate applied to the lines printed at that rate, and
// every printed total is the sum of what it prints.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/money.h"
#include "common/trade_document_totals.h"
#include "common/trade_line_amounts.h"
#include "tests/support/document_vat_cases.h"
#include "tests/trade_print/printed_totals.h"

namespace trade_print_test {
namespace {

using testsupport::DocumentVatCase;

class DocumentVatTest : public PrintedTotalsTest {
 protected:
  // The case's document under `number` in the tables of every kind, as the
  // windows write it under `vatType`.
  void Store(const std::string& number, const DocumentVatCase& c, const std::string& vatType) {
    std::vector<TradeTotalsLine> lines;
    for (const testsupport::VatCaseLines& group : c.lines) {
      for (int i = 0; i < group.count; ++i) lines.push_back({group.quantity, group.unitPrice, 0, group.taxRate});
    }
    std::vector<StoredLine> stored;
    for (const TradeTotalsLine& line : lines) {
      stored.push_back({line.quantity, line.unitPrice, 0, line.taxRate, TradeLineNet(line.quantity, line.unitPrice, 0)});
    }
    StoreInEveryKind(number, ComputeTradeDocumentTotals(lines, c.withVat, VatModeOf(vatType), c.documentDiscount),
                     stored);
  }
};

// The VAT of the printed lines at each rate, taken once per rate.
std::int64_t VatOfPrintedLines(const std::vector<std::string>& printed, const std::vector<double>& rates,
                               const std::string& vatType) {
  std::map<double, std::int64_t> atRate;
  for (std::size_t i = 0; i < printed.size() && i < rates.size(); ++i) atRate[rates[i]] += Satang(printed[i]);
  std::int64_t vat = 0;
  for (const auto& [rate, satang] : atRate) {
    vat += std::llround(TradeVat(static_cast<double>(satang) / 100, rate, VatModeOf(vatType)) * 100);
  }
  return vat;
}

TEST_P(DocumentVatTest, EveryLayoutPrintsTheVatOfTheDocumentsTotal) {
  const std::vector<LineAmountLayout> layouts = LineAmountLayouts();
  int documents = 0;
  for (const char* vatType : {"0", "1"}) {
    SetOffice("type_vat", vatType);
    for (const DocumentVatCase& c : testsupport::DocumentVatCases()) {
      SCOPED_TRACE(std::string(c.name) + ", TYPE_VAT " + vatType);
      // A VAT sale's number carries the series digit 2.
      const std::string number = std::string(c.withVat ? "INVV2" : "INVN1") + std::to_string(100100 + ++documents);
      Store(number, c, vatType);
      const testsupport::VatCaseFigures& expected = c.Expected(vatType);
      const bool inside = std::string(vatType) == "1";
      for (const LineAmountLayout& layout : layouts) {
        const int kind = layout.KindOf(c.withVat);
        if (kind == 0) continue;
        SCOPED_TRACE(std::string(layout.name) + " kind " + std::to_string(kind));
        printName = "_" + number + "_type_vat_" + vatType;
        const PrintedFigures printed = layout.print(number, kind);
        EXPECT_EQ(printed.total, expected.total);
        EXPECT_EQ(printed.grand, expected.grand);
        if (c.withVat) {
          EXPECT_EQ(printed.vat, expected.vat);
          EXPECT_EQ(Satang(printed.vat), VatOfPrintedLines(printed.lines, c.LineRates(), vatType))
              << "the rate applied to the printed lines";
        }
        const std::int64_t unprintedDiscount =
            layout.printsDocumentDiscount || c.withVat ? 0 : std::llround(c.documentDiscount * 100);
        CheckAsACalculatorWould(printed, c.LineRates().size(), c.withVat, inside, unprintedDiscount);
      }
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DocumentVatTest);

}  // namespace
}  // namespace trade_print_test
