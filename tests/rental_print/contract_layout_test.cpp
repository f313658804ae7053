// The general rental contract laid out over real contract lines: the
// contract's fields and computed texts, one page per line, and what the
// pre-printed form hides.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "tests/rental_print/voucher_database.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

class ContractLayoutTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    if (IsSkipped()) return;
    ContractNo = "CNTN1000001";
    SetOffice("of_name", "ร้านเช่าดี");
  }

  // A line of contract CNTN1000001 of customer C0001, overridden by `values`.
  void AddContractLine(const Row& values) {
    Row row = {{"v_bill", "CNTN1000001"}, {"v_date", "10/01/2567"},  {"m_code", "C0001"},
               {"m_name", "บริษัท ทดสอบ จำกัด"}, {"v_code", "P-PUMP"},   {"v_name", "ปั๊มน้ำ 2 นิ้ว"},
               {"attrib", "SN-77"},        {"qty", 2.0},              {"p_per_u", 150.0},
               {"fine_c", 200.0},          {"rent_d", 3.0},           {"d_borrow", "10/01/2567"},
               {"d_limit", "13/01/2567"},  {"earn", 1000.0},          {"price", 900.0},
               {"total", 900.0},           {"tax", 63.0},             {"grand_total", 963.0},
               {"m_driver", "ใหม่ ใช้งานได้ดี"}, {"m_hotel", "ไซต์งานบางนา"}, {"m_add1", "99 ถนนบางนา"},
               {"m_add2", ""},             {"m_add4", "กรุงเทพฯ"},      {"m_zip", "10260"},
               {"m_tel", "081-000-0000"},  {"f_end", "1"},            {"f_ok", "1"}};
    for (const auto& [column, value] : values) row[column] = value;
    Insert("contract", row);
  }

  template <class Layout = TPrnContract3>
  const std::vector<report::Page>& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    return layout->Prepare();
  }

  std::unique_ptr<TPrnContract3> layout;
};

TEST_P(ContractLayoutTest, PrintsTheContractWithItsComputedTexts) {
  SetRental("line1", "1");
  AddContractLine({});
  AddContractLine({{"v_bill", "CNTN1000002"}, {"v_name", "ไม่ใช่สัญญานี้"}});
  const std::vector<report::Page>& pages = LayOut();
  ASSERT_EQ(pages.size(), 1u);
  const report::Page& page = pages.front();
  EXPECT_EQ(TextOf(page, "Title"), "สัญญาเช่า");
  EXPECT_EQ(TextOf(page, "Number"), "CNTN1000001");
  EXPECT_EQ(TextOf(page, "ContractDate"), "10/01/2567");
  EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านเช่าดี");
  EXPECT_EQ(TextOf(page, "LesseeName"), "บริษัท ทดสอบ จำกัด");
  EXPECT_EQ(TextOf(page, "LesseeCode"), "C0001");
  EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  EXPECT_EQ(TextOf(page, "Opening"),
            "ตกลงทำสัญญาเช่า   สินค้า กับ ร้านเช่าดี โดยมีเงื่อนไขและรายละเอียด ดังต่อไปนี้");
  EXPECT_EQ(TextOf(page, "Goods"), "ปั๊มน้ำ 2 นิ้ว");
  EXPECT_EQ(TextOf(page, "Machine"), "SN-77");
  EXPECT_EQ(TextOf(page, "Rate"), "150.00");
  EXPECT_EQ(TextOf(page, "LateRate"), "200.00");
  EXPECT_EQ(TextOf(page, "Period"), "3");
  EXPECT_EQ(TextOf(page, "Start"), "10/01/2567");
  EXPECT_EQ(TextOf(page, "Due"), "13/01/2567");
  EXPECT_EQ(TextOf(page, "Deposit"), "1,000.00");
  EXPECT_EQ(TextOf(page, "Payment"), "การชำระเงิน ค่าเช่าจะชำระตั้งแต่วันส่งมอบ");
  // Empty parts of the delivery address are left out with their separators.
  EXPECT_EQ(TextOf(page, "DeliveryPlace"), "ไซต์งานบางนา  99 ถนนบางนา กรุงเทพฯ รหัส ปณ. 10260 โทร.081-000-0000");
  EXPECT_EQ(TextOf(page, "Condition"), "ใหม่ ใช้งานได้ดี");
  EXPECT_EQ(TextOf(page, "Amount"), "900.00");
  // The words say the grand total, VAT included.
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< เก้าร้อยหกสิบสามบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "Agreement"), "ข้อตกลง    (เงื่อนไขพิเศษ)");
  EXPECT_EQ(TextsOf(page, "AgreementLine1"), (std::vector<std::string>{"--"}));
  EXPECT_EQ(TextOf(page, "AgreementLine5"), "--");
  EXPECT_EQ(TextOf(page, "LesseeSignature"), "ผู้เช่า");
  EXPECT_EQ(TextOf(page, "LessorSignature"), "ผู้ให้เช่า");
}

