#pragma once
// DocumentToolbar: the tool bar of the sales and the purchase window, over
// the buttons each window's form description places: "เพิ่ม" (SpeedButton1),
// "แก้ไข" (SpeedButton4), "ลบ" (SpeedButton3), "ไม่บันทึก" (SpeedButton6),
// "บันทึก" (Button88), "ค้นหา" (SpeedButton5), the three print buttons
// (SpeedButton9, SpeedButton10, SpeedButton7), "เลิก" (SpeedButton2), the
// navigator and "Refresh" (Button22), with the party register button beside
// the party code (Button10) and the line buttons under the line grid.
//
// While a document is written only saving and cancelling are on, the party
// register is open and the line buttons are hidden; browsing gives the
// document buttons back. Which print buttons a browsed kind enables, and
// when it may browse with the navigator, is the window's.

#include <utility>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/control.h"
#include "platform/vcl/db_navigator.h"

namespace trade {

class DocumentToolbar {
 public:
  struct Buttons {
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // new
    vcl::TSpeedButton* SpeedButton4 = nullptr;  // edit
    vcl::TSpeedButton* SpeedButton3 = nullptr;  // delete
    vcl::TSpeedButton* SpeedButton6 = nullptr;  // cancel
    vcl::TButton* Button88 = nullptr;           // save
    vcl::TSpeedButton* SpeedButton5 = nullptr;  // search
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // exit
    std::vector<vcl::TControl*> printButtons;
    vcl::TDBNavigator* DBNavigator1 = nullptr;
    vcl::TButton* Button22 = nullptr;  // refresh
    vcl::TButton* Button10 = nullptr;  // party register
    std::vector<vcl::TControl*> lineButtons;
  };

  // The buttons of a window whose form description gives them these names;
  // `lineButtons` are those it hides while a header is written.
  template <class Window>
  static Buttons ButtonsOf(Window& window, std::vector<vcl::TControl*> lineButtons) {
    return {.SpeedButton1 = window.SpeedButton1,
            .SpeedButton4 = window.SpeedButton4,
            .SpeedButton3 = window.SpeedButton3,
            .SpeedButton6 = window.SpeedButton6,
            .Button88 = window.Button88,
            .SpeedButton5 = window.SpeedButton5,
            .SpeedButton2 = window.SpeedButton2,
            .printButtons = {window.SpeedButton9, window.SpeedButton10, window.SpeedButton7},
            .DBNavigator1 = window.DBNavigator1,
            .Button22 = window.Button22,
            .Button10 = window.Button10,
            .lineButtons = std::move(lineButtons)};
  }

  explicit DocumentToolbar(Buttons buttons);

  // A header is written: only saving and cancelling, and the party register, are on.
  void ShowWriting() const;
  // Browsing: the document buttons are on, saving and cancelling off; the
  // print buttons and the navigator are left to the window.
  void ShowBrowsing() const;
  // The window just opened: browsing, with the party register off too.
  void ShowOpened() const;

  // "&Add", "&Edit", "&Delete", "&Post" and the party register's "&Search".
  void ApplyEnglishCaptions() const;

 private:
  std::vector<vcl::TControl*> DocumentButtons() const;

  Buttons b_;
};

}  // namespace trade
