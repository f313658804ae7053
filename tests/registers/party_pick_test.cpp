// Picking a party for a document window: what the customer, supplier and
// staff registers hand back when they close, into stand-ins of the sales
// and stock-in windows that carry the same boxes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/credit_terms.h"
#include "common/globals.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"
#include "registers/party_pick_target.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

// 1 March of the Buddhist year 2569, which is 2026. The expected due dates count from it: "30 ว."
// adds thirty days and gives 31/03, "1 ด." gives the last day of the next month, 30/04 and not
// 01/04, and "สด" keeps the day itself.
constexpr const char* kDocumentDate = "01/03/2569";

// A document window with the boxes a pick fills; its due date follows the
// credit term as the real windows compute it.
class TDocumentStandIn : public vcl::TForm, public registers::PartyPickTarget {
 public:
  // A pick addresses the boxes by name, so these names are the contract with the registers. A box
  // that a pick starts to fill has to be added here as well.
  explicit TDocumentStandIn(vcl::TComponent* owner) : vcl::TForm(owner) {
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit9", "Edit11", "Edit12", "Edit13", "Edit14", "DBEdit6"})
      Create<vcl::TEdit>(this, name);
    Create<vcl::TComboBox>(this, "ComboBox1");
    Create<vcl::TComboBox>(this, "ComboBox3");
    // Counts the runs of the code box's change handler, so that a test can tell a value set by a
    // pick from one typed by the user.
    Box("Edit2").OnChange = [this] { ++codeChanges; };
  }
  // The result of Find is dereferenced unchecked, so the name must be one the constructor created.
  vcl::TEdit& Box(const char* name) { return *Find<vcl::TEdit>(name); }
  vcl::TComboBox& Combo(const char* name) { return *Find<vcl::TComboBox>(name); }

  // Reads the term from ComboBox1 at the moment of the call, so a pick has to fill that box first;
  // called earlier, it would compute from the previous term.
  void UpdateDueDate() override { dueDate = DueDateFromTerm(kDocumentDate, Combo("ComboBox1").Text()); }

  // A text that is no date, so a test can tell that UpdateDueDate was not called at all from a
  // call that gave an empty or unchanged date.
  std::string dueDate = "not computed";
  int codeChanges = 0;
};

class PartyPickTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    // The pick modes and the caller are globals that outlive a window and a test, so each test
    // starts from no pick in progress.
    CustomerPickMode = CustomerPick::Browse;
    CustomerPickCaller = PickCaller::None;
    SupplierPickMode = SupplierPick::Browse;
    StaffPickMode = StaffPick::Browse;
    // Both document windows are played by the same class. It is registered under the real class
    // names, so the registers find it where they look for the real window.
    for (const char* windowClass : {registers::kSalesWindowClass, registers::kStockInWindowClass})
      driver.App().RegisterForm(windowClass, [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TForm> {
        return std::make_unique<TDocumentStandIn>(owner);
      });
    // C01 fills each box a pick copies, with a different value in each, so two swapped columns
    // would show. C02 and C03 differ from it mainly in their credit terms.
    InsertRow("customer", {{"cust_no", "C01"}, {"cust_name", "Somchai"}, {"cust_add1", "1 Main Rd"},
                           {"cust_add2", "Suthep"}, {"cust_add4", "Chiang Mai"}, {"cust_zip", "50200"},
                           {"cust_tel", "053-111"}, {"cust_fax", "053-222"}, {"cust_card", "3500"},
                           {"cust_birth", "01/01/2520"}, {"cust_cre", "30 ว."}, {"cust_disc", 7.5}});
    InsertRow("customer", {{"cust_no", "C02"}, {"cust_name", "Malee"}, {"cust_cre", "1 ด."}});
    InsertRow("customer", {{"cust_no", "C03"}, {"cust_name", "Mana"}, {"cust_cre", "สด"}});
    // The discount of 3 differs from the 7.5 of C01, so the two registers cannot be confused.
    InsertRow("supply", {{"cust_no", "S01"}, {"cust_name", "Lens Co"}, {"cust_cre", "30 ว."}, {"cust_disc", 3.0},
                         {"cust_add4", "Bangkok"}});
    InsertRow("sale", {{"sale_no", "E01"}, {"sale_name", "Anong"}});
  }

  TDocumentStandIn& OpenDocument(const char* windowClass) {
    // The cast holds only for the two class names registered in SetUp, which both create a
    // TDocumentStandIn.
    auto* window = static_cast<TDocumentStandIn*>(driver.App().CreateForm(windowClass));
    window->Show();
    return *window;
  }
};

