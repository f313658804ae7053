// The general rental contract laid out over real contract lines: the
// contract's fields and computed texts, one page per line, and what the
// pre-printed form hides.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/amount_words.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_contract_qz.h"
#include "rental_print/prn_contract_uln.h"
#include "tests/rental_print/voucher_database.h"
#include "tests/support/printout_pdf.h"

namespace rental_print_test {
namespace {

using namespace rental_print;

// Writes rows into the test database's contract table, has a layout class prepare its pages, and
// checks the texts by component name. The path is the same in the tests here: office, customer and
// rental settings and contract rows are stored first, then LayOut builds and prepares the layout,
// so a setting changed afterwards needs a new LayOut call. The global ContractNo picks the
// contract that is printed. The rental setting line1 chooses between the full text for blank paper
// ("1") and the reduced text for a pre-printed form ("0"). The fixture owns the latest layout, so
// its pages are to be read, or their texts copied, before the next LayOut.
class ContractLayoutTest : public VoucherDatabaseTest {
 protected:
  void SetUp() override {
    VoucherDatabaseTest::SetUp();
    // A skip raised in the base SetUp returns from that function only, so it has to be checked
    // again here before any setting is written.
    if (IsSkipped()) return;
    ContractNo = "CNTN1000001";
    SetOffice("of_name", "ร้านเช่าดี");
  }

  // A line of contract CNTN1000001 of customer C0001, overridden by `values`.
  void AddContractLine(const Row& values) {
    // The default amounts agree with each other: total 900 plus tax 63 gives grand_total 963. A
    // test that overrides one of the three has to override the others to keep the sum true.
    Row row = {{"v_bill", "CNTN1000001"}, {"v_date", "10/01/2567"},  {"m_code", "C0001"},
               {"m_name", "บริษัท ทดสอบ จำกัด"}, {"v_code", "P-PUMP"},   {"v_name", "ปั๊มน้ำ 2 นิ้ว"},
               {"attrib", "SN-77"},        {"qty", 2.0},              {"p_per_u", 150.0},
               {"fine_c", 200.0},          {"rent_d", 3.0},           {"d_borrow", "10/01/2567"},
               {"d_limit", "13/01/2567"},  {"earn", 1000.0},          {"price", 900.0},
               {"total", 900.0},           {"tax", 63.0},             {"grand_total", 963.0},
               {"m_driver", "ใหม่ ใช้งานได้ดี"}, {"m_hotel", "ไซต์งานบางนา"}, {"m_add1", "99 ถนนบางนา"},
               {"m_add2", ""},             {"m_add4", "กรุงเทพฯ"},      {"m_zip", "10260"},
               {"m_tel", "081-000-0000"},  {"f_end", "1"},            {"f_ok", "1"}};
    // Assignment by column name replaces a default or adds a column that has none, so an empty
    // `values` stores the default line unchanged.
    for (const auto& [column, value] : values) row[column] = value;
    Insert("contract", row);
  }

  // Creates a Layout, keeps it in the fixture and returns its prepared pages. The previous layout
  // is destroyed on the way, so references taken from an earlier call must no longer be used.
  template <class Layout = TPrnContract3>
  const std::vector<report::Page>& LayOut() {
    auto made = std::make_unique<Layout>(nullptr);
    // The window entry has to be given while `made` still has its concrete type and before Prepare
    // lays out the pages. With `if constexpr` the call is not compiled for the other layouts,
    // which therefore need no SetWindowEntry.
    if constexpr (std::is_same_v<Layout, TPrnContractQz>) made->SetWindowEntry(windowEntry);
    layout = std::move(made);
    return layout->Prepare();
  }

  // The lines of fixed contract text, top to bottom.
  static std::vector<std::string> Clauses(const report::Page& page) {
    // Pointers are sorted instead of texts because the height is needed for the order. The result
    // holds copies of the strings and so outlives the page.
    std::vector<const report::PageText*> clauses;
    for (const report::PageText& text : page.texts)
      if (text.component.starts_with("Clause")) clauses.push_back(&text);
    // The stable sort keeps texts at the same height in the order in which the page lists them.
    std::stable_sort(clauses.begin(), clauses.end(), [](auto* a, auto* b) { return a->y < b->y; });
    std::vector<std::string> texts;
    for (const report::PageText* text : clauses) texts.push_back(text->text);
    return texts;
  }

