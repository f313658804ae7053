#pragma once
// The list page (`print_all`) of the rental windows that print their
// documents again: the documents (`DBGrid2` over `Query_Print`), the sort
// choices "  จัดเรียงโดย  " (`RadioGroup2`) and the column of print buttons -
// the document (`btn_rent`), its deposit receipt (`Button36`) and the
// return voucher (`btn_retn`). A window adds the buttons it has beyond
// these at ButtonTop, and the grid's columns.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/form.h"
#include "platform/vcl/lists.h"

namespace rental {

struct PrintListPage {
  // The page's controls on `page`, the sort choices `sortChoices` in a group
  // `sortHeight` high (the first chosen), the document's print button
  // captioned `printCaption`; the list's query on `connection`.
  static PrintListPage Create(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection,
                              const std::vector<std::string>& sortChoices, int sortHeight,
                              const std::string& printCaption);

  // The top of the `index`th button of the column (btn_rent is the 0th).
  int ButtonTop(int index) const;

  // Gives each event to the window's handler; a print button the window has
  // no handler for stays hidden and disabled.
  template <class Window>
  void Wire(Window& window) const {
    RadioGroup2->OnClick = [&window] { window.RadioGroup2Click(); };
    btn_rent->OnClick = [&window] { window.btn_rentClick(); };
    if constexpr (requires { window.Button36Click(); }) {
      Button36->OnClick = [&window] { window.Button36Click(); };
    } else {
      HideButton(Button36);
    }
    if constexpr (requires { window.btn_retnClick(); }) {
      btn_retn->OnClick = [&window] { window.btn_retnClick(); };
    } else {
      HideButton(btn_retn);
    }
  }

  vcl::TDBGrid* DBGrid2 = nullptr;
  vcl::TRadioGroup* RadioGroup2 = nullptr;
  vcl::TButton* btn_rent = nullptr;
  vcl::TButton* Button36 = nullptr;
  vcl::TButton* btn_retn = nullptr;
  ado::TADOQuery* Query_Print = nullptr;
  data::TDataSource* DataSource2 = nullptr;

 private:
  static void HideButton(vcl::TButton* button);
};

}  // namespace rental
