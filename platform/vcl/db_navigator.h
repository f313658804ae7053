#pragma once
// TDBNavigator: buttons that move through and edit a data source's dataset.
// A button is enabled when its action makes sense: First and Prior away from
// the first record, Next and Last away from the last, Edit and Delete on a
// record of a modifiable dataset in browse state, Post and Cancel while
// editing. Delete asks "Delete record?" first (through the dialog service).

#include "platform/data/data_source.h"
#include "platform/data/option_set.h"
#include "platform/vcl/control.h"

namespace vcl {

enum TNavigateBtn : int {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh,
};
using TNavigateButtons = data::TOptionSet<TNavigateBtn>;

class TDBNavigator : public TWinControl {
 public:
  explicit TDBNavigator(TComponent* owner);
  std::string ClassName() const override { return "TDBNavigator"; }

  data::TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(data::TDataSource* source);
  TNavigateButtons VisibleButtons() const { return visibleButtons_; }
  void SetVisibleButtons(TNavigateButtons buttons) { Update(visibleButtons_, buttons, prop::Items); }
  // Shown, and enabled for the dataset's present state (see above).
  bool ButtonEnabled(TNavigateBtn button) const;

  // Does what the button does (vcl::input checks that it is enabled).
  void BtnClick(TNavigateBtn button);

 private:
  class Link : public data::TDataLink {
   public:
    explicit Link(TDBNavigator& navigator) : navigator_(navigator) {}

   protected:
    void ActiveChanged() override { navigator_.Changed(prop::Enabled); }
    void EditingChanged() override { navigator_.Changed(prop::Enabled); }
    void DataSetChanged() override { navigator_.Changed(prop::Enabled); }

   private:
    TDBNavigator& navigator_;
  };

  Link link_;
  TNavigateButtons visibleButtons_{nbFirst, nbPrior, nbNext,  nbLast,  nbInsert,
                                   nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
};

}  // namespace vcl
