// The rental quotation and booking slips, the short rent voucher and the
// contracts laid out as a shop fills them at their limits: a long Thai
// customer and office name with marks above and below the letters, addresses
// that fill their lines, amounts up to 99,999,999.99 and lines enough for two
// pages. No text runs into another element, none loses its beginning, no
// words are squeezed past reading, and everything stays inside the page's
// margins. With VELTORENT_PRINTOUT_PDF_DIR set, each
// printout is also written there as a PDF file to be looked at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/thai_date.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_contract_qz.h"
#include "rental_print/prn_contract_uln.h"
#include "rental_print/prn_rent1.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"

namespace rental_print_test {
namespace {

using namespace rental_print;
using namespace testsupport;

// Thirty lines: two pages or more, and a grand total of 69,629,629.20.
constexpr int kLines = 30;

class LongDataPrintoutsTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    QuotationNo = "TRNN1000001";
    BookingNo = "BOKN1000001";
    SetOfficeToLongTexts();
    SetOffice("of_taxid", "0105599999999");
    SetOffice("have_vat", "1");
    SetOffice("prn_top", 0.0);
    SetOffice("prn_left", 0.0);
    SetRental("line1", "1");
    SetRental("line2", "1");
    WriteLogo();
    Set("customer", "cust_name", kLongPartyName);
    Set("customer", "cust_add1", kLongAddress1);
    Set("customer", "cust_add2", kLongAddress2);
    Set("customer", "cust_add4", kLongAddress4);
    Set("customer", "cust_tel", "081-999-9999, 02-999-9999");
    Set("customer", "cust_fax", "02-999-9998");
    for (int line = 1; line <= kLines; ++line) {
      const Row values = {{"m_name", kLongPartyName},
                          {"v_code", "8851234567" + std::to_string(100 + line)},
                          {"v_name", kLongProductName},
                          {"attrib", "SN-2569-00000" + std::to_string(1000 + line)},
                          {"attrib2", line % 3 == 0 ? "CNTN2000001-9999999" : ""},
                          {"qty", 9999.0},
                          {"p_per_u", kLargestAmount},
                          {"m_disper", 100.0},
                          {"earn", 1000000.0},
                          {"tax_rate", 7.0},
                          {"price", 1234567.89},
                          {"total", 1234567.89},
                          {"tax", 86419.75},
                          {"grand_total", 1320987.64},
                          {"d_borrow", "31/12/2569"},
                          {"d_limit", "31/12/2570"},
                          {"v_date", "31/12/2569"}};
      AddLine(values);
      for (const char* table : {"tmp_rent", "tmp_book"}) AddOfferLine(table, values);
    }
  }

  template <class Layout>
  void ExpectCleanPages(const std::string& name) {
    Layout layout(nullptr);
    ExpectClean(name, layout);
  }

  // The office name is left out only by the layouts that print no office name.
  void ExpectClean(const std::string& name, TRentalLayout& layout, bool printsOfficeName = true) {
    SCOPED_TRACE(name);
    const std::vector<report::Page>& pages = layout.Prepare();
    KeepPrintoutWhenAsked(name, pages);
    EXPECT_GE(pages.size(), 2u);
    for (const std::string& fault : PagesFaults(pages)) ADD_FAILURE() << fault;
    const report::TRectMm area = layout.Page().PrintAreaMm();
    for (const report::Page& page : pages) {
      for (const report::PageText& text : page.texts) {
        EXPECT_GE(text.x, area.left - 1e-9) << text.component;
        EXPECT_LE(text.x + text.width, area.Right() + 1e-9) << text.component;
        EXPECT_GE(text.clip.top, area.top - 1e-9) << text.component;
        EXPECT_LE(text.clip.Bottom(), area.Bottom() + 1e-9) << text.component;
      }
      for (const report::PageBars& bars : page.bars) {
        EXPECT_GE(bars.rect.top, area.top - 1e-9) << bars.component;
        EXPECT_LE(bars.rect.Right(), area.Right() + 1e-9) << bars.component;
      }
    }
    if (!printsOfficeName) return;
    // The office name keeps its beginning, however much of it fits.
    const report::PageText* office = pages.front().FindText("OfficeName");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->text.substr(0, 30), std::string(kLongOfficeName).substr(0, 30));
  }
};

TEST_P(LongDataPrintoutsTest, TheRentalQuotationSlip) { ExpectCleanPages<TPrnTrent3>("TPrnTrent3"); }

TEST_P(LongDataPrintoutsTest, TheBookingSlip) { ExpectCleanPages<TPrnTbook3>("TPrnTbook3"); }

TEST_P(LongDataPrintoutsTest, TheShortRentVoucher) { ExpectCleanPages<TPrnRent1>("TPrnRent1"); }

// A contract of two lines prints a page for each; the delivery columns hold
// as much as they take.
TEST_P(LongDataPrintoutsTest, TheContracts) {
  ContractNo = "CNTN1000001";
  for (int line = 1; line <= 2; ++line) {
    Insert("contract", {{"v_bill", ContractNo},
                        {"v_date", "31/12/2569"},
                        {"m_code", "C0001"},
                        {"m_name", kLongPartyName},
                        {"v_code", "885123456710" + std::to_string(line)},
                        {"v_name", kLongProductName},
                        {"attrib", "SN-2569-00000100" + std::to_string(line)},
                        {"qty", 9999.0},
                        {"p_per_u", kLargestAmount},
                        {"fine_c", kLargestAmount},
                        {"rent_d", 365.0},
                        {"d_borrow", "31/12/2569"},
                        {"d_limit", "31/12/2570"},
                        {"earn", kLargestAmount},
                        {"price", kLargestAmount},
                        {"total", kLargestAmount},
                        {"tax", 6999999.99},
                        {"grand_total", kLargestAmount},
                        {"m_driver", kLongProductName},
                        {"m_hotel", kLongPartyName},
                        {"m_add1", "1199/999 หมู่ 12 อาคารศรีสุวรรณทาวเวอร์"},
                        {"m_add2", "ซอยพหลโยธิน 48 แยก 7-9 ถนนพหลโยธิน"},
                        {"m_add4", kLongAddress4},
                        {"m_zip", "10220"},
                        {"m_tel", "081-999-9999"},
                        {"f_end", "1"},
                        {"f_ok", "1"}});
  }
  ExpectCleanPages<TPrnContract3>("TPrnContract3");
  ExpectCleanPages<TPrnContractFerol>("TPrnContractFerol");
  TPrnContractUln uln(nullptr);
  ExpectClean("TPrnContractUln", uln, false);
  TPrnContractQz qz(nullptr);
  qz.SetWindowEntry({kLongPartyName, "1199/999 หมู่ 12 อาคารศรีสุวรรณทาวเวอร์", "ซอยพหลโยธิน 48 แยก 7-9 ถนนพหลโยธิน",
                     kLongAddress4, "10220", "081-999-9999", ThaiTextToDate("31/12/2569"),
                     ThaiTextToDate("31/12/2570")});
  ExpectClean("TPrnContractQz", qz, false);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LongDataPrintoutsTest);

}  // namespace
}  // namespace rental_print_test
