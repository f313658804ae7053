// The purchase-order and quotation layouts of the first family (TPrnORD3,
// TPrnQUO3) laid out over the document set.

#include "trade_print/order_quotation_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "platform/report/units.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/prn_ord3.h"
#include "trade_print/prn_quo3.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Lays one document out per step and reads the printed texts back by control name. Tests hand a
// document over first, then call LayOut, since the layout prints whatever was handed over last.
class OrderQuotationLayoutTest : public SalesDocumentTest {
 protected:
  // The page returned belongs to the layout held in `layout`, and the next call destroys that
  // layout. A test must finish with one page before it asks for another.
  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(ClippedOrOffThePaper(pages.front()), std::vector<std::string>{});
    return pages.front();
  }

  // Held by the shared base type so that one fixture serves both the order and the quotation, and
  // kept after LayOut returns because the page lives in it.
  std::unique_ptr<TOrderQuotationLayout> layout;
};

// Odd kinds print without VAT and even kinds with it. The VAT order shows 100.00 + 7.00 = 107.00,
// while the plain order takes its document discount off instead: 100.00 - 10.00 = 90.00.
TEST_P(OrderQuotationLayoutTest, CaptionsTotalsAndSignaturesByLayoutAndKind) {
  struct Case {
    bool order;
    const char* document;
    int kind;
    const char* title;
    const char* tax;
    const char* remark;
    const char* signature;
    const char* subtotal;
    const char* discount;
    const char* vat;
    const char* grandTotal;
  };
  const std::vector<Case> cases = {
      {true, kPurchaseOrder, 5, "ใบสั่งซื้อ", "", "*** จัดส่งสินค้าตามรายการข้างบนนี้", "ผู้สั่งซื้อ", "100.00",
       "10.00", "", "90.00"},
      {true, kPurchaseOrderVat, 6, "ใบสั่งซื้อ", "ภาษี [VAT]", "*** จัดส่งสินค้าตามรายการข้างบนนี้", "ผู้สั่งซื้อ",
       "100.00", "", "7.00", "107.00"},
      {false, kQuotation, 8, "ใบเสนอราคา", "ภาษี [VAT]", "", "ผู้เสนอราคา", "100.00", "", "7.00", "107.00"},
      {false, "QUOT7000001", 7, "ใบเสนอราคา", "", "", "ผู้เสนอราคา", "100.00", "", "", "100.00"},
  };
  // The quotation again, without VAT.
  AddHeader("quotation", {{"inv_no", "QUOT7000001"}});
  // The line carries a 7 % rate, yet kind 7 is expected to print no VAT and a grand total of
  // 100.00: the kind decides, not the line.
  AddLine("quotation1", {{"inv_no", "QUOT7000001"}, {"pro_qty", 1.0}, {"unit_price", 100.0}, {"tax_rate", 7.0},
                         {"price", 100.0}});
  // Saved after the line is added, since the totals depend on the lines.
  SaveTotals();
  Language = "1";   // Thai whatever the language
  SetOffice("foot1", "ยืนราคา 30 วัน");  // not a remark of this quotation
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " " + std::to_string(c.kind));
    HandOver(c.document, c.kind, 1);
    const report::Page& page = c.order ? LayOut<TPrnORD3>() : LayOut<TPrnQUO3>();
    EXPECT_EQ(TextOf(page, "QRLabel1"), c.title);
    EXPECT_EQ(TextOf(page, "QRLabel27"), "");
    EXPECT_EQ(TextOf(page, "QRLabel29"), c.tax);
    EXPECT_EQ(TextOf(page, "QRLabel14"), "อ้างถึง");
    EXPECT_EQ(TextOf(page, "QRLabel48"), c.remark);
    EXPECT_EQ(TextOf(page, "QRLabel25"), c.signature);
    EXPECT_EQ(TextOf(page, "QRLabel58"), "ผู้จัดการ");
    EXPECT_FALSE(page.Printed("QRLabel44"));
    EXPECT_FALSE(page.Printed("QRShape11"));
    EXPECT_FALSE(page.Printed("QRLabel24"));
    EXPECT_FALSE(page.Printed("QRShape15"));
    EXPECT_FALSE(page.Printed("QRLabel33")) << "no payment block";
    // True for kinds 6 and 8, false for 5 and 7, in step with the VAT amount expected below.
    EXPECT_EQ(page.Printed("QRDBText13"), c.kind % 2 == 0);
    EXPECT_EQ(page.Printed("QRLabel26"), c.kind % 2 == 0);
    EXPECT_EQ(TextOf(page, "QRLabel56"), c.subtotal);
    EXPECT_EQ(TextOf(page, "QRLabel55"), c.discount);
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat);
    EXPECT_EQ(TextOf(page, "QRLabel53"), c.grandTotal);
    EXPECT_EQ(TextOf(page, "QRLabel6"), "รหัสลูกค้า");
    EXPECT_EQ(TextOf(page, "QRLabel16"), "วันครบกำหนด");
    // The year is of the Buddhist era, 543 ahead of the common one: 2567 is 2024.
    EXPECT_EQ(TextOf(page, "QRDBText12"), "04/04/2567");
  }
}

