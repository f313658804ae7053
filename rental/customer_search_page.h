#pragma once
// The customer search page of the rental windows (`find_member`): the
// customers listed by code or by name, found by typing, each shown with its
// picture from "pict_cust/" of the data folder. The window opens the page,
// and its "กลับ" button (`Button14`) runs the window's own handler, which
// loads the customer highlighted (ChosenCode).

#include <functional>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/data/data_source.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

namespace rental {

class CustomerSearchPage {
 public:
  // Builds the page's controls on `page`, its list query on `connection`,
  // and wires Button14 to `chosen`.
  CustomerSearchPage(vcl::TForm& form, vcl::TTabSheet* page, ado::TADOConnection* connection,
                     std::function<void()> chosen);

  // `Button21Click` once the page is shown: lists the customers in the order
  // chosen and puts the focus into the search field.
  void Open();
  // The code of the customer highlighted; "" when the list is empty or closed.
  std::string ChosenCode() const;
  void Close() { List_Member->Close(); }

  vcl::TRadioGroup* RadioGroup4;
  vcl::TLabel* Label22;
  vcl::TEdit* Edit34;
  vcl::TDBGrid* DBGrid7;
  vcl::TImage* Image2;
  vcl::TLabel* Label111;
  vcl::TButton* Button14;
  ado::TADOQuery* List_Member;
  data::TDataSource* data_list_member;

  void RadioGroup4Click();
  void Edit34KeyPress(char32_t& key);
  void DBGrid7CellClick();
  void DBGrid7KeyPress(char32_t& key);
  void data_list_memberDataChange();

 private:
  bool ByName() const { return RadioGroup4->ItemIndex() == 1; }
};

}  // namespace rental
