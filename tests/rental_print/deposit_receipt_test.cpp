// The deposit receipts laid out over real voucher lines.

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "rental_print/prn_earn1.h"
#include "rental_print/prn_earn3.h"
#include "rental_print/prn_earn4s.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Lays out the deposit receipts over three voucher lines and compares the texts on the first page
// exactly. SetUp stores deposits of 1,500, 0 and -100. A test then changes settings or columns,
// and LayOut builds the chosen receipt from what is stored at that moment. Settings must therefore
// be written before LayOut is called. The fixture keeps the latest layout alive so the returned
// page can still be read.
class DepositReceiptTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    // The base SetUp may skip the test. A skip ends only the function that raised it, so this one
    // must check IsSkipped itself before writing any lines.
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    AddLine({{"v_code", "P001"}, {"earn", 1500.0}, {"total", 300.0}});
    AddLine({{"v_code", "P002"}, {"earn", 0.0}, {"total", 200.0}});
    // The negative deposit is the line a receipt must leave out. If it were counted, the total
    // would be 1,400.00 instead of 1,500.00.
    AddLine({{"v_code", "P003"}, {"earn", -100.0}, {"total", 50.0}});
  }

  // The returned page belongs to the layout held by the fixture. The next LayOut call replaces
  // that layout, so an earlier page reference must not be used afterwards.
  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    return pages.front();
  }

  std::unique_ptr<TDepositReceiptLayout> layout;
};

TEST_P(DepositReceiptTest, ListsTheLinesWithADepositAndTotalsThem) {
  const report::Page& page = LayOut<TPrnEarn3>();
  // A zero deposit is still listed, and only the negative one on P003 is dropped.
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  EXPECT_EQ(TextsOf(page, "LineDeposit"), (std::vector<std::string>{"1,500.00", "0.00"}));
  EXPECT_EQ(TextOf(page, "DepositTotal"), "1,500.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< หนึ่งพัน ห้าร้อยบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  for (const report::PageText& text : page.texts) EXPECT_FALSE(text.clipped) << text.component;
}

TEST_P(DepositReceiptTest, ZeroDepositsPrintAZeroTotal) {
  // Overwriting the column turns the -100 of P003 into 0. That line now qualifies, so three codes
  // are expected here and not two.
  Set("v_rent", "earn", 0.0);
  const report::Page& page = LayOut<TPrnEarn1>();
  EXPECT_EQ(TextsOf(page, "LineCode").size(), 3u);
  EXPECT_EQ(TextOf(page, "DepositTotal"), "0.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "<ศูนย์บาทถ้วน>");
}

TEST_P(DepositReceiptTest, TheRunningNumberReplacesTheCode) {
  // The mode has to be set before LayOut, because the heading and the column to print are checked
  // on the page laid out next.
  DepositSlipColumnMode = SlipColumn::LineNumber;
  const report::Page& page = LayOut<TPrnEarn1>();
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "ลำดับ");
  EXPECT_EQ(TextsOf(page, "LineNumber"), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(page.Printed("LineCode"));
}

TEST_P(DepositReceiptTest, TheFormPrintsDataAndTheTotalCaptionOnlyWithVat) {
  // With line1 at "0" the receipt goes onto a pre-printed form, so titles, frames and most
  // captions must stay off the page while the data still prints.
  SetRental("line1", "0");
  SetOffice("prn_top", 6.0);
  for (const std::string haveVat : {"0", "1"}) {
    SetOffice("have_vat", haveVat);
    const report::Page& page = LayOut<TPrnEarn1>();
    EXPECT_EQ(page.Printed("DepositTotalCaption"), haveVat == "1") << haveVat;
    for (const char* printed : {"OfficeName", "BillNo", "CustomerName", "FirstColumnHeading", "AmountInWords",
                                "DepositTotal", "RenterSignature", "RenterSignatureLine"}) {
      EXPECT_TRUE(page.Printed(printed)) << printed;
    }
    for (const char* hidden : {"Title", "NumberCaption", "CustomerFrame", "NameHeading", "TotalsFrame",
                               "StaffSignature", "StaffSignatureLine"}) {
      EXPECT_FALSE(page.Printed(hidden)) << hidden;
    }
    // The top margin follows prn_top, while the bottom one is 6.5 for both VAT settings.
    EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 6.0);
    EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), 6.5);
  }
}

TEST_P(DepositReceiptTest, TitlesFollowVatRegistration) {
  SetRental("line1", "1");
  struct Case {
    std::string haveVat, shortTitle, longTitle;
  };
  // The two layouts differ only for "1". With "0" both use the first title, and with another value
  // such as "x" both use the second.
  for (const Case& c : {Case{"0", "ใบรับเงินประกันสินค้า", "ใบรับเงินประกันสินค้า"},
                        Case{"1", "ใบรับเงินประกันสินค้า", "ใบรับเงินประกันทรัพย์สิน"},
                        Case{"x", "ใบรับเงินประกันทรัพย์สิน", "ใบรับเงินประกันทรัพย์สิน"}}) {
    SetOffice("have_vat", c.haveVat);
    // Each page is read in the same statement that lays it out, since the following LayOut
    // replaces it.
    EXPECT_EQ(TextOf(LayOut<TPrnEarn1>(), "Title"), c.shortTitle) << c.haveVat;
    EXPECT_EQ(TextOf(LayOut<TPrnEarn3>(), "Title"), c.longTitle) << c.haveVat;
  }
}

TEST_P(DepositReceiptTest, TheEnglishReceiptHeadsItsFirstColumnByModeAndLanguage) {
  struct Case {
    SlipColumn mode;
    std::string language, heading;
  };
  constexpr SlipColumn code = SlipColumn::ProductCode;
  constexpr SlipColumn number = SlipColumn::LineNumber;
  // A language other than "0" or "1" overrides the mode: ProductCode with "2" gives "No.", not
  // "Code".
  for (const Case& c : {Case{code, "0", "รหัส"}, Case{code, "1", "Code"}, Case{number, "0", "ลำดับ"},
                        Case{number, "1", "No."}, Case{code, "2", "No."}}) {
    DepositSlipColumnMode = c.mode;
    Language = c.language;
    EXPECT_EQ(TextOf(LayOut<TPrnEarn4s>(), "FirstColumnHeading"), c.heading) << static_cast<int>(c.mode) << c.language;
  }
  // This layout runs with the last case's values still set, ProductCode and language "2". The
  // title and address below are expected for that state.
  const report::Page& page = LayOut<TPrnEarn4s>();
  EXPECT_EQ(TextOf(page, "Title"), "ใบรับเงินประกันสินค้า (Deposit Note)");
  // The English receipt separates the address parts with two blanks, where TPrnEarn3 uses one.
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท  แขวงคลองเตย  กรุงเทพฯ  10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "CustomerTaxId"), "3100500123456");
}

TEST_P(DepositReceiptTest, AnEmptyOfficeAddressStartsWithTheNextPart) {
  SetOffice("of_add1", "");
  SetOffice("of_add2", "ซอย 5");
  // The blank that separates the parts stays even though of_add1 is empty, so the text starts with
  // it. The second call repeats the check on a newly built layout.
  EXPECT_EQ(TextOf(LayOut<TPrnEarn1>(), "OfficeAddress"), " ซอย 5");
  EXPECT_EQ(TextOf(LayOut<TPrnEarn1>(), "OfficeAddress"), " ซอย 5");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DepositReceiptTest);

}  // namespace
}  // namespace rental_print_test
