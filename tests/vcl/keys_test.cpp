// Keys: the form's key preview, the control's OnKeyPress, the control's own
// processing, the Default and Cancel buttons, and what typing does to a field.

#include <gtest/gtest.h>

#include "example_forms.h"
#include "platform/vcl/driver.h"

namespace vcl::example {
namespace {

// Sends keys to a TLogin window and checks who sees them and what they do to the text. A key goes
// to the form first if KeyPreview is on, then to the focused control's OnKeyPress, then to the
// control's own processing. Handlers get the key by reference, so they can change it, or set it to
// 0 to stop it there. KeysTest covers this path and the buttons, while the Typing table and the
// tests after it build their own driver and check the resulting text.
class KeysTest : public ::testing::Test {
 protected:
  KeysTest() {
    RegisterExampleForms();
    login = &driver.Open<TLogin>();
  }

  TestDriver driver;
  TLogin* login = nullptr;
};

TEST_F(KeysTest, KeyPreviewSeesTheKeyFirstAndCanSwallowIt) {
  std::vector<std::string> seen;
  // "a" reaches both handlers, "#" stops at the form, and "b" reaches both and is entered as "B".
  // That makes five entries, with only one for "#".
  login->SetKeyPreview(true);
  login->OnKeyPress = [&](char32_t& key) {
    seen.push_back("form");
    if (key == U'#') key = 0;
  };
  login->Edit1->OnKeyPress = [&](char32_t& key) {
    seen.push_back("edit");
    if (key == U'b') key = U'B';  // a handler may also change the key
  };
  driver.Type(*login->Edit1, "a#b");
  EXPECT_EQ(login->Edit1->Text(), "aB");
  EXPECT_EQ(seen, (std::vector<std::string>{"form", "edit", "form", "form", "edit"}));
}

TEST_F(KeysTest, WithoutKeyPreviewTheFormDoesNotSeeTheKeysOfItsControls) {
  int formKeys = 0;
  login->OnKeyPress = [&](char32_t&) { ++formKeys; };
  driver.Type(*login->Edit1, "ab");
  EXPECT_EQ(formKeys, 0);
}

TEST_F(KeysTest, ASwallowedKeyDoesNotReachTheField) {
  // TLogin's own Edit2KeyPress is still in place here and drops the blank, so five keys leave four
  // characters.
  driver.Type(*login->Edit2, "58 07");
  EXPECT_EQ(login->Edit2->Text(), "5807");
}

TEST_F(KeysTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  int clicked = 0;
  login->Button1->OnClick = [&] { ++clicked; };
  // Adding 10 here and 1 for the other button makes 11 only if each was clicked exactly once.
  login->Button2->OnClick = [&] { clicked += 10; };
  // Typing puts the focus in Edit2, which passes Enter on to the default button. Enter in Edit1
  // would move the focus instead.
  driver.Type(*login->Edit2, "x");
  driver.PressEnter();
  driver.PressEscape();
  EXPECT_EQ(clicked, 11);
}

TEST_F(KeysTest, EnterOnAFocusedButtonClicksThatButtonOnly) {
  int cancel = 0;
  int login1 = 0;
  login->Button1->OnClick = [&] { ++login1; };
  login->Button2->OnClick = [&] { ++cancel; };
  // A focused button takes Enter for itself, ahead of the form's default button.
  driver.Focus(*login->Button2);
  driver.PressEnter();
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(login1, 0);
}

TEST_F(KeysTest, AHiddenOrDisabledDefaultButtonIsNotClicked) {
  int clicked = 0;
  login->Button1->OnClick = [&] { ++clicked; };
  login->Button1->SetEnabled(false);
  driver.Type(*login->Edit2, "x");
  driver.PressEnter();
  // Enabled again before it is hidden, so the second Enter tests visibility alone.
  login->Button1->SetEnabled(true);
  login->Button1->SetVisible(false);
  driver.PressEnter();
  EXPECT_EQ(clicked, 0);
}

TEST_F(KeysTest, ReadOnlyFieldsRefuseTypingButTheirHandlerStillSeesTheKeys) {
  std::u32string seen;
  login->Edit1->SetText("ABC");
  login->Edit1->SetReadOnly(true);
  // The handler runs before the read-only check, so it records both keys although neither changes
  // the text.
  login->Edit1->OnKeyPress = [&](char32_t& key) { seen.push_back(key); };
  driver.Type(*login->Edit1, "x");
  driver.PressBackspace();
  EXPECT_EQ(login->Edit1->Text(), "ABC");
  EXPECT_EQ(seen, (std::u32string{U'x', kKeyBackspace}));
}

TEST_F(KeysTest, TabMovesAlongTheTabOrderAndReachesNoHandler) {
  int keys = 0;
  login->Edit1->OnKeyPress = [&](char32_t&) { ++keys; };
  driver.Focus(*login->Edit1);
  driver.PressTab();
  EXPECT_EQ(login->ActiveControl(), login->Edit2);
  // The order is now Button2, Edit1, Edit2, Button1, so Tab from Edit2 goes to Button1 and the
  // next Tab wraps round to Button2.
  login->Button2->SetTabOrder(0);  // now first among its siblings
  driver.PressTab();
  EXPECT_EQ(login->ActiveControl(), login->Button1);
  driver.PressTab();  // wraps round to the first
  EXPECT_EQ(login->ActiveControl(), login->Button2);
  EXPECT_EQ(keys, 0);
}

// A maxLength of 0 means no limit.
struct TypingCase {
  const char* name;
  std::string before;   // the field's text when the user tabs in (it gets selected)
  int maxLength;
  TEditCharCase charCase;
  std::string typed;
  std::string after;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, GivesTheTextAUserWouldSee) {
  const TypingCase& c = GetParam();
  TestDriver driver;
  RegisterExampleForms();
  auto& form = driver.Open<TLogin>();
  TEdit& edit = *form.Edit1;
  edit.SetMaxLength(c.maxLength);
  // Set before the text, so the lower case example, which types nothing, already has its "XY"
  // converted when SetText stores it.
  edit.SetCharCase(c.charCase);
  edit.SetText(c.before);
  driver.Type(edit, c.typed);
  EXPECT_EQ(edit.Text(), c.after);
}

constexpr char32_t kBack = kKeyBackspace;
// Appends the backspace key to the text as single chars, so one string can hold both the letters
// and the corrections typed after them.
std::string WithBackspace(std::string text, int count) {
  for (int i = 0; i < count; ++i) text += static_cast<char>(kBack);
  return text;
}

// Lengths and backspace work on code points, not bytes or visible clusters. In the Thai limit case
// the vowel sign and the tone mark each use one of the five places, and one backspace on "น้ำ"
// takes only the last sign. With a limit of 3, "abc", a backspace and "d" give "abd", because the
// deletion frees a place.
INSTANTIATE_TEST_SUITE_P(
    Fields, Typing,
    ::testing::Values(
        TypingCase{"PlainText", "", 0, ecNormal, "abc", "abc"},
        TypingCase{"TypingReplacesTheSelectedText", "old", 0, ecNormal, "new", "new"},
        TypingCase{"AKeyEqualToTheSelectedTextStillEndsTheSelection", "1", 0, ecNormal, "10", "10"},
        TypingCase{"ACasedKeyEqualToTheSelectedTextStillEndsTheSelection", "A", 0, ecUpperCase, "ab", "AB"},
        TypingCase{"MaxLengthCountsThaiCharacters", "", 5, ecNormal, "กิ่งไม้ใหญ่", "กิ่งไ"},
        TypingCase{"MaxLengthOnLatin", "", 3, ecNormal, "12345", "123"},
        TypingCase{"BackspaceRemovesOneThaiCharacter", "", 0, ecNormal, WithBackspace("น้ำ", 1), "น้"},
        TypingCase{"BackspaceOnASelectionClearsIt", "old", 0, ecNormal, WithBackspace("", 1), ""},
        TypingCase{"BackspaceThenTypeWithinTheLimit", "", 3, ecNormal, WithBackspace("abc", 1) + "d", "abd"},
        TypingCase{"UpperCase", "", 0, ecUpperCase, "ab1ก", "AB1ก"},
        TypingCase{"LowerCaseAlsoConvertsTheTextSetBefore", "XY", 0, ecLowerCase, "", "xy"},
        TypingCase{"ControlCharactersAreIgnored", "", 0, ecNormal, std::string("a\x01" "b"), "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypingRules, TextSetByCodeIsNotCutToMaxLengthAndFiresOnChangeOnlyWhenItDiffers) {
  TestDriver driver;
  RegisterExampleForms();
  auto& form = driver.Open<TLogin>();
  int changes = 0;
  form.Edit1->OnChange = [&] { ++changes; };
  form.Edit1->SetMaxLength(3);
  // All six characters stay despite the limit of 3, and OnChange fires once. The second identical
  // call fires nothing, so the typed "9" brings the count to 2.
  form.Edit1->SetText("123456");
  form.Edit1->SetText("123456");
  EXPECT_EQ(form.Edit1->Text(), "123456");
  EXPECT_EQ(changes, 1);
  driver.Type(*form.Edit1, "9");  // replaces the selected text, within the limit
  EXPECT_EQ(form.Edit1->Text(), "9");
  EXPECT_EQ(changes, 2);
}

TEST(MemoKeys, EnterStartsANewLineAndBackspaceRemovesTheWholeLineBreak) {
  TestDriver driver;
  RegisterExampleForms();
  auto& form = driver.Open<TLogin>();
  auto* memo = form.Create<TMemo>(form.Panel1, "Memo1");
  int clicked = 0;
  form.Button1->OnClick = [&] { ++clicked; };
  driver.Type(*memo, "ab");
  driver.PressEnter();
  // Without a target the text goes to the focused control, carrying on after the line break.
  driver.Type("c");
  EXPECT_EQ(memo->Text(), "ab\r\nc");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"ab", "c"}));
  // The first backspace removes "c", and the second removes "\r" and "\n" together.
  driver.PressBackspace();
  driver.PressBackspace();
  EXPECT_EQ(memo->Text(), "ab");
  EXPECT_EQ(clicked, 0);  // the memo keeps Enter for itself
}

}  // namespace
}  // namespace vcl::example