  // The place of the first clause line that starts with `start` (-1 when none).
  static std::ptrdiff_t PlaceOf(const std::vector<std::string>& clauses, std::string_view start) {
    // This is a prefix match, so the exact start matters: "ข้อ 3. " with its trailing space finds
    // clause 3 itself, while "ข้อ 3." would also match "ข้อ 3.1".
    const auto found =
        std::find_if(clauses.begin(), clauses.end(), [&](const std::string& c) { return c.starts_with(start); });
    return found == clauses.end() ? -1 : found - clauses.begin();
  }

  // Site, address and dates all differ from the defaults in AddContractLine, so a text taken from
  // the stored line instead of the window shows up as a mismatch. The empty third and fifth values
  // check that blank parts are left out.
  TContractWindowEntry windowEntry{"ไซต์งานรามอินทรา", "5 ซอยรามอินทรา 40", "", "กรุงเทพฯ", "", "089-999-9999",
                                   ThaiTextToDate("01/03/2567"), ThaiTextToDate("31/03/2567")};
  std::unique_ptr<TRentalLayout> layout;
};

TEST_P(ContractLayoutTest, PrintsTheContractWithItsComputedTexts) {
  SetRental("line1", "1");
  AddContractLine({});
  // A line of another contract is stored as well; the single page expected below shows that lines
  // are chosen by ContractNo.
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
  // This is the address of the customer record, not the delivery address 99 ถนนบางนา stored on the
  // contract line, which appears in DeliveryPlace.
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
  // The amount and its words say the grand total, VAT included.
  EXPECT_EQ(TextOf(page, "Amount"), "963.00");
  // The space after "<" belongs to the words themselves: TheAmountIsTheSumItsWordsSpell puts the
  // result of AmountToThaiWords directly between the brackets.
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< เก้าร้อยหกสิบสามบาทถ้วน>");
  EXPECT_EQ(TextOf(page, "Agreement"), "ข้อตกลง    (เงื่อนไขพิเศษ)");
  // TextsOf is compared with a one-element list, so a second text under the same component name
  // would fail the test.
  EXPECT_EQ(TextsOf(page, "AgreementLine1"), (std::vector<std::string>{"--"}));
  EXPECT_EQ(TextOf(page, "AgreementLine5"), "--");
  EXPECT_EQ(TextOf(page, "LesseeSignature"), "ผู้เช่า");
  EXPECT_EQ(TextOf(page, "LessorSignature"), "ผู้ให้เช่า");
}

TEST_P(ContractLayoutTest, RepeatsTheContractOnAPageForEachLine) {
  AddContractLine({});
  // With the default line's 963 this line brings the contract to 963 + 37 = 1,000, a sum that
  // neither line has by itself.
  AddContractLine({{"v_name", "ปั๊มน้ำ 3 นิ้ว"}, {"attrib", "SN-88"}, {"total", 37.0}, {"tax", 0.0},
                   {"grand_total", 37.0}});
  const std::vector<report::Page>& pages = LayOut();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextOf(pages[0], "Goods"), "ปั๊มน้ำ 2 นิ้ว");
  EXPECT_EQ(TextOf(pages[1], "Goods"), "ปั๊มน้ำ 3 นิ้ว");
  EXPECT_EQ(TextOf(pages[1], "Machine"), "SN-88");
  // The amount in words is the contract's, on every page.
  EXPECT_EQ(TextOf(pages[0], "AmountInWords"), "< หนึ่งพัน บาทถ้วน>");
  // Page two describes a line of 37, yet its words say one thousand: goods and machine follow the
  // line, the amount follows the contract.
  EXPECT_EQ(TextOf(pages[1], "AmountInWords"), "< หนึ่งพัน บาทถ้วน>");
}

TEST_P(ContractLayoutTest, TheAmountIsTheSumItsWordsSpell) {
  // Each page states the contract's amount, its rent with the VAT, in figures
  // beside the same sum in words: with VAT on, the figure once was the rent
  // beside the words of the rent and VAT (4,705.11 beside 5,034.47).
  struct Case {
    // `amount` is the figure as printed, with a thousands separator; `plain` is the same sum
    // without it, the form handed to AmountToThaiWords.
    const char* name;
    std::vector<Row> lines;
    const char* amount;
    const char* plain;
  };
  // In the first case 4,705.11 + 329.36 = 5,034.47, so rent and grand total can be told apart. In
  // the last, the empty Row stands for the default line of 963, which with 37 makes 1,000.00.
  const std::vector<Case> cases = {
      {"VAT on", {{{"total", 4705.11}, {"tax", 329.36}, {"grand_total", 5034.47}}}, "5,034.47", "5034.47"},
      {"VAT off", {{{"total", 4705.11}, {"tax", 0.0}, {"grand_total", 4705.11}}}, "4,705.11", "4705.11"},
      {"two lines, one without VAT",
       {{}, {{"total", 37.0}, {"tax", 0.0}, {"grand_total", 37.0}}},
       "1,000.00",
       "1000.00"},
  };
  for (const bool waterPump : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (waterPump ? ", water-pump contract" : ", general contract"));
      // The table is emptied for each case, because leftover lines of the same contract would add
      // pages and raise the sum.
      Execute("delete from contract");
      for (const Row& line : c.lines) AddContractLine(line);
      const std::vector<report::Page>& pages = waterPump ? LayOut<TPrnContractFerol>() : LayOut();
      // Class name and case name together keep the printouts of the two contracts and of the
      // different cases apart.
      testsupport::KeepPrintoutWhenAsked(layout->ClassName() + "_" + c.name, pages);
      // There is one page per line, and the loop below expects the contract's sum on each of them,
      // not the sum of the page's own line.
      ASSERT_EQ(pages.size(), c.lines.size());
      for (const report::Page& page : pages) {
        EXPECT_EQ(TextOf(page, "Amount"), c.amount);
        EXPECT_EQ(TextOf(page, "AmountInWords"), "<" + AmountToThaiWords(c.plain) + ">");
      }
    }
  }
}

