// The VAT each line of a trade document stores: the lines of each rate add up
// to the document's VAT at that rate, the rounding remainder on the largest
// line of the rate.

#include "common/trade_line_vat_shares.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "common/document_vat.h"
#include "common/money.h"
#include "common/trade_document_totals.h"

namespace {

// A braced list of four numbers can only become a line, so it picks this overload; a single number
// picks the one for shares below.
std::vector<TradeTotalsLine> Alike(int count, TradeTotalsLine line) {
  return std::vector<TradeTotalsLine>(count, line);
}

// The first list is taken by value, so the second is appended to a copy and the caller's list
// stays as it was.
std::vector<TradeTotalsLine> Then(std::vector<TradeTotalsLine> first, const std::vector<TradeTotalsLine>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct SharesCase {
  const char* name;
  std::vector<TradeTotalsLine> lines;
  bool withVat;
  VatMode mode;
  // One expected share for each line, in line order; a line without VAT still has its 0.
  std::vector<double> shares;
};

std::vector<double> Alike(int count, double share) { return std::vector<double>(count, share); }

std::vector<double> Then(std::vector<double> first, const std::vector<double>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(TradeLineVatShares, TheLinesOfEachRateAddUpToTheDocumentsVatThere) {
  // Each line's own VAT is rounded first, and the difference then goes to one line. In the
  // largest-line case 3 x 1.64 + 3.27 = 8.19, but the VAT inside 125 is 8.18, so the line of 50
  // gives up 0.01 and stores 3.26. In the discount case 2 x 100 less 10 % is 180 with a VAT of
  // 12.60, while 0.07 has a VAT of 0.0049, which rounds to 0.
  const std::vector<SharesCase> cases = {
      // 4 x 1.64 = 6.56 against the document's 6.54: the first of the equal
      // lines takes the remainder.
      {"VAT inside 4 x 25.00", Alike(4, {1, 25, 0, 7}), true, VatMode::Inside, Then({1.62}, Alike(3, 1.64))},
      {"VAT inside 40 x 25.00, 65.42 not 65.60", Alike(40, {1, 25, 0, 7}), true, VatMode::Inside,
       Then({1.46}, Alike(39, 1.64))},
      {"VAT on top 6 x 90.045, 37.82 not 37.80", Alike(6, {1, 90.045, 0, 7}), true, VatMode::OnTop,
       Then({6.32}, Alike(5, 6.30))},
      {"VAT inside 6 x 90.045, 35.35 not 35.34", Alike(6, {1, 90.045, 0, 7}), true, VatMode::Inside,
       Then({5.90}, Alike(5, 5.89))},
      {"the largest line takes the remainder", {{1, 25, 0, 7}, {1, 25, 0, 7}, {2, 25, 0, 7}, {1, 25, 0, 7}}, true,
       VatMode::Inside, {1.64, 1.64, 3.26, 1.64}},
      // 190.05 at 7 % (4 x 25 and 90.045) and 99.99 at 0 %.
      {"VAT on top, a line at 0 % stores none", {{4, 25, 0, 7}, {3, 33.33, 0, 0}, {1, 90.045, 0, 7}},
       true, VatMode::OnTop, {7.00, 0, 6.30}},
      {"VAT inside, a line at 0 % stores none", {{4, 25, 0, 7}, {3, 33.33, 0, 0}, {1, 90.045, 0, 7}},
       true, VatMode::Inside, {6.54, 0, 5.89}},
      // 3 x 0.02 against 0.05 at each rate.
      {"each rate keeps its own remainder", Then(Alike(3, {1, 0.25, 0, 7}), Alike(3, {1, 0.15, 0, 10})),
       true, VatMode::OnTop, {0.01, 0.02, 0.02, 0.01, 0.02, 0.02}},
      {"goods taken back", Alike(4, {-1, 25, 0, 7}), true, VatMode::Inside, Then({-1.62}, Alike(3, -1.64))},
      {"a line discount counts in the net", {{2, 100, 10, 7}, {1, 0.07, 0, 7}}, true, VatMode::OnTop, {12.60, 0}},
      {"a document without VAT stores none", Alike(3, {1, 90.045, 0, 7}), false, VatMode::OnTop, Alike(3, 0)},
      {"an unset VAT mode stores none", Alike(3, {1, 90.045, 0, 7}), true, VatMode::Unset, Alike(3, 0)},
      {"no lines", {}, true, VatMode::OnTop, {}},
  };
  for (const SharesCase& c : cases) {
    const std::vector<double> shares = TradeLineVatShares(c.lines, c.withVat, c.mode);
    // The sizes must match before the loop reads both lists by the same index.
    ASSERT_EQ(shares.size(), c.shares.size()) << c.name;
    for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_DOUBLE_EQ(shares[i], c.shares[i]) << c.name << ", line " << i;
  }
}

// Drawn documents, from fixed seeds: at each rate the shares add up to the
// VAT the document charges there, and every line but one holds its own VAT.
TEST(TradeLineVatShares, DrawnDocumentsAddUpAtEachRate) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    // Seeding anew for each document means the seed in a failure message is enough to draw that
    // document again.
    std::mt19937 random(seed);
    std::vector<TradeTotalsLine> lines(1 + random() % 40);
    const double rates[] = {0, 7, 10};
    // About one document in five is goods taken back, with the minus sign shared by all its lines.
    const double sign = random() % 5 == 0 ? -1 : 1;
    for (TradeTotalsLine& line : lines) {
      // Quantities run from 1 to 30, about a third of them divided by 4. Prices go in thousandths
      // up to 99.999, so amounts often need rounding, and line discounts are 0, 5, 10 or 15 %.
      line = {sign * (1 + static_cast<double>(random() % 30)) / (random() % 3 == 0 ? 4 : 1),
              static_cast<double>(random() % 100000) / 1000, static_cast<double>(random() % 4 * 5),
              rates[random() % 3]};
    }
    const VatMode mode = random() % 2 == 0 ? VatMode::OnTop : VatMode::Inside;
    const std::vector<double> shares = TradeLineVatShares(lines, true, mode);
    // The rates come straight from the array above, so equal rates are the same double and can
    // serve as keys. Shares are summed as whole satang in integers, which keeps the sums exact.
    std::map<double, std::int64_t> sharesAtRate;
    std::map<double, std::vector<TradeTotalsLine>> linesAtRate;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      sharesAtRate[lines[i].taxRate] += WholeSatang(shares[i]);
      linesAtRate[lines[i].taxRate].push_back(lines[i]);
      // Rounding again must change nothing: a share is already an amount in whole satang.
      EXPECT_DOUBLE_EQ(shares[i], ToSatang(shares[i])) << "seed " << seed << ", line " << i;
    }
    for (const auto& [rate, ofRate] : linesAtRate) {
      // The totals of one rate's lines alone, without a document discount, give the VAT charged at
      // that rate. At rate 0 both sides must be 0.
      const double documentVat = ComputeTradeDocumentTotals(ofRate, true, mode, 0).vat;
      EXPECT_EQ(sharesAtRate[rate], WholeSatang(documentVat)) << "seed " << seed << ", rate " << rate;
    }
  }
}

}  // namespace
