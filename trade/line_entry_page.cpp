// The line-entry panel's lot list, earlier prices and saved notice, and its
// opening and closing.

#include "trade/line_entry_page.h"

#include <utility>

#include "common/globals.h"
#include "common/product_lots_query.h"
#include "common/window_query.h"
#include "platform/data/data_source.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "trade/document_queries.h"
#include "trade/mobile_fields.h"

namespace trade {

// The body works on c_ because the parameter has been moved from. The grids are bound to the two
// queries once here, so opening a list later only refills its query.
LineEntryPage::LineEntryPage(Controls controls, vcl::TForm& form, ado::TADOConnection* connection)
    : c_(std::move(controls)),
      lots_(NewWindowQuery(form, connection)),
      earlierPrices_(NewWindowQuery(form, connection)) {
  c_.DBGrid6->SetDataSource(form.Own<data::TDataSource>(lots_));
  c_.DBGrid5->SetDataSource(form.Own<data::TDataSource>(earlierPrices_));
}

void LineEntryPage::ApplyEnglishCaptions() const {
  c_.Button1->SetCaption("Cancel");
  c_.Button2->SetCaption("Post");
  c_.Button23->SetCaption(ClosedLotsCaption(true));
  c_.Button12->SetCaption("Old Price");
  c_.Button13->SetCaption("Cancel");
  c_.Button14->SetCaption("Use");
  c_.RadioGroup1->Items().Assign({"Product No.", "Product Name", "Group"});
  c_.RadioGroup1->SetItemIndex(0);
  if (c_.DBGrid5->ColumnCount() > 0) c_.DBGrid5->Columns(0).SetTitleCaption("Old Price");
}

void LineEntryPage::Open() const {
  c_.Panel8->Show();
  c_.DBGrid6->Hide();
  // Close leaves Panel18 as it is, so earlier prices still showing from the last line are put away
  // here.
  CloseEarlierPrices();
  c_.RadioGroup1->SetItemIndex(0);
  c_.Button12->SetEnabled(true);
  for (vcl::TControl* button : c_.documentButtons) button->SetEnabled(false);
}

// Enables every document button, whatever its state was before Open, since no earlier state is
// kept.
void LineEntryPage::Close() const {
  c_.Panel8->Hide();
  c_.Panel2->SetEnabled(true);
  for (vcl::TControl* button : c_.documentButtons) button->SetEnabled(true);
}

// The caller has to store the returned mode. With "1", Adding runs startNext and stays Adding,
// while any other mode gives Browsing; with "0" the result is Browsing even after Adding.
EntryMode LineEntryPage::AfterLineSaved(EntryMode mode, const std::function<void()>& startNext) {
  if (AutoPilot == "1" && mode == EntryMode::Adding) {
    startNext();
    return mode;
  }
  if (AutoPilot == "1" || AutoPilot == "0") return EntryMode::Browsing;
  return mode;
}

bool LineEntryPage::ProductTyped(bool english) const {
  if (!c_.MaskEdit1->Text().empty()) return true;
  vcl::ShowMessage(english ? "No product data...." : "ยังไม่ได้ใส่รายการสิยค้า....");
  return false;
}

// The earlier prices close whether the lots open or close, so the two lists do not show together.
void LineEntryPage::ToggleLots(const std::string& productNo, const std::string& shownLot, bool english) const {
  CloseEarlierPrices();
  if (c_.DBGrid6->Visible()) {
    c_.DBGrid6->Hide();
    c_.Button23->SetCaption(ClosedLotsCaption(english));
    return;
  }
  ::OpenProductLots(*lots_, productNo);
  // Locate's result is not used: a lot missing from the list leaves the cursor where it was. Case
  // is ignored, so "ab1" finds "AB1".
  if (!shownLot.empty()) lots_->Locate("attrib", data::Variant(shownLot), {data::loCaseInsensitive});
  c_.DBGrid6->Show();
  c_.Button23->SetCaption(english ? "Close Lot-S/N" : "ปิด Lot-S/N");
  c_.DBGrid6->SetFocus();
}

// The list is hidden here without ToggleLots, so the button's caption has to be reset as well.
void LineEntryPage::TakePickedLot(const std::string& closedCaption) const {
  c_.DBEdit17->SetText(FieldText(*lots_, "attrib"));
  c_.DBGrid6->Hide();
  c_.Button23->SetCaption(closedCaption);
}

void LineEntryPage::OpenEarlierPrices(const std::string& lineTable, const std::string& productNo,
                                      const std::string& partyNo) const {
  c_.Panel18->Show();
  c_.Panel9->Hide();
  c_.DBGrid6->Hide();
  // The qualification is needed: inside the class the plain name would find this method instead of
  // the query function.
  trade::OpenEarlierPrices(*earlierPrices_, lineTable, productNo, partyNo);
  c_.Button14->SetEnabled(!earlierPrices_->IsEmpty());
}

// Takes the row the cursor stands on. OpenEarlierPrices disables Button14 for an empty list, so
// the button cannot be used without a row.
void LineEntryPage::TakeEarlierPrice() const {
  c_.Edit10->SetText(EntryNumberText(FieldNumber(*earlierPrices_, "unit_price")));
  CloseEarlierPrices();
}

void LineEntryPage::CloseEarlierPrices() const {
  c_.Panel18->Hide();
  c_.Panel9->Show();
}

void LineEntryPage::ShowSaved() const {
  c_.Panel19->SetCaption("บันทึกข้อมูลเสร็จแล้ว...");
  c_.Panel19->Show();
  c_.Timer1->SetEnabled(true);
}

void LineEntryPage::HideSaved() const {
  c_.Panel19->Hide();
  c_.MaskEdit1->Clear();
  // Stopped so that each notice gets one tick; a running timer would go on clearing MaskEdit1
  // while the next product is typed.
  c_.Timer1->SetEnabled(false);
}

}  // namespace trade
