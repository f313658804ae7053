// The goods-received, purchase-order and quotation layouts laid out over real
// documents, in Thai and English.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "common/globals.h"
#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "tests/trade/trade_database.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_ord3.h"
#include "trade_print/f_prn_quo3.h"

namespace trade_test {
namespace {

using trade_print::TTradeHostedLayout;

// Each test stores a document with AddDocument, then LayOut creates the form and prepares its
// report. The form takes no arguments: the document to print is passed through the globals
// PrintDocNo, PrintDocKind and PrintPaper, with Language beside them, so the rows and globals must
// be in place before LayOut is called.
class HostedLayoutTest : public TradeDatabaseTest {
 protected:
  // A document of the kind with the given lines (quantity, unit price,
  // discount percent, tax rate) and document discount, its header totals as
  // a window saves them under the office's VAT type.
  void AddDocument(const std::string& headerTable, const std::string& lineTable, int kind,
                   const std::vector<std::array<double, 4>>& lines, double discount = 0) {
    std::vector<TradeTotalsLine> figures;
    for (const auto& [quantity, price, percent, rate] : lines) figures.push_back({quantity, price, percent, rate});
    // The VAT type is read from office 000 at this moment and worked into the stored totals, so a
    // test that needs another type must set it before calling AddDocument.
    const VatMode mode = VatModeOf(Query("select type_vat from keldasys where of_no = '000'"));
    const bool withVat = DocumentKindCarriesVat(kind);
    const TradeDocumentTotals totals = ComputeTradeDocumentTotals(figures, withVat, mode, discount);
    // The document number and the office 000 are fixed. A test that stores several documents in
    // one table has to delete the earlier one first, and one that needs another office changes the
    // row afterwards.
    Insert(headerTable, {{"inv_no", "ORDN3000007"}, {"of_no", "000"}, {"cust_no", kSupplier},
                         {"cust_name", "บริษัท ส่งของ จำกัด"}, {"inv_date", "10/01/2567"}, {"due_date", "09/02/2567"},
                         {"cust_cre", "30 ว."}, {"sale_no", "S01"}, {"tax_rate", withVat ? 7.0 : 0.0},
                         {"discount", discount}, {"total", totals.total}, {"tax", totals.vat},
                         {"sum_total", totals.grandTotal}});
    // The line's price is quantity times unit price before the discount percent, so 2 at 50 is
    // stored as 100 whatever the percent.
    for (const auto& [quantity, price, percent, rate] : lines) {
      Insert(lineTable, {{"inv_no", "ORDN3000007"}, {"pro_no", kProduct1}, {"pro_name", "สินค้าหนึ่ง"},
                         {"pro_qty", quantity}, {"unit_price", price}, {"discount", percent}, {"tax_rate", rate},
                         {"price", quantity * price}});
    }
    // These globals select the document just stored; a test may change PrintDocKind afterwards to
    // print the same rows as another kind.
    PrintDocNo = "ORDN3000007";
    PrintDocKind = kind;
    PrintPaper = 1;
  }

  // Layout must derive from TTradeHostedLayout, because the new form is kept in the layout member,
  // where a test can still read its report settings. Exactly one page is expected, so the
  // documents here have only a few lines.
  template <class Layout>
  const report::Page& LayOut() {
    layout = driver.App().CreateForm<Layout>();
    const auto& pages = layout->QuickRep1->Prepare();
    EXPECT_EQ(pages.size(), 1u);
    return pages.front();
  }

