#pragma once
// Choosing from a list: TComboBox and TRadioGroup.
//
// TComboBox: ItemIndex and Text follow each other (picking item i shows its
// text). Code that sets ItemIndex or Text fires nothing; a user's pick fires
// OnClick, then OnChange, then OnCloseUp. In a drop-down combo (csDropDown)
// the user may also type any text, which fires OnChange per key; ItemIndex is
// then the item of exactly that text, or -1. In a drop-down list
// (csDropDownList) the text is always the chosen item's, and a typed
// character picks the next item that begins with it. Changing the items
// unselects an item whose position changed; a drop-down combo keeps its text.
//
// TRadioGroup: a captioned group of choices in Columns columns. Setting
// ItemIndex to a different item fires OnClick, from code as from the user.
// Changing the items keeps ItemIndex; beyond the new list it becomes the last
// item (-1 for an empty list).

#include <functional>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

namespace vcl {

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  std::string ClassName() const override { return "TComboBox"; }

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // An index that names no item selects none (-1).
  void SetItemIndex(int index);
  const std::string& Text() const { return text_; }
  // In a drop-down list: selects the item of that text, or none.
  void SetText(std::string text);
  // The whole typed text is selected: the next typed character replaces it.
  bool AllSelected() const { return allSelected_; }
  void SelectAll() { Update(allSelected_, !text_.empty(), prop::Selection); }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);

  // The user picks an item from the list.
  virtual void UserSelect(int index);

  std::function<void()> OnChange;
  std::function<void()> OnCloseUp;

 protected:
  bool HandleKey(char32_t key) override;
  void FocusReceived() override { SelectAll(); }

 private:
  void ItemsChanged(int firstChanged);
  void Select(int index);
  void ShowText(std::string text);

  TStrings items_;
  int itemIndex_ = -1;
  std::string text_;
  bool allSelected_ = false;
  TComboBoxStyle style_ = csDropDown;
};

class TRadioGroup : public TWinControl {
 public:
  explicit TRadioGroup(TComponent* owner);
  std::string ClassName() const override { return "TRadioGroup"; }

  using TControl::Caption;
  using TControl::SetCaption;
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // A different item fires OnClick; -1 (or an index naming no item) selects none.
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns) { Update(columns_, columns, prop::Columns); }

  // The user clicks the item's button.
  void UserSelect(int index) { SetItemIndex(index); }

 private:
  void ItemsChanged(int firstChanged);

  TStrings items_;
  int itemIndex_ = -1;
  int columns_ = 1;
};

}  // namespace vcl
