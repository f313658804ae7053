// The sales window's header block: the customer by code, on the customer
// search page and from the customer register; the salesperson; the credit
// terms in Thai and English; and what the header save refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "registers/party_register_form.h"
#include "registers/register_forms.h"
#include "tests/trade/document_window_bodies.h"
#include "tests/trade/mobile_window.h"
#include "trade/instock.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;


// Both pick registers are opened by class name, so their forms are registered with the application
// before a window opens. The extra salesperson S02 gives the staff register a row that a pick can
// visibly change to.
class MobilePartyPicks : public MobileWindowTest {
 protected:
  void SetUp() override {
    MobileWindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so each override must look again
    // before it touches the database or the driver.
    if (IsSkipped()) return;
    registers::RegisterRegisterForms(driver.App());
    Insert("sale", {{"sale_no", "S02"}, {"sale_name", kPickedStaff}});
  }

  // The person moves the register to the row (1-based) and quits with the
  // button that reads as a pick, when the register is next shown modally.
  void PickRowWhenShown(const char* registerClass, int row) {
    // The handler is only queued here. It runs inside the modal loop once a test clicks the button
    // that opens the register, so this call must come before that click. The cast is unchecked:
    // registerClass has to name a form derived from PartyRegisterForm.
    driver.WhenModal(registerClass, [this, row](vcl::TForm& form) {
      auto& list = static_cast<registers::PartyRegisterForm&>(form);
      // The register opens on row 1, so row 1 presses Next zero times and row 2 presses it once.
      for (int at = 1; at < row; ++at) driver.Navigate(*list.DBNavigator1, vcl::nbNext);
      driver.Click(*list.SpeedButton2);
    });
  }
};

// DocumentWindowBodies supplies the test bodies shared between document windows, such as
// ExpectRefusesAHeaderThatCannotBeSaved. The fixture underneath adds the registers they may pick
// from.
class MobilePartyTest : public DocumentWindowBodies<MobilePartyPicks, Tmobile> {};

TEST_P(MobilePartyTest, ACustomerFoundByCodeBringsItsAddressAndTerm) {
  Tmobile& window = OpenWindow(1);
  // Browsing, Enter in the code does nothing.
  driver.Type(*window.Edit2, "");
  // An empty code with Enter opens the customer search page while a document is being added; with
  // nothing being added the window must stay on TabSheet1.
  driver.PressEnter();
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);

  driver.Click(*window.SpeedButton1);
  // An unknown code is reported and then wiped, and PartyNo stays empty, so a code that was not
  // found cannot linger as the document's customer.
  driver.Type(*window.Edit2, "C9999");
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบ รหัสลูกค้านี้.."));
  EXPECT_EQ(window.Edit2->Text(), "");
  EXPECT_EQ(window.PartyNo, "");

  driver.Type(*window.Edit2, kCustomer);
  driver.PressEnter();
  EXPECT_EQ(window.Edit3->Text(), kCustomerName);
  EXPECT_EQ(window.Edit11->Text(), "กรุงเทพฯ");
  EXPECT_EQ(window.Edit12->Text(), "10500");
  EXPECT_EQ(window.ComboBox1->Text(), "30 ว.");
  // The working day is 10/01/2567, so thirty days on falls on 09/02/2567: 21 days to the end of
  // January and 9 in February.
  EXPECT_EQ(window.DBEdit4->Text(), "09/02/2567");
  // A term chosen later moves the due date.
  driver.Select(*window.ComboBox1, "2 ด.");
  // Month terms run to the end of a month instead of counting days: two months on from January is
  // the last day of March.
  EXPECT_EQ(window.DBEdit4->Text(), "31/03/2567");
}

