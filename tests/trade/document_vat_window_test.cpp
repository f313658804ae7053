// The VAT of a sale as the sales window computes it, shows it and stores it
// in the document's header, and as the sales-tax report lists it, over the
// documents of tests/support/document_vat_cases.h typed in line by line, with
// VAT on top of the prices and inside them. The layouts print the same
// figures from the header (tests/trade_print/document_vat_test.cpp).

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/text/format_mask.h"
#include "reports/s_tax.h"
#include "tests/support/document_vat_cases.h"
#include "tests/trade/mobile_window.h"

namespace trade_test {
namespace {

using testsupport::DocumentVatCase;

std::string Amount(double value) { return text::FormatFloat("##,###,##0.00", value); }

class DocumentVatWindowTest : public MobileWindowTest {
 protected:
  void SetUp() override {
    MobileWindowTest::SetUp();
    if (IsSkipped()) return;
    // P1 sells as a service at 7 %, as many as wanted; P2 from stock at 0 %.
    Execute("update product set cut_stock = '0' where pro_no = 'P1'");
    driver.App().RegisterForm<TsTax>("TsTax");
  }

  // The sales-tax report's row for `number` of the month the document is
  // dated in: its value and its VAT.
  std::pair<std::string, std::string> SalesTaxRow(const std::string& number, const std::string& date) {
    TaxReportMode = TaxReport::Sales;
    auto& report = driver.Open<TsTax>();
    driver.Type(*report.ComboBox1, date.substr(3, 2));
    driver.Type(*report.ComboBox2, date.substr(6, 4));
    driver.Click(*report.ProcessButton);
    std::pair<std::string, std::string> row;
    for (report.Query1->First(); !report.Query1->Eof(); report.Query1->Next()) {
      if (report.Query1->FieldByName("inv_no")->AsString() != number) continue;
      row = {report.Query1->FieldByName("total")->DisplayText(), report.Query1->FieldByName("tax")->DisplayText()};
    }
    driver.Close(report);
    return row;
  }
};

TEST_P(DocumentVatWindowTest, TheWindowTheHeaderAndTheSalesTaxReportChargeTheDocumentsVat) {
  for (const char* vatType : {"0", "1"}) {
    SetOffice("type_vat", vatType);
    for (const DocumentVatCase& c : testsupport::DocumentVatCases()) {
      SCOPED_TRACE(std::string(c.name) + ", TYPE_VAT " + vatType);
      SetOffice("have_vat", c.withVat ? "1" : "0");
      Tmobile& window = OpenWindow(1);
      SaveNewDocument(window);
      for (const testsupport::VatCaseLines& group : c.lines) {
        for (int i = 0; i < group.count; ++i) {
          AddLine(window, group.taxRate > 0 ? kProduct1 : kProduct2, text::FormatFloat("0.##", group.quantity),
                  text::FormatFloat("0.###", group.unitPrice));
        }
      }
      if (c.documentDiscount > 0) {
        // The cash discount's panel; a VAT document hides its button, so
        // there the panel is opened directly to show the discount is not taken.
        if (window.Button26->Visible()) {
          driver.Click(*window.Button26);
        } else {
          window.Panel20->Show();
        }
        driver.Type(*window.Edit8, text::FormatFloat("0.00", c.documentDiscount));
        driver.PressEnter();
      }
      const testsupport::VatCaseFigures& expected = c.Expected(vatType);
      EXPECT_EQ(window.Label55->Caption(), expected.total);
      if (c.withVat) {
        EXPECT_EQ(window.Label16->Caption(), expected.vat);
      }
      EXPECT_EQ(window.Label50->Caption(), expected.grand);

      EXPECT_EQ(Lines("invoice1").size(), c.LineRates().size());
      const trade::TradeHeader header = Headers("invoice").at(0);
      EXPECT_EQ(Amount(header.total), expected.total);
      EXPECT_EQ(Amount(header.sum_total), expected.grand);
      EXPECT_EQ(Amount(header.tax), c.withVat ? expected.vat : "0.00");
      if (c.withVat) {
        const auto [value, vat] = SalesTaxRow(header.inv_no, header.inv_date);
        EXPECT_EQ(value, expected.total);
        EXPECT_EQ(vat, expected.vat);
      }
      driver.Close(window);
      Execute("delete from invoice1");
      Execute("delete from invoice");
    }
  }
}

// A document stored before amounts were taken to the satang (6 lines of
// 90.045, the header's VAT 7 % of their unrounded sum) shows what it charged,
// as its copies print it, until it is saved again.
TEST_P(DocumentVatWindowTest, AStoredDocumentShowsWhatItChargedUntilSavedAgain) {
  SetOffice("have_vat", "1");
  SetOffice("type_vat", "0");
  Tmobile& first = OpenWindow(1);
  SaveNewDocument(first);
  for (int i = 0; i < 6; ++i) AddLine(first, kProduct1, "1", "90.045");
  driver.Close(first);
  Execute("update invoice1 set price = 90.045, tax = 6.30315, total = 96.34815");
  Execute("update invoice set total = 540.27, tax = 37.8189, sum_total = 578.0889");

  Tmobile& window = OpenWindow(1);
  EXPECT_EQ(window.Label55->Caption(), "540.27");
  EXPECT_EQ(window.Label16->Caption(), "37.82");
  EXPECT_EQ(window.Panel3->Caption(), "578.09");
  EXPECT_DOUBLE_EQ(Headers("invoice").at(0).sum_total, 578.0889) << "showing it writes nothing";

  AddLine(window, kProduct1, "1", "90.045");
  // Seven lines of 90.05 and 7 % of their 630.35.
  EXPECT_EQ(window.Label55->Caption(), "630.35");
  EXPECT_EQ(window.Label16->Caption(), "44.12");
  EXPECT_EQ(window.Panel3->Caption(), "674.47");
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(Amount(header.total), "630.35");
  EXPECT_EQ(Amount(header.tax), "44.12");
  EXPECT_EQ(Amount(header.sum_total), "674.47");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DocumentVatWindowTest);

}  // namespace
}  // namespace trade_test
