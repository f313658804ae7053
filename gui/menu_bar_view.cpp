/*
 * Mirrors a component menu onto a Qt menu bar. A build walks the item tree, puts the Qt menus and
 * actions under one hidden holder widget and records which action shows which item. Later property
 * changes find the action in that record and refresh it in place, or build the bar again where its
 * structure may have changed. A click travels the other way, from the action to its item.
 */
#include "gui/menu_bar_view.h"

#include <QAction>
#include <QMenu>

#include "gui/qt_text.h"
#include "gui/renderer.h"
#include "platform/vcl/input.h"

namespace gui {
namespace {

constexpr std::string_view kSeparator = "-";

}  // namespace

MenuBarView::MenuBarView(QMenuBar& bar, vcl::TMainMenu& menu) : bar_(bar), menu_(menu) { Build(); }

MenuBarView::~MenuBarView() {
  // The holder is a child of the bar; if the bar went first, the QPointer is null by now.
  if (build_ != nullptr) build_->deleteLater();
}

void MenuBarView::Sync(const vcl::TMenuItem& item, std::string_view property) {
  if (property == vcl::prop::Items) {
    Build();
    return;
  }
  if (QAction* action = ActionOf(item)) {
    if (property == vcl::prop::Caption && item.Count() == 0) {
      Build();  // a command may become a separator or stop being one
      return;
    }
    ApplyState(item, *action);
  }
}

QAction* MenuBarView::ActionOf(const vcl::TMenuItem& item) const {
  const auto it = actions_.find(&item);
  return it != actions_.end() ? it->second : nullptr;
}

void MenuBarView::Build() {
  // This only detaches the actions; they belong to the old holder and go with it.
  for (QAction* action : bar_.actions()) bar_.removeAction(action);
  if (build_ != nullptr) build_->deleteLater();
  actions_.clear();
  build_ = new QWidget(&bar_);
  build_->hide();
  AddItems(menu_.Items(), bar_);
}

void MenuBarView::AddItems(const vcl::TMenuItem& parent, QWidget& target) {
  for (int index = 0; index < parent.Count(); ++index) {
    vcl::TMenuItem* item = parent.Items(index);
    QAction* action = nullptr;
    // An item with items below it becomes a menu, and its own action gets no click handler.
    if (item->Count() > 0) {
      auto* submenu = new QMenu(MnemonicCaption(item->Caption()), build_);
      AddItems(*item, *submenu);
      action = submenu->menuAction();
    } else {
      action = new QAction(MnemonicCaption(item->Caption()), build_);
      action->setSeparator(item->Caption() == kSeparator);
      QObject::connect(action, &QAction::triggered, action, [item] {
        vcl::input::ClickMenu(*item);
        if (Renderer* renderer = Renderer::Current()) renderer->FollowActiveForm();
      });
    }
    ApplyState(*item, *action);
    target.addAction(action);
    actions_[item] = action;
  }
}

void MenuBarView::ApplyState(const vcl::TMenuItem& item, QAction& action) const {
  if (!action.isSeparator()) action.setText(MnemonicCaption(item.Caption()));
  action.setEnabled(item.Enabled());
  action.setVisible(item.Visible());
  // An unchecked item is not checkable either, so a click cannot make Qt tick it by itself.
  action.setCheckable(item.Checked());
  action.setChecked(item.Checked());
  action.setToolTip(ToQString(item.Hint()));
}

}  // namespace gui