TEST_P(ContractLayoutTest, ThePrePrintedFormKeepsOnlyTheData) {
  // "0" selects the pre-printed form, whose paper already carries the title and most captions;
  // printing them again would put text over text.
  SetRental("line1", "0");
  AddContractLine({});
  const report::Page& page = LayOut().front();
  for (const char* hidden : {"Title", "NumberCaption", "LesseeCaption", "Opening", "GoodsCaption", "RateCaption",
                             "DueCaption", "DeliveryCaption", "ConditionCaption", "LessorSignature"})
    EXPECT_EQ(TextOf(page, hidden), "") << hidden;
  // Some captions, such as DepositCaption and AmountCaption, still print on the form, so not
  // everything named a caption may be hidden.
  for (const char* printed : {"Number", "OfficeName", "DepositCaption", "Payment", "AmountCaption", "Agreement",
                              "LesseeSignature"})
    EXPECT_NE(TextOf(page, printed), "") << printed;
}

TEST_P(ContractLayoutTest, TheWaterPumpContractPrintsItsOwnWordsAndConditions) {
  struct Case {
    const char* haveVat;
    bool depositCaption;
  };
  // The deposit caption depends on have_vat: it is absent with "1" and present with "0". The
  // deposit amount itself is expected in both cases.
  for (const Case c : {Case{"1", false}, Case{"0", true}}) {
    SCOPED_TRACE(c.haveVat);
    SetOffice("have_vat", c.haveVat);
    SetRental("line1", "1");
    // The fax number is set so that the address has something to end with: this contract adds
    // "Fax. 02-111-3333" after the telephone number.
    Set("customer", "cust_fax", "02-111-3333");
    // The loop stores a line in each round; without the delete the second round would lay out two
    // lines.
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
    // The flag says whether the caption is expected, so it is negated to compare with empty().
    EXPECT_EQ(TextOf(page, "DepositCaption").empty(), !c.depositCaption);
    EXPECT_EQ(TextOf(page, "Deposit"), "1,000.00");
    // The office name prints, but the opening does not use it.
    EXPECT_EQ(TextOf(page, "OfficeName"), "ร้านเช่าดี");
  }
}

