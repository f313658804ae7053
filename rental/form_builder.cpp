/*
 * Creates the labels, fields, buttons and hidden pages of the rental windows. The form owns each
 * control, so the pointers returned are not the caller's to delete.
 */
#include "rental/form_builder.h"

#include "platform/vcl/types.h"

namespace rental {

vcl::TLabel* NewLabel(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width) {
  vcl::TLabel* label = Place<vcl::TLabel>(form, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

vcl::TEdit* NewField(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                     int left, int top, bool readOnly, int width) {
  // The caption is 110 wide and the field starts at 115: with left 8 the label spans 8 to 118 and
  // the edit begins at 123. The width passed in sizes the edit alone.
  NewLabel(form, parent, "", caption, left, top + 3, 110);
  vcl::TEdit* edit = Place<vcl::TEdit>(form, parent, name, left + 115, top, width, 21);
  edit->SetReadOnly(readOnly);
  edit->SetTabStop(true);
  return edit;
}

vcl::TButton* NewButton(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                        int left, int top, int width) {
  vcl::TButton* button = Place<vcl::TButton>(form, parent, name, left, top, width, 25);
  button->SetCaption(caption);
  button->SetTabStop(true);
  return button;
}

vcl::TTabSheet* HiddenTabPage(vcl::TForm& form, vcl::TPageControl* pages, const char* name,
                              const std::string& caption) {
  vcl::TTabSheet* page = form.Create<vcl::TTabSheet>(pages, name);
  page->SetCaption(caption);
  page->SetTabVisible(false);
  return page;
}

void MoveOnEnter(vcl::TWinControl* from, vcl::TWinControl* to) {
  // Replaces any OnKeyPress the control already had, so one with its own key handler cannot use
  // this as well.
  from->OnKeyPress = [to](char32_t& key) {
    if (key != vcl::kKeyEnter) return;
    key = 0;
    to->SetFocus();
  };
}

}  // namespace rental