// The order is read from tmpord with its supplier, the quotation from
// quotation with its customer, though the same numbers stand in other tables.
TEST_P(OrderQuotationLayoutTest, EachReadsItsOwnTablesAndParty) {
  HandOver(kPurchaseOrder, 5, 1);
  {
    // The block ends this reference before the quotation's LayOut replaces the layout that owns
    // the page.
    const report::Page& page = LayOut<TPrnORD3>();
    EXPECT_EQ(TextsOf(page, "LineAmount"), std::vector<std::string>{"100.00"});
    EXPECT_EQ(TextOf(page, "CustomerCode"), "S0001");
    EXPECT_EQ(TextOf(page, "QRLabel13"), "1 ถนนเพชรบุรี");
    EXPECT_EQ(TextOf(page, "QRLabel57"), "PORD-5-000001");
  }
  HandOver(kQuotation, 8, 1);
  const report::Page& page = LayOut<TPrnQUO3>();
  EXPECT_EQ(TextsOf(page, "LineAmount"), std::vector<std::string>{"100.00"});
  EXPECT_EQ(TextOf(page, "QRLabel13"), "12 ถนนสุขุมวิท แขวงคลองเตย");
  // The words say one hundred and seven baht, which is the 100.00 line with its 7 % VAT.
  EXPECT_EQ(TextOf(page, "QRLabel23"), "< หนึ่งร้อยเจ็ดบาทถ้วน>");
}

TEST_P(OrderQuotationLayoutTest, ALotAloneKeepsOneRowAndASecondAttributeTwo) {
  HandOver(kPurchaseOrderVat, 6, 1);
  const report::Page& page = LayOut<TPrnORD3>();
  EXPECT_EQ(TextsOf(page, "QRLabel40"), (std::vector<std::string>{"LOT-1", "LOT-3"}));
  EXPECT_EQ(TextsOf(page, "QRLabel41"), (std::vector<std::string>{"SN-2", "SN-3"}));
  const auto codes = page.TextsOf("LineCode");
  ASSERT_EQ(codes.size(), 4u);
  // A second attribute alone prints on the second row, under an empty first.
  EXPECT_NEAR(page.FindText("QRLabel41")->clip.top - codes[1]->clip.top, report::PixelsToMm(44), 1e-6);
  // Distances between the tops of neighbouring lines, so four lines give three heights. The first
  // line has a lot alone and takes 51 pixels; the next two carry a second attribute and are 18
  // pixels taller. The fourth has no line below it to measure against.
  const double heights[] = {51, 69, 69};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(codes[i + 1]->clip.top - codes[i]->clip.top, report::PixelsToMm(heights[i]), 1e-6) << i;
  }
}

TEST_P(OrderQuotationLayoutTest, AnOrderPrintsWithItsOwnOfficesSettings) {
  AddOffice({{"of_no", "001"}, {"of_name", "สาขาหนึ่ง"}, {"type_vat", "1"}, {"line1", "0"}, {"prn_top", 10.0}});
  // The order must point at office 001 before the totals are saved, because that office's type_vat
  // of "1" makes the prices include VAT.
  Set("tmpord", "of_no", "001");
  SaveTotals();
  HandOver(kPurchaseOrderVat, 6, 1);
  const report::Page& page = LayOut<TPrnORD3>();
  EXPECT_EQ(TextOf(page, "QRLabel20"), "สาขาหนึ่ง");
  EXPECT_EQ(TextOf(page, "QRLabel53"), "100.00") << "VAT included, as the office says";
  // 100.00 x 7 / 107 is 6.542, printed as 6.54. Rounding each line first would give 4 x 1.64 =
  // 6.56.
  EXPECT_EQ(TextOf(page, "QRLabel54"), "6.54") << "7/107 of 100.00, not four lines' VATs of 1.64";
  for (const char* hidden : {"QRShape10", "QRLabel6", "QRLabel28", "QRLabel26", "QRShape5"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  EXPECT_TRUE(page.Printed("QRLabel25"));
  // prn_top counts in millimetres and moves the whole page down: the title stands 9 pixels below
  // the top without it, and 10 mm lower here.
  EXPECT_NEAR(page.FindText("QRLabel1")->clip.top, 10 + report::PixelsToMm(9), 1e-6);
}

// The TEST_P bodies above run only through an instantiation, which supplies their parameter.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(OrderQuotationLayoutTest);

}  // namespace
}  // namespace trade_print_test
