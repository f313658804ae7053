#pragma once
// The main menu of a form: TMainMenu holds a tree of TMenuItem. An item with
// children is a submenu; the others are commands (a command may sit on the
// menu bar itself). Captions carry "&" accelerators (accelerators.h); a
// caption of "-" is a separator.
//
// A user reaches an item only when it and every submenu above it are visible
// and enabled (a disabled submenu blocks its children) and the form is not
// behind a modal window; code can click any item.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/component.h"

namespace vcl {

class TForm;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
  ~TMenuItem() override;
  std::string ClassName() const override { return "TMenuItem"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { Update(caption_, std::move(caption), prop::Caption); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { Update(enabled_, enabled, prop::Enabled); }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { Update(visible_, visible, prop::Visible); }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { Update(checked_, checked, prop::Checked); }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { Update(hint_, std::move(hint), prop::Hint); }

  // The submenu this item is in (nullptr for the root of a menu).
  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void Add(TMenuItem& item);
  void Remove(TMenuItem& item);
  // The child whose caption, as shown, is `caption`.
  TMenuItem* Find(std::string_view caption) const;
  // The visible child whose accelerator is `key`.
  TMenuItem* FindByAccelerator(char32_t key) const;
  // The form whose menu holds the item.
  TForm* Form() const;
  // The item and every submenu above it are visible and enabled.
  bool Reachable() const;

  std::function<void()> OnClick;
  // Fires OnClick, as code clicks an item.
  void Click();

 private:
  friend class TMainMenu;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  std::string hint_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  TForm* form_ = nullptr;  // set on the root item of a main menu
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner);
  std::string ClassName() const override { return "TMainMenu"; }

  // The menu bar: its children are the menus and the commands on the bar.
  TMenuItem& Items() { return items_; }
  const TMenuItem& Items() const { return items_; }
  // The item reached through the captions as shown, from the menu bar down;
  // nullptr when there is none.
  TMenuItem* FindPath(const std::vector<std::string>& captions) const;

 private:
  TMenuItem items_;
};

// Places a menu item under its submenu (TComponent::Create with a parent).
inline void PlaceIn(TMenuItem& item, TMenuItem& parent) { parent.Add(item); }
inline void PlaceIn(TMenuItem& item, TMainMenu& menu) { menu.Items().Add(item); }

}  // namespace vcl
