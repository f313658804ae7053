// The purchase window borrowing the supplier and staff registers as pick
// lists: what a pick shows in the window, what the saved document then
// holds, and that a pick with the window closed goes nowhere.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "registers/party_register_form.h"
#include "registers/register_forms.h"
#include "tests/trade/document_window_bodies.h"
#include "tests/trade/trade_database.h"

namespace trade_test {
namespace {

// Second in the supplier register, after kSupplier.
constexpr char kPicked[] = "S0020";
constexpr char kPickedName[] = "ห้างเลนส์ดี";
// Third in the staff register, after the administrator and kStaff.

class InstockPartyPicks : public InstockWindowTest {
 protected:
  // The base fixture may skip the test, but a skip returns only from the base SetUp. Without the
  // check the inserts below would run without the database they need. The pick modes are globals
  // that outlive a test, so they are put back to Browse here.
  void SetUp() override {
    InstockWindowTest::SetUp();
    if (IsSkipped()) return;
    SupplierPickMode = SupplierPick::Browse;
    StaffPickMode = StaffPick::Browse;
    // The registers are opened by class name, so their classes must be registered with the
    // application before any window asks for one.
    registers::RegisterRegisterForms(driver.App());
    Insert("supply", {{"cust_no", kPicked}, {"cust_name", kPickedName}, {"cust_add1", "9 ถนนสีลม"},
                      {"cust_add2", "บางรัก"}, {"cust_add4", "กรุงเทพฯ"}, {"cust_zip", "10110"},
                      {"cust_tel", "02-111"}, {"cust_fax", "02-222"}, {"cust_card", "0105"},
                      {"cust_birth", "01/01/2540"}, {"cust_cre", "1 ด."}, {"cust_disc", 2.5}});
    Insert("sale", {{"sale_no", "S02"}, {"sale_name", kPickedStaff}});
  }

  // The person moves the register to the row (1-based) and quits with the
  // button that reads as a pick.
  void PickRow(registers::PartyRegisterForm& list, int row) {
    // The caption shows that the register was opened for a pick and not for browsing. The two
    // registers differ by one space, so both spellings are accepted.
    EXPECT_THAT(list.SpeedButton2->Caption(), ::testing::AnyOf("กลับใช้ข้อมูลนี้", "กลับ ใช้ข้อมูลนี้"));
    // The register opens on row 1, so row 2 takes one step and row 1 none.
    for (int at = 1; at < row; ++at) driver.Navigate(*list.DBNavigator1, vcl::nbNext);
    driver.Click(*list.SpeedButton2);
  }

  // The same, in the next register of the class shown modally.
  void PickRowWhenShown(const char* registerClass, int row) {
    // The handler must be set before the click that opens the register, as a modal form returns
    // only once it is closed. The cast relies on the class name being that of a party register.
    driver.WhenModal(registerClass,
                     [this, row](vcl::TForm& form) { PickRow(static_cast<registers::PartyRegisterForm&>(form), row); });
  }

  void SaveHeader(Tinstock& window) {
    // The save asks for an input, so the answer is queued before the button is clicked.
    driver.AnswerInput("000001");
    driver.Click(*window.Button88);
  }
};

class InstockPartyPickTest : public DocumentWindowBodies<InstockPartyPicks, Tinstock> {};

TEST_P(InstockPartyPickTest, APickedSupplierBecomesTheDocumentsPartyWithItsTermAndDiscount) {
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton1);
  // A party chosen by its code first is replaced by the pick, everywhere.
  driver.Type(*window.Edit2, kSupplier);
  driver.PressEnter();
  PickRowWhenShown("TRef_Supply_Sql", 2);
  driver.Click(*window.Button10);

