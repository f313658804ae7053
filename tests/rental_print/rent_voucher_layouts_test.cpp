// TPrnRent3, TPrnRent1e and TPrnRentUln laid out over real voucher lines.

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "rental_print/prn_rent1e.h"
#include "rental_print/prn_rent3.h"
#include "rental_print/prn_rent_uln.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

class RentVoucherLayoutsTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    SetRental("head1", "ใบเช่า");
    SetRental("foot1", "โปรดคืนตรงเวลา");
    AddLine({{"v_code", "P001"}, {"v_name", "เต็นท์"}, {"attrib", "SN-1"}, {"attrib2", "CNTN0000001"},
             {"rent_memo", "ส่งเช้า"}, {"ref_order", "PO-9"}, {"earn", 500.0}, {"total", 300.0},
             {"grand_total", 321.0}, {"tax", 21.0}, {"price", 300.0}});
    AddLine({{"v_code", "P002"}, {"v_name", "โต๊ะ"}, {"rent_memo", " รับเอง"}, {"earn", 100.0},
             {"total", 200.0}, {"grand_total", 214.0}, {"tax", 14.0}, {"price", 200.0}});
  }

  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    return pages.front();
  }

  std::unique_ptr<TRentalLayout> layout;
};

TEST_P(RentVoucherLayoutsTest, TheLongVoucherShowsLotsRemarksAndASecondRowForAttrib2) {
  const report::Page& page = LayOut<TPrnRent3>();
  EXPECT_EQ(TextsOf(page, "ItemText"), (std::vector<std::string>{"เต็นท์  SN-1", "โต๊ะ  "}));
  EXPECT_EQ(TextsOf(page, "LineAttrib2"), (std::vector<std::string>{"CNTN0000001"}));
  const auto quantities = page.TextsOf("LineQty");
  ASSERT_EQ(quantities.size(), 2u);
  EXPECT_NEAR(quantities[1]->clip.top - quantities[0]->clip.top, 11.4, 1e-6);
  EXPECT_EQ(TextOf(page, "RemarkText"), "ส่งเช้า รับเอง");
  EXPECT_EQ(TextOf(page, "RemarkLine"), "") << "the footer prints after the last line, which has no reference";
  EXPECT_EQ(TextOf(page, "FooterSentence"), "โปรดคืนตรงเวลา");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "535.00");
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  for (const report::PageText& text : page.texts) EXPECT_FALSE(text.clipped) << text.component;
}

TEST_P(RentVoucherLayoutsTest, TheLongVoucherOnTheFormHidesItsCaptionsByVat) {
  SetRental("line1", "0");
  SetOffice("have_vat", "0");
  const report::Page& page = LayOut<TPrnRent3>();
  for (const char* printed : {"DepositTotal", "PercentSign", "GrandTotal", "GrandTotalCaption", "AmountInWords",
                              "DiscountHeading", "LesseeSignature", "HeadingTopRule"}) {
    EXPECT_TRUE(page.Printed(printed)) << printed;
  }
  for (const char* hidden : {"Title", "DepositCaption", "RentTotal", "NetCaption", "TaxTotal", "FooterSentence",
                             "StaffSignature", "FirstColumnHeading", "OfficeRule"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
}

TEST_P(RentVoucherLayoutsTest, TheEnglishVoucherAddsTheDepositsToTheGrandTotal) {
  RentSlipColumnMode = "1";
  SetOffice("have_vat", "1");
  const report::Page& page = LayOut<TPrnRent1e>();
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "Code");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  EXPECT_EQ(TextOf(page, "CustomerName"), "บริษัท ทดสอบ จำกัด");
  EXPECT_EQ(TextOf(page, "VoucherTime"), "09:30:00");
  EXPECT_EQ(TextOf(page, "RentTotal"), "500.00");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "1,135.00");
  EXPECT_EQ(TextOf(page, "TaxCaption"), "VAT");
  EXPECT_EQ(TextOf(page, "AmountInWords").front(), '<');
  EXPECT_NE(TextOf(page, "AmountInWords").find("Baht"), std::string::npos);
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "");
  EXPECT_FALSE(page.Printed("OfficeTaxId"));
}

TEST_P(RentVoucherLayoutsTest, TheUlnVoucherNamesItsContractAndKeepsItsMargins) {
  SetOffice("prn_top", 9.0);
  RentSlipColumnMode = "1";
  const report::Page& page = LayOut<TPrnRentUln>();
  EXPECT_EQ(TextOf(page, "ContractNo"), "CNTN0000001");
  EXPECT_EQ(TextOf(page, "DueDateHeading"), "วันครบกำหนด");
  EXPECT_EQ(TextsOf(page, "ItemText"), (std::vector<std::string>{"เต็นท์", "โต๊ะ"}));
  EXPECT_TRUE(page.Printed("ReturnPromise"));
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 5.08);
  SetRental("line1", "0");
  const report::Page& form = LayOut<TPrnRentUln>();
  EXPECT_FALSE(form.Printed("DelivererSignCaption"));
  EXPECT_TRUE(form.Printed("ReceiverSignCaption"));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentVoucherLayoutsTest);

}  // namespace
}  // namespace rental_print_test
