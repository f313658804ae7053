// Page controls: pages without tabs are switched by code only.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"
#include "platform/vcl/input.h"

namespace vcl::example {
namespace {

// OnChange is hooked up after the document is open, so `events` holds only the page changes a test
// causes.
class PagesTest : public ::testing::Test {
 protected:
  PagesTest() {
    RegisterExampleForms();
    doc = &driver.Open<TDocument>();
    pages = doc->PageControl1;
    pages->OnChange = [&] { events.push_back("Change"); };
  }

  TestDriver driver;
  TDocument* doc = nullptr;
  TPageControl* pages = nullptr;
  std::vector<std::string> events;
};

TEST_F(PagesTest, TheFirstPageIsActiveAndOnlyItsControlsCanBeReached) {
  EXPECT_EQ(pages->ActivePage(), doc->TabSheet1);
  EXPECT_TRUE(doc->Edit1->Showing());
  EXPECT_FALSE(doc->Edit2->Showing());
  // The reason names the page that blocks the control, not the control itself.
  EXPECT_EQ(input::WhyUnreachable(*doc->Edit2), "TabSheet2 is on a page that is not shown");
}

TEST_F(PagesTest, APageWithoutATabCannotBePickedByTheUserButCodeSwitchesToItSilently) {
  EXPECT_THROW(driver.SelectTab(*pages, *doc->TabSheet2), EDriverError);
  // Assigning the page from code needs no visible tab and fires no OnChange, which the empty
  // `events` below confirms.
  pages->SetActivePage(doc->TabSheet2);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_TRUE(doc->Edit2->Showing());
  EXPECT_TRUE(events.empty());
}

TEST_F(PagesTest, AUsersPickAsksOnChangingThenFiresOnChange) {
  doc->TabSheet2->SetTabVisible(true);
  bool allow = false;
  // The handler reads `allow` by reference, so the same pick is first refused and later accepted.
  // The refused one fires no OnChange, leaving a single "Change" for both picks.
  pages->OnChanging = [&](bool& allowChange) { allowChange = allow; };
  driver.SelectTab(*pages, *doc->TabSheet2);
  EXPECT_EQ(pages->ActivePage(), doc->TabSheet1);
  allow = true;
  driver.SelectTab(*pages, *doc->TabSheet2);
  EXPECT_EQ(pages->ActivePage(), doc->TabSheet2);
  EXPECT_EQ(events, std::vector<std::string>{"Change"});
}

TEST_F(PagesTest, AHiddenPageControlHidesEveryPage) {
  pages->SetVisible(false);
  EXPECT_FALSE(doc->Edit1->Showing());
  // Edit1's page is still the active one; the hidden parent alone is enough to make typing fail.
  EXPECT_THROW(driver.Type(*doc->Edit1, "x"), EDriverError);
}

}  // namespace
}  // namespace vcl::example