  // The form made by the latest LayOut call, null before the first one.
  TTradeHostedLayout* layout = nullptr;
};

// One document and the texts its totals must print as. The lines use AddDocument's order of
// quantity, unit price, discount percent and tax rate; an empty string means that the label has no
// text.
struct TotalsCase {
  const char* what;
  int kind;
  const char* typeVat;
  std::vector<std::array<double, 4>> lines;
  double discount;
  const char* subtotal;
  const char* vat;
  const char* documentDiscount;
  const char* afterDiscount;
  const char* grandTotal;
};

TEST_P(HostedLayoutTest, TotalsOfTheSavedDocumentByKindAndVatType) {
  // With VAT included, 100 holds 100 * 7 / 107 = 6.54 of tax, which leaves 93.46. Kind 5 takes the
  // document discount off, 100 - 10 = 90, while kind 6 prints none and stays at 100 + 7 = 107. In
  // the two-line case the -10 percent changes nothing, so the subtotal is 100 + 2 * 50 = 200, and
  // only the first line is taxed: 7.00.
  const TotalsCase cases[] = {
      {"VAT on top", 6, "0", {{1, 100, 0, 7}}, 0, "100.00", "7.00", "", "100.00", "107.00"},
      {"VAT included", 6, "1", {{1, 100, 0, 7}}, 0, "93.46", "6.54", "", "93.46", "100.00"},
      {"no VAT, document discount", 5, "0", {{1, 100, 0, 7}}, 10, "100.00", "", "10.00", "90.00", "90.00"},
      {"VAT ignores the document discount", 6, "0", {{1, 100, 0, 7}}, 10, "100.00", "7.00", "", "100.00",
       "107.00"},
      {"no line discount at or below 0, no VAT at rate 0", 6, "0", {{1, 100, -10, 7}, {2, 50, 0, 0}}, 0,
       "200.00", "7.00", "", "200.00", "207.00"},
      {"no lines", 6, "0", {}, 0, "0.00", "0.00", "", "0.00", "0.00"},
  };
  for (const TotalsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before AddDocument, which computes the saved totals from this setting.
    SetOffice("type_vat", c.typeVat);
    AddDocument("tmpord", "tmpord1", c.kind, c.lines, c.discount);
    const report::Page& page = LayOut<trade_print::TfPrnORD3>();
    EXPECT_EQ(TextOf(page, "QRLabel56"), c.subtotal);
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat);
    EXPECT_EQ(TextOf(page, "QRLabel55"), c.documentDiscount);
    EXPECT_EQ(TextOf(page, "QRLabel59"), c.afterDiscount);
    EXPECT_EQ(TextOf(page, "QRLabel53"), c.grandTotal);
    // The tax rate appears for even kinds only: here kind 6 prints it and kind 5 does not.
    EXPECT_EQ(page.Printed("TaxRate"), c.kind % 2 == 0);
    // Every case reuses the same document number, so both tables are emptied before the next one
    // is stored.
    Execute("delete from tmpord1");
    Execute("delete from tmpord");
  }
}

TEST_P(HostedLayoutTest, TheGoodsReceivedNoteInThaiAndEnglish) {
  struct Case {
    const char* language;
    int kind;
    const char* title;
    const char* signature;
    const char* reference;
    const char* taxCaption;
    const char* remark;
  };
  // In Thai the title and signature are the same for both kinds, but in English the signature
  // changes from "Instock by" to "Order by". Kind 3 has no tax caption and carries the "*** "
  // remark; kind 4 is the reverse.
  const Case cases[] = {
      {"0", 3, "ใบนำเข้า", "ผู้นำเข้า", "Ref.", "", "*** "},
      {"0", 4, "ใบนำเข้า", "ผู้นำเข้า", "อ้างถึง", "ภาษี [VAT]", ""},
      {"1", 3, "Instock", "Instock by", "Ref.", "", "*** "},
      {"1", 4, "Instock", "Order by", "Ref.", "VAT", ""},
  };
  // One stored document serves all four cases; only the two globals change between layouts.
  AddDocument("order0", "order1", 3, {{2, 100, 0, 7}});
  // With the telephone empty, the contact line is expected to hold the fax part alone, including
  // its leading space.
  SetOffice("of_tel", "");
  SetOffice("of_fax", "021234567");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.kind));
    Language = c.language;
    PrintDocKind = c.kind;
    const report::Page& page = LayOut<trade_print::TfPrnIN3>();
    EXPECT_EQ(TextOf(page, "QRLabel1"), c.title);
    EXPECT_EQ(TextOf(page, "QRLabel25"), c.signature);
    EXPECT_EQ(TextOf(page, "QRLabel58"), std::string(c.language) == "1" ? "Manager" : "ผู้จัดการ");
    EXPECT_EQ(TextOf(page, "QRLabel14"), c.reference);
    EXPECT_EQ(TextOf(page, "QRLabel29"), c.taxCaption);
    EXPECT_EQ(TextOf(page, "QRLabel48"), c.remark);
    EXPECT_EQ(TextOf(page, "QRLabel57"), "ORDN-3-000007");
    EXPECT_EQ(TextOf(page, "QRLabel22"), " Fax. 021234567");
    EXPECT_EQ(TextOf(page, "QRLabel18"), " กรุงเทพฯ 10500");
    EXPECT_EQ(TextOf(page, "ColCode"), std::string(c.language) == "1" ? "Code" : "รหัสสินค้า");
    EXPECT_FALSE(page.Printed("QRLabel44"));
    EXPECT_FALSE(page.Printed("QRShape11"));
  }
  // Language is a global that outlives the test, so it is put back to Thai for the tests that
  // follow.
  Language = "0";
}

