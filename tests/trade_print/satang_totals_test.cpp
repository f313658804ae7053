// Every trade layout that prints line amounts, over a document whose lines
// were stored before amounts were taken to the satang (3 x 33.35 less 10 %
// stored as 90.045, 25 x 45.50 less 12.5 % as 995.3125): the lines print to
// the satang, they add up to the printed total (to the grand total when the
// prices include VAT), and total + VAT = grand total; the words follow it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_pos_slip_detail.h"
#include "trade_print/f_prn_do4s.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"
#include "trade_print/f_prn_do9s.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_note8_1_1.h"
#include "trade_print/f_prn_ord3.h"
#include "trade_print/f_prn_quo3.h"
#include "trade_print/pos_slip_detail_vat.h"
#include "trade_print/prn_do1.h"
#include "trade_print/prn_do2.h"
#include "trade_print/prn_do4s.h"
#include "trade_print/prn_do8.h"
#include "trade_print/prn_do9.h"
#include "trade_print/prn_do9s.h"
#include "trade_print/prn_ord3.h"
#include "trade_print/prn_quo3.h"
#include "tests/support/printout_pdf.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

constexpr char kOldDocument[] = "INVV2000077";
constexpr int kShortLines = 6;

// A printed amount in satang ("1,535.61" gives 153561).
std::int64_t Satang(const std::string& printed) {
  std::string digits;
  for (const char c : printed) {
    if (c != ',') digits += c;
  }
  EXPECT_FALSE(digits.empty()) << "an amount that printed nothing";
  return digits.empty() ? 0 : std::llround(std::stod(digits) * 100);
}

struct Printed {
  std::vector<std::string> lines;
  std::string total, vat, grand, words;
};

// Where a family of layouts prints its figures.
struct Places {
  const char* line;
  const char* total;
  const char* vat;
  const char* grand;
  const char* words;
};
constexpr Places kFirstFamily{"LineAmount", "QRLabel56", "QRLabel54", "QRLabel53", "QRLabel23"};
constexpr Places kFirstHalfLetter{"LineAmount", "QRLabel56", "QRLabel54", "QRLabel53", "QRLabel22"};
constexpr Places kHosted{"Price", "QRLabel56", "QRLabel54", "QRLabel53", "QRLabel23"};
constexpr Places kSecondFamily{"LineAmount", "Total", "Vat", "GrandTotal", "AmountInWords"};
constexpr Places kCreditNote{"LineAmount", "CreditValue", "Vat", "GrandTotal", ""};
constexpr Places kVatSlip{"LineAmount", "QRLabel56", "QRLabel54", "QRLabel53", "QRLabel22"};

class SatangTotalsTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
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

  template <class Layout>
  Printed PrintOf(const Places& places, int kind) {
    HandOver(kOldDocument, kind, 1);
    Layout layout(nullptr);
    return Read(layout.Prepare(), places, layout.ClassName());
  }

  template <class Layout>
  Printed HostedPrintOf(const Places& places, int kind, const std::string& name) {
    HandOver(kOldDocument, kind, 1);
    driver.App().template RegisterForm<Layout>(name);
    auto* layout = driver.App().template CreateForm<Layout>();
    return Read(layout->QuickRep1->Prepare(), places, name);
  }

  Printed CreditNotePrint() {
    CreditNotePrintNo = kOldDocument;
    CreditNotePrintKind = 0;
    CreditNotePrintPaper = 1;
    TfprnNOTE8_1_1 note(nullptr);
    return Read(note.Prepare(), kCreditNote, "TfprnNOTE8_1_1");
  }

  Printed Read(const std::vector<report::Page>& pages, const Places& places, const std::string& name) {
    Printed printed;
    if (pages.empty()) {
      ADD_FAILURE() << "no pages";
      return printed;
    }
    testsupport::KeepPrintoutWhenAsked(name + "_type_vat_" + typeVat, pages);
    for (const report::Page& page : pages) {
      for (const std::string& line : TextsOf(page, places.line)) printed.lines.push_back(line);
    }
    const report::Page& last = pages.back();
    printed.total = TextOf(last, places.total);
    printed.vat = TextOf(last, places.vat);
    printed.grand = TextOf(last, places.grand);
    if (*places.words != '\0') printed.words = TextOf(last, places.words);
    return printed;
  }

  std::string typeVat = "0";
  vcl::TestDriver driver;
};

TEST_P(SatangTotalsTest, PrintedLinesAddUpToThePrintedTotalsOnEveryLayout) {
  struct Layout {
    const char* name;
    std::function<Printed()> print;
  };
  const std::vector<Layout> layouts = {
      {"TPrnDO8", [this] { return PrintOf<TPrnDO8>(kFirstFamily, 2); }},
      {"TPrnDO9", [this] { return PrintOf<TPrnDO9>(kFirstFamily, 2); }},
      {"TPrnDO4s", [this] { return PrintOf<TPrnDO4s>(kFirstHalfLetter, 2); }},
      {"TPrnDO9s", [this] { return PrintOf<TPrnDO9s>(kFirstHalfLetter, 2); }},
      {"TPrnDO1", [this] { return PrintOf<TPrnDO1>(kFirstFamily, 2); }},
      {"TPrnDO2", [this] { return PrintOf<TPrnDO2>(kFirstFamily, 2); }},
      {"TPrnORD3", [this] { return PrintOf<TPrnORD3>(kFirstFamily, 6); }},
      {"TPrnQUO3", [this] { return PrintOf<TPrnQUO3>(kFirstFamily, 8); }},
      {"TfPrnDO8", [this] { return PrintOf<TfPrnDO8>(kSecondFamily, 2); }},
      {"TfPrnDO8b", [this] { return PrintOf<TfPrnDO8b>(kSecondFamily, 2); }},
      {"TfPrnDO9", [this] { return PrintOf<TfPrnDO9>(kSecondFamily, 2); }},
      {"TfprnDO4s", [this] { return PrintOf<TfprnDO4s>(kSecondFamily, 2); }},
      {"TfprnDO9s", [this] { return PrintOf<TfprnDO9s>(kSecondFamily, 2); }},
      {"tPos_Slip_Detail_Vat", [this] { return PrintOf<tPos_Slip_Detail_Vat>(kVatSlip, 2); }},
      {"TfPrnIN3", [this] { return HostedPrintOf<TfPrnIN3>(kHosted, 4, "TfPrnIN3"); }},
      {"TfPrnORD3", [this] { return HostedPrintOf<TfPrnORD3>(kHosted, 6, "TfPrnORD3"); }},
      {"TfPrnQUO3", [this] { return HostedPrintOf<TfPrnQUO3>(kHosted, 8, "TfPrnQUO3"); }},
      {"TfprnNOTE8_1_1", [this] { return CreditNotePrint(); }},
  };
  // Six lines of 90.05 and one of 995.31; VAT 6.30 on each short line and
  // 69.67 on the long one when added on top; 5.89 and 65.11 when inside.
  // Before, the lines printed 1,535.61 under a total of 1,535.58.
  struct VatCase {
    const char* typeVat;
    const char* total;
    const char* vat;
    const char* grand;
  };
  for (const VatCase& vatCase : {VatCase{"0", "1,535.61", "107.47", "1,643.08"},
                                 VatCase{"1", "1,435.16", "100.45", "1,535.61"}}) {
    SetOffice("type_vat", vatCase.typeVat);
    typeVat = vatCase.typeVat;
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(std::string(layout.name) + " TYPE_VAT " + vatCase.typeVat);
      const Printed printed = layout.print();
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
