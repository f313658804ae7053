#pragma once
// The tool bar of a settings window and the mode it stands for. A settings
// window shows the stored settings until Edit, and edits them until a save
// succeeds or Cancel: while browsing, Edit, Refresh and Exit are on and Cancel
// and Save off; while editing, the reverse. Refresh stays on while editing
// where the window lets the user reload the stored settings over the typed
// ones, and goes off where it does not.

#include <functional>

#include "common/document_state.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"

namespace shell {

class SettingsToolbar {
 public:
  struct Buttons {
    vcl::TSpeedButton* edit = nullptr;
    vcl::TSpeedButton* refresh = nullptr;  // none where there is nothing to reload
    vcl::TSpeedButton* cancel = nullptr;
    vcl::TSpeedButton* save = nullptr;
    vcl::TSpeedButton* exit = nullptr;
  };
  enum class RefreshWhileEditing { On, Off };

  // Builds on `window` the panel "Panel1" across its top, `width` wide: Edit
  // ("SpeedButton3"), Refresh ("SpeedButton11"), Cancel ("SpeedButton6"),
  // Save ("SpeedButton8") and Exit ("SpeedButton2"), the window's close and
  // drop-change buttons, and at its right end the help picture "Image1"
  // where the window has one. Sets the window's members of those names to
  // them, and each calls the window's handler of its name (SpeedButton3Click
  // ..., Image1Click).
  template <class Window>
  void BuildOn(Window& window, int width, RefreshWhileEditing refresh);
  // The same states on a tool bar the window builds itself.
  void Use(const Buttons& buttons, RefreshWhileEditing refresh);

  EntryMode Mode() const { return mode_; }
  bool Editing() const { return mode_ == EntryMode::Editing; }
  // Browsing: the browse buttons on, Cancel and Save off.
  void Browse();
  // Editing: the reverse.
  void StartEditing();
  // The browse buttons on while the mode stays editing: after a save that
  // failed, in a window that asks the user to press Edit again.
  void ShowBrowseButtons();

 private:
  struct Handlers {
    std::function<void()> edit;
    std::function<void()> refresh;
    std::function<void()> cancel;
    std::function<void()> save;
    std::function<void()> exit;
    std::function<void()> help;  // the help video picture; none without it
  };

  void Build(vcl::TForm& form, int width, const Handlers& handlers, RefreshWhileEditing refresh);
  void ShowButtons(bool editing);

  Buttons buttons_;
  vcl::TPanel* panel_ = nullptr;
  vcl::TImage* help_ = nullptr;
  RefreshWhileEditing refreshWhileEditing_ = RefreshWhileEditing::On;
  EntryMode mode_ = EntryMode::Browsing;
};

template <class Window>
void SettingsToolbar::BuildOn(Window& window, int width, RefreshWhileEditing refresh) {
  Handlers handlers{.edit = [&window] { window.SpeedButton3Click(); },
                    .refresh = [&window] { window.SpeedButton11Click(); },
                    .cancel = [&window] { window.SpeedButton6Click(); },
                    .save = [&window] { window.SpeedButton8Click(); },
                    .exit = [&window] { window.SpeedButton2Click(); },
                    .help = {}};
  if constexpr (requires { window.Image1Click(); }) handlers.help = [&window] { window.Image1Click(); };
  Build(window, width, handlers, refresh);
  window.Panel1 = panel_;
  window.SpeedButton3 = buttons_.edit;
  window.SpeedButton11 = buttons_.refresh;
  window.SpeedButton6 = buttons_.cancel;
  window.SpeedButton8 = buttons_.save;
  window.SpeedButton2 = buttons_.exit;
  if constexpr (requires { window.Image1Click(); }) window.Image1 = help_;
}

}  // namespace shell
