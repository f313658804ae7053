// The tool bar of the brand and rental-type registers.

#include "registers/list_register_form.h"

namespace registers {

// Panel1 is built first because each button and the navigator is created inside it. Each left edge
// follows from the widths before it: 4 + 50 gives 54, then 104, 154, 209, 261, 318 and 366, and
// the navigator ends at 466 within the 470 of the panel. The click handlers are pure virtual and
// called through this, so a click runs the derived register's own version.
void ListRegisterForm::CreateToolbar(const ToolbarTexts& texts) {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 470, 33);
  SpeedButton1 = NewToolButton(*this, Panel1, "SpeedButton1", "เ&พิ่ม", 4, 50);
  if (texts.addHint != nullptr) SpeedButton1->SetHint(texts.addHint);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข", 54, 50);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton4 = NewToolButton(*this, Panel1, "SpeedButton4", texts.deleteCaption, 104, 50);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton11 = NewToolButton(*this, Panel1, "SpeedButton11", "Refresh", 154, 55);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 209, 50);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  Button8 = Create<vcl::TButton>(Panel1, "Button8");
  Button8->SetBounds(261, 4, 55, 25);
  Button8->SetCaption(texts.saveCaption);
  Button8->OnClick = [this] { Button8Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", texts.closeCaption, 318, 45);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  DBNavigator1 = Create<vcl::TDBNavigator>(Panel1, "DBNavigator1");
  DBNavigator1->SetBounds(366, 4, 100, 25);
  // Only the four moves are shown, so changes to a row go through the buttons above.
  DBNavigator1->SetVisibleButtons({vcl::nbFirst, vcl::nbPrior, vcl::nbNext, vcl::nbLast});
}

}  // namespace registers
