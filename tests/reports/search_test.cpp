// The product search: products by brand, type and usage text, the pick lists
// of those texts, and the code handed on through the clipboard, on each
// database (brands and types of product_list_data.h).

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vcl/clipboard.h"
#include "reports/search.h"
#include "shell/desktop_opener.h"
#include "tests/reports/product_list_data.h"

namespace reports_test {
namespace {

using Texts = std::vector<std::string>;

class SearchTest : public ProductListTest {
 protected:
  // The codes found, in code order (the search has no order of its own).
  static Texts Found(Tsearch& form) {
    if (!form.Query1->Active()) return {};
    Texts codes = ColumnOf(*form.Query1, "pro_no");
    std::sort(codes.begin(), codes.end());
    return codes;
  }
};

TEST_P(SearchTest, EntriesNarrowTheProductsAndEmptyOnesSetNoCondition) {
  auto& form = Open<Tsearch>("Tsearch");
  EXPECT_FALSE(form.Panel1->Visible());
  EXPECT_FALSE(form.Button10->Enabled());
  driver.Click(*form.Button9);
  EXPECT_FALSE(form.Query1->Active());
  struct Case {
    const char* brand;
    const char* type;
    const char* usage;
    Texts codes;
  };
  const Case cases[] = {
      {"Acme", "", "", {"P1", "P2"}},
      {"Acme", "", "บันทึก", {"P2"}},
      // P3 has no usage text and is found all the same.
      {"", "A-1", "", {"P1", "P3"}},
      {"", "", "กระดาษ", {"P1"}},
      // The brand matches as a whole, the usage text anywhere.
      {"Acm", "", "", {}},
      {"Acm%", "B%", "", {"P2"}},
  };
  for (const Case& c : cases) {
    Fill(*form.Edit1, c.brand);
    Fill(*form.Edit2, c.type);
    Fill(*form.Edit3, c.usage);
    driver.PressEnter();
    EXPECT_EQ(Found(form), c.codes) << c.brand << "|" << c.type << "|" << c.usage;
    EXPECT_EQ(form.Button10->Enabled(), !c.codes.empty());
  }
  // After a product was current, empty entries list every product.
  Fill(*form.Edit1, "Bee");
  Fill(*form.Edit2, "");
  Fill(*form.Edit3, "");
  driver.Click(*form.Button9);
  driver.PickRow(*form.DBGrid1, 1);
  EXPECT_EQ(form.Label8->Caption(), "รหัส : P3   ชื่อ : ยางลบ");
  EXPECT_TRUE(form.Button10->Focused());
  Fill(*form.Edit1, "");
  driver.PressEnter();
  EXPECT_EQ(Found(form), (Texts{"P1", "P2", "P3"}));
  driver.Click(*form.Button6);
  EXPECT_EQ(form.Label8->Caption(), "***");
  EXPECT_FALSE(form.Query1->Active());
  EXPECT_FALSE(form.Button10->Enabled());
}

TEST_P(SearchTest, ChosenCodeGoesToTheClipboardAndTheWindowMinimises) {
  vcl::Clipboard().Clear();
  auto& form = Open<Tsearch>("Tsearch");
  driver.Type(*form.Edit2, "B-2");
  driver.PressEnter();
  driver.Click(*form.Button10);
  ASSERT_EQ(driver.DialogTexts().size(), 1u);
  EXPECT_NE(driver.DialogTexts()[0].find("ได้ถูกบันทึกลงใน Clip Board แล้ว"), std::string::npos);
  EXPECT_EQ(vcl::Clipboard().AsText(), "P2");
  EXPECT_EQ(form.WindowState(), vcl::wsMinimized);
  EXPECT_EQ(form.Label8->Caption(), "รหัส : P2   ชื่อ : สมุด O'Neil");
  EXPECT_NE(driver.App().FindForm("Tsearch"), nullptr);
}

TEST_P(SearchTest, PickListsOfferTheValuesTheOtherEntriesAllow) {
  std::vector<std::string> opened;
  const shell::DesktopOpener previous = shell::SetDesktopOpener([&](const std::string& path) { opened.push_back(path); });
  auto& form = Open<Tsearch>("Tsearch");
  driver.Click(*form.Button1);
  EXPECT_TRUE(form.Panel1->Visible());
  EXPECT_EQ(form.LabelPick->Caption(), "ยี่ห้อ");
  EXPECT_EQ(ColumnOf(*form.Query_Temp, "pro_brand"), (Texts{"Acme", "Bee"}));
  driver.PickRow(*form.DBGrid2, 2);
  driver.Click(*form.Button8);
  EXPECT_EQ(form.Edit1->Text(), "Bee");
  EXPECT_TRUE(form.Button9->Focused());
  driver.Click(*form.Button7);
  EXPECT_FALSE(form.Panel1->Visible());

  driver.Type(*form.Edit1, "Acme");
  driver.Click(*form.Button2);
  EXPECT_EQ(ColumnOf(*form.Query_Temp, "pro_type"), (Texts{"A-1", "B-2"}));
  EXPECT_EQ(form.Label8->Caption(), "");
  driver.DoubleClickRow(*form.DBGrid2, 2);
  EXPECT_EQ(form.Edit2->Text(), "B-2");
  driver.Focus(*form.DBGrid2);
  driver.PressEnter();
  EXPECT_FALSE(form.Panel1->Visible());

  // Usage texts by the brand's product order of use; one value is kept as
  // the code to hand on.
  Fill(*form.Edit2, "");
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query_Temp, "pro_search"), (Texts{"จดบันทึก", "เขียนกระดาษ"}));
  driver.Type(*form.Edit2, "A-1");
  driver.Click(*form.Button3);
  EXPECT_EQ(ColumnOf(*form.Query_Temp, "pro_search"), (Texts{"เขียนกระดาษ"}));
  EXPECT_EQ(form.EditCode->Text(), "เขียนกระดาษ");

  driver.Click(*form.Image1);
  EXPECT_EQ(opened, (Texts{"help_veltoservice/vsv_findproduct.mp4"}));
  shell::SetDesktopOpener(previous);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(SearchTest);

}  // namespace
}  // namespace reports_test
