/*
 * Keeps a page control's page list and active page in step with its child controls. Pages enter
 * and leave through the ControlInserted and ControlRemoved hooks, and both code and user changes
 * end in SetActivePage, which also moves the focus off a page that goes away.
 */
#include "platform/vcl/containers.h"

#include <algorithm>

#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {
namespace {

bool Contains(const TControl& container, const TControl* control) {
  for (; control != nullptr; control = control->Parent()) {
    if (control == &container) return true;
  }
  return false;
}

}  // namespace

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
  const TPageControl* pages = PageControl();
  if (pages == nullptr) return -1;
  const auto it = std::find(pages->pages_.begin(), pages->pages_.end(), this);
  return static_cast<int>(it - pages->pages_.begin());
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == activePage_ || (page != nullptr && page->PageControl() != this)) return;
  TTabSheet* old = activePage_;
  TForm* form = ParentForm();
  // Worked out before the change is announced, as observers run then and could move the focus.
  const bool focusOnOldPage =
      old != nullptr && form != nullptr && Contains(*old, form->ActiveControl());
  activePage_ = page;
  Changed(prop::ActivePage);
  // On a visible form, a page control that cannot take the focus leaves the form with no active
  // control.
  if (focusOnOldPage) form->SetActiveControl(CanFocus() || !form->Visible() ? this : nullptr);
}

// An index out of range, such as -1 or 3 with three pages, leaves no page active.
void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

void TPageControl::UserSelect(TTabSheet& page) {
  if (!page.TabVisible() || !page.Enabled() || &page == activePage_) return;
  bool allowChange = true;
  Fire(OnChanging, allowChange);
  if (!allowChange) return;
  SetActivePage(&page);
  Fire(OnChange);
}

bool TPageControl::ShowsChild(const TControl& child) const {
  return dynamic_cast<const TTabSheet*>(&child) == nullptr || &child == activePage_;
}

void TPageControl::ControlInserted(TControl& control) {
  if (auto* page = dynamic_cast<TTabSheet*>(&control)) {
    pages_.push_back(page);
    // SetActivePage accepts the page because its parent is set before this hook runs.
    if (activePage_ == nullptr) SetActivePage(page);
  }
}

// Compares addresses only, as the control may be in its destructor and no longer a TTabSheet. No
// other page is chosen; the next one inserted becomes active.
void TPageControl::ControlRemoved(TControl& control) {
  if (&control == activePage_) activePage_ = nullptr;
  std::erase(pages_, &control);
}

}  // namespace vcl
