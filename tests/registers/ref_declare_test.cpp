// The quick-sale buttons window: a product and a caption assigned to a
// button, a button set to empty, and the picture names that go with them.

#include "registers/ref_declare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/ref_register_form.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Strings = std::vector<std::string>;

// Each test works on the stored buttons with two products to choose from. The button 021 added
// here stands in row 21 of the list, after the buttons 001 to 020 that the database already has,
// so a row number and a button key agree.
class RefDeclareTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    InsertRow("product", {{"pro_no", "003"}, {"pro_name", "น้ำดื่ม"}});
    InsertRow("product", {{"pro_no", "P001"}, {"pro_name", "กาแฟ 'เย็น'"}});
    // A button with all its fields filled and a picture name that does not follow from a product
    // code, so the tests can see whether the picture was kept or replaced.
    InsertRow("declare_product", {{"de_no", "021"}, {"de_show", "21"}, {"de_pict", "extra.jpg"},
                                  {"de_aliase", "ชา"}, {"de_pro_no", "T1"}, {"de_pro_name", "ชาไทย"}});
  }

  // The stored button: caption, product code, product name, picture.
  Strings Button(const std::string& key) {
    // The order of the columns must match the stored lists that the tests compare with: caption,
    // code, name, picture.
    Strings values;
    for (const char* column : {"de_aliase", "de_pro_no", "de_pro_name", "de_pict"})
      values.push_back(QueryText(std::string("select ") + column + " from declare_product where de_no = '" + key + "'"));
    return values;
  }
  // The products list row of the code.
  static int ProductRow(const TRef_declare& window, const std::string& code) {
    // Rows count from 1, which leaves 0 free to mean that the code is not in the list.
    for (int row = 1; row <= window.DBGrid2->RowCount(); ++row)
      if (window.DBGrid2->RowTexts(row)[0] == code) return row;
    return 0;
  }
  // The state in which a button can be picked: the list panel is shown, the edit panel is hidden
  // and the grid can move.
  static bool ListState(const TRef_declare& window) {
    return window.Panel1->Visible() && window.Panel1->Enabled() && !window.Panel2->Visible() &&
           window.DBGrid1->Enabled() && window.Mode() == EntryMode::Browsing;
  }
};

TEST_P(RefDeclareTest, AssignsAProductAndItsPictureToAButton) {
  struct Case {
    const char* what;
    int buttonRow;
    const char* key;
    const char* product;
    Strings stored;
  };
  // Product 003 lies in the range 001 to 020, so the picture becomes 003.jpg. P001 lies outside
  // it, so button 021 keeps extra.jpg. The quotes in the caption and in the product name must
  // arrive in the row unchanged.
  const std::vector<Case> cases{
      {"a product 001 to 020 names the picture", 2, "002", "003", {"ด่วน 'A'", "003", "น้ำดื่ม", "003.jpg"}},
      {"another product keeps the picture", 21, "021", "P001", {"ด่วน 'A'", "P001", "กาแฟ 'เย็น'", "extra.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRef_declare& window = OpenWindow<TRef_declare>();
    EXPECT_EQ(window.Caption(), " กำหนด ปุ่มขายด่วน สำหรับสินค้า");
    EXPECT_TRUE(ListState(window));
    driver.PickRow(*window.DBGrid1, c.buttonRow);
    driver.Click(*window.SpeedButton3);
    EXPECT_TRUE(window.Panel2->Visible());
    EXPECT_FALSE(window.Panel1->Visible());
    EXPECT_FALSE(window.DBGrid1->Enabled());
    EXPECT_TRUE(window.Edit1->Focused());
    // No box is named, so the text goes to the one with the focus, checked just before.
    driver.Type("ด่วน 'A'");
    driver.PressEnter();
    EXPECT_TRUE(window.Edit2->Focused());
    // Picking a row in the products list fills the product box with the name of that product; the
    // code reaches the table only with the save.
    driver.PickRow(*window.DBGrid2, ProductRow(window, c.product));
    EXPECT_EQ(window.Edit2->Text(), c.stored[2]);
    driver.Focus(*window.Edit2);
    driver.PressEnter();
    EXPECT_TRUE(window.Button8->Focused());
    // Enter on the focused button presses it, so the entry can be saved from the keyboard.
    driver.PressEnter();
    EXPECT_THAT(driver.DialogTexts(), IsEmpty());
    EXPECT_EQ(Button(c.key), c.stored);
    EXPECT_TRUE(ListState(window));
    // After the save the list still stands on the edited button and does not jump to the top.
    EXPECT_EQ(window.DBGrid1->Row(), c.buttonRow);
    // Closes the window, so the next case opens its own on the same database.
    driver.Click(*window.SpeedButton2);
  }
}

TEST_P(RefDeclareTest, SettingAButtonToEmptyKeepsItsPicture) {
  TRef_declare& window = OpenWindow<TRef_declare>();
  driver.PickRow(*window.DBGrid1, 21);
  // Fills in the caption ว่าง and empties the product at once, but nothing is stored until Button8
  // is clicked.
  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.Edit1->Text(), "ว่าง");
  EXPECT_EQ(window.Edit2->Text(), "");
  // A name typed into the product field is not a product.
  driver.Type(*window.Edit2, "อะไรก็ได้");
  driver.Click(*window.Button8);
  EXPECT_EQ(Button("021"), (Strings{"ว่าง", "", "", "extra.jpg"}));
}

TEST_P(RefDeclareTest, CancelLeavesTheButtonAsItWas) {
  TRef_declare& window = OpenWindow<TRef_declare>();
  driver.PickRow(*window.DBGrid1, 21);
  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(window.Edit1->Text(), "ชา");
  EXPECT_EQ(window.Edit2->Text(), "ชาไทย");
  driver.Type(*window.Edit1, "กาแฟ");
  // Changes both the caption and the product before Cancel, so the check covers the whole row.
  driver.PickRow(*window.DBGrid2, ProductRow(window, "P001"));
  driver.Click(*window.SpeedButton6);
  EXPECT_TRUE(ListState(window));
  EXPECT_EQ(Button("021"), (Strings{"ชา", "T1", "ชาไทย", "extra.jpg"}));
}

TEST_P(RefDeclareTest, ASaveThatFindsNoButtonSaysSoAndKeepsThePanel) {
  TRef_declare& window = OpenWindow<TRef_declare>();
  driver.PickRow(*window.DBGrid1, 21);
  driver.Click(*window.SpeedButton3);
  // Removes the row behind the window's back, after the edit was opened. The save then finds no
  // button to change and has to report it; the panel stays open with the entry.
  connection.Execute("delete from declare_product where de_no = '021'");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kCannotSaveMessage));
  EXPECT_TRUE(window.Panel2->Visible());
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
}

TEST_P(RefDeclareTest, ACaptionIsNoLongerThanItsColumn) {
  TRef_declare& window = OpenWindow<TRef_declare>();
  // No row is picked first, so this edits the button the list opens on, 001.
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit1, "ปุ่มนี้มีชื่อยาวเกินไปมาก");
  // The box stops at 15 characters. Thai vowel signs and tone marks count as characters of their
  // own, so the text looks shorter than 15 letters; it ends before the ว of ยาว.
  EXPECT_EQ(window.Edit1->Text(), "ปุ่มนี้มีชื่อยา");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(Button("001")[0], "ปุ่มนี้มีชื่อยา");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefDeclareTest);

}  // namespace
}  // namespace registers_test
