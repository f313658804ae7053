#pragma once
// View of a data navigator: one tool button per visible button, enabled as
// the navigator says for the dataset's present state.

#include <QToolButton>
#include <vector>

#include "gui/control_view.h"
#include "platform/vcl/db_navigator.h"

namespace gui {

class NavigatorView : public ControlView {
 public:
  explicit NavigatorView(vcl::TDBNavigator& navigator);
  void Sync(std::string_view property) override;

 protected:
  void ApplyBounds() override;

 private:
  void ShowButtons();
  // Shares the navigator's width among the buttons (no two differ by more
  // than a pixel), each the navigator's full height.
  void PlaceButtons();
  void EnableButtons();

  vcl::TDBNavigator& navigator_;
  std::vector<std::pair<vcl::TNavigateBtn, QToolButton*>> buttons_;
};

}  // namespace gui
