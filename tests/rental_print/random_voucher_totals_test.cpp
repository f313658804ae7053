// Random rent vouchers, from fixed seeds, printed through every rent voucher,
// return voucher, deposit receipt and, as a quotation and a booking, offer
// slip: what a shop's staff would check with a
// calculator holds on each. The line amounts add up to the rent total and the
// line deposits and fines to theirs; rent and VAT (and the deposits, where the
// voucher adds them) make the grand total; a return's net is its deposits set
// against its fines; the amount in words says the figure it stands for.
//
// A voucher has 1 to 30 lines of whole quantities over periods, unit prices
// with satang, a discount percent and a discount in baht, deposits and fines
// with satang, with or without VAT; its amounts are stored to the satang as
// today, or as an earlier version stored them, not taken to the satang.
//
// VELTORENT_PRINTED_TOTALS_SEEDS ("first,count") runs other seeds by hand;
// a failure names its seed and the voucher's lines. With
// VELTORENT_PRINTOUT_PDF_DIR set the printouts are kept as PDFs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/money.h"
#include "rental_print/prn_earn1.h"
#include "rental_print/prn_earn3.h"
#include "rental_print/prn_earn4s.h"
#include "rental_print/prn_rent1.h"
#include "rental_print/prn_rent1e.h"
#include "rental_print/prn_rent2.h"
#include "rental_print/prn_rent2e.h"
#include "rental_print/prn_rent3.h"
#include "rental_print/prn_rent4.h"
#include "rental_print/prn_rent5.h"
#include "rental_print/prn_rent_uln.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"
#include "tests/rental_print/named_layout.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/printout_pdf.h"
#include "tests/support/seed_range.h"

namespace rental_print_test {
namespace {

using namespace rental_print;
using testsupport::SatangOf;
using testsupport::WithoutGrouping;

std::int64_t SumOf(const std::vector<std::string>& printed) {
  std::int64_t sum = 0;
  for (const std::string& amount : printed) sum += SatangOf(amount);
  return sum;
}

struct DrawnVoucher {
  std::vector<Row> lines;
  bool withVat = false;
  bool pricesIncludeVat = false;
  bool storedUnrounded = false;
  std::string description;
};

double DrawSatang(std::mt19937& random, int fromSatang, int toSatang) {
  return std::uniform_int_distribution<int>(fromSatang, toSatang)(random) / 100.0;
}

DrawnVoucher DrawVoucher(std::mt19937& random) {
  DrawnVoucher voucher;
  voucher.withVat = random() % 2 == 0;
  // Prices before VAT or including it: the figures must add up either way.
  voucher.pricesIncludeVat = random() % 2 == 0;
  voucher.storedUnrounded = random() % 2 == 0;
  const auto amount = [&voucher](double value) { return voucher.storedUnrounded ? value : ToSatang(value); };
  const int lines = random() % 4 == 0 ? 10 + static_cast<int>(random() % 21) : 1 + static_cast<int>(random() % 9);
  static const double kPercents[] = {5, 10, 12.5, 15, 33.33, 7.5, 2.75};
  std::ostringstream description;
  description << std::setprecision(15) << (voucher.withVat ? "with VAT, " : "without VAT, ")
              << (voucher.pricesIncludeVat ? "prices including VAT, " : "prices before VAT, ")
              << (voucher.storedUnrounded ? "stored unrounded" : "stored to the satang")
              << ", lines (qty x periods x price less %, less baht; deposit, fine):";
  for (int i = 0; i < lines; ++i) {
    const double quantity = 1 + random() % 12;
    const double periods = 1 + random() % 7;
    const double unitPrice = DrawSatang(random, 100, 300000);
    const double price = unitPrice * quantity * periods;
    const unsigned discountKind = random() % 3;
    const double percent = discountKind == 0   ? kPercents[random() % std::size(kPercents)]
                           : discountKind == 1 ? DrawSatang(random, 1, 3000)
                                               : 0;
    const double baht = random() % 3 == 0 ? DrawSatang(random, 1, static_cast<int>(price * 10)) : 0;
    const double total = amount(price - price * percent / 100 - baht);
    const double tax = voucher.withVat ? amount(total * kVatPercent / 100) : 0;
    const double deposit = random() % 3 == 0 ? 0 : DrawSatang(random, 1, 50000) * quantity;
    const double fine = random() % 2 == 0 ? 0 : DrawSatang(random, 1, 100000);
    description << " [" << quantity << " x " << periods << " x " << unitPrice << " less " << percent << " %, "
                << baht << "; " << deposit << ", " << fine << "]";
    voucher.lines.push_back({{"v_code", "P" + std::to_string(100 + i)},
                             {"r_bill", "RETN0000001"},
                             {"qty", quantity},
                             {"rent_d", periods},
                             {"p_per_u", unitPrice},
                             {"price", price},
                             {"m_disper", percent},
                             {"m_disbath", baht},
                             {"total", total},
                             {"tax_rate", voucher.withVat ? kVatPercent : 0.0},
                             {"tax", tax},
                             {"grand_total", amount(total + tax)},
                             {"earn", deposit},
                             {"fine_bath", fine}});
  }
  voucher.description = description.str();
  return voucher;
}

class RandomVoucherTotalsTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    SetRental("line1", "1");  // blank paper: every figure the settings allow prints
    QuotationNo = "TRNN1000001";
    BookingNo = "BOKN1000001";
  }

