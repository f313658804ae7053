/*
 * Makes a settings window's tool bar and switches its buttons with the mode. Build creates the
 * buttons and hands them to Use, which a window with buttons of its own calls directly. One of the
 * two has to come before Browse, StartEditing or ShowBrowseButtons, because ShowButtons uses the
 * stored pointers.
 */
#include "shell/settings_toolbar.h"

#include "platform/vcl/form_builder.h"

namespace shell {

namespace {

constexpr int kButtonWidth = 75;
constexpr int kBarHeight = 33;
constexpr int kHelpSize = 29;
// Measured from the bar's right end to the picture's left edge: on a bar 400 wide the picture runs
// from 360 to 389.
constexpr int kHelpFromRight = 40;

}  // namespace

void SettingsToolbar::Build(vcl::TForm& form, int width, const Handlers& handlers, RefreshWhileEditing refresh) {
  panel_ = form.Create<vcl::TPanel>(&form, "Panel1");
  panel_->SetBounds(0, 0, width, kBarHeight);
  int left = 4;
  // Each call places its button and moves `left` on, so the order of the calls below is the order
  // on the bar: 4, 79, 154, 229, 304.
  const auto button = [&](const char* name, const char* caption, const std::function<void()>& handler) {
    vcl::TSpeedButton* created = NewToolButton(form, panel_, name, caption, left, kButtonWidth);
    created->OnClick = handler;
    left += kButtonWidth;
    return created;
  };
  Buttons buttons;
  buttons.edit = button("SpeedButton3", "แ&ก้ไข", handlers.edit);
  buttons.refresh = button("SpeedButton11", "Refresh", handlers.refresh);
  buttons.cancel = button("SpeedButton6", "&ยกเลิก", handlers.cancel);
  buttons.save = button("SpeedButton8", "บัน&ทึก", handlers.save);
  buttons.exit = button("SpeedButton2", "เ&ลิก", handlers.exit);
  form.SetCloseButtons(buttons.exit, buttons.cancel);
  if (handlers.help) {
    help_ = form.Create<vcl::TImage>(panel_, "Image1");
    help_->SetBounds(width - kHelpFromRight, 2, kHelpSize, kHelpSize);
    help_->SetHint("Video Help");
    help_->OnClick = handlers.help;
  }
  // Stores the buttons without setting their states; Browse or StartEditing does that.
  Use(buttons, refresh);
}

void SettingsToolbar::Use(const Buttons& buttons, RefreshWhileEditing refresh) {
  buttons_ = buttons;
  refreshWhileEditing_ = refresh;
}

void SettingsToolbar::Browse() {
  mode_ = EntryMode::Browsing;
  ShowButtons(false);
}

void SettingsToolbar::StartEditing() {
  mode_ = EntryMode::Editing;
  ShowButtons(true);
}

void SettingsToolbar::ShowBrowseButtons() { ShowButtons(false); }

// Does not touch the mode, which lets ShowBrowseButtons differ from it. Refresh is the one button
// that may be null; the other four must be set.
void SettingsToolbar::ShowButtons(bool editing) {
  buttons_.edit->SetEnabled(!editing);
  buttons_.exit->SetEnabled(!editing);
  if (buttons_.refresh != nullptr)
    buttons_.refresh->SetEnabled(!editing || refreshWhileEditing_ == RefreshWhileEditing::On);
  buttons_.cancel->SetEnabled(editing);
  buttons_.save->SetEnabled(editing);
}

}  // namespace shell
