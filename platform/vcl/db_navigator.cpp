/*
 * Decides which navigation buttons are enabled from the dataset's present state and carries out
 * their actions on that dataset. Both methods need an active link before they touch the dataset.
 * The link's notices only announce that the enabled state may have changed; the answer is worked
 * out anew at each question.
 */
#include "platform/vcl/db_navigator.h"

#include "platform/vcl/dialogs.h"

namespace vcl {

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner), link_(*this) {
  SetTabStop(false);
  SetBounds(0, 0, 240, 25);
}

void TDBNavigator::SetDataSource(data::TDataSource* source) {
  link_.SetDataSource(source);
  Changed(prop::DataSource);
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  // Must come before the dataset is dereferenced; a button that is not visible is never enabled
  // either.
  if (!visibleButtons_.Contains(button) || !link_.Active()) return false;
  data::TDataSet& dataSet = *link_.DataSet();
  const bool editing = link_.Editing();
  const bool modifiable = dataSet.CanModify();
  switch (button) {
    case nbFirst:
    case nbPrior:
      return !editing && !dataSet.Bof();
    case nbNext:
    case nbLast:
      return !editing && !dataSet.Eof();
    case nbInsert:
      // Unlike Delete and Edit below, Insert needs no existing record, so it is also enabled on an
      // empty dataset.
      return modifiable && !editing;
    case nbDelete:
    case nbEdit:
      return modifiable && !editing && !dataSet.IsEmpty();
    case nbPost:
    case nbCancel:
      return editing;
    case nbRefresh:
      return !editing;
  }
  return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
  if (!link_.Active()) return;
  data::TDataSet& dataSet = *link_.DataSet();
  switch (button) {
    case nbFirst:
      dataSet.First();
      break;
    case nbPrior:
      dataSet.Prior();
      break;
    case nbNext:
      dataSet.Next();
      break;
    case nbLast:
      dataSet.Last();
      break;
    case nbInsert:
      dataSet.Insert();
      break;
    case nbDelete:
      // Any answer but OK leaves the record in place.
      if (MessageDlg("Delete record?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbOKCancel) == mrOk) {
        dataSet.Delete();
      }
      break;
    case nbEdit:
      dataSet.Edit();
      break;
    case nbPost:
      dataSet.Post();
      break;
    case nbCancel:
      dataSet.Cancel();
      break;
    case nbRefresh:
      dataSet.Refresh();
      break;
  }
}

}  // namespace vcl
