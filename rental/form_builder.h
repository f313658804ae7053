#pragma once
// How the rental windows describe their forms: a control placed on its
// parent at a given place, captions, captioned fields, buttons and the pages
// of a page control whose tabs are hidden. The windows of one design share
// these so that their forms read alike.

#include <string>
#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace rental {

// The two price modes, in the order of their index ("0" daily, "1" monthly).
inline const std::vector<std::string> kPriceModeItems{"รายวัน", "รายเดือน"};

// Creates a control owned by `form` on `parent` at the given place.
template <class T>
T* Place(vcl::TForm& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
         int height) {
  T* control = form.Create<T>(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TLabel* NewLabel(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                      int left, int top, int width = 120);

// A captioned field; the caption label goes unnamed, as most captions of the
// forms have no role of their own.
vcl::TEdit* NewField(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                     int left, int top, bool readOnly, int width = 160);

vcl::TButton* NewButton(vcl::TForm& form, vcl::TWinControl* parent, const char* name, const std::string& caption,
                        int left, int top, int width = 100);

vcl::TTabSheet* HiddenTabPage(vcl::TForm& form, vcl::TPageControl* pages, const char* name,
                              const std::string& caption = {});

// Enter in `from` moves the focus to `to`.
void MoveOnEnter(vcl::TWinControl* from, vcl::TWinControl* to);

}  // namespace rental