TEST_P(ContractLayoutTest, RepeatsTheContractOnAPageForEachLine) {
  AddContractLine({});
  AddContractLine({{"v_name", "ปั๊มน้ำ 3 นิ้ว"}, {"attrib", "SN-88"}, {"grand_total", 37.0}});
  const std::vector<report::Page>& pages = LayOut();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextOf(pages[0], "Goods"), "ปั๊มน้ำ 2 นิ้ว");
  EXPECT_EQ(TextOf(pages[1], "Goods"), "ปั๊มน้ำ 3 นิ้ว");
  EXPECT_EQ(TextOf(pages[1], "Machine"), "SN-88");
  // The amount in words is the contract's, on every page.
  EXPECT_EQ(TextOf(pages[0], "AmountInWords"), "< หนึ่งพัน บาทถ้วน>");
  EXPECT_EQ(TextOf(pages[1], "AmountInWords"), "< หนึ่งพัน บาทถ้วน>");
}

TEST_P(ContractLayoutTest, ThePrePrintedFormKeepsOnlyTheData) {
  SetRental("line1", "0");
  AddContractLine({});
  const report::Page& page = LayOut().front();
  for (const char* hidden : {"Title", "NumberCaption", "LesseeCaption", "Opening", "GoodsCaption", "RateCaption",
                             "DueCaption", "DeliveryCaption", "ConditionCaption", "LessorSignature"})
    EXPECT_EQ(TextOf(page, hidden), "") << hidden;
  for (const char* printed : {"Number", "OfficeName", "DepositCaption", "Payment", "AmountCaption", "Agreement",
                              "LesseeSignature"})
    EXPECT_NE(TextOf(page, printed), "") << printed;
}

TEST_P(ContractLayoutTest, TheWaterPumpContractPrintsItsOwnWordsAndConditions) {
  struct Case {
    const char* haveVat;
    bool depositCaption;
  };
  for (const Case c : {Case{"1", false}, Case{"0", true}}) {
    SCOPED_TRACE(c.haveVat);
    SetOffice("have_vat", c.haveVat);
    SetRental("line1", "1");
    Set("customer", "cust_fax", "02-111-3333");
    Execute("delete from contract");
    AddContractLine({});
    const report::Page& page = LayOut<TPrnContractFerol>().front();
    EXPECT_EQ(TextOf(page, "GoodsCaption"), "รุ่น");
    EXPECT_EQ(TextOf(page, "Opening"), "ตกลงทำสัญญาเช่าปั๊มน้ำกับ บริษัท ฯ โดยมีเงื่อนไขและรายละเอียด ดังต่อไปนี้");
    EXPECT_EQ(TextOf(page, "CustomerAddress"),
              "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222 Fax. 02-111-3333");
    EXPECT_EQ(TextOf(page, "Agreement"), "ข้อตกลง");
    EXPECT_EQ(TextOf(page, "AgreementLine2"), "กระแสไฟฟ้าไม่ถูกต้องหรือเกิดจากการลัดวงจร ผู้เข่าจะต้องชดใช้ค่าเสียหาย");
    EXPECT_EQ(TextOf(page, "AgreementLine7"),
              "ผู้ให้เช่าขอสงวนสิทธิ์รับปั๊มน้ำกลับคืน และผู้เช่าต้องชำระค่าใช้จ่ายที่เกิดขึ้นทั้งหมด");
    EXPECT_EQ(TextOf(page, "DepositCaption").empty(), !c.depositCaption);
    EXPECT_EQ(TextOf(page, "Deposit"), "1,000.00");
    // The office name prints, but the opening does not use it.
    EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านเช่าดี");
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ContractLayoutTest);

}  // namespace
}  // namespace rental_print_test
