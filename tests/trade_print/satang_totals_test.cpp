// Every trade layout that prints line amounts, over a document whose lines
// were stored before amounts were taken to the satang (3 x 33.35 less 10 %
// stored as 90.045, 25 x 45.50 less 12.5 % as 995.3125): the lines print to
// the satang, they add up to the printed total (to the grand total when the
// prices include VAT), and total + VAT = grand total; the words follow it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "common/globals.h"
#include "tests/trade_print/printed_totals.h"
#include "trade_print/f_prn_note8_1_1.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

constexpr char kOldDocument[] = "INVV2000077";
constexpr int kShortLines = 6;

class SatangTotalsTest : public PrintedTotalsTest {
 protected:
  void SetUp() override {
    PrintedTotalsTest::SetUp();
    if (IsSkipped()) return;
    for (const auto& [header, lines] : {std::pair{"invoice", "invoice1"}, std::pair{"order0", "order1"},
                                        std::pair{"tmpord", "tmpord1"}, std::pair{"quotation", "quotation1"}}) {
      AddHeader(header, {{"inv_no", kOldDocument}, {"tax_rate", 7.0}});
      for (int line = 0; line < kShortLines; ++line) {
        AddLine(lines, {{"inv_no", kOldDocument}, {"pro_qty", 3.0}, {"unit_price", 33.35}, {"discount", 10.0},
                        {"tax_rate", 7.0}, {"price", 3 * 33.35 * 0.9}});
      }
      AddLine(lines, {{"inv_no", kOldDocument}, {"pro_qty", 25.0}, {"unit_price", 45.50}, {"discount", 12.5},
                      {"tax_rate", 7.0}, {"price", 25 * 45.50 * 0.875}});
    }
  }
};

TEST_P(SatangTotalsTest, PrintedLinesAddUpToThePrintedTotalsOnEveryLayout) {
  // Six lines of 90.05 and one of 995.31; VAT 6.30 on each short line and
  // 69.67 on the long one when added on top; 5.89 and 65.11 when inside.
  // Before, the lines printed 1,535.61 under a total of 1,535.58.
  struct VatCase {
    const char* typeVat;
    const char* total;
    const char* vat;
    const char* grand;
  };
  const std::vector<LineAmountLayout> layouts = LineAmountLayouts();
  for (const VatCase& vatCase : {VatCase{"0", "1,535.61", "107.47", "1,643.08"},
                                 VatCase{"1", "1,435.16", "100.45", "1,535.61"}}) {
    SetOffice("type_vat", vatCase.typeVat);
    printName = std::string("_type_vat_") + vatCase.typeVat;
    for (const LineAmountLayout& layout : layouts) {
      // The layout's VAT kind: the counter slip prints none.
      const int kind = layout.kinds.back();
      if (kind % 2 != 0) continue;
      SCOPED_TRACE(std::string(layout.name) + " TYPE_VAT " + vatCase.typeVat);
      const PrintedFigures printed = layout.print(kOldDocument, kind);
      ASSERT_EQ(printed.lines.size(), kShortLines + 1u);
      std::int64_t lines = 0;
      for (const std::string& line : printed.lines) lines += Satang(line);
      EXPECT_EQ(printed.lines.front(), "90.05");
      EXPECT_EQ(printed.lines.back(), "995.31");
      EXPECT_EQ(printed.total, vatCase.total);
      EXPECT_EQ(printed.vat, vatCase.vat);
      EXPECT_EQ(printed.grand, vatCase.grand);
      const bool vatInside = std::string(vatCase.typeVat) == "1";
      EXPECT_EQ(lines, Satang(vatInside ? printed.grand : printed.total)) << "the lines as printed";
      EXPECT_EQ(Satang(printed.total) + Satang(printed.vat), Satang(printed.grand));
      if (!printed.words.empty()) {
        EXPECT_NE(printed.words.find(AmountToThaiWords(vatInside ? "1535.61" : "1643.08")), std::string::npos)
            << printed.words;
      }
    }
  }
}

TEST_P(SatangTotalsTest, TheCreditNotePrintsItsUnitPricesToTheSatang) {
  AddHeader("invoice", {{"inv_no", "INVV2000078"}, {"tax_rate", 7.0}});
  AddLine("invoice1", {{"inv_no", "INVV2000078"}, {"pro_qty", -3.0}, {"unit_price", 33.335}, {"tax_rate", 7.0},
                       {"price", -3 * 33.335}});
  CreditNotePrintNo = "INVV2000078";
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