  // Each seed's voucher, printed through `layouts`, then checked by `check`
  // on its pages; `asOffers` stores its lines as a quotation's and a
  // booking's, for the offer slips.
  void ForEachVoucher(const std::vector<NamedLayout>& layouts,
                      const std::function<void(const std::string& name, const std::vector<report::Page>& pages,
                                               const DrawnVoucher& voucher)>& check,
                      bool asOffers = false) {
    const testsupport::SeedRange seeds = testsupport::SeedsFromEnvironment("VELTORENT_PRINTED_TOTALS_SEEDS", {6, 10});
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
      std::mt19937 random(seed);
      const DrawnVoucher voucher = DrawVoucher(random);
      // One transaction: a server database writes the lines at one commit.
      connection.BeginTrans();
      for (const char* table : {"v_rent", "tmp_rent", "tmp_book"}) Set(table, "v_bill", "DONE");
      Set("v_rent", "r_bill", "DONE");
      for (const Row& line : voucher.lines) {
        if (asOffers) {
          AddOfferLine("tmp_rent", line);
          AddOfferLine("tmp_book", line);
        } else {
          AddLine(line);
        }
      }
      connection.CommitTrans();
      SetOffice("have_vat", voucher.withVat ? "1" : "0");
      SetOffice("type_vat", voucher.pricesIncludeVat ? "1" : "0");
      SCOPED_TRACE("seed " + std::to_string(seed) + ": " + voucher.description);
      for (const NamedLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::unique_ptr<TRentalLayout> printout = layout.make();
        const std::vector<report::Page>& pages = printout->Prepare();
        ASSERT_FALSE(pages.empty());
        testsupport::KeepPrintoutWhenAsked(std::string(layout.name) + "_seed_" + std::to_string(seed), pages);
        check(layout.name, pages, voucher);
      }
    }
  }
};

