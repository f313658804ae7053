// The return voucher layouts laid out over real returned lines.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/globals.h"
#include "rental_print/prn_rent2.h"
#include "rental_print/prn_rent2e.h"
#include "rental_print/prn_rent4.h"
#include "rental_print/prn_rent5.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Tests write returned lines under RETN0000001, the number the base SetUp leaves in PrintReturnNo,
// then set the office and rental switches and read the laid out page by component name.
class ReturnVoucherTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be asked for again here
    // before any setting is written.
    if (IsSkipped()) return;
    // TPrnRent2 prints head2 as its title for a return voucher and foot2 as its footer text, so
    // both get recognisable values.
    SetRental("head2", "ใบคืน ทดสอบ");
    SetRental("foot2", "ขอบคุณที่ใช้บริการ");
  }

  // Two returned lines whose deposits and fines make up the totals.
  void AddReturn(double deposits, double fines) {
    // The deposits are split over both lines and the fines stand on the first alone:
    // AddReturn(500, 120) stores earn 250 and 250, fine_bath 120 and 0. A total read from one line
    // instead of summed would therefore show up.
    AddLine({{"r_bill", "RETN0000001"}, {"v_code", "P001"}, {"earn", deposits / 2}, {"fine_bath", fines}});
    // Only this second line has a memo, which the test of the long voucher's row heights relies
    // on.
    AddLine({{"r_bill", "RETN0000001"}, {"v_code", "P002"}, {"earn", deposits / 2}, {"fine_bath", 0.0},
             {"return_memo", "ขาชำรุด"}});
  }

  // The result is a reference to a page of the layout, so the layout is kept in the fixture and
  // not in a local. The next call replaces it, and a page from an earlier call must not be used
  // after that.
  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    return pages.front();
  }

  std::unique_ptr<TReturnVoucherLayout> layout;
};

TEST_P(ReturnVoucherTest, PrintsTheReturnedLinesTotalsAndTitle) {
  AddReturn(500, 120);
  // With line1 at "0" TPrnRent2 leaves its title out, as the test of the deposit column checks, so
  // the title expected below needs "1".
  SetRental("line1", "1");
  SetOffice("have_vat", "0");
  const report::Page& page = LayOut<TPrnRent2>();
  EXPECT_EQ(TextOf(page, "Title"), "ใบคืน ทดสอบ");
  EXPECT_EQ(TextOf(page, "FooterText"), "ขอบคุณที่ใช้บริการ");
  EXPECT_EQ(TextOf(page, "ReturnNo"), "RETN0000001");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  EXPECT_EQ(TextOf(page, "DepositTotal"), "500.00");
  EXPECT_EQ(TextOf(page, "FineTotal"), "120.00");
  EXPECT_EQ(TextOf(page, "NetCaption"), "รับเงินคืน");
  // The deposits exceed the fines, so the customer gets 500 - 120 = 380.00 back and the caption
  // names a refund.
  EXPECT_EQ(TextOf(page, "NetAmount"), "380.00");
  // Joined from the address columns, the postcode and the telephone number of customer C0001; the
  // empty fax number leaves no trace. The two spaces before the postcode are part of the expected
  // text.
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ  10110  Tel. 02-111-2222");
  // No text on the page may be cut off by its field; the component name tells which one was.
  for (const report::PageText& text : page.texts) EXPECT_FALSE(text.clipped) << text.component;
}

// The net amount by deposits, fines and the VAT settings of each layout.
struct NetCase {
  std::string layout;
  std::string haveVat;
  std::string typeVat;
  double deposits;
  double fines;
  // The tax on the fines as printed, empty where the layout prints none.
  std::string tax;
  std::string caption;
  // Printed with two decimals, except that a settled voucher shows a bare "0".
  std::string net;
};

// A name the first three lines do not match yields TPrnRent5, so a further layout needs a line of
// its own before a case can name it.
std::unique_ptr<TReturnVoucherLayout> Make(const std::string& name) {
  if (name == "TPrnRent2") return std::make_unique<TPrnRent2>(nullptr);
  if (name == "TPrnRent2e") return std::make_unique<TPrnRent2e>(nullptr);
  if (name == "TPrnRent4") return std::make_unique<TPrnRent4>(nullptr);
  return std::make_unique<TPrnRent5>(nullptr);
}

