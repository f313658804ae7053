#pragma once
// How the rental windows describe their forms: a control placed on its
// parent at a given place, captions, captioned fields, buttons and the pages
// of a page control whose tabs are hidden. The windows of one design share
// these so that their forms read alike.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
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

// A list the user reads and picks a row of: titles, row indicator, whole
// rows selected, nothing edited in place.
vcl::TDBGrid* NewListGrid(vcl::TForm& form, vcl::TWinControl* parent, const char* name, int left, int top, int width,
                          int height);

// A query of the window, on the window's connection.
ado::TADOQuery* NewQuery(vcl::TForm& form, ado::TADOConnection* connection);

// The columns of a rental or quotation line list (`DBGrid1`), the status
// column headed `statusHeading`, then the paid flag "P" when asked for.
void AddRentalLineColumns(vcl::TDBGrid& grid, const std::string& statusHeading, bool withPaidFlag);

// The totals under a line list: count "จำนวน" (`ledit7`), amounts "รวมเงิน"
// (`ledit3`), VAT "ภาษี" (`ledit4`), deposits "เงินประกัน" (`Label21`) and the
// grand total "รวมทั้งสิ้น" (`ledit5`), each with its caption label.
struct TotalsRow {
  static TotalsRow Create(vcl::TForm& form, vcl::TWinControl* parent);
  vcl::TLabel* Label7 = nullptr;
  vcl::TLabel* ledit7 = nullptr;
  vcl::TLabel* Label4 = nullptr;
  vcl::TLabel* ledit3 = nullptr;
  vcl::TLabel* Label5 = nullptr;
  vcl::TLabel* ledit4 = nullptr;
  vcl::TLabel* Label20 = nullptr;
  vcl::TLabel* Label21 = nullptr;
  vcl::TLabel* Label6 = nullptr;
  vcl::TLabel* ledit5 = nullptr;

  // Gives the window the totals: each label to the window's member of the
  // same name; a window that names no caption label keeps the values only.
  template <class Window>
  void ConnectTo(Window& window) const {
    window.ledit7 = ledit7;
    window.ledit3 = ledit3;
    window.ledit4 = ledit4;
    window.Label21 = Label21;
    window.ledit5 = ledit5;
    if constexpr (requires { window.Label7; }) {
      window.Label7 = Label7;
      window.Label4 = Label4;
      window.Label5 = Label5;
      window.Label20 = Label20;
      window.Label6 = Label6;
    }
  }
};

// Enter in `from` moves the focus to `to`.
void MoveOnEnter(vcl::TWinControl* from, vcl::TWinControl* to);

}  // namespace rental
