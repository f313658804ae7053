// Combo boxes and radio groups: which events a change by code and a user's
// pick fire, and how the selection survives a change of the items.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"

namespace vcl::example {
namespace {

// Compares changes made by code with a user's picks on list controls, by recording the events each
// one fires. The fixture opens a TDocument, empties the log its opening filled, and replaces the
// combo box handlers with ones that write to a shared list, so events from different handlers keep
// their order. Radio group tests read the document's log instead, since its RadioGroup1Click stays
// in place. The check box and radio button tests build their own controls on a TLogin panel.
class ListsTest : public ::testing::Test {
 protected:
  ListsTest() {
    RegisterExampleForms();
    doc = &driver.Open<TDocument>();
    doc->log.clear();
    combo = doc->ComboBox1;
    combo->OnClick = [&] { events.push_back("Click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&] { events.push_back("Change " + combo->Text()); };
    combo->OnCloseUp = [&] { events.push_back("CloseUp"); };
  }

  TestDriver driver;
  TDocument* doc = nullptr;
  TComboBox* combo = nullptr;
  std::vector<std::string> events;
};

TEST_F(ListsTest, AUsersPickFiresClickChangeAndCloseUpInThatOrder) {
  // The index and the text are already updated when the handlers run, so "Click 1" and the new
  // text show the state after the pick.
  driver.Select(*combo, "รายเดือน");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "รายเดือน");
  EXPECT_EQ(events, (std::vector<std::string>{"Click 1", "Change รายเดือน", "CloseUp"}));
}

TEST_F(ListsTest, ChangesByCodeFireNothing) {
  combo->SetItemIndex(1);
  // Setting a text that equals an item selects that item, which moves the index from 1 back to 0.
  combo->SetText("รายวัน");
  EXPECT_EQ(combo->ItemIndex(), 0);
  combo->SetItemIndex(7);  // names no item
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
  EXPECT_TRUE(events.empty());
}

TEST_F(ListsTest, ADropDownComboTakesTypedTextAndSelectsAnItemOnlyOnAnExactMatch) {
  combo->SetStyle(csDropDown);
  combo->Items().Assign({"สด", "30 ว."});
  // "30" only begins the second item, so nothing is selected until the remaining keys complete "30
  // ว.". The five keys give five changes and no click, even though the last one selects an item.
  driver.Type(*combo, "30");
  EXPECT_EQ(combo->ItemIndex(), -1);
  driver.Type(" ว.");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(events.size(), 5u);  // one change per key
  combo->SetText("    ");
  EXPECT_EQ(combo->Text(), "    ");
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ListsTest, TypingOverASelectedTextThatTheKeysBeginWithKeepsEveryKey) {
  combo->SetStyle(csDropDown);
  combo->SetText("3");
  // The "3" replaces the selected "3" with the same text, so no change fires, but it must still
  // end the selection. Otherwise the "0" would replace it and leave "0" instead of "30".
  driver.Type(*combo, "30");
  EXPECT_EQ(combo->Text(), "30");
  EXPECT_EQ(events, (std::vector<std::string>{"Change 30"}));  // the "3" changed nothing
}

TEST_F(ListsTest, ADropDownListPicksTheNextItemStartingWithTheTypedKey) {
  combo->Items().Assign({"A", "B", "Bx", "C"});
  driver.Focus(*combo);
  // The search ignores case and starts after the current item, so repeated presses go from "B" to
  // "Bx" and wrap back to "B". Each step counts as a user's pick, which is why a click is
  // recorded.
  driver.PressKey(U'b');
  EXPECT_EQ(combo->Text(), "B");
  driver.PressKey(U'b');
  EXPECT_EQ(combo->Text(), "Bx");
  driver.PressKey(U'b');
  EXPECT_EQ(combo->Text(), "B");
  EXPECT_EQ(events.front(), "Click 1");
}

// Each case starts from the items a, b, c with "b" selected. The itemIndex and text fields are
// what the combo box must show after the change.
struct ItemsCase {
  const char* name;
  TComboBoxStyle style;
  std::function<void(TStrings&)> change;
  int itemIndex;
  std::string text;
};

class ComboItemsChange : public ListsTest, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(ComboItemsChange, KeepsTheSelectionOnlyWhileItsItemStays) {
  const ItemsCase& c = GetParam();
  combo->SetStyle(c.style);
  combo->Items().Assign({"a", "b", "c"});
  combo->SetItemIndex(1);
  // The change is made on the combo box's own list, so the box itself has to react to it.
  c.change(combo->Items());
  EXPECT_EQ(combo->ItemIndex(), c.itemIndex);
  EXPECT_EQ(combo->Text(), c.text);
}

// Deleting "a" unselects "b" instead of moving the index to 0, and replacing the selected item
// also unselects it. A csDropDownList box then shows no text, while a csDropDown box keeps "b",
// since its text need not match an item.
INSTANTIATE_TEST_SUITE_P(
    Changes, ComboItemsChange,
    ::testing::Values(
        ItemsCase{"AddKeeps", csDropDownList, [](TStrings& s) { s.Add("d"); }, 1, "b"},
        ItemsCase{"DeleteAfterKeeps", csDropDownList, [](TStrings& s) { s.Delete(2); }, 1, "b"},
        ItemsCase{"DeleteBeforeUnselects", csDropDownList, [](TStrings& s) { s.Delete(0); }, -1, ""},
        ItemsCase{"ClearUnselects", csDropDownList, [](TStrings& s) { s.Clear(); }, -1, ""},
        ItemsCase{"ClearKeepsTheTextOfADropDown", csDropDown, [](TStrings& s) { s.Clear(); }, -1, "b"},
        ItemsCase{"ReplacingTheSelectedItemUnselects", csDropDownList, [](TStrings& s) { s.Set(1, "B"); }, -1,
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListsTest, ARadioGroupFiresOnClickWhenItsItemChangesByCodeOrByTheUser) {
  TRadioGroup& group = *doc->RadioGroup1;
  // Of the five calls here only two fire a click: the change to 2 by code and the user's first
  // pick of 1.
  group.SetItemIndex(0);  // already selected by the activation: nothing
  group.SetItemIndex(2);
  driver.Select(group, 1);
  driver.Select(group, 1);  // the selected item again: nothing
  group.SetItemIndex(-1);   // unselecting fires nothing
  // The user's click also took the focus from Edit1.
  EXPECT_EQ(doc->log, (std::vector<std::string>{"RadioGroup1Click 2", "Edit1Exit", "RadioGroup1Click 1"}));
  EXPECT_EQ(group.Columns(), 3);
}

TEST_F(ListsTest, ARadioGroupKeepsItsItemWhenTheCaptionsAreReplaced) {
  TRadioGroup& group = *doc->RadioGroup1;
  group.SetItemIndex(2);
  // Unlike the combo box, the group keeps the index and not the item, so new captions leave it at
  // 2. Deleting the last button moves it to 1, the new last one, and an empty list gives -1.
  group.Items().Assign({"New", "Return", "Returned"});
  EXPECT_EQ(group.ItemIndex(), 2);
  group.Items().Delete(2);
  EXPECT_EQ(group.ItemIndex(), 1);
  group.Items().Clear();
  EXPECT_EQ(group.ItemIndex(), -1);
}

TEST_F(ListsTest, ADisabledRadioGroupRefusesTheUser) {
  doc->RadioGroup1->SetEnabled(false);
  EXPECT_THROW(driver.Select(*doc->RadioGroup1, 1), EDriverError);
  // Still the 0 that the activation selected.
  EXPECT_EQ(doc->RadioGroup1->ItemIndex(), 0);
}

TEST(CheckBoxes, ACheckedChangeFiresOnClickFromCodeAndFromTheUser) {
  TestDriver driver;
  RegisterExampleForms();
  auto& form = driver.Open<TLogin>();
  auto* box = form.Create<TCheckBox>(form.Panel1, "CheckBox1");
  int clicks = 0;
  box->OnClick = [&] { ++clicks; };
  box->SetChecked(true);
  // Already checked, so this fires nothing. The three clicks come from the first SetChecked, the
  // driver's click that unchecks the box, and the space key that checks it again.
  box->SetChecked(true);
  driver.Click(*box);
  EXPECT_FALSE(box->Checked());
  // Goes to the check box, because the click before it left the focus there.
  driver.PressKey(kKeySpace);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 3);
}

TEST(RadioButtons, CheckingOneUnchecksItsSiblings) {
  TestDriver driver;
  RegisterExampleForms();
  auto& form = driver.Open<TLogin>();
  auto* first = form.Create<TRadioButton>(form.Panel1, "RadioButton1");
  // Both buttons have Panel1 as parent, and that is what makes them one group.
  auto* second = form.Create<TRadioButton>(form.Panel1, "RadioButton2");
  first->SetChecked(true);
  driver.Click(*second);
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(second->Checked());
}

}  // namespace
}  // namespace vcl::example