TEST_P(ReturnVoucherTest, TheNetNamesTheSideThatIsOwed) {
  // The layouts treat the tax on the fines differently. TPrnRent5 prints 7.00 on fines of 100 but
  // nets 500 - 100 = 400.00, while TPrnRent2e deducts it as well: 500 - 100 - 7 = 393.00. When the
  // fines with tax are larger the difference turns round: 200 + 14 - 100 = 114.00 to pay.
  const std::vector<NetCase> cases = {
      {"TPrnRent4", "0", "0", 500, 120, "", "รับเงินคืน", "380.00"},
      {"TPrnRent4", "0", "0", 100, 250, "", "ต้องจ่ายเพิ่ม", "150.00"},
      {"TPrnRent4", "0", "0", 200, 200, "", "ไม่มียอดชำระ", "0"},
      {"TPrnRent5", "1", "1", 500, 100, "7.00", "รับเงินคืน", "400.00"},
      {"TPrnRent2e", "1", "0", 500, 100, "7.00", "Refund", "393.00"},
      {"TPrnRent2e", "1", "0", 100, 100, "7.00", "No Pay", "0"},
      {"TPrnRent2e", "0", "0", 100, 300, "", "Pay", "200.00"},
      {"TPrnRent2e", "1", "0", 100, 200, "14.00", "Pay", "114.00"},
      // Deposits above the fines but below the fines with their tax: the
      // customer owes the difference; a refund would come out negative.
      {"TPrnRent2e", "1", "0", 100, 95, "6.65", "Pay", "1.65"},
      // The tax on the fines counts as printed: 600 - 10.50 - 0.74 (0.735).
      {"TPrnRent2e", "1", "0", 600, 10.50, "0.74", "Refund", "588.76"},
      {"TPrnRent2", "1", "1", 0, 10.50, "0.74", "ต้องจ่ายเพิ่ม", "11.24"},
      {"TPrnRent2", "0", "0", 500, 120, "", "รับเงินคืน", "380.00"},
      {"TPrnRent2", "0", "0", 100, 120, "", "ต้องจ่ายเพิ่ม", "20.00"},
      {"TPrnRent2", "1", "0", 500, 120, "0.00", "รับเงินคืน", "380.00"},
      // A registered office whose prices include VAT charges the fines with
      // their 7 % whatever the deposits, which its voucher does not show;
      // equal deposits and fines settle at nothing.
      {"TPrnRent2", "1", "1", 500, 100, "7.00", "ต้องจ่ายเพิ่ม", "107.00"},
      {"TPrnRent2", "1", "1", 100, 100, "7.00", "ไม่มียอดชำระ", "0"},
      {"TPrnRent2", "1", "1", 100, 200, "14.00", "ต้องจ่ายเพิ่ม", "214.00"},
      {"TPrnRent2", "1", "1", 200, 190, "13.30", "ต้องจ่ายเพิ่ม", "203.30"},
      {"TPrnRent2", "x", "1", 100, 200, "14.00", "ต้องจ่ายเพิ่ม", "214.00"},
      // An office not registered for VAT never charges it: the deposits are
      // set against the fines alone.
      {"TPrnRent2", "0", "1", 500, 100, "", "รับเงินคืน", "400.00"},
      {"TPrnRent2", "0", "1", 100, 200, "", "ต้องจ่ายเพิ่ม", "100.00"},
  };
  for (const NetCase& c : cases) {
    // Moves the lines of the previous case to another return number. Without this they would still
    // belong to RETN0000001 and be added to the totals of the next case.
    Set("v_rent", "r_bill", "DONE");
    AddReturn(c.deposits, c.fines);
    SetOffice("have_vat", c.haveVat);
    SetOffice("type_vat", c.typeVat);
    SetRental("line1", "1");
    layout = Make(c.layout);
    const report::Page& page = layout->Prepare().front();
    const std::string label = c.layout + " E " + std::to_string(c.deposits) + " F " + std::to_string(c.fines);
    EXPECT_EQ(TextOf(page, "TaxAmount"), c.tax) << label;
    EXPECT_EQ(TextOf(page, "NetCaption"), c.caption) << label;
    EXPECT_EQ(TextOf(page, "NetAmount"), c.net) << label;
  }
}

TEST_P(ReturnVoucherTest, TheTitleFollowsTheSlipKindAndTheVatSwitch) {
  AddReturn(100, 0);
  struct Case {
    std::string layout;
    ReturnSlip kind;
    std::string vatSwitch, title, rightSignature;
  };
  constexpr ReturnSlip ret = ReturnSlip::ReturnVoucher;
  constexpr ReturnSlip refund = ReturnSlip::DepositRefund;
  // The switch "x" is neither "0" nor "1" and leaves texts empty. TPrnRent2 then still prints its
  // return title, which comes from head2, but loses the refund title and the signature; TPrnRent5
  // loses both title and signature.
  const std::vector<Case> cases = {
      {"TPrnRent2", ret, "1", "ใบคืน ทดสอบ", "เจ้าหน้าที่"},
      {"TPrnRent2", refund, "0", "ใบรับเปลี่ยน/ใบคืนเงินประกัน", "เจ้าหน้าที่"},
      {"TPrnRent2", refund, "x", "", ""},
      {"TPrnRent2", ret, "x", "ใบคืน ทดสอบ", ""},
      {"TPrnRent4", refund, "1", "ใบคืนเงินประกัน/ใบรับเปลี่ยน", "เจ้าหน้าที่"},
      {"TPrnRent2e", refund, "1", "ใบคืนเงินประกัน (Deposit Refund)", "Staff"},
      {"TPrnRent2e", refund, "0", "ใบคืนเงินประกับ (Deposit Refund)", "Staff"},
      {"TPrnRent5", ret, "0", "ใบรับคืน", "ผู้ให้เช่า"},
      {"TPrnRent5", ret, "x", "", ""},
  };
  SetRental("line1", "1");
  for (const Case& c : cases) {
    // A global that the layout reads; SetUp puts it back to ReturnVoucher for the next test.
    ReturnSlipKind = c.kind;
    // The title of TPrnRent2 and TPrnRent2e is tested against have_vat, that of the other layouts
    // against type_vat. The column not set here keeps its earlier value.
    SetOffice(c.layout == "TPrnRent2" || c.layout == "TPrnRent2e" ? "have_vat" : "type_vat", c.vatSwitch);
    layout = Make(c.layout);
    const report::Page& page = layout->Prepare().front();
    EXPECT_EQ(TextOf(page, "Title"), c.title) << c.layout << " " << static_cast<int>(c.kind) << " " << c.vatSwitch;
    EXPECT_EQ(TextOf(page, "RightSignature"), c.rightSignature) << c.layout << " " << c.vatSwitch;
  }
}

