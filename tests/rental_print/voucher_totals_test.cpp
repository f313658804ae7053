// Every rent voucher (TPrnRent1, TPrnRent1e, TPrnRent3, TPrnRentUln) prints totals that are the sums of the figures printed
// above them, also over lines stored with a fraction of a satang (as lines
// were written before their amounts were taken to the satang).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "rental_print/prn_rent1.h"
#include "rental_print/prn_rent1e.h"
#include "rental_print/prn_rent3.h"
#include "rental_print/prn_rent_uln.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/printout_pdf.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

class VoucherTotalsTest : public VoucherDatabaseTest {
 protected:
  template <class Layout>
  static std::unique_ptr<TRentalLayout> Make() {
    return std::make_unique<Layout>(nullptr);
  }
};

// Six lines of 3 units at 33.35 less 10 %: 90.045 each as the windows once
// stored them, VAT 6.30315, 96.34815 with it. Each line prints 90.05.
TEST_P(VoucherTotalsTest, EachTotalIsTheSumOfTheLinesAsPrinted) {
  SetOffice("have_vat", "1");
  SetOffice("line1", "1");  // blank paper: every total prints
  for (int line = 0; line < 6; ++line) {
    AddLine({{"v_code", "P00" + std::to_string(line)}, {"v_name", "ไม้แบบ"}, {"qty", 3.0}, {"p_per_u", 33.35},
             {"price", 100.05}, {"m_disper", 10.0}, {"total", 90.045}, {"tax_rate", 7.0}, {"tax", 6.30315},
             {"grand_total", 96.34815}, {"earn", 0.0}});
  }
  const struct {
    const char* name;
    std::function<std::unique_ptr<TRentalLayout>()> make;
  } layouts[] = {
      {"TPrnRent1", Make<TPrnRent1>},
      {"TPrnRent1e", Make<TPrnRent1e>},
      {"TPrnRent3", Make<TPrnRent3>},
      {"TPrnRentUln", Make<TPrnRentUln>},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::unique_ptr<TRentalLayout> voucher = layout.make();
    const auto& pages = voucher->Prepare();
    ASSERT_FALSE(pages.empty());
    testsupport::KeepPrintoutWhenAsked(std::string(layout.name) + "_satang_fractions", pages);
    EXPECT_EQ(TextsOf(pages.front(), "LineAmount"), std::vector<std::string>(6, "90.05"));
    EXPECT_EQ(TextOf(pages.front(), "RentTotal"), "540.30");
    EXPECT_EQ(TextOf(pages.front(), "TaxTotal"), "37.80");
    EXPECT_EQ(TextOf(pages.front(), "GrandTotal"), "578.10");
  }
}

// Six lines of 90.044 rent and 6.30308 VAT, stored with 96.34708 in all:
// each prints 90.04 and 6.30, but the stored whole 96.35. The grand total is
// the rent and the VAT printed above it, and the words say that figure.
TEST_P(VoucherTotalsTest, TheGrandTotalIsTheRentAndVatAsPrinted) {
  SetOffice("have_vat", "1");
  SetOffice("line1", "1");
  for (int line = 0; line < 6; ++line) {
    AddLine({{"v_code", "P00" + std::to_string(line)}, {"v_name", "ไม้แบบ"}, {"qty", 1.0}, {"p_per_u", 90.044},
             {"price", 90.044}, {"total", 90.044}, {"tax_rate", 7.0}, {"tax", 6.30308}, {"grand_total", 96.34708},
             {"earn", 0.0}});
  }
  const struct {
    const char* name;
    std::function<std::unique_ptr<TRentalLayout>()> make;
    std::string words;
  } layouts[] = {
      {"TPrnRent1", Make<TPrnRent1>, AmountToThaiWords("578.04")},
      {"TPrnRent1e", Make<TPrnRent1e>, AmountToEnglishWords("578.04")},
      {"TPrnRent3", Make<TPrnRent3>, AmountToThaiWords("578.04")},
      {"TPrnRentUln", Make<TPrnRentUln>, AmountToThaiWords("578.04")},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::unique_ptr<TRentalLayout> voucher = layout.make();
    const auto& pages = voucher->Prepare();
    ASSERT_FALSE(pages.empty());
    testsupport::KeepPrintoutWhenAsked(std::string(layout.name) + "_grand_as_printed", pages);
    EXPECT_EQ(TextOf(pages.front(), "RentTotal"), "540.24");
    EXPECT_EQ(TextOf(pages.front(), "TaxTotal"), "37.80");
    EXPECT_EQ(TextOf(pages.front(), "GrandTotal"), "578.04") << "not the 578.10 the stored wholes add up to";
    const std::string words = TextOf(pages.front(), "AmountInWords");
    EXPECT_NE(words.find(layout.words), std::string::npos) << words;
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(VoucherTotalsTest);

}  // namespace
}  // namespace rental_print_test