TEST_P(RandomVoucherTotalsTest, RentVouchersAddUpAsPrinted) {
  const std::vector<NamedLayout> layouts = {Named<TPrnRent1>("TPrnRent1"), Named<TPrnRent1e>("TPrnRent1e"),
                                              Named<TPrnRent3>("TPrnRent3"), Named<TPrnRentUln>("TPrnRentUln")};
  ForEachVoucher(layouts, [](const std::string& name, const std::vector<report::Page>& pages,
                             const DrawnVoucher& voucher) {
    const std::vector<std::string> amounts = TextsOf(pages, "LineAmount");
    ASSERT_EQ(amounts.size(), voucher.lines.size());
    const report::Page& last = pages.back();
    const std::string rentTotal = TextOf(last, "RentTotal");
    const std::string depositTotal = TextOf(last, "DepositTotal");
    const std::string grandTotal = TextOf(last, "GrandTotal");
    const std::int64_t rent = SumOf(amounts);
    const std::int64_t deposits = SumOf(TextsOf(pages, "LineDeposit"));
    // A total prints blank for 0, and the long vouchers hide the rent total
    // without VAT: a rent total not printed counts through the grand total.
    if (!rentTotal.empty() || rent == 0) {
      EXPECT_EQ(rent, SatangOf(rentTotal)) << "the line amounts";
    }
    EXPECT_EQ(deposits, SatangOf(depositTotal)) << "the line deposits";
    // The English voucher's grand total takes the deposits in as well.
    const bool depositsInGrandTotal = name == "TPrnRent1e";
    const std::int64_t tax = SatangOf(TextOf(last, "TaxTotal"));
    EXPECT_EQ(rent + tax + (depositsInGrandTotal ? deposits : 0), SatangOf(grandTotal))
        << "rent " << rentTotal << " plus VAT " << TextOf(last, "TaxTotal") << " against " << grandTotal;
    const std::string words = TextOf(last, "AmountInWords");
    const std::string said = grandTotal.empty() ? "0.00" : WithoutGrouping(grandTotal);
    EXPECT_NE(words.find(name == "TPrnRent1e" ? AmountToEnglishWords(said) : AmountToThaiWords(said)),
              std::string::npos)
        << words << " for " << grandTotal;
  });
}

TEST_P(RandomVoucherTotalsTest, ReturnVouchersSetTheDepositsAgainstTheFinesAsPrinted) {
  const std::vector<NamedLayout> layouts = {Named<TPrnRent2>("TPrnRent2"), Named<TPrnRent2e>("TPrnRent2e"),
                                              Named<TPrnRent4>("TPrnRent4"), Named<TPrnRent5>("TPrnRent5")};
  ForEachVoucher(layouts, [](const std::string& name, const std::vector<report::Page>& pages,
                             const DrawnVoucher& voucher) {
    const std::vector<std::string> fines = TextsOf(pages, "LineFine");
    ASSERT_EQ(fines.size(), voucher.lines.size());
    const report::Page& last = pages.back();
    const std::string depositTotal = TextOf(last, "DepositTotal");
    const std::string fineTotal = TextOf(last, "FineTotal");
    const std::string tax = TextOf(last, "TaxAmount");
    const std::string net = TextOf(last, "NetAmount");
    EXPECT_EQ(SumOf(fines), SatangOf(fineTotal)) << "the line fines";
    const std::vector<std::string> deposits = TextsOf(pages, "LineDeposit");
    // The deposits print beside the fines unless the voucher hides them.
    if (!deposits.empty()) {
      EXPECT_EQ(SumOf(deposits), SatangOf(depositTotal)) << "the line deposits";
    }
    // A voucher that charges VAT on the fines prints it to the satang of the
    // fines printed; one that does not prints it blank or as 0.00.
    const std::int64_t fineSatang = SatangOf(fineTotal);
    if (SatangOf(tax) != 0) {
      EXPECT_EQ(SatangOf(tax), std::llround(ToSatang(fineSatang / 100.0 * kVatPercent / 100) * 100))
          << "VAT " << tax << " on fines of " << fineTotal;
    }
    // The net is what one side owes the other: without VAT the deposits
    // against the fines; the English voucher sets them against the fines and
    // their VAT. The others leave the VAT out of the net.
    const std::int64_t depositSatang = SatangOf(depositTotal);
    if (!voucher.withVat && !deposits.empty()) {
      EXPECT_EQ(SatangOf(net), std::llabs(depositSatang - fineSatang))
          << "deposits " << depositTotal << " against fines " << fineTotal;
    }
    if (voucher.withVat && name == "TPrnRent2e" && depositSatang != fineSatang) {
      EXPECT_EQ(SatangOf(net), std::llabs(depositSatang - fineSatang - SatangOf(tax)))
          << "deposits " << depositTotal << " against fines " << fineTotal << " and VAT " << tax;
    }
    const std::string words = TextOf(last, "AmountInWords");
    if (!words.empty()) {
      EXPECT_NE(words.find(AmountToThaiWords(SatangOf(net) == 0 ? "0.00" : WithoutGrouping(net))), std::string::npos)
          << words << " for " << net;
    }
  });
}

