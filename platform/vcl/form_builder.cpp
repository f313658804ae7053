/*
 * Builds the common controls of a form from a few parameters. The helpers create and place a
 * control through Place, directly or by way of another helper, then set what its kind needs; a
 * hidden tab page is created without bounds, and MoveOnEnter links two controls that already
 * exist.
 */
#include "platform/vcl/form_builder.h"

#include <utility>

#include "platform/vcl/types.h"

namespace vcl {

TLabel* NewLabel(TForm& form, TWinControl* parent, const char* name, const std::string& caption, int left, int top,
                 int width, int height) {
  TLabel* label = Place<TLabel>(form, parent, name, left, top, width, height);
  label->SetCaption(caption);
  return label;
}

TEdit* NewField(TForm& form, TWinControl* parent, const char* name, const std::string& caption, int left, int top,
                bool readOnly, int width, const FieldCaption& captionPlace) {
  // With the default caption place, left 10 and top 20 put the label at 10, 23 and the edit at 10
  // + 110 + 5 = 125, 20.
  NewLabel(form, parent, "", caption, left, top + captionPlace.drop, captionPlace.width);
  TEdit* edit = NewField(form, parent, name, left + captionPlace.width + captionPlace.gap, top, width);
  edit->SetReadOnly(readOnly);
  return edit;
}

TSpeedButton* NewToolButton(TForm& form, TWinControl* bar, const char* name, const std::string& caption, int left,
                            int width, int top, int height) {
  TSpeedButton* button = NewButton<TSpeedButton>(form, bar, name, caption, left, top, width, height);
  button->SetFlat(true);
  return button;
}

TTabSheet* HiddenTabPage(TForm& form, TPageControl* pages, const char* name, const std::string& caption) {
  TTabSheet* page = form.Create<TTabSheet>(pages, name);
  page->SetCaption(caption);
  page->SetTabVisible(false);
  return page;
}

TDBGrid* NewListGrid(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  TDBGrid* grid = Place<TDBGrid>(form, parent, name, left, top, width, height);
  grid->SetReadOnly(true);
  grid->SetOptions({.titles = true, .indicator = true, .editing = false, .rowSelect = true});
  return grid;
}

TRadioGroup* NewRadioGroup(TForm& form, TWinControl* parent, const char* name, const std::string& caption,
                           std::vector<std::string> items, int left, int top, int width, int height, int picked) {
  TRadioGroup* group = Place<TRadioGroup>(form, parent, name, left, top, width, height);
  group->SetCaption(caption);
  group->Items().Assign(std::move(items));
  // The items must be in place before one is picked; a negative value leaves the group's own
  // initial index.
  if (picked >= 0) group->SetItemIndex(picked);
  return group;
}

void MoveOnEnter(TWinControl* from, TWinControl* to) {
  // Replaces any OnKeyPress handler `from` had, and keeps a plain pointer, so `to` must exist as
  // long as the handler can run.
  from->OnKeyPress = [to](char32_t& key) {
    if (key != kKeyEnter) return;
    // Swallows the key, otherwise TForm::KeyPress would go on and could click the Default button.
    key = 0;
    to->SetFocus();
  };
}

}  // namespace vcl