TEST_P(ReturnVoucherTest, DepositsShowOnlyWithoutVatAndGiveTheirRoomToTheDates) {
  AddReturn(500, 100);
  // At "0" the title and the deposit caption stay off the page, while the figures themselves still
  // print.
  SetRental("line1", "0");
  SetOffice("have_vat", "1");
  {
    // The reference lives in a block of its own because the second LayOut below replaces the
    // layout it belongs to.
    const report::Page& page = LayOut<TPrnRent2>();
    EXPECT_FALSE(page.Printed("LineDeposit"));
    EXPECT_FALSE(page.Printed("DepositTotal"));
    EXPECT_FALSE(page.Printed("Title"));
    EXPECT_TRUE(page.Printed("TaxAmount"));
    EXPECT_TRUE(page.Printed("SerialHeading"));
    // Measured from the left margin, so the check holds whatever margin the office has set. With
    // VAT the due date starts at pixel 482, without it at 459, 23 pixels further left.
    EXPECT_NEAR(page.FindText("LineDueDate")->clip.left - layout->Page().LeftMargin(), report::PixelsToMm(482),
                1e-6);
  }
  SetOffice("have_vat", "0");
  const report::Page& page = LayOut<TPrnRent2>();
  EXPECT_TRUE(page.Printed("LineDeposit"));
  EXPECT_TRUE(page.Printed("DepositTotal"));
  EXPECT_FALSE(page.Printed("DepositCaption"));
  EXPECT_FALSE(page.Printed("TaxAmount"));
  EXPECT_NEAR(page.FindText("LineDueDate")->clip.left - layout->Page().LeftMargin(), report::PixelsToMm(459),
              1e-6);
}

TEST_P(ReturnVoucherTest, TheLongVoucherGivesAMemoItsOwnRowAndWritesTheNetInWords) {
  AddReturn(500, 120);
  // The top margin follows this setting, and the checks below expect a bottom margin of 6.5 with
  // it.
  SetOffice("prn_top", 6.0);
  const report::Page& page = LayOut<TPrnRent4>();
  // Two lines but one text: a line with an empty memo prints no memo row at all.
  EXPECT_EQ(TextsOf(page, "LineReturnMemo"), (std::vector<std::string>{"ขาชำรุด"}));
  // The words spell the net amount, 500 - 120 = 380 baht, and not the total of the deposits.
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สามร้อยแปดสิบบาทถ้วน>");
  EXPECT_DOUBLE_EQ(layout->Page().TopMargin(), 6.0);
  EXPECT_DOUBLE_EQ(layout->Page().BottomMargin(), 6.5);
  // Stops the test here if a row is missing, since the next statement indexes the second one.
  ASSERT_EQ(page.TextsOf("LineQty").size(), 2u);
  // The distance between the two rows is the height of the first, which has no memo. A memo row
  // reserved for it anyway would make the gap larger than 5.8.
  const double rowGap = page.TextsOf("LineQty")[1]->clip.top - page.TextsOf("LineQty")[0]->clip.top;
  EXPECT_NEAR(rowGap, 5.8, 1e-6) << "the first line has no memo";
}

TEST_P(ReturnVoucherTest, TheEnglishVoucherAlwaysShowsCodes) {
  AddReturn(100, 0);
  // Asks for line numbers in the first column, a mode TPrnRent2e has to ignore.
  RentSlipColumnMode = SlipColumn::LineNumber;
  const report::Page& page = LayOut<TPrnRent2e>();
  EXPECT_EQ(TextOf(page, "FirstColumnHeading"), "Code");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002"}));
  EXPECT_FALSE(page.Printed("LineNumber"));
}

TEST_P(ReturnVoucherTest, AReturnWithoutLinesOwesNothing) {
  // No line carries RETN0000001 here, yet a page must still come out with its totals at nothing.
  const report::Page& page = LayOut<TPrnRent4>();
  EXPECT_EQ(TextOf(page, "NetCaption"), "ไม่มียอดชำระ");
  EXPECT_EQ(TextOf(page, "NetAmount"), "0");
}

// TEST_P only defines the tests; they run through this instantiation, which each fixture class
// needs for itself.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ReturnVoucherTest);

}  // namespace
}  // namespace rental_print_test
