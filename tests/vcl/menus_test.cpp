// Menus: accelerators, and which items a user can reach.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/accelerators.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/input.h"

namespace vcl::example {
namespace {

// Checks how "&" marks in captions are read, and then which menu items and buttons a user can
// reach through them. The Captions table tests the parsing alone: accelerators come back in lower
// case, or as 0 when a caption has none. MenusTest starts TMain and goes through its menu by
// click, by caption path and by accelerator. The driver throws EDriverError where a user could not
// get to an item.
struct CaptionCase {
  const char* name;
  std::string caption;
  char32_t accelerator;
  std::string shown;
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, ShowWithoutTheMarksAndNameTheirAccelerator) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(AcceleratorOf(c.caption), c.accelerator);
  EXPECT_EQ(CaptionText(c.caption), c.shown);
}

// In "A&&B &Cancel" the doubled mark is a literal "&" and is passed over, so the next single mark
// gives "c". A mark at the very end names no letter and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Marks, Captions,
    ::testing::Values(CaptionCase{"Thai", "เ&ลิกการทำงาน ( EXIT )", U'ล', "เลิกการทำงาน ( EXIT )"},
                      CaptionCase{"LatinInLowerCase", "&Login", U'l', "Login"},
                      CaptionCase{"DoubledIsALiteral", "Save && Exit", 0, "Save & Exit"},
                      CaptionCase{"AfterADoubled", "A&&B &Cancel", U'c', "A&B Cancel"},
                      CaptionCase{"None", "Login / Logout", 0, "Login / Logout"},
                      CaptionCase{"TrailingMark", "Menu&", 0, "Menu"}),
    [](const auto& info) { return std::string(info.param.name); });

class MenusTest : public ::testing::Test {
 protected:
  MenusTest() {
    RegisterExampleForms();
    main = driver.App().CreateMainForm<TMain>();
    driver.App().Run();
  }

  TestDriver driver;
  TMain* main = nullptr;
};

TEST_F(MenusTest, ADisabledSubmenuBlocksItsEnabledChildren) {
  main->mmref->SetEnabled(false);
  // The item's own flag stays true. Reachable also takes the parent menu into account, so it is
  // false.
  EXPECT_TRUE(main->mmref_brand->Enabled());
  EXPECT_FALSE(main->mmref_brand->Reachable());
  EXPECT_THROW(driver.Click(*main->mmref_brand), EDriverError);
  main->mmref_brand->Click();  // code can still click it
  EXPECT_EQ(main->log, std::vector<std::string>{"mmref_brandClick"});
}

TEST_F(MenusTest, DisablingTheFeatureItemsLeavesTheBarItemUsable) {
  main->DisableMainMenu();
  EXPECT_THROW(driver.ClickMenu(*main, {"เช่า", "เช่า / ยืม / คืน"}), EDriverError);
  // A path lists captions as shown, without marks, from the bar downwards. This item sits on the
  // bar itself, so its path has one entry.
  driver.ClickMenu(*main, {"สินค้าเกินกำหนดแล้ว.. ยังไม่ส่งคืน"});
  EXPECT_EQ(main->log, std::vector<std::string>{"N17Click"});
}

TEST_F(MenusTest, AHiddenItemCannotBeReached) {
  main->mmref_brand->SetVisible(false);
  EXPECT_THROW(driver.Click(*main->mmref_brand), EDriverError);
  EXPECT_EQ(main->mmref->FindByAccelerator(U'x'), nullptr);
}

TEST_F(MenusTest, AcceleratorsChooseMenusAndTheirItems) {
  driver.PressAccelerator(*main, U'ช');  // opens "เ&ช่า" (a submenu: its OnClick)
  EXPECT_EQ(main->N2->FindByAccelerator(U'x'), nullptr);
  // Only looks the item up and does not click it.
  EXPECT_EQ(main->N1->FindByAccelerator(U'ล'), main->EXIT1);
  // Queued first, because the accelerator below opens the exit question before it returns.
  driver.AnswerNo();
  EXPECT_TRUE(input::PressAccelerator(*main->N1, U'ล'));  // EXIT1: the exit question
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"ต้องการเลิกการทำงาน ?"});
}

TEST_F(MenusTest, AltWithAButtonsAcceleratorClicksIt) {
  auto& login = driver.Open<TLogin>();
  int clicked = 0;
  login.Button1->OnClick = [&] { ++clicked; };
  // Upper case here and lower case below name the same accelerator.
  driver.PressAccelerator(login, U'L');
  EXPECT_EQ(clicked, 1);
  login.Button1->SetEnabled(false);
  EXPECT_THROW(driver.PressAccelerator(login, U'l'), EDriverError);
}

}  // namespace
}  // namespace vcl::example