TEST_P(ContractLayoutTest, TheUlnContractNamesTheLesseeThePurposeAndThePlaceOfUse) {
  SetRental("line1", "1");
  SetOffice("of_taxid", "0105555000111");
  // The customer columns feed texts their names do not suggest: cust_approve prints as CardIssued,
  // cust_expire as CardExpires, and cust_email, set in the loop below, holds the representative.
  Set("customer", "cust_approve", "01/01/2565");
  Set("customer", "cust_expire", "31/12/2570");
  // This layout prints m_driver as the purpose of the rental, where the general contract prints
  // the same column as the condition of the goods.
  AddContractLine({{"m_driver", "งานเทพื้นอาคาร"}});
  // The second line has no street and no postcode, so its site must shrink to the place and the
  // province, without the "รหัส ปณ." label.
  AddContractLine({{"m_driver", "งานหล่อเสา"}, {"m_hotel", "โกดังลาดกระบัง"}, {"m_add1", ""}, {"m_zip", ""}});

  struct Case {
    const char* representative;
    const char* byCaption;
    const char* signatureName;
  };
  // A representative of blanks counts as none: "   " drops the "โดย" caption and the words "ในนาม"
  // before the name in the signature. Only the customer changes between the rounds, so the two
  // contract lines are stored once, before the loop.
  for (const Case c : {Case{"นายตัวแทน ลงนาม", "โดย", "ในนาม (   บริษัท ทดสอบ จำกัด  )"},
                       Case{"   ", "", "(   บริษัท ทดสอบ จำกัด  )"}}) {
    SCOPED_TRACE(c.representative);
    Set("customer", "cust_email", c.representative);
    const std::vector<report::Page>& pages = LayOut<TPrnContractUln>();
    // A page per line, each with the contract and the line's purpose and site.
    ASSERT_EQ(pages.size(), 2u);
    const report::Page& page = pages.front();
    EXPECT_EQ(TextOf(page, "Title"), "สัญญาเช่า");
    EXPECT_EQ(TextOf(page, "Number"), "CNTN1000001");
    EXPECT_EQ(TextOf(page, "LesseeName"), "  บริษัท ทดสอบ จำกัด ");
    EXPECT_EQ(TextOf(page, "CustomerAddress"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 ");
    EXPECT_EQ(TextOf(page, "CustomerCard"), "3100500123456");
    EXPECT_EQ(TextOf(page, "CardIssued"), "01/01/2565");
    EXPECT_EQ(TextOf(page, "CardExpires"), "31/12/2570");
    EXPECT_EQ(TextOf(page, "RepresentativeCaption"), c.byCaption);
    EXPECT_EQ(TextOf(page, "Purpose"), "งานเทพื้นอาคาร");
    // Parts of the site are joined by two spaces, and the line's telephone number, which the
    // general contract's DeliveryPlace includes, is left out.
    EXPECT_EQ(TextOf(page, "SitePlace"), "ไซต์งานบางนา  99 ถนนบางนา  กรุงเทพฯ  รหัส ปณ. 10260");
    EXPECT_EQ(TextOf(pages[1], "Purpose"), "งานหล่อเสา");
    EXPECT_EQ(TextOf(pages[1], "SitePlace"), "โกดังลาดกระบัง  กรุงเทพฯ");
    EXPECT_EQ(TextOf(page, "LesseeSignatureName"), c.signatureName);
    EXPECT_EQ(TextOf(page, "LessorCaption"), "ผู้ให้เช่า");
    // The office shows its tax number, never its name, and no amount in words.
    EXPECT_EQ(TextOf(page, "OfficeTaxId"), "เลขประจำตัวผู้เสียภาษี 0105555000111");
    EXPECT_FALSE(page.Printed("OfficeName"));
    EXPECT_FALSE(page.Printed("OfficeContact"));
    EXPECT_FALSE(page.Printed("AmountInWords"));
  }
}

TEST_P(ContractLayoutTest, TheUlnFormLeavesItsOwnClausesToThePaper) {
  AddContractLine({});
  const std::string clause31 = "ข้อ 3.1 ผู้เช่าจะใช้ทรัพย์สินที่เช่าตามวัตถุประสงค์ที่แจ้งไว้ในหนังสือสัญญาเช่า";
  const std::string lastLine = "ต่างฝ่ายต่างถือไว้ฝ่ายละฉบับ";

  SetRental("line1", "1");
  // Clauses returns copies, so `blank` stays valid when the second LayOut below replaces this
  // layout.
  const std::vector<std::string> blank = Clauses(LayOut<TPrnContractUln>().front());
  ASSERT_EQ(blank.size(), 24u);
  EXPECT_EQ(blank.front(),
            "ข้อ 1. ผู้ให้เช่าตกลงให้เช่าและผู้เช่าตกลงเช่าทรัพย์สินดังปรากฎตามใบเช่าทรัพย์สินแนบท้ายหนังสือสัญญาฉบับนี้ ซึ่งต่อไปในสัญญานี้");
  EXPECT_EQ(blank.back(), lastLine);
  // Clauses 3.1 and 3.2 stand between clause 3 and the rest of clause 3.2.
  EXPECT_EQ(PlaceOf(blank, "ข้อ 3.1"), PlaceOf(blank, "ข้อ 3. ") + 1);
  // The checks compare neighbouring positions instead of fixed ones, so they hold the order 3,
  // 3.1, 3.2 and then the continuation line, whatever number of lines comes before clause 3.
  EXPECT_EQ(PlaceOf(blank, "ข้อ 3.2"), PlaceOf(blank, "ข้อ 3. ") + 2);
  EXPECT_EQ(PlaceOf(blank, "ใด ๆ ต่อทรัพย์สิน"), PlaceOf(blank, "ข้อ 3. ") + 3);

  SetRental("line1", "0");
  const report::Page& form = LayOut<TPrnContractUln>().front();
  const std::vector<std::string> printed = Clauses(form);
  // Seven of the 24 clause lines are left to the paper, 24 - 7 = 17, in step with the seven starts
  // that must be missing below.
  EXPECT_EQ(printed.size(), 17u);
  for (const char* start : {"ข้อ 3.1", "ข้อ 3.2", "ข้อ 3.3", "ข้อ 3.4", "ข้อ 3.5", "เลิกสัญญา", "ต่างฝ่าย"})
    EXPECT_EQ(PlaceOf(printed, start), -1) << start;
  for (const char* start : {"ข้อ 1.", "ข้อ 2.", "ข้อ 3. ", "ใด ๆ", "ส่งทรัพย์สินคืน", "ข้อ 4.", "ข้อ 5."})
    EXPECT_NE(PlaceOf(printed, start), -1) << start;
  for (const char* hidden : {"Title", "NumberCaption", "LessorParagraph", "AddressCaption", "RightWitnessCaption"})
    EXPECT_FALSE(form.Printed(hidden)) << hidden;
  // These texts must still print on the form, among them several captions, so a caption added to
  // the layout needs its own decision about hiding.
  for (const char* kept : {"PlaceOfWriting", "Number", "LessorProvince", "CardCaption", "LesseeSentence",
                           "PurposeCaption", "SiteCaption", "LesseeCaption", "LessorSignatory", "RightWitnessSignCaption",
                           "RightWitnessName", "LeftWitnessCaption"})
    EXPECT_TRUE(form.Printed(kept)) << kept;
}

TEST_P(ContractLayoutTest, TheQzContractTakesItsSiteAndPeriodFromTheWindow) {
  SetRental("line1", "1");
  SetOffice("of_taxid", "0105555000111");
  // The stored dates and site differ from what the window shows.
  AddContractLine({});
  const report::Page& page = LayOut<TPrnContractQz>().front();
  EXPECT_EQ(TextOf(page, "Title"), "สัญญาเช่า");
  EXPECT_EQ(TextOf(page, "ContractDate"), "10/01/2567");
  // Name and address are one text here, where the general contract prints them as LesseeName and
  // CustomerAddress.
  EXPECT_EQ(TextOf(page, "CustomerLine"),
            "บริษัท ทดสอบ จำกัด 12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110 Tel. 02-111-2222");
  // The two empty parts of windowEntry leave no extra spaces between the remaining ones.
  EXPECT_EQ(TextOf(page, "SiteLine"), "ไซต์งานรามอินทรา 5 ซอยรามอินทรา 40 กรุงเทพฯ 089-999-9999");
  // The period is the difference of the window's dates, 31 - 1 = 30 days, with the first day not
  // counted twice. The stored dates 10/01 to 13/01 would give 3.
  EXPECT_EQ(TextOf(page, "Clause2"),
            "ข้อ 2.ระยะเวลาการเช่า มีกำหนด 30 วัน นับตั้งแต่ วันที่ 01/03/2567ถึงวันที่ 31/03/2567");
  for (const char* office : {"OfficeName", "OfficeAddress", "OfficeContact", "OfficeTaxId", "AmountInWords"})
    EXPECT_FALSE(page.Printed(office)) << office;
  // Heights grow down the page, so the smaller y expected for the lessor below means the higher
  // place.
  EXPECT_EQ(TextOf(page, "LessorCaption"), "ผู้ให้เช่า");
  EXPECT_EQ(TextOf(page, "LesseeCaption"), "ผู้เช่า");
  // The lessor signs above the lessee.
  EXPECT_LT(page.FindText("LessorCaption")->y, page.FindText("LesseeCaption")->y);

  const std::vector<std::string> clauses = Clauses(page);
  ASSERT_EQ(clauses.size(), 17u);
  EXPECT_EQ(clauses.back(), "ตามเจตนาของตน จึงลงลายมือชื่อไว้เป็นสำคัญ");
  // Clauses 4 and 5 stand between the end of clause 3 and clause 6.
  EXPECT_EQ(PlaceOf(clauses, "ข้อ 4."), PlaceOf(clauses, "อย่างน้อย 1 วัน") + 1);
  EXPECT_EQ(PlaceOf(clauses, "ข้อ 5."), PlaceOf(clauses, "ข้อ 4.") + 1);
  EXPECT_EQ(PlaceOf(clauses, "ข้อ 6."), PlaceOf(clauses, "ข้อ 5.") + 1);
}

TEST_P(ContractLayoutTest, TheQzFormLeavesItsOwnClausesToThePaper) {
  SetRental("line1", "0");
  AddContractLine({});
  const report::Page& page = LayOut<TPrnContractQz>().front();
  const std::vector<std::string> clauses = Clauses(page);
  // Six of the 17 clause lines are left to the paper, 17 - 6 = 11, matching the six starts checked
  // next.
  EXPECT_EQ(clauses.size(), 11u);
  for (const char* start : {"ข้อ 4.", "ข้อ 5.", "ข้อ 6.", "ข้อ 7.", "ข้อ 8.", "หรือเรียกร้องคืน"})
    EXPECT_EQ(PlaceOf(clauses, start), -1) << start;
  // Clause 2 has to stay on the form because it carries the period worked out from the window's
  // dates.
  EXPECT_NE(PlaceOf(clauses, "ข้อ 2.ระยะเวลาการเช่า"), -1);
  for (const char* hidden : {"Title", "NumberCaption", "BetweenCaption", "CustomerCaption", "SiteLine", "Rule"})
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  for (const char* kept : {"Number", "PlaceOfWriting", "DateCaption", "Lessor", "LessorOwner", "CustomerLine",
                           "SiteCaption", "LesseeSentence", "LessorName", "LesseeName"})
    EXPECT_TRUE(page.Printed(kept)) << kept;
}

TEST_P(ContractLayoutTest, AFormworkContractWithoutLinesStillPrintsItsText) {
  SetRental("line1", "1");
  // No line is stored under this number, so the layouts run over an empty result and must still
  // give one page with the full clause text.
  ContractNo = "CNTN1999999";
  {
    const std::vector<report::Page>& pages = LayOut<TPrnContractUln>();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Clauses(pages.front()).size(), 24u);
    // The number is blank although ContractNo is set: the printed number comes from the contract
    // line, not from the global.
    EXPECT_EQ(TextOf(pages.front(), "Number"), "");
    EXPECT_EQ(TextOf(pages.front(), "LesseeSignatureName"), "(  )");
  }
  // This call destroys the layout used above; the inner block ends the first `pages` reference
  // before that happens.
  const std::vector<report::Page>& pages = LayOut<TPrnContractQz>();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Clauses(pages.front()).size(), 17u);
  // The single space is the separator between an empty name and an empty address.
  EXPECT_EQ(TextOf(pages.front(), "CustomerLine"), " ");
}

// The tests are written with TEST_P, so their bodies run only through this instantiation, which
// supplies the parameter values.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ContractLayoutTest);

}  // namespace
}  // namespace rental_print_test