TEST_P(PartyPickTest, APickedCustomerFillsTheSalesWindowAndItsDueDate) {
  struct Case {
    int row;
    const char* code;
    const char* term;
    const char* dueDate;
  };
  for (const Case& c : std::vector<Case>{{1, "C01", "30 ว.", "31/03/2569"},
                                         {2, "C02", "1 ด.", "30/04/2569"},
                                         {3, "C03", "สด", "01/03/2569"}}) {
    SCOPED_TRACE(c.code);
    TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
    // Caller and mode are set before the register opens, as a document window would do; the
    // caption checked below shows that the register has taken the mode over.
    CustomerPickCaller = PickCaller::SalesWindow;
    CustomerPickMode = CustomerPick::Pick;
    TRef_Cust_Sql& customers = OpenWindow<TRef_Cust_Sql>();
    EXPECT_EQ(customers.SpeedButton2->Caption(), "กลับใช้ข้อมูลนี้");
    // The register opens on its first row, so reaching row n takes n - 1 steps: none for C01, two
    // for C03.
    for (int row = 1; row < c.row; ++row) driver.Navigate(*customers.DBNavigator1, vcl::nbNext);
    driver.Click(*customers.SpeedButton2);
    EXPECT_EQ(sales.Box("Edit2").Text(), c.code);
    EXPECT_EQ(sales.PartyNo, c.code);
    EXPECT_EQ(sales.Combo("ComboBox1").Text(), c.term);
    EXPECT_EQ(sales.dueDate, c.dueDate);
    // The mode alone marks a pick in progress, and it is reset when the pick ends. The caller
    // keeps its value, so a later opening from the menu still finds SalesWindow there.
    EXPECT_EQ(CustomerPickMode, CustomerPick::Browse);
    EXPECT_EQ(CustomerPickCaller, PickCaller::SalesWindow);
    // Closed so that the next round has a single sales window, with empty boxes, to fill.
    driver.Close(sales);
  }
}

TEST_P(PartyPickTest, EveryPartyBoxAndVariableComesFromTheRowWithoutRunningTheWindowsHandlers) {
  TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Pick;
  TRef_Cust_Sql& customers = OpenWindow<TRef_Cust_Sql>();
  // Closing the register hands back the current row just as SpeedButton2 does; no button is needed
  // to confirm the pick.
  driver.Close(customers);
  const std::vector<std::pair<const char*, const char*>> boxes{
      {"Edit2", "C01"},      {"Edit3", "Somchai"}, {"Edit4", "1 Main Rd"}, {"Edit9", "Suthep"},
      {"Edit11", "Chiang Mai"}, {"Edit12", "50200"}, {"Edit13", "053-111"}, {"Edit14", "053-222"}};
  for (const auto& [box, value] : boxes) EXPECT_EQ(sales.Box(box).Text(), value) << box;
  EXPECT_EQ(sales.PartyName, "Somchai");
  EXPECT_EQ(sales.PartyCard, "3500");
  EXPECT_EQ(sales.PartyBirth, "01/01/2520");
  EXPECT_EQ(sales.PickedDiscount, 7.5);
  EXPECT_EQ(sales.DiscountPercent, 7.5);
  // A customer sets no discount box.
  EXPECT_EQ(sales.Box("DBEdit6").Text(), "");
  // Edit2 now holds "C01", yet its handler has not run: the boxes are filled without setting off
  // what typing a code would.
  EXPECT_EQ(sales.codeChanges, 0);
}

TEST_P(PartyPickTest, NothingIsHandedBackOutsideAPick) {
  TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
  // Opened from the menu after the sales window has picked once.
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Browse;
  driver.Close(OpenWindow<TRef_Cust_Sql>());
  // A pick ended by Cancel.
  CustomerPickMode = CustomerPick::Pick;
  TRef_Cust_Sql& customers = OpenWindow<TRef_Cust_Sql>();
  // SpeedButton1 starts a new record and SpeedButton6 cancels it, which ends the pick too. The
  // register still stands on a customer when it closes, and without the cancel that customer would
  // be handed back.
  driver.Click(*customers.SpeedButton1);
  driver.Click(*customers.SpeedButton6);
  driver.Close(customers);
  EXPECT_EQ(sales.Box("Edit2").Text(), "");
  EXPECT_EQ(sales.dueDate, "not computed");
}

TEST_P(PartyPickTest, ACustomerAddedInThePickListIsHandedBack) {
  TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Pick;
  TRef_Cust_Sql& customers = OpenWindow<TRef_Cust_Sql>();
  driver.Click(*customers.SpeedButton1);
  driver.Type(*customers.DBEdit1, "C09");
  driver.Type(*customers.DBEdit2, "New Customer");
  // Saves the new record and leaves the register standing on it, so the pick returns C09 and not
  // the C01 it opened on. No term was typed, and the due date is then the document's own date.
  driver.Click(*customers.Button8);
  driver.Click(*customers.SpeedButton2);
  EXPECT_EQ(sales.Box("Edit2").Text(), "C09");
  EXPECT_EQ(sales.Box("Edit3").Text(), "New Customer");
  EXPECT_EQ(sales.dueDate, kDocumentDate);
}