// Changing the customer by code on a saved document keeps the typed reference, whereas the search
// page clears it. Term and billing group must follow the new customer.
TEST_P(MobilePartyTest, AnEditedDocumentTakesAnotherCustomerAndKeepsItsReference) {
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  driver.Click(*window.SpeedButton4);
  driver.Type(*window.DBEdit3, "PO-9");
  driver.Type(*window.Edit2, kDiscountCustomer);
  driver.PressEnter();
  EXPECT_EQ(window.DBEdit3->Text(), "PO-9");
  driver.Click(*window.Button88);
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(header.cust_no, kDiscountCustomer);
  EXPECT_EQ(header.ref_order, "PO-9");
  EXPECT_EQ(header.cust_cre, "1 ด.");
  // The 02 in the key moves with the due date: one month gives 29/02/2567. The cash document in
  // the next test is due in January and carries 01.
  EXPECT_EQ(header.p_bill, std::string("067021") + kDiscountCustomer);
}

TEST_P(MobilePartyTest, TheBillingGroupHoldsTheLongestCustomerCode) {
  // Ten characters of code after the six leading digits make a key of sixteen, which has to be
  // stored uncut. The cash term also marks the document as paid at once.
  Insert("customer", {{"cust_no", "C123456789"}, {"cust_name", "รหัสยาว"}, {"cust_cre", "สด"}});
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window, "สด", "C123456789");
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(header.p_bill, "067011C123456789");
  EXPECT_EQ(header.fg_ok, trade::kPaymentReceived);
}

TEST_P(MobilePartyTest, TheCustomerSearchPageFindsByName) {
  Tmobile& window = OpenWindow(1);
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.DBEdit3, "REF-1");
  driver.Focus(*window.Edit2);
  // Edit2 is still empty, and that is what sends Enter to the search page instead of to the lookup
  // by code.
  driver.PressEnter();
  EXPECT_EQ(window.PageControl1->ActivePage(), window.fine_cust_mobile);
  EXPECT_FALSE(window.Panel2->Visible());
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 1);
  driver.Type(*window.Edit26, "ห้าง");
  driver.PressEnter();
  // A partial name is completed to the full name of the customer found; Button7 then takes that
  // customer back to the document.
  EXPECT_EQ(window.Edit26->Text(), "ห้างส่วนลด");
  driver.Click(*window.Button7);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_TRUE(window.Panel2->Visible());
  EXPECT_EQ(window.PartyNo, kDiscountCustomer);
  EXPECT_EQ(window.ComboBox1->Text(), "1 ด.");
  EXPECT_EQ(window.DBEdit3->Text(), "");  // the search page clears the reference
  // The number question comes up during the save, so its answer must be waiting before Post is
  // clicked.
  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(header.cust_no, kDiscountCustomer);
  EXPECT_DOUBLE_EQ(header.cust_disc, 5);
}

TEST_P(MobilePartyTest, RegisterPicksBecomeTheDocumentsCustomerAndSalesperson) {
  Tmobile& window = OpenWindow(1);
  driver.Click(*window.SpeedButton1);
  // One step down from C0012 reaches C0020, whose term and 5 % discount differ, so a pick that did
  // not move would show up in the checks.
  PickRowWhenShown("TRef_Cust_Sql", 2);
  driver.Click(*window.Button10);
  EXPECT_EQ(window.Edit2->Text(), kDiscountCustomer);
  EXPECT_EQ(window.Edit3->Text(), "ห้างส่วนลด");
  EXPECT_EQ(window.ComboBox1->Text(), "1 ด.");
  EXPECT_EQ(window.DBEdit4->Text(), "29/02/2567");
  EXPECT_DOUBLE_EQ(window.PickedDiscount, 5);
  // The pick mode is a global shared with the register, so it must be back at Browse once the pick
  // is over; the same holds for the staff pick below.
  EXPECT_EQ(CustomerPickMode, CustomerPick::Browse);
  PickRowWhenShown("TRef_Sale_Sql", kPickedStaffRow);
  driver.Click(*window.Button27);
  EXPECT_EQ(window.ComboBox3->Text(), kPickedStaff);
  EXPECT_EQ(StaffPickMode, StaffPick::Browse);

  driver.AnswerInput("000001");
  driver.Click(*window.Button88);
  // What the window shows could still differ from what is stored, so the picks are checked again
  // in the saved header.
  const trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(header.cust_no, kDiscountCustomer);
  EXPECT_EQ(header.cust_cre, "1 ด.");
  EXPECT_DOUBLE_EQ(header.cust_disc, 5);
  EXPECT_EQ(header.sale_no, "S02");
  EXPECT_EQ(header.sale_name, kPickedStaff);
}

