/*
 * Puts a page control on screen as a tab bar above a stack of page widgets. The active page is
 * read back from the component: a click on a tab is passed to the component, and ReadValueAgain
 * then brings stack and tab bar in line with it. Pages join and leave through AdoptChild and
 * ChildLeaving, which also make the tabs anew.
 */
#include "gui/page_views.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/qt_text.h"
#include "platform/vcl/input.h"

namespace gui {

PageControlView::PageControlView(vcl::TPageControl& pageControl)
    : ControlView(pageControl, new QWidget),
      pageControl_(pageControl),
      tabBar_(new QTabBar(Widget())),
      stack_(new QStackedWidget(Widget())) {
  auto* layout = new QVBoxLayout(Widget());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabBar_);
  layout->addWidget(stack_, 1);
  tabBar_->setFocusPolicy(Qt::NoFocus);
  stack_->setFrameStyle(QFrame::StyledPanel);
  QObject::connect(tabBar_, &QTabBar::tabBarClicked, Context(), [this](int index) {
    // Qt reports -1 for a click beside the tabs.
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    UserAction([&pageControl = pageControl_, page = tabs_[static_cast<std::size_t>(index)]] {
      vcl::input::SelectTab(pageControl, *page);
    });
  });
}

void PageControlView::AdoptChild(ControlView& child) {
  auto* sheet = dynamic_cast<TabSheetView*>(&child);
  if (sheet == nullptr) {
    ControlView::AdoptChild(child);
    return;
  }
  // The sheet must know its page control before later caption or visibility changes can reach the
  // tabs.
  sheet->SetPageControl(this);
  sheets_.push_back(sheet);
  stack_->addWidget(sheet->Widget());
  sheet->SyncAll();
  ShowTabs();
  ReadValueAgain();
}

void PageControlView::ChildLeaving(ControlView& child) {
  if (auto* sheet = dynamic_cast<TabSheetView*>(&child)) {
    // The sheet leaves the list first, since ShowTabs ends by walking it. Taking the widget out of
    // the stack does not delete it.
    std::erase(sheets_, sheet);
    stack_->removeWidget(sheet->Widget());
    ShowTabs();
  }
}

void PageControlView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::ActivePage)) ReadValueAgain();
}

void PageControlView::ShowTabs() {
  const QSignalBlocker blocker(tabBar_);
  while (tabBar_->count() > 0) tabBar_->removeTab(0);
  tabs_.clear();
  for (int index = 0; index < pageControl_.PageCount(); ++index) {
    vcl::TTabSheet* page = pageControl_.Pages(index);
    // Tab numbers and page numbers may differ: with pages A, B, C and B's tab hidden, tabs_ is A,
    // C, and a click on tab 1 means C.
    if (!page->TabVisible()) continue;
    tabBar_->addTab(MnemonicCaption(page->Caption()));
    tabs_.push_back(page);
  }
  tabBar_->setVisible(!tabs_.empty());
  // A tab bar that is not on screen yet does not tell the layout its new
  // height itself, which would leave it squeezed to nothing.
  tabBar_->updateGeometry();
  ReadValueAgain();
}

void PageControlView::ReadValueAgain() {
  const vcl::TTabSheet* active = pageControl_.ActivePage();
  for (TabSheetView* sheet : sheets_) {
    if (&sheet->Sheet() == active) stack_->setCurrentWidget(sheet->Widget());
  }
  stack_->setVisible(active != nullptr);
  const auto tab = std::find(tabs_.begin(), tabs_.end(), active);
  // An active page without a tab still shows in the stack, while the tab bar keeps the tab it had.
  if (tab != tabs_.end()) {
    const QSignalBlocker blocker(tabBar_);
    tabBar_->setCurrentIndex(static_cast<int>(tab - tabs_.begin()));
  }
}

TabSheetView::TabSheetView(vcl::TTabSheet& sheet) : ControlView(sheet, new QWidget), sheet_(sheet) {}

void TabSheetView::Sync(std::string_view property) {
  ControlView::Sync(property);
  const bool tabChanged =
      Concerns(property, vcl::prop::Caption) || Concerns(property, vcl::prop::TabVisible);
  // An empty property name does not touch the tabs here; AdoptChild makes them itself after its
  // SyncAll.
  if (tabChanged && pageControl_ != nullptr && !property.empty()) pageControl_->ShowTabs();
}

}  // namespace gui
