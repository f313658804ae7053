// The totals every sales layout prints, from the lines alone.

#include "trade_print/sales_totals.h"

#include <gtest/gtest.h>

namespace trade_print_test {
namespace {

using trade_print::ComputeTotals;
using trade_print::TSalesLine;

// The cases fill these members by position, inputs first and expected results last, so a change in
// their order must be repeated in every row.
struct TotalsCase {
  const char* name;
  std::vector<TSalesLine> lines;
  int kind;
  const char* vatType;
  double documentDiscount;
  double total, discount, afterDiscount, vat, grandTotal;
};

TEST(ComputeTotals, FollowsTheKindTheVatTypeAndTheDiscounts) {
  const TSalesLine vatLine{2, 107, 0, 7};
  // With VAT included, 2 x 107 = 214 is split into 214 / 1.07 = 200 and 14 of VAT; on top, 7 % of
  // 214 adds 14.98. The mixed row takes 7 % of 100 and 10 % of the 50 left after its line
  // discount, 7 + 5 = 12. Kind 3 ignores the line's rate of 7 but takes off the document discount,
  // which kind 2 ignores.
  const std::vector<TotalsCase> cases = {
      {"VAT included: extracted from the net", {vatLine}, 4, "1", 0, 200, 0, 200, 14, 214},
      {"VAT on top", {vatLine}, 2, "0", 0, 214, 0, 214, 14.98, 228.98},
      {"unknown VAT type adds none", {vatLine}, 2, "x", 0, 214, 0, 214, 0, 214},
      {"VAT document ignores the document discount", {vatLine}, 2, "0", 30, 214, 0, 214, 14.98, 228.98},
      {"VAT lines at rate 0", {{2, 107, 0, 0}}, 2, "0", 0, 214, 0, 214, 0, 214},
      {"no VAT: document discount taken off", {{5, 100, 0, 7}}, 3, "0", 10, 500, 10, 490, 0, 490},
      {"line discount 10 % of 200", {{2, 100, 10, 0}}, 1, "0", 0, 180, 0, 180, 0, 180},
      {"line discount below 0 deducts nothing", {{2, 100, -5, 0}}, 1, "0", 0, 200, 0, 200, 0, 200},
      {"mixed rates per line", {{1, 100, 0, 7}, {1, 100, 50, 10}}, 2, "0", 0, 150, 0, 150, 12, 162},
      {"no lines", {}, 1, "0", 0, 0, 0, 0, 0, 0},
      {"a kind without totals", {vatLine}, 7, "0", 10, 0, 0, 0, 0, 0},
  };
  for (const TotalsCase& c : cases) {
    const auto totals = ComputeTotals(c.lines, c.kind, c.vatType, c.documentDiscount);
    // Products such as 214 x 0.07 are not exact in binary, so the doubles are compared within a
    // tolerance far below a satang.
    EXPECT_NEAR(totals.total, c.total, 1e-9) << c.name;
    EXPECT_NEAR(totals.discount, c.discount, 1e-9) << c.name;
    EXPECT_NEAR(totals.afterDiscount, c.afterDiscount, 1e-9) << c.name;
    EXPECT_NEAR(totals.vat, c.vat, 1e-9) << c.name;
    EXPECT_NEAR(totals.grandTotal, c.grandTotal, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace trade_print_test
