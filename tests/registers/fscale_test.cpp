// The price levels window: the five thresholds of the one `scale` row.

#include "registers/fscale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/ref_register_form.h"
#include "shell/desktop_opener.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Strings = std::vector<std::string>;

// Tests a window that edits a single row of five numbers. Clicking edit unlocks the fields, saving
// writes them and returns to browsing, and cancelling restores what was stored. The helpers read
// the same five values from the database and from the window, so each test can tell what was
// written from what is merely shown. These are the values a new test database starts with.
const Strings kInstalled{"1", "6", "12", "24", "48"};

class FscaleTest : public RegisterWindowTest {
 protected:
  // Reads `scale1` to `scale5` one at a time, as text, so the result compares directly with what
  // the fields show.
  Strings Stored() {
    Strings levels;
    for (int level = 1; level <= 5; ++level)
      levels.push_back(QueryText("select scale" + std::to_string(level) + " from scale"));
    return levels;
  }
  static Strings Shown(const Tfscale& window) {
    return {window.Edit1->Text(), window.Edit2->Text(), window.Edit3->Text(), window.Edit4->Text(),
            window.Edit5->Text()};
  }
  // Checks the mode together with the buttons and fields that must follow it, since a wrong button
  // state would let the user save or leave at the wrong moment. Of the fields, the first and the
  // last stand for all five.
  static bool Editing(const Tfscale& window) {
    return window.Mode() == EntryMode::Editing && !window.SpeedButton3->Enabled() &&
           !window.SpeedButton11->Enabled() && !window.SpeedButton2->Enabled() &&
           window.SpeedButton6->Enabled() && window.SpeedButton8->Enabled() &&
           !window.Edit1->ReadOnly() && !window.Edit5->ReadOnly();
  }
  // The reverse of Editing, with one more condition: the focus has to rest in the memo, outside
  // the number fields.
  static bool Browsing(const Tfscale& window) {
    return window.Mode() == EntryMode::Browsing && window.SpeedButton3->Enabled() &&
           window.SpeedButton11->Enabled() && window.SpeedButton2->Enabled() &&
           !window.SpeedButton6->Enabled() && !window.SpeedButton8->Enabled() &&
           window.Edit1->ReadOnly() && window.Edit5->ReadOnly() && window.Memo1->Focused();
  }
};

TEST_P(FscaleTest, SavesTheFiveThresholdsTypedRoundTheFields) {
  Tfscale& window = OpenWindow<Tfscale>();
  EXPECT_EQ(window.Caption(), " ระดับราคาสินค้า");
  EXPECT_EQ(window.Memo1->Lines().front(), "ราคาขายกำหนดได้ 5 ระดับ เช่น ");
  EXPECT_EQ(Shown(window), kInstalled);
  EXPECT_TRUE(Browsing(window));

  driver.Click(*window.SpeedButton3);
  EXPECT_TRUE(Editing(window));
  EXPECT_TRUE(window.Edit1->Focused());
  // Five values and five presses of Enter: each press moves on one field, and the fifth returns to
  // the first. The 2.5 shows that a threshold may have decimals and comes back unrounded.
  for (const char* level : {"2", "2.5", "10", "20", "40"}) {
    driver.Type(level);
    driver.PressEnter();
  }
  EXPECT_TRUE(window.Edit1->Focused());  // Enter goes round
  driver.Click(*window.SpeedButton8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(Stored(), (Strings{"2", "2.5", "10", "20", "40"}));
  EXPECT_EQ(Shown(window), (Strings{"2", "2.5", "10", "20", "40"}));
  EXPECT_TRUE(Browsing(window));
}

TEST_P(FscaleTest, RefusesAnEmptyOrNonNumericThresholdAndWritesNothing) {
  struct Case {
    const char* what;
    const char* level3;
    const char* level4;
    Strings messages;
  };
  // In the second case only the third level is wrong; 24 is a valid number, so the message must
  // come from 12x.
  const std::vector<Case> cases{
      // One message however many fields are empty.
      {"empty", "", "", {registers::kIncompleteMessage}},
      {"not a number", "12x", "24", {registers::kCannotSaveMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tfscale& window = OpenWindow<Tfscale>();
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton3);
    for (auto [edit, text] : {std::pair{window.Edit3, c.level3}, std::pair{window.Edit4, c.level4}}) {
      // Typing an empty string presses no key and would leave the old value. The 9 replaces the
      // text and Backspace removes it, so the third field goes from 12 to 9, to empty, and then to
      // 12x or stays empty.
      driver.Type(*edit, "9");
      driver.PressBackspace();
      driver.Type(text);
    }
    driver.Click(*window.SpeedButton8);
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    // A refused save keeps the window in editing, so the user can correct the entry or cancel.
    EXPECT_TRUE(Editing(window));
    EXPECT_EQ(Stored(), kInstalled);
    driver.Click(*window.SpeedButton6);
    EXPECT_EQ(Shown(window), kInstalled);
    EXPECT_TRUE(Browsing(window));
    driver.Click(*window.SpeedButton2);
  }
}

TEST_P(FscaleTest, ASaveThatFindsNoRowSaysSo) {
  Tfscale& window = OpenWindow<Tfscale>();
  // Removes the row behind the open window's back. The update then runs without an error but
  // changes no row, which has to be reported as a failed save and not taken for success.
  connection.Execute("delete from scale");
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.Edit1, "3");
  driver.Click(*window.SpeedButton8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kCannotSaveMessage));
  EXPECT_TRUE(Editing(window));
}

TEST_P(FscaleTest, RefreshShowsWhatAnotherWorkstationSaved) {
  Tfscale& window = OpenWindow<Tfscale>();
  connection.Execute("update scale set scale2 = 5");
  // The window keeps showing the value it loaded; a change in the database appears only after the
  // refresh button is pressed.
  EXPECT_EQ(window.Edit2->Text(), "6");
  driver.Click(*window.SpeedButton11);
  EXPECT_EQ(window.Edit2->Text(), "5");
}

TEST_P(FscaleTest, ThePictureOpensTheHelpVideo) {
  Strings opened;
  // Replaces the function that opens files on the desktop, so the test records the path and starts
  // no player.
  const shell::DesktopOpener previous =
      shell::SetDesktopOpener([&opened](const std::string& path) { opened.push_back(path); });
  Tfscale& window = OpenWindow<Tfscale>();
  driver.Click(*window.Image1);
  // The opener is global and the lambda refers to the local `opened`, so the previous one is put
  // back before this test returns.
  shell::SetDesktopOpener(previous);
  EXPECT_THAT(opened, ElementsAre("help_veltoservice/vsv_ref_level.mp4"));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(FscaleTest);

}  // namespace
}  // namespace registers_test
