// The sales, goods-received, order and quotation documents and the counter
// slips laid out as a shop fills them at their limits: a long Thai customer,
// supplier and office name with marks above and below the letters, addresses
// that fill their lines, amounts in the tens of millions and lines enough for
// two pages. No text runs into another element and none loses its beginning.
// With VELTORENT_PRINTOUT_PDF_DIR set, each printout is also written there as
// a PDF file to be looked at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/driver.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"
#include "tests/trade_print/sales_documents.h"
#include "trade_print/f_pos_slip_detail.h"
#include "trade_print/f_pos_slip_sum.h"
#include "trade_print/f_prn_do8.h"
#include "trade_print/f_prn_do8b.h"
#include "trade_print/f_prn_do9.h"
#include "trade_print/f_prn_in3.h"
#include "trade_print/f_prn_ord3.h"
#include "trade_print/f_prn_quo3.h"

namespace trade_print_test {
namespace {

using namespace trade_print;
using namespace testsupport;

constexpr char kLongDocument[] = "INVV2000009";
constexpr int kLines = 30;
constexpr double kLinePrice = 3252032.52;  // thirty of them: 97,560,975.60

class LongDataPrintoutsTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
    if (IsSkipped()) return;
    SetOfficeToLongTexts();
    SetOffice("of_email", "account.dept@srisuwanpattana-textile.co.th");
    WriteLogo();
    for (const char* parties : {"customer", "supply"}) {
      Set(parties, "cust_name", kLongPartyName);
      Set(parties, "cust_attn", "คุณศรีสุวรรณ์ ภูมิพัฒน์ฤทธิ์ณรงค์ (ฝ่ายจัดซื้อ)");
      Set(parties, "cust_add1", kLongAddress1);
      Set(parties, "cust_add2", kLongAddress2);
      Set(parties, "cust_add4", kLongAddress4);
      Set(parties, "cust_zip", "10220");
      Set(parties, "cust_tel", "081-999-9999, 02-999-9999");
      Set(parties, "cust_card", "0105599999999");
    }
    struct Document {
      const char* headerTable;
      const char* lineTable;
      const char* party;
    };
    for (const Document& document : {Document{"invoice", "invoice1", "C0001"}, Document{"order0", "order1", "S0001"},
                                     Document{"tmpord", "tmpord1", "S0001"},
                                     Document{"quotation", "quotation1", "C0001"}}) {
      AddHeader(document.headerTable, {{"inv_no", kLongDocument}, {"cust_no", document.party},
                                       {"cust_name", kLongPartyName}, {"ref_order", "PO-2569-999999999999"},
                                       {"tax_rate", 7.0}, {"discount", 9999999.99},
                                       {"total", kLines * kLinePrice}, {"sum_total", kLines * kLinePrice}});
      for (int line = 1; line <= kLines; ++line) {
        AddLine(document.lineTable, {{"inv_no", kLongDocument}, {"pro_no", "88512345" + std::to_string(67100 + line)},
                                     {"pro_name", kLongProductName}, {"pro_qty", 1.0}, {"pro_unit", "เครื่อง"},
                                     {"unit_price", kLinePrice}, {"price", kLinePrice}, {"tax_rate", 7.0},
                                     {"attrib", "SN-2569-0000000" + std::to_string(1000 + line)}});
      }
    }
  }

  void ExpectClean(const std::string& name, const std::vector<report::Page>& pages, bool twoPages = true) {
    SCOPED_TRACE(name);
    KeepPrintoutWhenAsked(name, pages);
    if (twoPages) {
      EXPECT_GE(pages.size(), 2u);
    }
    for (const std::string& fault : PagesFaults(pages)) ADD_FAILURE() << fault;
  }

  template <class Layout>
  void ExpectCleanDocument(const std::string& name, int kind) {
    HandOver(kLongDocument, kind, 1);
    Layout layout(nullptr);
    ExpectClean(name, layout.Prepare());
  }

  template <class Layout>
  void ExpectCleanHostedDocument(const std::string& name, int kind) {
    HandOver(kLongDocument, kind, 1);
    driver.App().template RegisterForm<Layout>(name);
    auto* layout = driver.App().template CreateForm<Layout>();
    ExpectClean(name, layout->QuickRep1->Prepare());
  }

  template <class Slip>
  void ExpectCleanSlip(const std::string& name) {
    HandOver(kLongDocument, 2, 1);
    SlipCashReceived = 99999999.99;
    SlipChange = 2439024.40;
    Slip slip(nullptr);
    ExpectClean(name, slip.Prepare(), false);
    SlipCashReceived.reset();
    SlipChange.reset();
  }

  vcl::TestDriver driver;
};

TEST_P(LongDataPrintoutsTest, TheSecondFamilySalesDocuments) {
  ExpectCleanDocument<TfPrnDO8>("TfPrnDO8", 2);
  ExpectCleanDocument<TfPrnDO8b>("TfPrnDO8b", 2);
  ExpectCleanDocument<TfPrnDO9>("TfPrnDO9", 2);
}

TEST_P(LongDataPrintoutsTest, TheGoodsReceivedOrderAndQuotationDocuments) {
  ExpectCleanHostedDocument<TfPrnIN3>("TfPrnIN3", 4);
  ExpectCleanHostedDocument<TfPrnORD3>("TfPrnORD3", 6);
  ExpectCleanHostedDocument<TfPrnQUO3>("TfPrnQUO3", 8);
}

TEST_P(LongDataPrintoutsTest, TheCounterSlips) {
  ExpectCleanSlip<TfPos_Slip_Detail>("TfPos_Slip_Detail");
  ExpectCleanSlip<TfPos_Slip_Sum>("TfPos_Slip_Sum");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LongDataPrintoutsTest);

}  // namespace
}  // namespace trade_print_test
