// What the registers of trading parties, the customers and the suppliers,
// check alike when a party is saved: the credit term must be one of the
// listed terms, and a party without a discount is stored with 0.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_register_form.h"
#include "registers/ref_supply_sql.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TradingPartyRegistersTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    CustomerPickMode = CustomerPick::Browse;
    SupplierPickMode = SupplierPick::Browse;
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
};

TEST_P(TradingPartyRegistersTest, ATermOutsideTheListIsRefusedAndNoDiscountIsStoredAsZero) {
  ExpectTermCheckedAndDiscountZeroed<TRef_Cust_Sql>("customer");
  ExpectTermCheckedAndDiscountZeroed<TRef_Supply_Sql>("supply");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(TradingPartyRegistersTest);

}  // namespace
}  // namespace registers_test
