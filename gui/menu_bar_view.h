#pragma once
// The menu bar of a form's main menu: a menu per submenu, an action per
// command (a command may sit on the bar itself), a separator per "-". Choosing
// an action is the user's click on the item (vcl::input::ClickMenu).

#include <QMenuBar>
#include <QPointer>
#include <string_view>
#include <unordered_map>

#include "platform/vcl/menus.h"

namespace gui {

class MenuBarView {
 public:
  MenuBarView(QMenuBar& bar, vcl::TMainMenu& menu);
  ~MenuBarView();
  MenuBarView(const MenuBarView&) = delete;
  MenuBarView& operator=(const MenuBarView&) = delete;

  vcl::TMainMenu& Menu() const { return menu_; }
  // An item's property changed; a change of the items below it builds the
  // whole bar again.
  void Sync(const vcl::TMenuItem& item, std::string_view property);
  // The action that shows the item (nullptr for none).
  QAction* ActionOf(const vcl::TMenuItem& item) const;

 private:
  void Build();
  void AddItems(const vcl::TMenuItem& parent, QWidget& target);
  void ApplyState(const vcl::TMenuItem& item, QAction& action) const;

  QMenuBar& bar_;
  vcl::TMainMenu& menu_;
  // Owns the menus and actions of the present build; an action that is
  // running when the bar is built again is deleted only afterwards.
  QPointer<QWidget> build_;
  std::unordered_map<const vcl::TMenuItem*, QAction*> actions_;
};

}  // namespace gui
