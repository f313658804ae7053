#pragma once
// The English captions the two billing windows (payables TP_Bill2,
// receivables TR_Bill) share: the tool bar, the status choices, the two
// lists and their column titles.

#include "platform/vcl/lists.h"

namespace trade {

template <class BillingWindow>
void ApplyBillingEnglishCaptions(BillingWindow& window) {
  window.SpeedButton2->SetCaption("&Process");
  window.BitBtn4->SetCaption("&Report");
  window.SpeedButton1->SetCaption("E&xit");
  window.BitBtn1->SetCaption("&Edit");
  window.BitBtn3->SetCaption("&Cancel");
  window.BitBtn2->SetCaption("&Save");
  window.Label5->SetCaption("Sum Total");
  for (vcl::TRadioGroup* group : {window.RadioGroup2, window.RadioGroup3}) {
    const int index = group->ItemIndex();
    group->SetCaption(" Status ");
    group->Items().Assign({"No Receive ", "Received", "Wait"});
    group->SetItemIndex(index);
  }
  window.Label18->SetCaption("Master");
  window.Label17->SetCaption("Detail");
  const char* const groupTitles[] = {"The bill No", "Supply Name", "Total"};
  for (int i = 0; i < 3; ++i) window.DBGrid2->Columns(i).SetTitleCaption(groupTitles[i]);
  const char* const documentTitles[] = {"Invoice No", "Date", "Due Date", "Total", "Status"};
  for (int i = 0; i < 5; ++i) window.DBGrid1->Columns(i).SetTitleCaption(documentTitles[i]);
}

}  // namespace trade
