// The totals of a trade document from its lines, and as its stored header
// holds them.

#include "common/trade_document_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The copies let a case show how rounding adds up over many equal lines.
std::vector<TradeTotalsLine> Repeated(int count, TradeTotalsLine line) {
  return std::vector<TradeTotalsLine>(count, line);
}

struct TotalsCase {
  const char* name;
  std::vector<TradeTotalsLine> lines;
  bool withVat;
  // Kept as the stored text and turned into a mode by VatModeOf in the loop, so the unknown "x"
  // charges no VAT.
  const char* vatType;
  double documentDiscount;
  // With VAT inside, total is the net without the VAT; otherwise it is the sum of the line
  // amounts.
  double total, discount, afterDiscount, vat, grandTotal;
};

TEST(TradeDocumentTotals, FollowTheVatTheVatTypeAndTheDiscounts) {
  // Quantity 2 at 107, no line discount, 7 % VAT: 214 in all. With VAT inside, 214 * 7 / 107 = 14
  // is taken out and leaves 200; on top, 214 * 0.07 = 14.98 is added.
  const TradeTotalsLine vatLine{2, 107, 0, 7};
  // Line amounts are taken to the satang before they are added, and the VAT is worked out on the
  // sum at a rate: 6 x 90.045 counts as 6 x 90.05 = 540.30, and 7 % of that is 37.821, so 37.82.
  // At mixed rates, 100 at 7 % and 50 at 10 % give 7 + 5 = 12. The document discount is rounded
  // too, 10.005 to 10.01.
  const std::vector<TotalsCase> cases = {
      {"VAT included: extracted from the net", {vatLine}, true, "1", 0, 200, 0, 200, 14, 214},
      {"VAT on top", {vatLine}, true, "0", 0, 214, 0, 214, 14.98, 228.98},
      {"unknown VAT type adds none", {vatLine}, true, "x", 0, 214, 0, 214, 0, 214},
      {"VAT document ignores the document discount", {vatLine}, true, "0", 30, 214, 0, 214, 14.98, 228.98},
      {"VAT lines at rate 0", {{2, 107, 0, 0}}, true, "0", 0, 214, 0, 214, 0, 214},
      {"no VAT: document discount taken off", {{5, 100, 0, 7}}, false, "0", 10, 500, 10, 490, 0, 490},
      {"no VAT: document discount to the satang", {{1, 100, 0, 0}}, false, "0", 10.005, 100, 10.01, 89.99, 0, 89.99},
      {"line discount 10 % of 200", {{2, 100, 10, 0}}, false, "0", 0, 180, 0, 180, 0, 180},
      {"line discount below 0 deducts nothing", {{2, 100, -5, 0}}, false, "0", 0, 200, 0, 200, 0, 200},
      {"mixed rates: each rate's VAT once", {{1, 100, 0, 7}, {1, 100, 50, 10}}, true, "0", 0, 150, 0, 150, 12, 162},
      {"no lines", {}, false, "0", 0, 0, 0, 0, 0, 0},
      // The document's VAT, not a sum of line VATs rounded one by one (6.56,
      // 65.60 and 37.80 that way).
      {"VAT inside 4 x 25.00", Repeated(4, {1, 25, 0, 7}), true, "1", 0, 93.46, 0, 93.46, 6.54, 100},
      {"VAT inside 40 x 25.00", Repeated(40, {1, 25, 0, 7}), true, "1", 0, 934.58, 0, 934.58, 65.42, 1000},
      {"VAT on top 6 x 90.045: lines of 90.05", Repeated(6, {1, 90.045, 0, 7}), true, "0", 0, 540.30, 0, 540.30,
       37.82, 578.12},
      {"VAT inside 6 x 90.045", Repeated(6, {1, 90.045, 0, 7}), true, "1", 0, 504.95, 0, 504.95, 35.35, 540.30},
      // A line at 0 % adds to the total and nothing to the VAT.
      {"VAT on top with a line at 0 %", {{4, 25, 0, 7}, {3, 33.33, 0, 0}}, true, "0", 0, 199.99, 0, 199.99, 7, 206.99},
      {"VAT inside with a line at 0 %", {{4, 25, 0, 7}, {3, 33.33, 0, 0}}, true, "1", 0, 193.45, 0, 193.45, 6.54,
       199.99},
      {"goods taken back", Repeated(4, {-1, 25, 0, 7}), true, "1", 0, -93.46, 0, -93.46, -6.54, -100},
  };
  for (const TotalsCase& c : cases) {
    const TradeDocumentTotals totals = ComputeTradeDocumentTotals(c.lines, c.withVat, VatModeOf(c.vatType),
                                                                  c.documentDiscount);
    EXPECT_DOUBLE_EQ(totals.total, c.total) << c.name;
    EXPECT_DOUBLE_EQ(totals.discount, c.discount) << c.name;
    EXPECT_DOUBLE_EQ(totals.afterDiscount, c.afterDiscount) << c.name;
    EXPECT_DOUBLE_EQ(totals.vat, c.vat) << c.name;
    EXPECT_DOUBLE_EQ(totals.grandTotal, c.grandTotal) << c.name;
  }
}

// The stored total is kept, not computed again from lines: 540.27 stays although such lines now
// give 540.30. Amounts are only rounded to the satang, 37.8189 to 37.82 and 578.0889 to 578.09.
TEST(TradeDocumentTotals, AStoredHeaderGivesWhatItHolds) {
  // Saved before amounts were taken to the satang: 6 x 90.045 on top.
  TradeDocumentTotals stored = StoredTradeDocumentTotals(540.27, 0, 37.8189, 578.0889, true);
  EXPECT_DOUBLE_EQ(stored.total, 540.27);
  EXPECT_DOUBLE_EQ(stored.vat, 37.82);
  EXPECT_DOUBLE_EQ(stored.afterDiscount, 540.27);
  EXPECT_DOUBLE_EQ(stored.grandTotal, 578.09);
  // A VAT document takes no document discount, as when it was computed.
  stored = StoredTradeDocumentTotals(93.46, 5, 6.54, 100, true);
  EXPECT_DOUBLE_EQ(stored.discount, 0);
  EXPECT_DOUBLE_EQ(stored.afterDiscount, 93.46);
  // The discount is rounded before it is taken off: 10.004 becomes 10.00, and 500 - 10 = 490
  // agrees with 489.996 rounded.
  stored = StoredTradeDocumentTotals(500, 10.004, 0, 489.996, false);
  EXPECT_DOUBLE_EQ(stored.discount, 10);
  EXPECT_DOUBLE_EQ(stored.afterDiscount, 490);
  EXPECT_DOUBLE_EQ(stored.grandTotal, 490);
}

}  // namespace
