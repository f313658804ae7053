// The narrow receipt with VAT laid out over the document set.

#include "trade_print/pos_slip_detail_vat.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/layout_constants.h"

namespace trade_print_test {
namespace {

using trade_print::tPos_Slip_Detail_Vat;

class PosSlipDetailVatTest : public SalesDocumentTest {
 protected:
  // Builds a new slip on each call, which frees the one before together with its page. Whatever
  // was handed over or set for the office must be in place by then.
  const report::Page& LayOut() {
    slip = std::make_unique<tPos_Slip_Detail_Vat>(nullptr);
    const auto& pages = slip->Prepare();
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(ClippedOrOffThePaper(pages.front()), std::vector<std::string>{});
    return pages.front();
  }

  // Outlives LayOut so that a test can also measure the slip's bands and margins, not just its
  // printed texts.
  std::unique_ptr<tPos_Slip_Detail_Vat> slip;
};

TEST_P(PosSlipDetailVatTest, TotalsByKindAndVatType) {
  struct Case {
    const char* document;
    int kind;
    const char* typeVat;
    const char* subtotal;
    const char* vat;
    const char* total;
  };
  // The same 214.00 of lines splits two ways. With VAT included, 214.00 x 7 / 107 = 14.00 leaves
  // 200.00; with VAT on top, 214.00 x 7 % = 14.98 makes 228.98. The last case falls from 500.00 to
  // 490.00 because the document discount is taken off although this slip has no line for it.
  const std::vector<Case> cases = {
      {kTaxInvoice, 2, "1", "200.00", "14.00", "214.00"},
      {kTaxInvoice, 2, "0", "214.00", "14.98", "228.98"},
      {kGoodsReceivedVat, 4, "1", "934.58", "65.42", "1,000.00"},
      {kGoodsReceived, 3, "0", "500.00", "", "490.00"},
  };
  for (const Case& c : cases) {
    SetOffice("type_vat", c.typeVat);
    // Repeated for each case, after the office setting, since type_vat changes how the totals
    // split.
    SaveTotals();
    HandOver(c.document, c.kind, 2);
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "QRLabel56"), c.subtotal) << c.document << " " << c.typeVat;
    EXPECT_EQ(TextOf(page, "QRLabel54"), c.vat) << c.document << " " << c.typeVat;
    EXPECT_EQ(TextOf(page, "QRLabel53"), c.total) << c.document << " " << c.typeVat;
  }
  // The last case is still handed over, so these are the words for 490.00.
  EXPECT_EQ(TextOf(LayOut(), "QRLabel22"), "< สี่ร้อยเก้าสิบบาทถ้วน>");
}

TEST_P(PosSlipDetailVatTest, TitlesByKindAndPaper) {
  struct Case {
    int kind;
    int paper;
    const char* title;
  };
  // Kind 1 prints dashes whatever the paper, while for kind 2 the paper chooses the title and
  // paper 0 leaves it blank.
  for (const Case& c : {Case{1, 1, "-----"}, Case{1, 2, "-----"}, Case{2, 0, ""},
                        Case{2, 1, "ใบส่งสินค้า/ใบกำกับภาษี"}, Case{2, 2, "ใบเสร็จรับเงิน/ใบกำกับภาษี"},
                        Case{3, 2, "ใบเสร็จรับเงิน Vat"}}) {
    HandOver(c.kind == 3 ? kGoodsReceived : kTaxInvoice, c.kind, c.paper);
    EXPECT_EQ(TextOf(LayOut(), "QRLabel12"), c.title) << c.kind << "/" << c.paper;
  }
}

