#pragma once
// Controls that hold other controls: TPanel, TGroupBox, and TPageControl with
// its TTabSheet pages.
//
// A page control shows one page at a time, its ActivePage; the first page
// placed in it becomes active. A page whose TabVisible is false has no tab,
// so the user cannot pick it, but code can still make it active ("pages
// switched in code"). Changing the page by code fires nothing; the user's
// pick fires OnChanging (which may refuse) and OnChange. When the focused
// control was on the page that goes away, the page control takes the focus
// (its OnExit fires).

#include <functional>
#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }
  std::string ClassName() const override { return "TPanel"; }

  using TControl::Caption;
  using TControl::SetCaption;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) { Update(alignment_, alignment, prop::Alignment); }

 private:
  TAlignment alignment_ = taCenter;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }
  std::string ClassName() const override { return "TGroupBox"; }

  using TControl::Caption;
  using TControl::SetCaption;
};

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner) : TWinControl(owner) {}
  std::string ClassName() const override { return "TTabSheet"; }

  using TControl::Caption;
  using TControl::SetCaption;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible) { Update(tabVisible_, visible, prop::TabVisible); }
  TPageControl* PageControl() const;
  // Position among the pages; -1 outside a page control.
  int PageIndex() const;

 private:
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  std::string ClassName() const override { return "TPageControl"; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return activePage_ != nullptr ? activePage_->PageIndex() : -1; }
  void SetActivePageIndex(int index);

  // The user clicks the page's tab; refused for a page without a tab.
  void UserSelect(TTabSheet& page);

  bool ShowsChild(const TControl& child) const override;

  std::function<void(bool& allowChange)> OnChanging;
  std::function<void()> OnChange;

 protected:
  void ControlInserted(TControl& control) override;
  void ControlRemoved(TControl& control) override;

 private:
  friend class TTabSheet;
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

}  // namespace vcl
