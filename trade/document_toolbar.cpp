// The tool bar states of the sales and the purchase window.

#include "trade/document_toolbar.h"

#include <utility>

namespace trade {

namespace {

void EnableEach(const std::vector<vcl::TControl*>& controls, bool enabled) {
  for (vcl::TControl* control : controls) control->SetEnabled(enabled);
}

}  // namespace

DocumentToolbar::DocumentToolbar(Buttons buttons) : b_(std::move(buttons)) {}

// ShowWriting disables and ShowBrowsing enables this one list, so a button added here follows both
// states.
std::vector<vcl::TControl*> DocumentToolbar::DocumentButtons() const {
  return {b_.SpeedButton1, b_.SpeedButton4, b_.SpeedButton3, b_.SpeedButton2, b_.SpeedButton5};
}

// The line buttons are hidden, not merely disabled, and no method here shows them again.
void DocumentToolbar::ShowWriting() const {
  EnableEach(DocumentButtons(), false);
  EnableEach({b_.SpeedButton6, b_.Button88}, true);
  EnableEach(b_.printButtons, false);
  b_.Button10->SetEnabled(true);
  for (vcl::TControl* line : b_.lineButtons) line->Hide();
  b_.DBNavigator1->SetEnabled(false);
  b_.Button22->SetEnabled(false);
}

// Reverses only part of ShowWriting: the print and line buttons, Button10, DBNavigator1 and
// Button22 stay as they were and need setting elsewhere.
void DocumentToolbar::ShowBrowsing() const {
  EnableEach(DocumentButtons(), true);
  EnableEach({b_.SpeedButton6, b_.Button88}, false);
}

// Differs from plain browsing only in Button10, which ShowWriting enables and ShowBrowsing leaves
// alone.
void DocumentToolbar::ShowOpened() const {
  ShowBrowsing();
  b_.Button10->SetEnabled(false);
}

void DocumentToolbar::ApplyEnglishCaptions() const {
  b_.SpeedButton1->SetCaption("&Add");
  b_.SpeedButton4->SetCaption("&Edit");
  b_.SpeedButton3->SetCaption("&Delete");
  b_.Button88->SetCaption("&Post");
  b_.Button10->SetCaption("&Search");
}

}  // namespace trade