TEST_P(PosSlipDetailVatTest, OfficeAndPartyLinesAndTheHeaderShrinksWithoutAnAddress) {
  HandOver(kTaxInvoice, 2, 2);
  {
    const report::Page& page = LayOut();
    EXPECT_EQ(TextOf(page, "QRLabel9"), "เลขประจำตัวผู้เสียภาษี 0105550001234");
    std::string address;
    // The address wraps over several printed lines, so they are joined before the search; a phrase
    // may be broken across two of them.
    for (const std::string& line : TextsOf(page, "QRRichText2")) address += line;
    EXPECT_NE(address.find("แขวงคลองเตย"), std::string::npos) << address;
    EXPECT_NE(address.find("โทร. 02-111-2222"), std::string::npos) << address;
    EXPECT_NEAR(report::PixelsToMm(slip->PageHeader->Height()), 70.4, 1e-6);
  }
  // This customer has no address, so the header gives up that space: 70.4 - 54.8 = 15.6 mm.
  Set("invoice", "cust_no", "C0002");
  const report::Page& page = LayOut();
  EXPECT_FALSE(page.Printed("QRRichText2"));
  EXPECT_NEAR(report::PixelsToMm(slip->PageHeader->Height()), 54.8, 1e-6);
  // The column headings must move up with the shorter header, which puts them exactly its height
  // below the top margin.
  EXPECT_NEAR(page.FindText("QtyHeading")->clip.top - slip->Page().TopMargin(), 54.8, 1e-6);
}

TEST_P(PosSlipDetailVatTest, TheLogoPrintsOnlyWithLine4SetToOneAndAMissingFileNeverStopsIt) {
  SetOffice("line4", "1");
  // The setting asks for a logo but no file has been written yet: the slip still lays out, without
  // it.
  EXPECT_FALSE(LayOut().Printed("Logo"));
  WriteLogo();
  EXPECT_TRUE(LayOut().Printed("Logo"));
  SetOffice("line4", "0");
  // The file is still there, so only the setting keeps the logo off.
  EXPECT_FALSE(LayOut().Printed("Logo"));
}

TEST_P(PosSlipDetailVatTest, WithoutPrintOffsetsEverythingStaysInsideASmallMarginOfTheSlip) {
  WriteLogo();
  SetOffice("line4", "1");
  // A negative offset is tried as well as zero: neither may push anything past the slip's edge.
  for (const double offset : {0.0, -3.0}) {
    SetOffice("prn_top", offset);
    SetOffice("prn_left", offset);
    const report::Page& page = LayOut();
    EXPECT_TRUE(page.Printed("Logo"));
    // Left, top, width and height, which is why the margin comes off the width and height twice.
    // The height follows the page, as the slip is as long as its content needs.
    const report::TRectMm slipPaper{trade_print::kSlipEdgeMarginMm, trade_print::kSlipEdgeMarginMm,
                                    trade_print::kSlipPaperWidthMm - 2 * trade_print::kSlipEdgeMarginMm,
                                    page.height - 2 * trade_print::kSlipEdgeMarginMm};
    EXPECT_EQ(PrintedOutside(page, slipPaper), std::vector<std::string>{}) << offset;
  }
}

TEST_P(PosSlipDetailVatTest, AMissingDocumentPrintsTheOfficeAndZeroTotals) {
  // No document has this number. The slip must still come out as one page, with the office's
  // heading, no lines, and zeros rather than blanks.
  HandOver("INVV2999999", 2, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel20"), "ร้านค้าดี จำกัด");
  EXPECT_FALSE(page.Printed("DocumentNumber"));
  EXPECT_FALSE(page.Printed("LineName"));
  EXPECT_EQ(TextOf(page, "QRLabel56"), "0.00");
  EXPECT_EQ(TextOf(page, "QRLabel54"), "0.00");
  EXPECT_EQ(TextOf(page, "QRLabel53"), "0.00");
  EXPECT_EQ(TextOf(page, "QRLabel22"), "<ศูนย์บาทถ้วน>");
}

TEST_P(PosSlipDetailVatTest, ADocumentPrintsUnderItsOwnOffice) {
  AddOffice({{"of_no", "001"}, {"of_name", "สาขาหนึ่ง"}, {"of_taxid", "0105550009999"}, {"type_vat", "1"}});
  Set("invoice", "of_no", "001");
  SaveTotals();
  HandOver(kTaxInvoice, 2, 2);
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "QRLabel20"), "สาขาหนึ่ง");
  EXPECT_EQ(TextOf(page, "QRLabel9"), "เลขประจำตัวผู้เสียภาษี 0105550009999");
  // Were the prices taken as before VAT, the same invoice would come to 228.98.
  EXPECT_EQ(TextOf(page, "QRLabel53"), "214.00") << "VAT included, as that office says";
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PosSlipDetailVatTest);

}  // namespace
}  // namespace trade_print_test