TEST_P(PartyPickTest, TypedButUnsavedValuesAreNotHandedBack) {
  TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Pick;
  TRef_Cust_Sql& customers = OpenWindow<TRef_Cust_Sql>();
  driver.Click(*customers.SpeedButton3);
  driver.Type(*customers.DBEdit2, "Typed");
  // The close box asks to drop the change; dropping it cancels the pick, as
  // "ยกเลิก" does.
  driver.ClearDialogs();
  // The answer is set before Close because the question appears while the window is closing.
  // Clearing the dialogs first leaves just the two messages of the closing to compare.
  driver.AnswerYes();
  driver.Close(customers);
  EXPECT_EQ(driver.DialogTexts(),
            (std::vector<std::string>{"ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?",
                                      "ข้อมูล ถูกยกเลิก... "}));
  // Not even the saved name "Somchai" arrives: dropping the change ends the pick instead of
  // falling back on the stored row.
  EXPECT_EQ(sales.Box("Edit3").Text(), "");
  EXPECT_EQ(sales.dueDate, "not computed");
}

TEST_P(PartyPickTest, ASupplierFillsTheStockInWindowWithItsDiscount) {
  TDocumentStandIn& stockIn = OpenDocument(registers::kStockInWindowClass);
  // This mode names its target itself, so there is no caller to set as there is for customers.
  SupplierPickMode = SupplierPick::ForStockIn;
  driver.Close(OpenWindow<TRef_Supply_Sql>());
  EXPECT_EQ(stockIn.Box("Edit2").Text(), "S01");
  EXPECT_EQ(stockIn.Box("Edit11").Text(), "Bangkok");
  // Unlike a customer, a supplier fills the discount box. The 3.0 of the row is written as "3",
  // without decimals.
  EXPECT_EQ(stockIn.Box("DBEdit6").Text(), "3");
  EXPECT_EQ(stockIn.PartyName, "Lens Co");
  EXPECT_EQ(stockIn.dueDate, "31/03/2569");
  EXPECT_EQ(SupplierPickMode, SupplierPick::Browse);
}

// No document window is open here. The modes must return to Browse all the same, or the next
// opening from the menu would behave as a pick, and the missing target must not bring up a
// message.
TEST_P(PartyPickTest, AClosedTargetWindowReceivesNothingAndThePickStillEnds) {
  CustomerPickCaller = PickCaller::SalesWindow;
  CustomerPickMode = CustomerPick::Pick;
  SupplierPickMode = SupplierPick::ForStockIn;
  StaffPickMode = StaffPick::ForStockIn;
  driver.Close(OpenWindow<TRef_Cust_Sql>());
  driver.Close(OpenWindow<TRef_Supply_Sql>());
  driver.Close(OpenWindow<TRef_Sale_Sql>());
  EXPECT_EQ(CustomerPickMode, CustomerPick::Browse);
  EXPECT_EQ(SupplierPickMode, SupplierPick::Browse);
  EXPECT_EQ(StaffPickMode, StaffPick::Browse);
  EXPECT_THAT(driver.DialogTexts(), ::testing::IsEmpty());
}

TEST_P(PartyPickTest, TheStaffRegisterHandsBackByItsMode) {
  // An empty expected code means that this window must receive nothing from the pick.
  struct Case {
    StaffPick mode;
    const char* salesName;
    const char* stockInName;
  };
  for (const Case& c : std::vector<Case>{
           {StaffPick::ForStockIn, "", "E01"}, {StaffPick::ForSales, "E01", ""}, {StaffPick::Browse, "", ""}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Both windows are open in each round, so a code handed to the wrong one would be seen.
    TDocumentStandIn& sales = OpenDocument(registers::kSalesWindowClass);
    TDocumentStandIn& stockIn = OpenDocument(registers::kStockInWindowClass);
    StaffPickMode = c.mode;
    TRef_Sale_Sql& staff = OpenWindow<TRef_Sale_Sql>();
    // E01 is expected on the last row of the staff register.
    driver.Navigate(*staff.DBNavigator1, vcl::nbLast);
    driver.Click(*staff.SpeedButton2);
    EXPECT_EQ(sales.SaleNo, c.salesName);
    EXPECT_EQ(stockIn.SaleNo, c.stockInName);
    // The first character tells whether a code is expected: "E01" goes with the name "Anong", an
    // empty code with an empty name. The sales window is checked through its box and the stock-in
    // window through its variable.
    EXPECT_EQ(sales.Combo("ComboBox3").Text(), c.salesName[0] ? "Anong" : "");
    EXPECT_EQ(stockIn.SaleName, c.stockInName[0] ? "Anong" : "");
    // A staff member has no credit term, so this pick leaves the due date alone.
    EXPECT_EQ(sales.dueDate, "not computed");
    EXPECT_EQ(StaffPickMode, StaffPick::Browse);
    driver.Close(sales);
    driver.Close(stockIn);
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PartyPickTest);

}  // namespace
}  // namespace registers_test
