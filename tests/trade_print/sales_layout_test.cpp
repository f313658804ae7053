// The Letter sales layouts laid out over the document set.

#include "trade_print/sales_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

class SalesLayoutTest : public SalesDocumentTest {
 protected:
  template <class Layout = TfPrnDO8>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{}) << "page " << page.number;
    }
    return pages.front();
  }

  std::unique_ptr<TSalesLayout> layout;
};

TEST_P(SalesLayoutTest, ADeliveryNotePrintsItsOfficeCustomerLinesAndTotals) {
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "ใบส่งของ");
  EXPECT_EQ(TextOf(page, "SubTitle"), "DELIVERY ORDER");
  EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVN-1-000001");
  EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านค้าดี จำกัด");
  EXPECT_EQ(TextOf(page, "OfficeAddress"), "99 ถนนพระราม 4  กรุงเทพฯ 10500 ");
  EXPECT_EQ(TextOf(page, "OfficeContact"), " Tel. 02-999-0000 Email : shop@example.com");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี  0105550001234");
  EXPECT_EQ(TextOf(page, "CustomerCode"), "C0001");
  EXPECT_EQ(TextOf(page, "AttentionName"), "คุณสมชาย");
  EXPECT_EQ(TextOf(page, "CustomerTaxId"), "3100500123456");
  EXPECT_EQ(TextOf(page, "CustomerAddress1"), "12 ถนนสุขุมวิท แขวงคลองเตย");
  EXPECT_EQ(TextOf(page, "CustomerAddress2"), " กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "DocumentDate"), "05/03/2567");
  EXPECT_EQ(TextOf(page, "DueDate"), "04/04/2567");
  EXPECT_EQ(TextsOf(page, "LineCode"), (std::vector<std::string>{"P001", "P002", "P003"}));
  EXPECT_EQ(TextsOf(page, "LineAmount"), (std::vector<std::string>{"180.00", "250.00", "30.00"}));
  EXPECT_EQ(TextsOf(page, "LinePrice"), (std::vector<std::string>{"100.00", "250.00", "10.00"}));
  EXPECT_EQ(TextOf(page, "Total"), "460.00");
  EXPECT_EQ(TextOf(page, "Discount"), "50.00");
  EXPECT_EQ(TextOf(page, "AfterDiscount"), "410.00");
  EXPECT_EQ(TextOf(page, "Vat"), "");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "410.00");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สี่ร้อยสิบบาทถ้วน>");
  EXPECT_FALSE(page.Printed("TaxRate"));
  EXPECT_FALSE(page.Printed("PercentSign"));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SalesLayoutTest);

}  // namespace
}  // namespace trade_print_test
