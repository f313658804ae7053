// The dialog for an item not in stock hands what was typed to the sales
// window's entry fields, however it is closed.

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "trade/input_none.h"
#include "trade/item_without_product_target.h"
#include "trade/trade_forms.h"

namespace trade_test {
namespace {

// The entry fields of the sales window that the dialog fills.
class SalesEntry : public vcl::TForm, public trade::ItemWithoutProductTarget {
 public:
  // Builds the controls under the names the tests look up later, each starting in the state
  // opposite to the one expected after the dialog: a lot number already filled in, fields and
  // labels hidden, the grid disabled. A check therefore cannot pass unless the dialog really
  // changed something.
  explicit SalesEntry(vcl::TComponent* owner) : vcl::TForm(owner) {
    for (const char* name : {"MaskEdit1", "Edit5", "Edit7", "Edit10", "Edit6", "DBEdit17", "Edit1", "DBEdit19"})
      Create<vcl::TEdit>(this, name)->SetTabStop(true);
    Find<vcl::TEdit>("DBEdit17")->SetText("LOT-9");
    for (const char* name : {"Edit1", "DBEdit19"}) Find<vcl::TEdit>(name)->Hide();
    for (const char* name : {"Label58", "Label12", "Label54"}) Create<vcl::TLabel>(this, name)->Hide();
    Create<vcl::TDBGrid>(this, "DBGrid3")->SetEnabled(false);
    Create<vcl::TButton>(this, "Button2")->SetTabStop(true);
  }
  // Keeps what the dialog passes through the interface, so that it can be compared separately from
  // the text in the fields.
  void SetLineProduct(const std::string& code, const std::string& name) override {
    lineCode = code;
    lineName = name;
  }
  std::string Text(const char* name) { return Find<vcl::TEdit>(name)->Text(); }

  std::string lineCode;
  std::string lineName;
};

class InputNoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trade::RegisterTradeForms(driver.App());
    driver.App().RegisterForm<SalesEntry>("Tmobile");
  }
  vcl::TestDriver driver;
};

TEST_F(InputNoneTest, HandsTheTypedItemToTheSalesWindow) {
  SalesEntry& sales = driver.Open<SalesEntry>();
  // The steps are registered before ShowModal, which does not return until the dialog has closed.
  driver.WhenModal<Tinput_none>([this](Tinput_none& dialog) {
    // Only the first field is addressed directly. Each Enter moves the focus on, so the later
    // values land in quantity, unit, price and discount order, and a changed tab order would break
    // the test.
    driver.Type(*dialog.Edit1, "ค่าขนส่ง");
    driver.PressEnter();
    driver.Type("2");
    driver.PressEnter();
    driver.Type("เที่ยว");
    driver.PressEnter();
    driver.Type("150");
    driver.PressEnter();
    driver.Type("5");
    driver.PressEnter();
    driver.PressEnter();  // the focus is on the back button
  });
  driver.App().CreateForm<Tinput_none>()->ShowModal();
  EXPECT_EQ(sales.lineCode, "I");
  EXPECT_EQ(sales.lineName, "ค่าขนส่ง");
  EXPECT_EQ(sales.Text("MaskEdit1"), "I");
  EXPECT_EQ(sales.Find<vcl::TLabel>("Label58")->Caption(), "ค่าขนส่ง");
  EXPECT_EQ(sales.Text("Edit5"), "2");
  EXPECT_EQ(sales.Text("Edit7"), "เที่ยว");
  EXPECT_EQ(sales.Text("Edit10"), "150");
  EXPECT_EQ(sales.Text("Edit6"), "5");
  // The lot number LOT-9 set by the constructor must be gone, since the typed item has no lot.
  EXPECT_EQ(sales.Text("DBEdit17"), "");
  EXPECT_TRUE(sales.Find<vcl::TDBGrid>("DBGrid3")->Enabled());
  for (const char* shown : {"Edit1", "DBEdit19", "Label12", "Label54"})
    EXPECT_TRUE(sales.Find<vcl::TControl>(shown)->Visible()) << shown;
  // The focus must end on Button2, ready for the next step in the sales window.
  EXPECT_EQ(sales.ActiveControl(), sales.Find<vcl::TWinControl>("Button2"));
}

TEST_F(InputNoneTest, ClosingAtOnceHandsOverTheStartingValuesAndLongNamesAreCut) {
  SalesEntry& sales = driver.Open<SalesEntry>();
  driver.WhenModal<Tinput_none>([this](Tinput_none& dialog) {
    // Typing 45 characters leaves 40 in the field; the name is then emptied again so that the
    // dialog closes without one.
    driver.Type(*dialog.Edit1, std::string(45, 'x'));
    EXPECT_EQ(dialog.Edit1->Text(), std::string(40, 'x'));
    driver.Type(*dialog.Edit1, "");
    driver.PressBackspace();
    driver.Close(dialog);
  });
  driver.App().CreateForm<Tinput_none>()->ShowModal();
  // Closing without a name still hands over the code I, along with the untouched starting values:
  // quantity 1, no unit, price 0 and discount 0.
  EXPECT_EQ(sales.lineCode, "I");
  EXPECT_EQ(sales.lineName, "");
  EXPECT_EQ(sales.Text("Edit5"), "1");
  EXPECT_EQ(sales.Text("Edit7"), "");
  EXPECT_EQ(sales.Text("Edit10"), "0");
  EXPECT_EQ(sales.Text("Edit6"), "0");
}

}  // namespace
}  // namespace trade_test