TEST_P(MobilePartyTest, WithAutoPilotANewDocumentTakesBothPicksInARow) {
  // Menu kind 7 saves to the quotation table. Row 1 is C0012 with thirty days, hence the due date
  // 09/02/2567.
  ExpectAutoPilotTakesBothPicksInARow({.menuKind = 7, .partyRegister = "TRef_Cust_Sql", .partyRow = 1,
                                       .party = kCustomer, .headerTable = "quotation", .dueDate = "09/02/2567"});
}

TEST_P(MobilePartyTest, RefusesAHeaderThatCannotBeSaved) {
  ExpectRefusesAHeaderThatCannotBeSaved(1, kCustomer, "invoice", "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ");
}

TEST_P(MobilePartyTest, EnglishTermsFallDueLikeTheirThaiTerms) {
  // Language and the VAT setting are set before the window opens, because its captions and its
  // list of terms are already expected in English right after opening.
  Language = "1";
  SetOffice("have_vat", "1");
  Tmobile& window = OpenWindow(1);
  EXPECT_EQ(window.Caption(), "TAX INVOICE ");
  EXPECT_EQ(window.SpeedButton1->Caption(), "&Add");
  EXPECT_EQ(window.ComboBox1->Items().Count(), 16);
  EXPECT_EQ(window.ComboBox1->Items()[0], "Cash");
  SaveNewDocument(window, "1 M.");
  trade::TradeHeader header = Headers("invoice").at(0);
  EXPECT_EQ(header.cust_cre, "1 M.");
  EXPECT_EQ(header.due_date, "29/02/2567");
  EXPECT_EQ(header.fg_ok, trade::kPaymentNotProcessed);
  driver.Click(*window.SpeedButton4);
  // Editing the term to cash must move both derived values: the due date comes back to the
  // document's own day and the payment state turns to received.
  driver.Select(*window.ComboBox1, "Cash");
  driver.Click(*window.Button88);
  header = Headers("invoice").at(0);
  EXPECT_EQ(header.due_date, "10/01/2567");
  EXPECT_EQ(header.fg_ok, trade::kPaymentReceived);
}

TEST_P(MobilePartyTest, AnotherDocumentWindowLeavesTheKindAsItWas) {
  SetOffice("have_vat", "1");
  SetOffice("line5", "1");
  SetOffice("view1", "1");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  EXPECT_EQ(window.Kind(), 2);
  // DocumentKind is one global for all document windows. Opening the purchase window turns 3 into
  // 4 in a VAT office, while the sales window must go on using its own kind, 2.
  DocumentKind = 3;
  Tinstock& purchases = driver.Open<Tinstock>();
  EXPECT_EQ(DocumentKind, 4);
  driver.Activate(window);
  EXPECT_EQ(window.Kind(), 2);
  EXPECT_TRUE(window.SpeedButton7->Enabled());
  driver.Click(*window.SpeedButton7);
  // An ASSERT, because the lines below index the first printout.
  ASSERT_EQ(printer->printouts.size(), 1u);
  EXPECT_EQ(printer->printouts[0].layout, "TfPrnDO8");
  EXPECT_FALSE(printer->printouts[0].previewed);
  // The print globals must describe the window that printed, kind 2, although the purchase window
  // left DocumentKind at 4.
  EXPECT_EQ(PrintDocKind, 2);
  EXPECT_EQ(PrintPaper, 0);
  EXPECT_EQ(PrintDocNo, "INVV2000001");
  driver.Close(purchases);
}

// TEST_P bodies run only for the parameters instantiated here, so the suite needs this line to run
// on the business databases.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(MobilePartyTest);

}  // namespace
}  // namespace trade_test
