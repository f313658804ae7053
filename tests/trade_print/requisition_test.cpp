// The requisition layouts laid out over the document set.

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_prn_store8.h"
#include "trade_print/f_prn_store9s.h"

namespace trade_print_test {
namespace {

using namespace trade_print;

// Lays out one requisition at a time. The base fixture has already filled the tables and left a
// default hand-off, so a test changes only what it needs before it calls LayOut.
class RequisitionTest : public SalesDocumentTest {
 protected:
  // A call builds a new Layout and drops the one before, so a page reference from an earlier call
  // must not be used afterwards. Cut texts are looked for on all pages, but only the first page is
  // returned.
  template <class Layout>
  const report::Page& LayOut() {
    layout = std::make_unique<Layout>(nullptr);
    const auto& pages = layout->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{});
    return pages.front();
  }

  std::unique_ptr<TSalesReport> layout;
};

TEST_P(RequisitionTest, TheLetterRequisitionHasOneTitleForEveryPaperAndNoPrices) {
  for (int paper : {1, 2}) {
    HandOver(kDeliveryNote, 1, paper);
    const report::Page& page = LayOut<TfPrnSTORE8>();
    EXPECT_EQ(TextOf(page, "Title"), "ใบเบิกสินค้า") << paper;
    EXPECT_EQ(TextsOf(page, "LineQty"), (std::vector<std::string>{"2.00", "1.00", "3.00"}));
    EXPECT_EQ(TextsOf(page, "LineAttrib2"), (std::vector<std::string>{"SN-0001"}));
    EXPECT_EQ(TextOf(page, "OfficerSignature"), "เจ้าหน้าที่");
    EXPECT_EQ(TextOf(page, "RequesterSignature"), "ผู้เบิก");
    // 180.00 is the first line's amount, 2 x 100.00 less 10 percent. It is in the data, so finding
    // it on the page would mean the layout prints amounts.
    for (const report::PageText& text : page.texts) {
      EXPECT_EQ(text.text.find("180.00"), std::string::npos) << text.component << ": no prices on a requisition";
    }
  }
  Language = "1";
  EXPECT_EQ(TextOf(LayOut<TfPrnSTORE8>(), "Title"), "REQUISITION");
}

TEST_P(RequisitionTest, TheHalfLetterTitleFollowsKindAndPaper) {
  struct Case {
    const char* language;
    const char* document;
    int kind;
    int paper;
    const char* title;
    const char* nameCaption;
  };
  // Only kind 1 on paper 1 is titled as a temporary delivery note. Paper 2 or kind 2 gives a
  // requisition, and the name caption changes together with the title.
  const std::vector<Case> cases = {
      {"0", kDeliveryNote, 1, 1, "ใบส่งของชั่วคราว", "ชื่อลูกค้า"},
      {"0", kDeliveryNote, 1, 2, "ใบเบิกสินค้า", "ผู้เบิก"},
      {"0", kTaxInvoice, 2, 1, "ใบเบิกสินค้า", "ผู้เบิก"},
      {"1", kTaxInvoice, 2, 2, "REQUISITION", "Name"},
  };
  for (const Case& c : cases) {
    Language = c.language;
    HandOver(c.document, c.kind, c.paper);
    const report::Page& page = LayOut<TfPrnSTORE9s>();
    EXPECT_EQ(TextOf(page, "Title"), c.title) << c.kind << "/" << c.paper;
    EXPECT_EQ(TextOf(page, "NameCaption"), c.nameCaption) << c.kind << "/" << c.paper;
  }
  // The last case left English and the tax invoice behind, so both are set back before the texts
  // are checked.
  Language = "0";
  HandOver(kDeliveryNote, 1, 2);
  const report::Page& page = LayOut<TfPrnSTORE9s>();
  // The second attribute follows the name and a space. A line without one keeps the trailing
  // space, and the lot LOT-A does not appear.
  EXPECT_EQ(TextsOf(page, "LineDescription"), (std::vector<std::string>{"ปากกา SN-0001", "สมุด ", "ยางลบ "}));
  EXPECT_EQ(TextOf(page, "CustomerLine"), "12 ถนนสุขุมวิท แขวงคลองเตย กรุงเทพฯ 10110");
}

TEST_P(RequisitionTest, OnTheDocumentSetOnlyTheOfficeAndTheDataPrint) {
  HandOver(kTaxInvoice, 2, 0);
  for (const bool letter : {true, false}) {
    const report::Page& page = letter ? LayOut<TfPrnSTORE8>() : LayOut<TfPrnSTORE9s>();
    for (const char* hidden : {"Title", "NumberCaption", "NameHeading", "QtyHeading"}) {
      EXPECT_FALSE(page.Printed(hidden)) << letter << " " << hidden;
    }
    for (const char* shown : {"OfficeName", "OfficeTaxId", "DocumentNumber", "CustomerName", "LineQty"}) {
      EXPECT_TRUE(page.Printed(shown)) << letter << " " << shown;
    }
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RequisitionTest);

}  // namespace
}  // namespace trade_print_test
