// Every rental voucher and deposit receipt laid out with the longest texts its
// columns hold and the largest amounts, on a full page of lines: no figure
// loses a digit, no caption is cut, nothing leaves the paper and no text
// runs over another.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/report/text_block.h"
#include "platform/text/utf8.h"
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
#include "tests/rental_print/named_layout.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/page_faults.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// The first `length` characters of a Thai text long enough for any column.
std::string ThaiText(std::size_t length) {
  // Decoding first makes the length count characters and not bytes. A Thai letter takes three
  // bytes in UTF-8, so cutting the raw string could split one. Vowel and tone marks count as
  // characters of their own.
  const std::u32string source = text::DecodeUtf8(
      "บริษัทเช่าอุปกรณ์ก่อสร้างและเครื่องมือช่างครบวงจรสาขาสำนักงานใหญ่ถนนพหลโยธินเขตจตุจักร"
      "กรุงเทพมหานครประเทศไทยเครื่องปั่นไฟขนาดใหญ่พร้อมสายไฟยาวสิบเมตรและปลั๊กพ่วงสามตัว");
  std::string text;
  // The index wraps around, so a length beyond the source starts the text over instead of reading
  // past its end.
  for (std::size_t i = 0; i < length; ++i) text += text::EncodeUtf8(source[i % source.size()]);
  return text;
}

// The table is built once, but it holds factories and not layouts. Every check makes a new layout,
// which sees the settings the current test has written. A new voucher or receipt layout must be
// added here to be covered.
const std::vector<NamedLayout>& Layouts() {
  static const std::vector<NamedLayout> layouts = {
      Named<TPrnRent1>("TPrnRent1"), Named<TPrnRent1e>("TPrnRent1e"), Named<TPrnRent3>("TPrnRent3"),
      Named<TPrnRentUln>("TPrnRentUln"), Named<TPrnRent2>("TPrnRent2"), Named<TPrnRent2e>("TPrnRent2e"),
      Named<TPrnRent4>("TPrnRent4"), Named<TPrnRent5>("TPrnRent5"), Named<TPrnEarn1>("TPrnEarn1"),
      Named<TPrnEarn3>("TPrnEarn3"), Named<TPrnEarn4s>("TPrnEarn4s"),
  };
  return layouts;
}

// Data texts without a length the layout can allow for: a long one is cut at
// its box.
const std::set<std::string, std::less<>> kCutWhenLong = {
    "Title", "OfficeName", "OfficeAddress", "OfficeContact", "CustomerName", "CustomerAddress",
    "LineName", "ItemText", "LineAttrib", "LineAttrib2", "LineReturnMemo", "FooterSentence",
    "FooterText", "RemarkText", "ContractCaption"};

