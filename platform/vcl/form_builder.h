#pragma once
// How a window describes its form: each control is made by the form, placed
// on its parent at a given place and given what most controls of its kind
// are given (a caption, a tab stop, a page without a tab). Every window
// builds its form with these, so that forms read alike. Sizes that differ
// from window to window are parameters; the usual heights are named below.

#include <string>
#include <type_traits>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

namespace vcl {

// A caption among fields, a one-line field and a button of a window's form.
inline constexpr int kLabelHeight = 13;
inline constexpr int kFieldHeight = 21;
inline constexpr int kButtonHeight = 25;

// Creates a control owned by `form` on `parent` at the given place.
template <class T>
T* Place(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

TLabel* NewLabel(TForm& form, TWinControl* parent, const char* name, const std::string& caption, int left, int top,
                 int width, int height = kLabelHeight);

// A one-line field the user tabs to; `maxLength` 0 leaves its length open.
template <class T = TEdit>
T* NewField(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int maxLength = 0) {
  T* field = Place<T>(form, parent, name, left, top, width, kFieldHeight);
  if (maxLength > 0) field->SetMaxLength(maxLength);
  field->SetTabStop(true);
  return field;
}

// Where the caption of a captioned field stands: at the field's left, `width`
// wide, `gap` before the field and `drop` below the field's top so that it
// lines up with the field's text.
struct FieldCaption {
  int width = 110;
  int gap = 5;
  int drop = 3;
};
inline constexpr FieldCaption kFieldCaption{};

// A field with its caption on its left: `left` is where the caption starts.
// The caption label goes unnamed, as most captions of the forms have no role
// of their own.
TEdit* NewField(TForm& form, TWinControl* parent, const char* name, const std::string& caption, int left, int top,
                bool readOnly, int width, const FieldCaption& captionPlace = kFieldCaption);

// A button or tool button with its caption; one that can hold the focus is
// given a tab stop.
template <class T = TButton>
T* NewButton(TForm& form, TWinControl* parent, const char* name, const std::string& caption, int left, int top,
             int width, int height = kButtonHeight) {
  T* button = Place<T>(form, parent, name, left, top, width, height);
  button->SetCaption(caption);
  if constexpr (std::is_base_of_v<TWinControl, T>) button->SetTabStop(true);
  return button;
}

// A flat tool button on a tool bar, most often `kToolButtonTop` below the
// bar's top.
inline constexpr int kToolButtonTop = 4;
TSpeedButton* NewToolButton(TForm& form, TWinControl* bar, const char* name, const std::string& caption, int left,
                            int width, int top = kToolButtonTop, int height = kButtonHeight);

// A page of a page control switched in code: the user sees no tab for it.
TTabSheet* HiddenTabPage(TForm& form, TPageControl* pages, const char* name, const std::string& caption = {});

// A list the user reads and picks a row of: titles, row indicator, whole
// rows selected, nothing edited in place.
TDBGrid* NewListGrid(TForm& form, TWinControl* parent, const char* name, int left, int top, int width, int height);

// A captioned group of choices with the choice `picked` first; -1 picks none.
TRadioGroup* NewRadioGroup(TForm& form, TWinControl* parent, const char* name, const std::string& caption,
                           std::vector<std::string> items, int left, int top, int width, int height, int picked = -1);

// Enter in `from` moves the focus to `to`.
void MoveOnEnter(TWinControl* from, TWinControl* to);

}  // namespace vcl
