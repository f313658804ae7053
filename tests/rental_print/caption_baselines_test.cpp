// Every rental printout on blank paper: a caption printed beside its value on
// the same row stands on the value's baseline, whatever the two faces and
// sizes. The baseline of a text is the top of its line plus the ascent of
// the font file that prints it. With VELTORENT_PRINTOUT_PDF_DIR set, each
// printout is also written there as a PDF file to be looked at.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/report/font_file_measurer.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_contract_qz.h"
#include "rental_print/prn_contract_uln.h"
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

namespace rental_print_test {
namespace {

using namespace rental_print;

// Half a pixel either way.
constexpr double kBaselineToleranceMm = 0.14;
// A value is beside its caption when it starts within this distance after it.
constexpr double kBesideMm = 15;

// The Qz contract prints the site the contract window shows.
NamedLayout NamedQzContract() {
  return {"TPrnContractQz", [] {
            auto layout = std::make_unique<TPrnContractQz>(nullptr);
            layout->SetWindowEntry({"ไซต์งานรามอินทรา", "5 ซอยรามอินทรา 40", "", "กรุงเทพฯ", "", "089-999-9999"});
            return layout;
          }};
}

class CaptionBaselinesTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    QuotationNo = "TRNN1000001";
    BookingNo = "BOKN1000001";
    ContractNo = "CNTN1000001";
    SetRental("line1", "1");
    SetOffice("have_vat", "1");
    SetOffice("of_taxid", "0105599999999");
    const Row line = {{"r_bill", "RETN0000001"}, {"earn", 500.0}, {"fine_bath", 40.0}, {"tax_rate", 7.0}};
    AddLine(line);
    for (const char* table : {"tmp_rent", "tmp_book"}) {
      AddOfferLine(table, {{"v_date", "01/02/2567"}, {"d_borrow", "01/02/2567"}, {"d_limit", "05/02/2567"}});
    }
    Insert("contract", {{"v_bill", "CNTN1000001"}, {"v_date", "10/01/2567"}, {"m_code", "C0001"},
                        {"m_name", "บริษัท ทดสอบ จำกัด"}, {"v_code", "P001"}, {"v_name", "เต็นท์"},
                        {"qty", 1.0}, {"p_per_u", 100.0}, {"d_borrow", "10/01/2567"},
                        {"d_limit", "13/01/2567"}, {"total", 100.0}, {"grand_total", 100.0},
                        {"f_end", "1"}, {"f_ok", "1"}});
  }

  // "caption / value" for every caption whose baseline misses its value's.
  static std::vector<std::string> CaptionsOffTheirValuesBaseline(const report::Page& page) {
    static const report::FontFileMeasurer fonts;
    std::vector<std::string> faults;
    for (const report::PageText& caption : page.texts) {
      if (caption.text.empty()) continue;
      for (const report::PageText& value : page.texts) {
        if (value.component == caption.component || value.text.empty()) continue;
        const double gap = value.x - (caption.x + caption.width);
        const bool sameRow = std::abs(value.y - caption.y) < 2.5;
        if (gap < 0 || gap > kBesideMm || !sameRow) continue;
        const double drift = (value.y + fonts.AscentMm(value.font)) - (caption.y + fonts.AscentMm(caption.font));
        if (std::abs(drift) > kBaselineToleranceMm) {
          faults.push_back(caption.component + " / " + value.component + " " + std::to_string(drift) + " mm");
        }
      }
    }
    return faults;
  }
};

TEST_P(CaptionBaselinesTest, CaptionsStandOnTheirValuesBaseline) {
  for (const NamedLayout& layout :
       {Named<TPrnRent1>("TPrnRent1"), Named<TPrnRent1e>("TPrnRent1e"), Named<TPrnRent3>("TPrnRent3"),
        Named<TPrnRentUln>("TPrnRentUln"), Named<TPrnRent2>("TPrnRent2"), Named<TPrnRent2e>("TPrnRent2e"),
        Named<TPrnRent4>("TPrnRent4"), Named<TPrnRent5>("TPrnRent5"), Named<TPrnEarn1>("TPrnEarn1"),
        Named<TPrnEarn3>("TPrnEarn3"), Named<TPrnEarn4s>("TPrnEarn4s"), Named<TPrnContract3>("TPrnContract3"),
        Named<TPrnContractFerol>("TPrnContractFerol"), NamedQzContract(), Named<TPrnContractUln>("TPrnContractUln"),
        Named<TPrnTrent3>("TPrnTrent3"), Named<TPrnTbook3>("TPrnTbook3")}) {
    SCOPED_TRACE(layout.name);
    const std::unique_ptr<TRentalLayout> made = layout.make();
    const std::vector<report::Page>& pages = made->Prepare();
    ASSERT_FALSE(pages.empty());
    testsupport::KeepPrintoutWhenAsked(layout.name, pages);
    EXPECT_EQ(CaptionsOffTheirValuesBaseline(pages.front()), std::vector<std::string>{});
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CaptionBaselinesTest);

}  // namespace
}  // namespace rental_print_test