// Fills office, customer and voucher lines with long texts and large amounts, then lets each test
// choose the VAT settings and run every layout through ExpectWholeAndInside.
class LayoutsAtLimitsTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    Set("keldasys", "of_name", ThaiText(80));
    for (const char* column : {"of_add1", "of_add2", "of_add4"}) Set("keldasys", column, ThaiText(80));
    Set("keldasys", "of_zip", "10900");
    Set("keldasys", "of_tel", "02-999-9999 ต่อ 1234-5678");
    Set("keldasys", "of_fax", "02-999-9998 ต่อ 1234-5678");
    Set("keldasys", "of_taxid", "0105599999999");
    for (const char* column : {"head1", "head2", "foot1", "foot2"}) SetRental(column, ThaiText(80));
    // Blank paper makes the layouts print their own captions and frames, which gives the checks
    // the most elements that could collide.
    SetRental("line1", "1");
    SetRental("line2", "1");
    WriteLogo();
    // The number matches the m_code of the lines added below, which ties them to this long
    // customer record.
    Insert("customer", {{"cust_no", "8850000001"},
                        {"cust_name", ThaiText(100)},
                        {"cust_add1", ThaiText(80)},
                        {"cust_add2", ThaiText(80)},
                        {"cust_add4", ThaiText(80)},
                        {"cust_zip", "10900"},
                        {"cust_tel", "081-999-9999, 02-999-9999"},
                        {"cust_fax", "02-999-9998 ต่อ 12345678"},
                        {"cust_card", "3100599999999"},
                        {"cust_favorite", ThaiText(120)}});
    for (int line = 1; line <= 17; ++line) {
      AddLine({{"r_bill", "RETN0000001"},  {"v_code", "885" + std::to_string(1000000000 + line)},
               {"v_name", ThaiText(80)},   {"m_code", "8850000001"},   {"m_name", ThaiText(80)},
               {"attrib", "SN-2567-0000000000" + std::to_string(line % 10) + "9"},
               {"attrib2", "CNTN2000001-99999999"}, {"ref_order", "PO-2567-999999999999"},
               {"d_borrow", "31/12/2567"}, {"d_limit", "31/12/2568"},  {"d_return", "31/12/2569"},
               {"qty", 9999.0},            {"p_per_u", 999999.99},     {"price", 9999999.99},
               {"m_disper", 100.0},        {"tax_rate", 7.0},          {"total", 9999999.99},
               {"tax", 699999.99},         {"grand_total", 10699999.98}, {"earn", 9999999.99},
               {"fine_bath", 9999999.99},  {"rent_memo", ThaiText(40)}, {"return_memo", ThaiText(50)}});
    }
  }

  // Lays out one layout and checks every page for cut texts, squeezed figures, elements beyond the
  // paper and the faults PageFaults reports. Except for an empty result, failures do not stop the
  // check, so one run lists all of them.
  void ExpectWholeAndInside(const NamedLayout& layoutCase) {
    SCOPED_TRACE(layoutCase.name);
    // The layout must outlive the loop, since pages is only a reference to what Prepare returned.
    const auto layout = layoutCase.make();
    const auto& pages = layout->Prepare();
    // A fatal assertion leaves only this helper, so the calling test still goes on to the next
    // layout.
    ASSERT_FALSE(pages.empty());
    for (const report::Page& page : pages) {
      SCOPED_TRACE("page " + std::to_string(page.number));
      for (const report::PageText& text : page.texts) {
        // A cut is accepted only for the components in kCutWhenLong. A clipped caption or amount
        // fails and shows what was left of it.
        if (text.clipped) {
          EXPECT_TRUE(kCutWhenLong.contains(text.component)) << text.component << " cut to \"" << text.text << "\"";
        }
        // Figures and codes may be narrowed to fit, but not below 0.6. Free text is not held to
        // this limit.
        if (report::IsFigureOrCode(text.text)) {
          EXPECT_GE(text.narrowing, 0.6) << text.component << " " << text.text;
        }
        EXPECT_GE(text.clip.left, 0) << text.component;
        EXPECT_LE(text.clip.Right(), page.width) << text.component;
        // The text's own extent is checked besides its clip box, because the two can end at
        // different places.
        EXPECT_LE(text.x + text.width, page.width) << text.component;
        EXPECT_LE(text.clip.Bottom(), page.height) << text.component;
      }
      for (const report::PageBox& box : page.boxes) {
        EXPECT_LE(box.rect.Right(), page.width) << box.component;
        EXPECT_LE(box.rect.Bottom(), page.height) << box.component;
      }
      for (const report::PageLine& line : page.lines) {
        // The larger end is taken because a line may be stored with x1 to the right of x2.
        EXPECT_LE(std::max(line.x1, line.x2), page.width) << line.component;
      }
      for (const std::string& fault : testsupport::PageFaults(page)) ADD_FAILURE() << fault;
    }
  }
};

TEST_P(LayoutsAtLimitsTest, VatShopOnBlankPaper) {
  // The settings must be written before the loop, as each layout is made inside the helper. The
  // same checks run again without VAT below, since VAT changes which captions and totals print.
  SetOffice("have_vat", "1");
  SetOffice("type_vat", "1");
  for (const NamedLayout& layout : Layouts()) ExpectWholeAndInside(layout);
}

TEST_P(LayoutsAtLimitsTest, ShopWithoutVatOnBlankPaper) {
  SetOffice("have_vat", "0");
  SetOffice("type_vat", "0");
  for (const NamedLayout& layout : Layouts()) ExpectWholeAndInside(layout);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LayoutsAtLimitsTest);

}  // namespace
}  // namespace rental_print_test
