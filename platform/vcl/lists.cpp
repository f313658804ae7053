/*
 * Keeps the chosen index of a combo box and a radio group in step with their items, which report
 * edits through the ItemsChanged callback. In the combo, code and user input share Select and
 * ShowText, and the events are fired only in UserSelect and HandleKey. The radio group instead
 * clicks from SetItemIndex itself.
 */
#include "platform/vcl/lists.h"

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"
#include "platform/vcl/events.h"
#include "platform/vcl/typing.h"

namespace vcl {

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), items_([this](int firstChanged) { ItemsChanged(firstChanged); }) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 145, 21);
}

void TComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= items_.Count()) index = -1;
  Select(index);
}

void TComboBox::SetText(std::string text) {
  if (style_ == csDropDownList) {
    Select(items_.IndexOf(text));
    return;
  }
  const int index = items_.IndexOf(text);
  // The found item must equal the text exactly: if IndexOf returned "Red" for "red", ItemIndex
  // would still become -1 and the typed text would stay.
  Update(itemIndex_, index >= 0 && items_[index] == text ? index : -1, prop::ItemIndex);
  ShowText(std::move(text));
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (Update(style_, style, prop::Style) && style_ == csDropDownList) Select(itemIndex_);
}

void TComboBox::UserSelect(int index) {
  SetItemIndex(index);
  Click();
  Fire(OnChange);
  Fire(OnCloseUp);
}

bool TComboBox::HandleKey(char32_t key) {
  if (style_ == csDropDownList) {
    if (key < kKeySpace) return false;
    const int count = items_.Count();
    for (int step = 1; step <= count; ++step) {
      // The search starts after the current item and wraps: with 3 items and item 2 chosen it
      // tries 0, 1, then 2 again; from -1 it tries 0, 1, 2. An empty list never enters the loop,
      // so count is not zero here.
      const int candidate = (itemIndex_ + step + count) % count;
      const std::u32string item = text::DecodeUtf8(items_[candidate]);
      if (!item.empty() && text::AsciiLower(item[0]) == text::AsciiLower(key)) {
        SetItemIndex(candidate);
        Click();
        Fire(OnChange);
        break;
      }
    }
    return true;
  }
  std::optional<std::string> typed = TypeInto(text_, allSelected_, key, 0);
  if (!typed) return false;
  if (*typed != text_) {
    SetText(std::move(*typed));
    Fire(OnChange);
  } else {
    // The same text typed over the selection still replaces it.
    Update(allSelected_, false, prop::Selection);
  }
  return true;
}


void TComboBox::ItemsChanged(int firstChanged) {
  Changed(prop::Items);
  // Items before firstChanged kept their positions: with item 2 chosen, a change from 3 on keeps
  // it and a change from 1 on unselects it.
  if (itemIndex_ >= firstChanged) Select(-1);
}

void TComboBox::Select(int index) {
  Update(itemIndex_, index, prop::ItemIndex);
  if (index >= 0) {
    ShowText(items_[index]);
  } else if (style_ == csDropDownList) {
    ShowText({});
  }
}

void TComboBox::ShowText(std::string text) {
  Update(allSelected_, false, prop::Selection);
  Update(text_, std::move(text), prop::Text);
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner), items_([this](int firstChanged) { ItemsChanged(firstChanged); }) {
  SetTabStop(true);
  SetBounds(0, 0, 185, 105);
}

void TRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= items_.Count()) index = -1;
  if (Update(itemIndex_, index, prop::ItemIndex) && index >= 0) Click();
}

void TRadioGroup::ItemsChanged(int /*firstChanged*/) {
  Changed(prop::Items);
  // Index 4 becomes 2 when 3 items remain, and -1 when none do. Going round SetItemIndex keeps
  // this from firing OnClick.
  if (itemIndex_ >= items_.Count()) Update(itemIndex_, items_.Count() - 1, prop::ItemIndex);
}

}  // namespace vcl
