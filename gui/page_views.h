#pragma once
// Views of page controls and their pages. The pages lie in a stack that shows
// the active one; the tab bar shows the tabs of the pages whose tab is
// visible, and is hidden when none is (pages switched in code only).

#include <QStackedWidget>
#include <QTabBar>
#include <vector>

#include "gui/control_view.h"
#include "platform/vcl/containers.h"

namespace gui {

class TabSheetView;

class PageControlView : public ControlView {
 public:
  explicit PageControlView(vcl::TPageControl& pageControl);
  QWidget* ChildArea() const override { return stack_; }
  void AdoptChild(ControlView& child) override;
  void ChildLeaving(ControlView& child) override;
  void Sync(std::string_view property) override;
  // A page's caption or tab visibility changed.
  void ShowTabs();

 protected:
  void ReadValueAgain() override;

 private:
  vcl::TPageControl& pageControl_;
  QTabBar* tabBar_;
  QStackedWidget* stack_;
  std::vector<TabSheetView*> sheets_;
  std::vector<vcl::TTabSheet*> tabs_;  // the page of each tab
};

class TabSheetView : public ControlView {
 public:
  explicit TabSheetView(vcl::TTabSheet& sheet);
  vcl::TTabSheet& Sheet() const { return sheet_; }
  void SetPageControl(PageControlView* pageControl) { pageControl_ = pageControl; }
  void Sync(std::string_view property) override;

 protected:
  // The stack places and shows the page.
  void ApplyBounds() override {}
  void ApplyVisible() override {}

 private:
  vcl::TTabSheet& sheet_;
  PageControlView* pageControl_ = nullptr;
};

}  // namespace gui
