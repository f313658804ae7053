// Rules the party registers keep alike. The registers of trading parties,
// the customers and the suppliers, check a saved party's credit term against
// the listed terms and store a party without a discount with 0; every party
// register (customers, suppliers, sales staff) stores the address typed in
// its boxes in its address columns and shows it again from them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_register_form.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PartyRegisterRulesTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    CustomerPickMode = CustomerPick::Browse;
    SupplierPickMode = SupplierPick::Browse;
    StaffPickMode = StaffPick::Browse;
    AppPath = "/nonexistent/";
  }

  // A party stored without a discount is changed to a term outside the list,
  // then to a listed one.
  template <class Window>
  void ExpectTermCheckedAndDiscountZeroed(const std::string& table) {
    SCOPED_TRACE(table);
    InsertRow(table, {{"cust_no", "Z9"}, {"cust_name", "No Discount"}, {"cust_cre", "สด"}});
    const auto column = [&](const std::string& name) {
      return QueryText("select " + name + " from " + table + " where cust_no = 'Z9'");
    };
    Window& window = OpenWindow<Window>();
    driver.Navigate(*window.DBNavigator1, vcl::nbLast);
    driver.Click(*window.SpeedButton3);
    EXPECT_EQ(window.DBEdit8->Text(), "");

    driver.Type(*window.DBComboBox1, "31 ว.");
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("ข้อมูลเครดิตไม่ถูกต้อง"));
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(window.DBComboBox1->Focused());
    EXPECT_EQ(window.DBEdit8->Text(), "");
    EXPECT_EQ(column("cust_cre"), "สด");

    driver.ClearDialogs();
    driver.Select(*window.DBComboBox1, "7 ว.");
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), IsEmpty());
    EXPECT_EQ(window.Mode(), EntryMode::Browsing);
    EXPECT_EQ(window.DBEdit8->Text(), "0");
    EXPECT_EQ(column("cust_cre"), "7 ว.");
    EXPECT_EQ(column("cust_disc"), "0");
    driver.Close(window);
  }

  struct AddressBox {
    vcl::TEdit* box;
    std::string column;
    std::string typed;
  };

  // Adds party Z1 with an address typed into every box, checks the columns,
  // then opens the register again on it and checks the boxes.
  template <class Window>
  void ExpectAddressStoredAndShown(const std::string& table, const std::string& codeColumn, bool withFax) {
    SCOPED_TRACE(table);
    const auto boxesOf = [&](Window& window) {
      const std::string head = codeColumn.substr(0, codeColumn.find('_') + 1);
      std::vector<AddressBox> boxes{{window.DBEdit3, head + "add1", "12/3 ถนนสุขุมวิท"},
                                    {window.DBEdit4, head + "add2", "แขวงคลองเตย"},
                                    {window.DBEdit6, head + "add4", "กรุงเทพฯ"},
                                    {window.DBEdit11, head + "zip", "10110"},
                                    {window.DBEdit9, head + "tel", "02-123-4567"}};
      if (withFax) boxes.push_back({window.DBEdit5, head + "fax", "02-765-4321"});
      return boxes;
    };
    Window& adding = OpenWindow<Window>();
    driver.Click(*adding.SpeedButton1);
    driver.Type(*adding.DBEdit1, "Z1");
    driver.Type(*adding.DBEdit2, "O'Hara");
    for (const AddressBox& a : boxesOf(adding)) driver.Type(*a.box, a.typed);
    driver.Click(*adding.Button8);
    EXPECT_THAT(driver.DialogTexts(), IsEmpty());
    for (const AddressBox& a : boxesOf(adding))
      EXPECT_EQ(QueryText("select " + a.column + " from " + table + " where " + codeColumn + " = 'Z1'"), a.typed)
          << a.column;
    driver.Close(adding);

    Window& shown = OpenWindow<Window>();
    driver.Navigate(*shown.DBNavigator1, vcl::nbLast);
    EXPECT_EQ(shown.DBEdit1->Text(), "Z1");
    for (const AddressBox& a : boxesOf(shown)) EXPECT_EQ(a.box->Text(), a.typed) << a.column;
    driver.Close(shown);
  }
};

TEST_P(PartyRegisterRulesTest, ATermOutsideTheListIsRefusedAndNoDiscountIsStoredAsZero) {
  ExpectTermCheckedAndDiscountZeroed<TRef_Cust_Sql>("customer");
  ExpectTermCheckedAndDiscountZeroed<TRef_Supply_Sql>("supply");
}

TEST_P(PartyRegisterRulesTest, EachPartyRegisterStoresTheTypedAddressAndShowsItAgain) {
  ExpectAddressStoredAndShown<TRef_Cust_Sql>("customer", "cust_no", true);
  ExpectAddressStoredAndShown<TRef_Supply_Sql>("supply", "cust_no", true);
  ExpectAddressStoredAndShown<TRef_Sale_Sql>("sale", "sale_no", false);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PartyRegisterRulesTest);

}  // namespace
}  // namespace registers_test
