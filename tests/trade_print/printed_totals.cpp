/*
 * Prints a stored document through each trade layout that shows line amounts and reads the figures
 * back as text. A table pairs every layout with the document kinds it prints and with the names of
 * the controls holding its figures, so one set of checks serves them all. A test stores a
 * document, builds the table, calls an entry's `print`, and passes the result to one of two
 * checks: that the figures agree with each other, or that they repeat the stored header. Amounts
 * are compared as whole satang, so no tolerance is needed.
 */
#include "tests/trade_print/printed_totals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/money.h"
#include "platform/text/format_mask.h"
#include "tests/support/printout_pdf.h"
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

namespace trade_print_test {

using namespace trade_print;

// A blank amount fails the test here, so callers test the figures a layout may leave out before
// converting them. The total and the grand total are converted unconditionally and must always
// print.
std::int64_t Satang(const std::string& printed) {
  EXPECT_FALSE(testsupport::WithoutGrouping(printed).empty()) << "an amount that printed nothing";
  return testsupport::SatangOf(printed);
}

namespace {

// The names follow the member order of FigurePlaces: line, total, discount, amount after discount,
// VAT, grand total, words. A name in the wrong position would compare the wrong figure.
constexpr FigurePlaces kFirstLetter{"LineAmount", "QRLabel56", "QRLabel55", "QRLabel59",
                                    "QRLabel54",  "QRLabel53", "QRLabel23"};
// Has no amount after the discount, and its words stand in QRLabel22 instead of QRLabel23.
constexpr FigurePlaces kFirstHalfLetter{"LineAmount", "QRLabel56", "QRLabel55", "",
                                        "QRLabel54",  "QRLabel53", "QRLabel22"};
constexpr FigurePlaces kBilingual{"LineAmount", "QRLabel56", "QRLabel55", "QRLabel60",
                                  "QRLabel54",  "QRLabel53", "QRLabel23"};
constexpr FigurePlaces kHosted{"Price", "QRLabel56", "QRLabel55", "QRLabel59", "QRLabel54", "QRLabel53", "QRLabel23"};
constexpr FigurePlaces kSecondFamily{"LineAmount", "Total",      "Discount",     "AfterDiscount",
                                     "Vat",        "GrandTotal", "AmountInWords"};
constexpr FigurePlaces kHalfLetterSales{"LineAmount", "Total", "Discount", "", "Vat", "GrandTotal", "AmountInWords"};
// Shows neither a discount nor the amount in words, so those checks are skipped for it.
constexpr FigurePlaces kCreditNote{"LineAmount", "CreditValue", "", "", "Vat", "GrandTotal", ""};
constexpr FigurePlaces kVatSlip{"LineAmount", "QRLabel56", "", "", "QRLabel54", "QRLabel53", "QRLabel22"};
constexpr FigurePlaces kCounterSlip{"LineAmount", "Total", "SecondAmount", "", "", "GrandTotal", ""};
// The counter slip of a VAT sale (series digit 2) prints its VAT where the
// other prints the discount.
constexpr FigurePlaces kCounterSlipVat{"LineAmount", "Total", "", "", "SecondAmount", "GrandTotal", ""};

}  // namespace

// The functions returned capture this fixture and must not outlive it. HaveVat is read while the
// list is built, so a test that changes it has to build the list again for the half-letter entries
// to be right.
std::vector<LineAmountLayout> PrintedTotalsTest::LineAmountLayouts() {
  // One kind without VAT and one with it, so KindOf finds a match for either sort of document. A
  // quotation entry lists only 8 and is skipped for a document without VAT.
  const std::vector<int> sales = {1, 2};
  return {
      {"TPrnDO8", sales, [this](const std::string& n, int k) { return PrintOf<TPrnDO8>(kFirstLetter, n, k); }},
      {"TPrnDO9", sales, [this](const std::string& n, int k) { return PrintOf<TPrnDO9>(kFirstLetter, n, k); }},
      {"TPrnDO4s", sales,
       [this](const std::string& n, int k) { return PrintOf<TPrnDO4s>(kFirstHalfLetter, n, k); }},
      {"TPrnDO9s", sales,
       [this](const std::string& n, int k) { return PrintOf<TPrnDO9s>(kFirstHalfLetter, n, k); }},
      {"TPrnDO1", sales, [this](const std::string& n, int k) { return PrintOf<TPrnDO1>(kBilingual, n, k); }},
      {"TPrnDO2", sales, [this](const std::string& n, int k) { return PrintOf<TPrnDO2>(kBilingual, n, k); }},
      {"TPrnORD3", {5, 6}, [this](const std::string& n, int k) { return PrintOf<TPrnORD3>(kFirstLetter, n, k); }},
      {"TPrnQUO3", {8}, [this](const std::string& n, int k) { return PrintOf<TPrnQUO3>(kFirstLetter, n, k); }},
      {"TfPrnDO8", sales, [this](const std::string& n, int k) { return PrintOf<TfPrnDO8>(kSecondFamily, n, k); }},
      {"TfPrnDO8b", sales,
       [this](const std::string& n, int k) { return PrintOf<TfPrnDO8b>(kSecondFamily, n, k); }},
      {"TfPrnDO9", sales, [this](const std::string& n, int k) { return PrintOf<TfPrnDO9>(kSecondFamily, n, k); }},
      {"TfprnDO4s", sales,
       [this](const std::string& n, int k) { return PrintOf<TfprnDO4s>(kHalfLetterSales, n, k); },
       HaveVat != "1"},
      {"TfprnDO9s", sales,
       [this](const std::string& n, int k) { return PrintOf<TfprnDO9s>(kHalfLetterSales, n, k); },
       HaveVat != "1"},
      {"tPos_Slip_Detail_Vat", sales,
       [this](const std::string& n, int k) { return PrintOf<tPos_Slip_Detail_Vat>(kVatSlip, n, k); },
       false},
      {"TfPos_Slip_Detail", {1, 2},
       [this](const std::string& n, int k) {
         // SecondAmount holds either the discount or the VAT, so the places are picked at each
         // print from the kind.
         return PrintOf<TfPos_Slip_Detail>(DocumentKindCarriesVat(k) ? kCounterSlipVat : kCounterSlip, n, k);
       }},
      {"TfPrnIN3", {3, 4},
       [this](const std::string& n, int k) { return HostedPrintOf<TfPrnIN3>(kHosted, n, k, "TfPrnIN3"); }},
      {"TfPrnORD3", {5, 6},
       [this](const std::string& n, int k) { return HostedPrintOf<TfPrnORD3>(kHosted, n, k, "TfPrnORD3"); }},
      {"TfPrnQUO3", {8},
       [this](const std::string& n, int k) { return HostedPrintOf<TfPrnQUO3>(kHosted, n, k, "TfPrnQUO3"); }},
      {"TfprnNOTE8_1_1", {2}, [this](const std::string& n, int) { return CreditNotePrint(n); }},
  };
}

// With prices including VAT, lines of 214.00 must equal the grand total, and 200.00 + 14.00 must
// lead to it. With prices before VAT, the same lines equal the total, and 214.00 + 14.98 gives
// 228.98.
void CheckAsACalculatorWould(const PrintedFigures& printed, std::size_t lineCount, bool vatKind,
                             bool pricesIncludeVat, std::int64_t unprintedDiscount) {
  // Stops here on a wrong line count, as the sums below would then fail only as a consequence.
  ASSERT_EQ(printed.lines.size(), lineCount);
  std::int64_t lines = 0;
  for (const std::string& line : printed.lines) lines += Satang(line);
  const std::int64_t total = Satang(printed.total);
  const std::int64_t grand = Satang(printed.grand);
  const std::int64_t vat = printed.vat.empty() ? 0 : Satang(printed.vat);
  // A discount that was not printed still has to be taken off, or the total would not lead to the
  // grand total.
  const std::int64_t discount = printed.discount.empty() ? unprintedDiscount : Satang(printed.discount);
  // Prices including VAT matter only for a VAT kind; without VAT the lines add up to the total
  // either way.
  EXPECT_EQ(lines, vatKind && pricesIncludeVat ? grand : total)
      << "the lines against the " << (vatKind && pricesIncludeVat ? "grand total, VAT inside" : "total");
  EXPECT_EQ(total - discount + vat, grand) << "total " << printed.total << " less " << printed.discount << " plus "
                                           << printed.vat << " against " << printed.grand;
  if (!printed.afterDiscount.empty()) {
    EXPECT_EQ(total - discount, Satang(printed.afterDiscount));
  }
  if (!printed.words.empty()) {
    // The words are made from the printed figure with its commas removed, so "1,535.61" is spelled
    // from "1535.61". They are searched for, not compared whole, because the layouts set them
    // between brackets.
    const std::string plain = testsupport::WithoutGrouping(printed.grand);
    // In Thai, or in English on an English paper.
    const bool said = printed.words.find(AmountToThaiWords(plain)) != std::string::npos ||
                      printed.words.find(AmountToEnglishWords(plain)) != std::string::npos;
    EXPECT_TRUE(said) << printed.words << " for " << printed.grand;
  }
}

// Does not ask the figures to add up, since each is rounded on its own: a total of 10.004 and VAT
// of 0.304 print as 10.00 and 0.30, but their sum of 10.308 prints as 10.31.
void CheckPrintsTheHeader(const PrintedFigures& printed, const TradeDocumentTotals& header, std::size_t lineCount) {
  EXPECT_EQ(printed.lines.size(), lineCount);
  // ToSatang leaves the amount in baht. Multiplying by 100 can land just beside a whole number,
  // and llround brings it back.
  const auto satang = [](double amount) { return std::llround(ToSatang(amount) * 100); };
  EXPECT_EQ(Satang(printed.total), satang(header.total));
  if (!printed.discount.empty()) {
    EXPECT_EQ(Satang(printed.discount), satang(header.discount));
  }
  if (!printed.afterDiscount.empty()) {
    // Both amounts are rounded before subtracting, so the result matches the two printed figures:
    // 10.006 less 1.004 is 10.01 - 1.00 = 9.01, where rounding the difference would give 9.00.
    EXPECT_EQ(Satang(printed.afterDiscount), satang(header.total) - satang(header.discount));
  }
  if (!printed.vat.empty()) {
    EXPECT_EQ(Satang(printed.vat), satang(header.vat));
  }
  EXPECT_EQ(Satang(printed.grand), satang(header.grandTotal));
  if (!printed.words.empty()) {
    // Spelled from the header, not from the printed figure, so the words are checked against what
    // was stored.
    const std::string plain = text::FormatFloat("0.00", header.grandTotal);
    const bool said = printed.words.find(AmountToThaiWords(plain)) != std::string::npos ||
                      printed.words.find(AmountToEnglishWords(plain)) != std::string::npos;
    EXPECT_TRUE(said) << printed.words << " for " << plain;
  }
}

// The same number goes into all four pairs of tables, so any layout finds the document whichever
// kind it is asked for.
void PrintedTotalsTest::StoreInEveryKind(const std::string& number, const TradeDocumentTotals& header,
                                         const std::vector<StoredLine>& lines) {
  // One transaction: a server database writes the document at one commit.
  connection.BeginTrans();
  for (const auto& [headers, lineTable] : {std::pair{"invoice", "invoice1"}, std::pair{"order0", "order1"},
                                           std::pair{"tmpord", "tmpord1"}, std::pair{"quotation", "quotation1"}}) {
    AddHeader(headers, {{"inv_no", number},
                        {"tax_rate", kVatPercent},
                        {"discount", header.discount},
                        {"total", header.total},
                        {"tax", header.vat},
                        {"sum_total", header.grandTotal}});
    for (const StoredLine& line : lines) {
      // The amount is stored as given and not recomputed, which lets a test store lines that were
      // never rounded to the satang.
      AddLine(lineTable, {{"inv_no", number},
                          {"pro_qty", line.quantity},
                          {"unit_price", line.unitPrice},
                          {"discount", line.discountPercent},
                          {"tax_rate", line.taxRate},
                          {"price", line.price}});
    }
  }
  // Comes before any printing, because a layout reading over its own connection may not see rows
  // that are not yet committed.
  connection.CommitTrans();
}

// The credit note takes its document from globals of its own instead of HandOver, and they must be
// set before it is prepared. The figures are copied out as strings, so they survive the note,
// which is freed on return.
PrintedFigures PrintedTotalsTest::CreditNotePrint(const std::string& number) {
  CreditNotePrintNo = number;
  CreditNotePrintKind = 0;
  CreditNotePrintPaper = 1;
  TfprnNOTE8_1_1 note(nullptr);
  return Read(note.Prepare(), kCreditNote, "TfprnNOTE8_1_1");
}

PrintedFigures PrintedTotalsTest::Read(const std::vector<report::Page>& pages, const FigurePlaces& places,
                                       const std::string& name) {
  PrintedFigures printed;
  // Taking the last page of an empty list would be undefined. The failure is recorded and empty
  // figures go back, which the line count check then rejects too.
  if (pages.empty()) {
    ADD_FAILURE() << "no pages";
    return printed;
  }
  // The suffix keeps the prints of one run from sharing a name, as in "TfPrnIN3_seed_3_kind_4".
  testsupport::KeepPrintoutWhenAsked(name + printName, pages);
  // Line amounts are gathered from every page, since a long document runs over several; the totals
  // are read from the last one only.
  printed.lines = testsupport::TextsOf(pages, places.line);
  const report::Page& last = pages.back();
  // An empty place name gives an empty figure without a lookup, so the checks treat a figure the
  // family lacks just like one left blank.
  const auto figure = [&last](const char* place) { return *place == '\0' ? std::string() : TextOf(last, place); };
  printed.total = figure(places.total);
  printed.discount = figure(places.discount);
  printed.afterDiscount = figure(places.afterDiscount);
  printed.vat = figure(places.vat);
  printed.grand = figure(places.grand);
  printed.words = figure(places.words);
  return printed;
}

}  // namespace trade_print_test
