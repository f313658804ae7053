// The credit note laid out over a note that credits two invoices.

#include "trade_print/f_prn_note8_1_1.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/globals.h"
#include "tests/trade_print/sales_documents.h"

namespace trade_print_test {
namespace {

using trade_print::TfprnNOTE8_1_1;

constexpr char kNote[] = "INVV2000009";
constexpr char kOtherInvoice[] = "INVV2000002";

// Builds a credit note in the database and checks how its old, credited and true values come from
// the invoices it refers to. SetUp stores a second invoice and a note with four lines, three of
// them against the same invoice, then saves the totals and names the note in the print globals. A
// test that adds lines or changes the VAT type has to call SaveTotals again before LayOut.
class CreditNoteTest : public SalesDocumentTest {
 protected:
  void SetUp() override {
    SalesDocumentTest::SetUp();
    if (IsSkipped()) return;
    // The tax invoice of the set is worth 214.00; the other 150.00.
    AddHeader("invoice", {{"inv_no", kOtherInvoice}, {"tax_rate", 7.0}});
    AddLine("invoice1", {{"inv_no", kOtherInvoice}, {"price", 100.0}});
    AddLine("invoice1", {{"inv_no", kOtherInvoice}, {"price", 50.0}});
    AddHeader("invoice", {{"inv_no", kNote}, {"tax_rate", 7.0}, {"ref_order", "สินค้าชำรุด"}});
    // Three credits against one invoice are what makes double counting visible. Together with the
    // next line they credit 350.00.
    for (int i = 0; i < 3; ++i) Credit(kTaxInvoice, 100.0);
    Credit(kOtherInvoice, 50.0);
    SaveTotals();
    CreditNotePrintNo = kNote;
    CreditNotePrintKind = 0;
    CreditNotePrintPaper = 1;
  }

  // A credited line has a quantity of -1 and a positive unit price, so its amount is negative. The
  // invoice argument is stored as the reference from which the old value is found, and it may be
  // empty or unknown.
  void Credit(const std::string& invoice, double unitPrice) {
    AddLine("invoice1", {{"inv_no", kNote}, {"inv_ref", invoice}, {"inv_date", "01/03/2567"}, {"pro_qty", -1.0},
                         {"unit_price", unitPrice}, {"tax_rate", 7.0}, {"price", -unitPrice}});
  }

  const report::Page& LayOut() {
    note = std::make_unique<TfprnNOTE8_1_1>(nullptr);
    const auto& pages = note->Prepare();
    EXPECT_FALSE(pages.empty());
    for (const report::Page& page : pages) EXPECT_EQ(ClippedOrOffThePaper(page), std::vector<std::string>{});
    return pages.front();
  }

  // Owns the note between LayOut and the reads that follow it, including those of Figures.
  std::unique_ptr<TfprnNOTE8_1_1> note;
};

TEST_P(CreditNoteTest, EachCreditedInvoiceCountsOnceInTheOldValue) {
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "ใบลดหนี้ / ใบกำกับภาษี");
  EXPECT_EQ(TextOf(page, "DocumentNumber"), "INVV-2-000009");
  EXPECT_EQ(TextsOf(page, "LineReference"),
            (std::vector<std::string>{"INVV-2-000001", "INVV-2-000001", "INVV-2-000001", "INVV-2-000002"}));
  // 214.00 and 150.00, once per invoice, make 364.00. Adding the invoice for each line would give
  // 3 x 214.00 + 150.00 = 792.00.
  EXPECT_EQ(TextOf(page, "OldValue"), "364.00");
  EXPECT_EQ(TextOf(page, "CreditValue"), "-350.00");
  // 364.00 less the 350.00 credited. The VAT comes on top of the credit: 7 % of 350.00 is 24.50,
  // which makes the grand total 374.50.
  EXPECT_EQ(TextOf(page, "TrueValue"), "14.00");
  EXPECT_EQ(TextOf(page, "Vat"), "-24.50");
  EXPECT_EQ(TextOf(page, "GrandTotal"), "-374.50");
  EXPECT_EQ(TextOf(page, "AmountInWords"), "< สามร้อยเจ็ดสิบสี่บาท ห้าสิบสตางค์ >") << "the amount credited, positive";
  EXPECT_EQ(TextOf(page, "Reason"), "สินค้าชำรุด");
  EXPECT_EQ(TextOf(page, "AttentionName"), "คุณสมชาย");
  EXPECT_FALSE(page.Printed("CollectorSignature"));
  EXPECT_TRUE(page.Printed("ReturnerSignature"));
}

TEST_P(CreditNoteTest, WithPricesIncludingVatTheTrueValueKeepsTheVat) {
  SetOffice("type_vat", "1");
  SaveTotals();
  // The comma operator lays the note out first and then reads its figures, which belong to the
  // note just created.
  const auto& figures = (LayOut(), note->Figures());
  EXPECT_NEAR(figures.oldValue, 364, 1e-9);
  // The true value is the old value less the full 350.00, VAT included. Subtracting the credit
  // value without VAT would leave 36.90 instead.
  EXPECT_NEAR(figures.trueValue, 14, 1e-9);
  // The note's VAT, 7/107 of 350.00; its lines' VATs to the satang one by one
  // (6.54 three times and 3.27) would give 22.89.
  EXPECT_NEAR(figures.vat, -22.90, 1e-9);
  EXPECT_NEAR(figures.creditValue, -327.10, 1e-9);
  EXPECT_NEAR(figures.grandTotal, -350, 1e-9);
}

// Both extra lines still count as credit, taking 350.00 to 370.00, but neither finds an invoice,
// so the old value stays at 364.00.
TEST_P(CreditNoteTest, ALineWithoutReferenceOrWithAnUnknownOneAddsNothingToTheOldValue) {
  Credit("", 10.0);
  Credit("INVV2999999", 10.0);
  SaveTotals();
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "OldValue"), "364.00");
  EXPECT_EQ(TextOf(page, "CreditValue"), "-370.00");
}

TEST_P(CreditNoteTest, EnglishCaptionsAndThePreprintedForm) {
  Language = "1";
  SetOffice("line1", "0");
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "Title"), "Credit Note / Tax Invoice");
  EXPECT_EQ(TextOf(page, "OfficeTaxId"), "Tax ID 0105550001234");
  EXPECT_NE(TextOf(page, "AmountInWords").find("Baht"), std::string::npos);
  // The pre-printed form already has these boxes, captions and lines; titles, signatures' names
  // and values are still printed.
  for (const char* hidden : {"PartyBox", "OldValueCaption", "ReasonCaption", "ReferenceHeading", "PercentSign",
                             "ManagerSignatureLine"}) {
    EXPECT_FALSE(page.Printed(hidden)) << hidden;
  }
  for (const char* shown : {"Title", "OfficeName", "ReferenceDateHeading", "OldValue", "ManagerSignature"}) {
    EXPECT_TRUE(page.Printed(shown)) << shown;
  }
}

// The office block does not depend on the note, so it prints even when the number finds no header
// and no lines.
TEST_P(CreditNoteTest, AnUnknownNoteIsEmptyWithZeroFigures) {
  CreditNotePrintNo = "INVV2999999";
  const report::Page& page = LayOut();
  EXPECT_EQ(TextOf(page, "GrandTotal"), "0.00");
  EXPECT_FALSE(page.Printed("LineCode"));
  EXPECT_TRUE(page.Printed("OfficeName"));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CreditNoteTest);

}  // namespace
}  // namespace trade_print_test