TEST_P(HostedLayoutTest, LotRowsFollowTheLinesAttributes) {
  // Stored without lines, because AddDocument does not fill the attrib columns; the loop below
  // inserts its own.
  AddDocument("order0", "order1", 3, {});
  const std::pair<const char*, const char*> lots[] = {{"L1", "S2"}, {"L1", ""}, {"", "S2"}, {"", ""}};
  for (const auto& [attrib, attrib2] : lots) {
    Insert("order1", {{"inv_no", "ORDN3000007"}, {"pro_no", kProduct1}, {"attrib", attrib}, {"attrib2", attrib2},
                      {"pro_qty", 1.0}, {"unit_price", 1.0}});
  }
  const report::Page& page = LayOut<trade_print::TfPrnIN3>();
  std::vector<std::string> first;
  for (const report::PageText* text : page.TextsOf("QRLabel40")) first.push_back(text->text);
  std::vector<std::string> second;
  for (const report::PageText* text : page.TextsOf("QRLabel41")) second.push_back(text->text);
  // The first line gives L1 and S2, the second L1 alone. The third has only a second attribute,
  // which moves up into the first label, and the fourth prints neither. That leaves three texts in
  // the first label and one in the second.
  EXPECT_EQ(first, (std::vector<std::string>{"L1", "L1", "S2"}));
  EXPECT_EQ(second, (std::vector<std::string>{"S2"}));
}

TEST_P(HostedLayoutTest, PrintsWithoutTheLogoFileAndKeepsMarginsAtZeroOrMore) {
  AddDocument("order0", "order1", 3, {{1, 100, 0, 0}});
  SetOffice("line4", "1");
  SetOffice("prn_top", 20.0);
  SetOffice("prn_left", 3.0);
  const report::Page& page = LayOut<trade_print::TfPrnIN3>();
  EXPECT_FALSE(page.Printed("Logo"));
  EXPECT_EQ(TextOf(page, "QRLabel53"), "100.00");
  EXPECT_DOUBLE_EQ(layout->QuickRep1->Page().TopMargin(), 20.0);
  // The top margin of 20 is kept as set, while the bottom one stops at 0 instead of going
  // negative.
  EXPECT_DOUBLE_EQ(layout->QuickRep1->Page().BottomMargin(), 0.0);
  // The total of 100.00 written out in Thai words, one hundred baht exactly.
  EXPECT_EQ(TextOf(page, "QRLabel23"), "< หนึ่งร้อยบาทถ้วน>");
}

TEST_P(HostedLayoutTest, TheDocumentPrintsUnderItsOwnOffice) {
  Insert("keldasys", {{"of_id", 2}, {"of_no", "002"}, {"of_name", "สาขาสอง"}, {"type_vat", "0"}});
  AddDocument("order0", "order1", 3, {{1, 100, 0, 0}});
  // AddDocument always writes office 000, so the header is moved to the second office, whose name
  // must then be printed.
  Execute("update order0 set of_no = '002'");
  const report::Page& page = LayOut<trade_print::TfPrnIN3>();
  EXPECT_EQ(TextOf(page, "QRLabel20"), "สาขาสอง");
}

TEST_P(HostedLayoutTest, TheQuotationPrintsTheOfficesNoteAndNoDueDate) {
  // Uses kSupplier as the customer number because AddDocument puts that number in every header.
  Insert("customer", {{"cust_no", kSupplier}, {"cust_name", "ลูกค้า"}});
  SetOffice("foot1", "ยืนราคา 30 วัน");
  AddDocument("quotation", "quotation1", 7, {{1, 100, 0, 0}});
  // The note is the office's own text and stays the same in both languages, while the title
  // changes. The due date is saved in the header yet must not print.
  for (const char* language : {"0", "1"}) {
    Language = language;
    const report::Page& page = LayOut<trade_print::TfPrnQUO3>();
    EXPECT_EQ(TextOf(page, "QRLabel48"), "ยืนราคา 30 วัน");
    EXPECT_EQ(TextOf(page, "QRLabel1"), std::string(language) == "1" ? "Quotation" : "ใบเสนอราคา");
    EXPECT_FALSE(page.Printed("DueDate"));
  }
  Language = "0";
}

// TEST_P bodies only run once the suite is instantiated; this supplies their parameters.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HostedLayoutTest);

}  // namespace
}  // namespace trade_test
