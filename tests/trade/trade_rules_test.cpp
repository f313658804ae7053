// The rules every trade window shares: the next number of a series, the
// billing group and the amounts of a line.

#include <gtest/gtest.h>

#include <optional>

#include "trade/trade_header.h"
#include "trade/trade_line.h"
#include "trade/trade_numbering.h"
#include "common/credit_note_figures.h"
#include "common/trade_document_totals.h"

namespace trade_test {
namespace {

TEST(TradeNumbering, NextNumberOfASeries) {
  struct Case {
    const char* last;
    const char* typedFirst;
    std::optional<std::string> next;
  };
  const Case cases[] = {
      {"ABCD3000041", "", "ABCD3000042"},
      {"ABCD3009999", "", "ABCD3010000"},
      {"", "001007", "ABCD3001007"},
      {"", "12", std::nullopt},        // not 6 digits
      {"", "12a456", std::nullopt},    // not digits
      {"ABCD3999999", "", std::nullopt},  // the series is full
      {"ABCD3", "", std::nullopt},     // a stored number without its running part
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trade::TradeNumbering::NumberAfter("ABCD3", c.last, c.typedFirst), c.next)
        << c.last << " / " << c.typedFirst;
  }
}

TEST(TradeHeader, BillingGroupIsYearMonthKindAndParty) {
  EXPECT_EQ(trade::BillingGroup("15/03/2568", "ORDV4000001", "S0012"), "068034S0012");
  // A ten-character party code makes sixteen characters, which the column takes.
  EXPECT_EQ(trade::BillingGroup("15/03/2568", "ORDV4000001", "S000000012").size(), 16u);
}

// A line's amounts are what a document of that line alone totals and what a
// credit note of it charges: one rule for the discount and the VAT, whatever
// their sign.
TEST(TradeLine, AmountsAreWhatTheDocumentAndCreditNoteTotalsCount) {
  struct Case {
    const char* what;
    double quantity, price, discount;
    bool withVat;
    const char* vatType;
    double rate;
    double expectedPrice, expectedTax, expectedTotal;
  };
  const Case cases[] = {
      {"VAT on top", 2, 100, 10, true, "0", 7, 180, 12.6, 192.6},
      {"VAT included", 1, 107, 0, true, "1", 7, 107, 7, 107},
      {"no VAT", 2, 100, 10, false, "0", 7, 180, 0, 180},
      {"a negative discount takes nothing off", 2, 100, -10, true, "0", 7, 200, 14, 214},
      {"a negative discount under VAT included", 1, 107, -5, true, "1", 7, 107, 7, 107},
      {"a whole discount", 3, 50, 100, true, "0", 7, 0, 0, 0},
      {"rate 0 charges no VAT", 2, 100, 0, true, "0", 0, 200, 0, 200},
      {"a negative rate charges no VAT on top", 2, 100, 0, true, "0", -7, 200, 0, 200},
      {"a negative rate charges no VAT inside", 1, 107, 0, true, "1", -7, 107, 0, 107},
      {"another VAT type charges none", 2, 100, 10, true, "2", 7, 180, 0, 180},
      // Each figure to the satang where it is computed, half away from zero.
      {"a net of 90.045", 3, 33.35, 10, true, "0", 7, 90.05, 6.30, 96.35},
      {"a net of 90.045 under VAT included", 3, 33.35, 10, true, "1", 7, 90.05, 5.89, 90.05},
      {"a discount of 12.5 %", 25, 45.50, 12.5, true, "0", 7, 995.31, 69.67, 1064.98},
      {"a credited quantity", -3, 33.35, 10, true, "0", 7, -90.05, -6.30, -96.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VatMode mode = VatModeOf(c.vatType);
    const LineAmounts amounts =
        ComputeLineAmounts(c.quantity, c.price, c.discount, c.withVat, mode, c.rate);
    EXPECT_NEAR(amounts.price, c.expectedPrice, 1e-9);
    EXPECT_NEAR(amounts.tax, c.expectedTax, 1e-9);
    EXPECT_NEAR(amounts.total, c.expectedTotal, 1e-9);

    const TradeDocumentTotals document = ComputeTradeDocumentTotals(
        {{c.quantity, c.price, c.discount, c.rate}}, c.withVat, mode, 0);
    EXPECT_NEAR(document.vat, amounts.tax, 1e-9);
    EXPECT_NEAR(document.grandTotal, amounts.total, 1e-9);
    if (!c.withVat) continue;
    const CreditNoteFigures note = ComputeCreditNoteFigures(
        {{"", c.quantity, c.price, c.discount, c.rate}}, mode, [](const std::string&) { return 0.0; });
    EXPECT_NEAR(note.vat, amounts.tax, 1e-9);
    EXPECT_NEAR(note.grandTotal, amounts.total, 1e-9);
  }
}

}  // namespace
}  // namespace trade_test
