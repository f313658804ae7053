// The lot list printed as a shop fills it: products with Thai names long and
// short, several lots each, serial numbers as long as a received line holds
// them, a line received without a lot and quantities in the millions. No
// text runs into another element, none loses its beginning and no words are
// squeezed past reading; each heading stands over its column and the total
// under the quantities.
// With VELTORENT_PRINTOUT_PDF_DIR set, the printout is also written there as
// a PDF file to be looked at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report/text_block.h"
#include "reports/rep_product_detail.h"
#include "tests/reports/trade_report_data.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"
#include "tests/support/table_rows.h"

namespace reports_test {
namespace {

using testsupport::InsertRow;

constexpr char kLongCode[] = "885123456789012";
constexpr char kLongLot[] = "SN25691299887766554433221100AABBCCDDEEFF";
constexpr char kLongUnit[] = "ลัง 24 ขวด";

class LotListPrintoutTest : public TradeReportTest {
 protected:
  void InsertData(ado::TADOConnection& connection) override {
    TradeReportTest::InsertData(connection);
    struct Product {
      const char* code;
      const char* name;
      const char* group;
      const char* unit;
    };
    for (const Product& product : {Product{kLongCode, testsupport::kLongProductName, "GEN01", "เครื่อง"},
                                   Product{"S1", "ผ้าไหมมัดหมี่ลายดอกพิกุล", "ผ้า", kLongUnit},
                                   Product{"G7", "ถุงมือ", "G1", "คู่"}, Product{"N0", "ไม่เคยรับเข้า", "G1", "ชิ้น"}}) {
      InsertRow(connection, "product",
                {{"pro_no", std::string(product.code)}, {"pro_name", std::string(product.name)},
                 {"pro_group", std::string(product.group)}, {"pro_unit", std::string(product.unit)}});
    }
    struct Received {
      const char* product;
      const char* lot;  // nullptr: received without a lot
      double qty;
    };
    int number = 0;
    for (const Received& line : {Received{kLongCode, kLongLot, 1}, Received{kLongCode, "SN-2569-0001", 1},
                                 Received{kLongCode, "ล็อตเดือนธันวาคม 2569", 2}, Received{"S1", "ก1", 9999999.99},
                                 Received{"S1", "ล็อต 12/2569", 1250000}, Received{"G7", nullptr, 300}}) {
      testsupport::ColumnValues values = {{"inv_no", "ORDV49" + std::to_string(10000 + ++number)},
                                          {"pro_no", std::string(line.product)},
                                          {"pro_qty", line.qty},
                                          {"stk_post", 2.0}};
      if (line.lot != nullptr) values.push_back({"attrib", std::string(line.lot)});
      InsertRow(connection, "order1", values);
    }
  }
};

// The rows, sorted by name: G7 300 without a lot; P1 70, 7 and 7; S1
// 9,999,999.99 and 1,250,000; P3 2; P2 42; the long-named product 1, 1, 2.
TEST_P(LotListPrintoutTest, EveryValuePrintsWholeUnderItsHeadingAndTheTotalUnderTheQuantities) {
  auto& form = Open<Trep_product_detail>("Trep_product_detail");
  driver.Select(*form.RadioGroup1, 1);
  driver.Click(*form.Button3);
  driver.Click(*form.SpeedButton8);
  ASSERT_FALSE(output->pages.empty());
  const std::vector<report::Page>& pages = output->pages.back();
  testsupport::KeepPrintoutWhenAsked("Trep_product_detail", pages);
  for (const std::string& fault : testsupport::PagesFaults(pages)) ADD_FAILURE() << fault;
  ASSERT_EQ(pages.size(), 1u);
  const report::Page& page = pages.front();

  // A serial number as long as a received line holds, the longest product
  // name and unit, and the quantities in the millions print whole, no
  // narrower than words still read.
  for (const report::PageText& text : page.texts) {
    EXPECT_FALSE(text.clipped) << text.component << " " << text.line;
    EXPECT_GE(text.narrowing, report::kReadableNarrowing) << text.component << " " << text.text;
  }

  // The headings read left to right in the order of the line's values, each
  // value starts under its heading, a quantity ends where its heading ends.
  const std::vector<std::string> headings = {"รหัส", "ชื่อ", "จำนวนที่มี", "หน่วยนับ", "S / N", "กลุ่ม"};
  double previousRight = 0;
  for (std::size_t column = 1; column <= headings.size(); ++column) {
    const std::string name = "Column" + std::to_string(column);
    const report::PageText* heading = page.FindText(name + "Heading");
    ASSERT_NE(heading, nullptr) << name;
    EXPECT_EQ(heading->text, headings[column - 1]);
    EXPECT_GT(heading->x, previousRight) << heading->text;
    previousRight = heading->x + heading->width;
    for (const report::PageText* value : page.TextsOf(name)) {
      if (value->alignment == vcl::taRightJustify) {
        EXPECT_NEAR(value->x + value->width, heading->x + heading->width, 0.01) << value->text;
      } else {
        EXPECT_NEAR(value->x, heading->x, 0.01) << value->text;
      }
    }
  }
  // Every received line; the product never received has none.
  EXPECT_EQ(page.TextsOf("Column3").size(), 11u);
  const report::PageText* total = page.FindText("QRLotsTotal");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text, "11,250,431.99");
  const report::PageText* quantityHeading = page.FindText("Column3Heading");
  EXPECT_NEAR(total->x + total->width, quantityHeading->x + quantityHeading->width, 0.01);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LotListPrintoutTest);

}  // namespace
}  // namespace reports_test