  // These values come from the row inserted in SetUp. The due date and the discount have to follow
  // the picked supplier's own term and 2.5, replacing what kSupplier had brought.
  const std::pair<vcl::TCustomEdit*, const char*> boxes[] = {
      {window.Edit2, kPicked},    {window.Edit3, kPickedName}, {window.Edit4, "9 ถนนสีลม"},
      {window.Edit9, "บางรัก"},    {window.Edit11, "กรุงเทพฯ"},  {window.Edit12, "10110"},
      {window.Edit13, "02-111"},  {window.Edit14, "02-222"},   {window.DBEdit6, "2.5"},
      {window.DBEdit4, "29/02/2567"}};
  for (const auto& [box, value] : boxes) EXPECT_EQ(box->Text(), value) << box->Name();
  EXPECT_EQ(window.ComboBox1->Text(), "1 ด.");
  EXPECT_EQ(window.PartyCard, "0105");
  EXPECT_EQ(window.PartyBirth, "01/01/2540");
  // The mode must fall back to Browse after the pick, or the next register opened from the menu
  // would still act as a pick list.
  EXPECT_EQ(SupplierPickMode, SupplierPick::Browse);

  SaveHeader(window);
  AddLine(window, kProduct2, "1", "50");
  const std::vector<trade::TradeHeader> headers = Headers("order0");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].cust_no, kPicked);
  EXPECT_EQ(headers[0].cust_name, kPickedName);
  EXPECT_EQ(headers[0].cust_cre, "1 ด.");
  EXPECT_DOUBLE_EQ(headers[0].cust_disc, 2.5);
  EXPECT_EQ(headers[0].due_date, "29/02/2567");
  const std::vector<trade::TradeLine> lines = Lines("order1");
  ASSERT_EQ(lines.size(), 1u);
  // The line takes its supplier from the document, so it too must hold the picked code and not the
  // one typed first.
  EXPECT_EQ(lines[0].cust_no, kPicked);
}

TEST_P(InstockPartyPickTest, APickedSalespersonIsSavedWithTheDocument) {
  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, kSupplier);
  driver.PressEnter();
  PickRowWhenShown("TRef_Sale_Sql", kPickedStaffRow);
  driver.Click(*window.Button26);
  EXPECT_EQ(window.ComboBox3->Text(), kPickedStaff);
  EXPECT_EQ(window.SaleNo, "S02");
  EXPECT_EQ(StaffPickMode, StaffPick::Browse);

  SaveHeader(window);
  const std::vector<trade::TradeHeader> headers = Headers("order0");
  ASSERT_EQ(headers.size(), 1u);
  // Picking the salesperson must leave the supplier typed earlier untouched.
  EXPECT_EQ(headers[0].cust_no, kSupplier);
  EXPECT_EQ(headers[0].sale_name, kPickedStaff);
  EXPECT_EQ(headers[0].sale_no, "S02");
}

TEST_P(InstockPartyPickTest, WithAutoPilotANewDocumentTakesBothPicksInARow) {
  ExpectAutoPilotTakesBothPicksInARow({.menuKind = 5, .partyRegister = "TRef_Supply_Sql", .partyRow = 2,
                                       .party = kPicked, .headerTable = "tmpord", .dueDate = "29/02/2567"});
}

TEST_P(InstockPartyPickTest, APickWithTheWindowClosedWritesNothing) {
  // The window is opened and closed first, so the picks below meet a window that existed and is
  // gone. The modes are then set by hand, as if a pick were still pending.
  driver.Close(OpenWindow(3));
  SupplierPickMode = SupplierPick::ForStockIn;
  StaffPickMode = StaffPick::ForStockIn;
  const std::pair<const char*, int> picks[] = {{"TRef_Supply_Sql", 2}, {"TRef_Sale_Sql", kPickedStaffRow}};
  for (const auto& [registerClass, row] : picks) {
    auto& list = static_cast<registers::PartyRegisterForm&>(*driver.App().CreateForm(registerClass));
    list.Show();
    PickRow(list, row);
  }
  EXPECT_EQ(SupplierPickMode, SupplierPick::Browse);
  EXPECT_EQ(StaffPickMode, StaffPick::Browse);
  EXPECT_THAT(driver.DialogTexts(), ::testing::IsEmpty());

  Tinstock& window = OpenWindow(3);
  driver.Click(*window.SpeedButton1);
  // A new document must show nothing of the earlier picks: no supplier, and the usual kStaff
  // instead of the picked salesperson.
  EXPECT_EQ(window.Edit2->Text(), "");
  EXPECT_EQ(window.PartyNo, "");
  EXPECT_EQ(window.ComboBox3->Text(), kStaff);
  EXPECT_THAT(Headers("order0"), ::testing::IsEmpty());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(InstockPartyPickTest);

}  // namespace
}  // namespace trade_test
