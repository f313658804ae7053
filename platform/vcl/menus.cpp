/*
 * Links menu items into a tree of plain pointers that do not own the items. Add, Remove and the
 * destructor keep each parent_ and the matching items_ entry in agreement, and lookups depend on
 * that. Only a main menu's root knows its form, so Form climbs to it.
 */
#include "platform/vcl/menus.h"

#include <algorithm>

#include "platform/vcl/accelerators.h"
#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {

TMenuItem::~TMenuItem() {
  if (parent_ != nullptr) parent_->Remove(*this);
  for (TMenuItem* child : items_) child->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem& item) {
  // Leaving the old parent first keeps an item in one list only; adding it again to the same
  // parent moves it to the end.
  if (item.parent_ != nullptr) item.parent_->Remove(item);
  item.parent_ = this;
  items_.push_back(&item);
  Changed(prop::Items);
}

void TMenuItem::Remove(TMenuItem& item) {
  if (item.parent_ != this) return;
  std::erase(items_, &item);
  item.parent_ = nullptr;
  Changed(prop::Items);
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  for (TMenuItem* item : items_) {
    if (CaptionText(item->Caption()) == caption) return item;
  }
  return nullptr;
}

TMenuItem* TMenuItem::FindByAccelerator(char32_t key) const {
  for (TMenuItem* item : items_) {
    // A disabled item can be returned, so callers must test that before clicking.
    if (item->Visible() && IsAccelerator(key, item->Caption())) return item;
  }
  return nullptr;
}

TForm* TMenuItem::Form() const {
  const TMenuItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->form_;
}

bool TMenuItem::Reachable() const {
  for (const TMenuItem* item = this; item->parent_ != nullptr; item = item->parent_) {
    if (!item->Visible() || !item->Enabled()) return false;
  }
  return true;
}

void TMenuItem::Click() { Fire(OnClick); }

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), items_(nullptr) {
  items_.form_ = dynamic_cast<TForm*>(owner);
}

TMenuItem* TMainMenu::FindPath(const std::vector<std::string>& captions) const {
  const TMenuItem* current = &items_;
  for (const auto& caption : captions) {
    current = current->Find(caption);
    if (current == nullptr) return nullptr;
  }
  // An empty path gives nullptr, not the root.
  return current == &items_ ? nullptr : const_cast<TMenuItem*>(current);
}

}  // namespace vcl