TEST_P(RandomVoucherTotalsTest, DepositReceiptsAddUpAsPrinted) {
  const std::vector<NamedLayout> layouts = {Named<TPrnEarn1>("TPrnEarn1"), Named<TPrnEarn3>("TPrnEarn3"),
                                              Named<TPrnEarn4s>("TPrnEarn4s")};
  ForEachVoucher(layouts, [](const std::string&, const std::vector<report::Page>& pages,
                             const DrawnVoucher& voucher) {
    const std::vector<std::string> deposits = TextsOf(pages, "LineDeposit");
    ASSERT_EQ(deposits.size(), voucher.lines.size());
    const report::Page& last = pages.back();
    const std::string total = TextOf(last, "DepositTotal");
    EXPECT_EQ(SumOf(deposits), SatangOf(total)) << "the line deposits";
    const std::string words = TextOf(last, "AmountInWords");
    EXPECT_NE(words.find(AmountToThaiWords(total.empty() ? "0.00" : WithoutGrouping(total))), std::string::npos)
        << words << " for " << total;
  });
}

TEST_P(RandomVoucherTotalsTest, OfferSlipsAddUpAsPrinted) {
  const std::vector<NamedLayout> layouts = {Named<TPrnTrent3>("TPrnTrent3"), Named<TPrnTbook3>("TPrnTbook3")};
  ForEachVoucher(layouts, [](const std::string& name, const std::vector<report::Page>& pages,
                             const DrawnVoucher& voucher) {
    const std::vector<std::string> amounts = TextsOf(pages, "LineAmount");
    ASSERT_EQ(amounts.size(), voucher.lines.size());
    const report::Page& last = pages.back();
    const std::string grandTotal = TextOf(last, "GrandTotal");
    const std::int64_t rent = SumOf(amounts);
    const std::int64_t deposits = SumOf(TextsOf(pages, "LineDeposit"));
    if (name == "TPrnTrent3") {
      // Rent, VAT, rent with VAT, deposits and all of it, top to bottom; the
      // rent and its VAT print only with VAT.
      const std::string rentValue = TextOf(last, "RentValue");
      if (!rentValue.empty()) {
        EXPECT_EQ(rent, SatangOf(rentValue)) << "the line amounts";
      }
      const std::int64_t rentWithVat = SatangOf(TextOf(last, "RentWithVat"));
      EXPECT_EQ(rent + SatangOf(TextOf(last, "VatTotal")), rentWithVat) << "the rent and its VAT";
      EXPECT_EQ(deposits, SatangOf(TextOf(last, "DepositTotal"))) << "the line deposits";
      EXPECT_EQ(rentWithVat + deposits, SatangOf(grandTotal)) << "the rent with VAT and the deposits";
    } else {
      // The booking slip prints the line amounts and what is due in all, its
      // VAT and deposits inside it unprinted; without them it is the lines.
      bool withDeposits = false;
      for (const Row& line : voucher.lines) withDeposits = withDeposits || line.at("earn").AsFloat() != 0;
      if (!voucher.withVat && !withDeposits) {
        EXPECT_EQ(rent, SatangOf(grandTotal)) << "the line amounts";
      }
    }
    const std::string words = TextOf(last, "AmountInWords");
    EXPECT_NE(words.find(AmountToThaiWords(WithoutGrouping(grandTotal))), std::string::npos) << words << " for " << grandTotal;
  }, true);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RandomVoucherTotalsTest);

}  // namespace
}  // namespace rental_print_test
